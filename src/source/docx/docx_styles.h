#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "source/docx/docx_properties.h"

namespace cardinex {

// One style of the style part: the style it is based on and the properties it sets.
struct DocxStyle {
    std::string BasedOn;
    ParagraphProperties Paragraph;
    RunProperties Run;
};

// The style sheet of a document with its defaults, and the fonts of its theme. Empty until
// read: no styles, no defaults, no theme fonts.
class DocxStyles {
public:
    // Read the style part and the theme part. Malformed XML raises a FileError and leaves the
    // styles as they were: a damaged part counts as absent.
    void ReadStyles(std::string_view bytes, const std::string& path, const std::string& part);
    void ReadTheme(std::string_view bytes, const std::string& path, const std::string& part);

    const DocxStyle* Find(const std::string& id) const;

    // The style of paragraphs that name none (w:default of the paragraph type), or "".
    const std::string& DefaultParagraphStyle() const { return defaultParagraphStyle_; }

    const RunProperties& DefaultRun() const { return defaultRun_; }
    const ParagraphProperties& DefaultParagraph() const { return defaultParagraph_; }

    // The font that a choice names: the theme's font when it has one for a theme choice, else
    // the plain name; "" when neither gives a name.
    std::string_view FontName(const FontChoice& choice) const;

    // The first font name for the slot on the chain of styles that starts at `style`.
    std::optional<std::string_view> ChainFont(const std::string& style, FontSlot slot) const;
    std::optional<bool> ChainHidden(const std::string& style) const;
    std::optional<std::int32_t> ChainAlignment(const std::string& style) const;

private:
    friend class StylePartHandler;
    friend class ThemePartHandler;

    std::unordered_map<std::string, DocxStyle> styles_;
    std::string defaultParagraphStyle_;
    RunProperties defaultRun_;
    ParagraphProperties defaultParagraph_;
    std::array<std::string, kThemeFontCount> themeFonts_;
};

}  // namespace cardinex
