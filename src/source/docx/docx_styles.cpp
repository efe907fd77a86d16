/*
 * Reads a document's style part and theme part into a DocxStyles and answers lookups along its
 * chains of based-on styles. Each part is parsed by an XML handler that keeps the path of open
 * elements in an ElementPath. The handler decides by an element's parent and grandparent where a
 * property belongs: a style, the run or paragraph defaults, or a theme font slot. Both read
 * methods fill a fresh DocxStyles and move its members in only after the parse returns, so a part
 * that raises an error changes nothing here. The Chain methods hand Find and a getter to
 * FindInStyleChain, and FontName turns a font choice into a name.
 */
#include "source/docx/docx_styles.h"

#include <utility>
#include <vector>

#include "core/error.h"
#include "source/assembly/style_chain.h"
#include "source/docx/docx_xml_parser.h"

namespace cardinex {

namespace {

// Style and theme parts are read only a few levels deep; anything nested deeper is no style.
constexpr std::size_t kMaxPartDepth = 256;

// The path of elements from the root to the one being read, bounded in depth.
class ElementPath {
public:
    ElementPath(const std::string& path, const std::string& part) : path_(path), part_(part) {}

    // Throws before the push once 256 elements are open, so the stack never holds more than
    // kMaxPartDepth.
    void Push(DocxElement element) {
        if (elements_.size() >= kMaxPartDepth) {
            throw FileError(path_, "elements nested too deeply in the part " + part_);
        }
        elements_.push_back(element);
    }
    void Pop() { elements_.pop_back(); }

    // The element `up` levels above the current one, or deUnknown above the root.
    DocxElement Above(std::size_t up) const {
        // Above(0) is the top of the stack and Above(1) the one below it; past the root it gives
        // deUnknown, so a root element sees deUnknown as its parent and grandparent.
        return up < elements_.size() ? elements_[elements_.size() - 1 - up]
                                     : DocxElement::deUnknown;
    }

private:
    const std::string& path_;
    const std::string& part_;
    std::vector<DocxElement> elements_;
};

}  // namespace

class StylePartHandler : public XmlPartHandler {
public:
    StylePartHandler(DocxStyles& styles, const std::string& path, const std::string& part)
        : styles_(styles), elements_(path, part) {}

    void StartElement(XmlNamespace ns, std::string_view name,
                      const XmlAttributes& attributes) override {
        const DocxElement element = FindDocxElement(ns, name);
        // Parent and grandparent are read before the push, since after it Above(0) would be the
        // element itself.
        const DocxElement parent = elements_.Above(0);
        const DocxElement grandparent = elements_.Above(1);
        elements_.Push(element);
        if (element == DocxElement::deStyle) {
            const std::string_view id = WordValue(attributes, "styleId");
            // operator[] creates the entry or reuses one of the same id, and the reset makes a
            // second style with that id replace the first rather than merge into it. The pointer
            // stays valid while later styles are inserted, because an unordered_map keeps its
            // elements in place on insertion.
            style_ = &styles_.styles_[std::string(id)];
            *style_ = DocxStyle();
            const std::string_view def = WordValue(attributes, "default");
            // Only a paragraph style whose default is "1" or "true" qualifies; a later such style
            // overwrites an earlier one.
            if (WordValue(attributes, "type") == "paragraph" && (def == "1" || def == "true")) {
                styles_.defaultParagraphStyle_ = id;
            }
        } else if (parent == DocxElement::deStyle && style_ != nullptr &&
                   element == DocxElement::deBasedOn) {
            // A basedOn counts only as a direct child of the open style.
            style_->BasedOn = WordValue(attributes);
        } else if (parent == DocxElement::deRunProperties) {
            // A property element's parent is the run properties and its grandparent the owner: a
            // style or the run defaults. A run property anywhere else is passed over.
            if (grandparent == DocxElement::deStyle && style_ != nullptr) {
                ReadRunProperty(element, attributes, style_->Run);
            } else if (grandparent == DocxElement::deRunPropertiesDefault) {
                ReadRunProperty(element, attributes, styles_.defaultRun_);
            }
        } else if (parent == DocxElement::deParagraphProperties) {
            if (grandparent == DocxElement::deStyle && style_ != nullptr) {
                ReadParagraphProperty(element, attributes, style_->Paragraph);
            } else if (grandparent == DocxElement::deParagraphPropertiesDefault) {
                ReadParagraphProperty(element, attributes, styles_.defaultParagraph_);
            }
        }
    }

    void EndElement() override {
        // The ending element is still on top of the stack here. Clearing style_ when it is a style
        // keeps properties that come after it from landing in that style.
        if (elements_.Above(0) == DocxElement::deStyle) style_ = nullptr;
        elements_.Pop();
    }

    void Text(std::string_view) override {}

private:
    DocxStyles& styles_;
    ElementPath elements_;
    DocxStyle* style_ = nullptr;
};

class ThemePartHandler : public XmlPartHandler {
public:
    ThemePartHandler(DocxStyles& styles, const std::string& path, const std::string& part)
        : styles_(styles), elements_(path, part) {}

    void StartElement(XmlNamespace ns, std::string_view name,
                      const XmlAttributes& attributes) override {
        const DocxElement element = FindDocxElement(ns, name);
        const DocxElement parent = elements_.Above(0);
        elements_.Push(element);
        if (parent != DocxElement::deMajorFont && parent != DocxElement::deMinorFont) return;
        // Only children of the major and minor font groups count. group is the offset of the
        // Latin, East Asian and complex script fonts from each kind's Latin entry.
        int group = -1;
        if (element == DocxElement::deLatinFont) group = 0;
        if (element == DocxElement::deEastAsianFont) group = 1;
        if (element == DocxElement::deComplexScriptFont) group = 2;
        if (group < 0) return;
        // The index counts on the three fonts of each kind following its Latin entry in that
        // order; for example an East Asian font under the minor group gives tfMinorLatin + 1.
        const int font = (parent == DocxElement::deMajorFont ? tfMajorLatin : tfMinorLatin) + group;
        // The typeface attribute has no prefix, so it is asked for in no namespace. An element
        // without one leaves its slot as it was.
        const char* typeface = attributes.Find(XmlNamespace::nsOther, "typeface");
        if (typeface != nullptr) styles_.themeFonts_[static_cast<std::size_t>(font)] = typeface;
    }

    void EndElement() override { elements_.Pop(); }
    void Text(std::string_view) override {}

private:
    DocxStyles& styles_;
    ElementPath elements_;
};

void DocxStyles::ReadStyles(std::string_view bytes, const std::string& path,
                            const std::string& part) {
    // An exception from ParseXmlPart leaves every member of this object as it was, because the
    // parse fills `read`. The theme fonts are not touched.
    DocxStyles read;
    StylePartHandler handler(read, path, part);
    ParseXmlPart(bytes, path, part, handler);
    styles_ = std::move(read.styles_);
    defaultParagraphStyle_ = std::move(read.defaultParagraphStyle_);
    defaultRun_ = std::move(read.defaultRun_);
    defaultParagraph_ = std::move(read.defaultParagraph_);
}

void DocxStyles::ReadTheme(std::string_view bytes, const std::string& path,
                           const std::string& part) {
    DocxStyles read;
    ThemePartHandler handler(read, path, part);
    ParseXmlPart(bytes, path, part, handler);
    // Only the theme fonts are taken over; the style sheet and its defaults stay as they were.
    themeFonts_ = std::move(read.themeFonts_);
}

const DocxStyle* DocxStyles::Find(const std::string& id) const {
    const auto found = styles_.find(id);
    return found != styles_.end() ? &found->second : nullptr;
}

std::string_view DocxStyles::FontName(const FontChoice& choice) const {
    // A theme font the theme part did not give, or one from a theme part never read, falls back to
    // the plain name.
    if (choice.Theme != tfNone) {
        const std::string& theme = themeFonts_[static_cast<std::size_t>(choice.Theme)];
        if (!theme.empty()) return theme;
    }
    return choice.Name;
}

std::optional<std::string_view> DocxStyles::ChainFont(const std::string& style,
                                                      FontSlot slot) const {
    return FindInStyleChain(
        style, [this](const std::string& id) { return Find(id); },
        [this, slot](const DocxStyle& entry) -> std::optional<std::string_view> {
            // An empty name is reported as no value, so a style that names no font for the slot
            // counts as not setting one.
            const std::string_view name = FontName(entry.Run.Fonts[slot]);
            if (name.empty()) return std::nullopt;
            return name;
        });
}

std::optional<bool> DocxStyles::ChainHidden(const std::string& style) const {
    return FindInStyleChain(
        style, [this](const std::string& id) { return Find(id); },
        [](const DocxStyle& entry) { return entry.Run.Hidden; });
}

std::optional<std::int32_t> DocxStyles::ChainAlignment(const std::string& style) const {
    return FindInStyleChain(
        style, [this](const std::string& id) { return Find(id); },
        [](const DocxStyle& entry) { return entry.Paragraph.Alignment; });
}

}  // namespace cardinex
