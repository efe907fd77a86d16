/*
 * Maps property indexes to child elements of the wrapped node, then reads, writes or wraps those
 * elements. GetValue, SetValue and GetChild all start from ElementName, so an unknown index throws
 * before the tree is touched. ChildElement finds or appends the element. GetChild keeps every
 * wrapper it creates in children_, keyed by element name. TextProperty only forwards its fixed
 * index to GetValue and SetValue.
 */
#include "fb2/xml_node_prop.h"

#include <algorithm>
#include <string>

#include "core/error.h"
#include "fb2/description.h"

namespace cardinex::fb2 {
namespace {

// Replaces what the element holds by the text. pugixml ends a string at U+0000, which XML
// cannot hold anyway, so it is left out rather than allowed to cut the rest of the text off.
void SetElementText(pugi::xml_node element, std::string_view text) {
    while (pugi::xml_node child = element.first_child()) element.remove_child(child);
    std::string value(text);
    std::erase(value, '\0');
    if (!value.empty()) element.append_child(pugi::node_pcdata).set_value(value.c_str());
}

}  // namespace

TXmlNodeProp::~TXmlNodeProp() = default;

std::string TXmlNodeProp::ElementName(int index) const {
    // The search is linear over the whole table, so the table need not be sorted by index. If two
    // entries share an index, the first one wins.
    const auto entry = std::find_if(Props.begin(), Props.end(),
                                    [index](const NodeProp& prop) { return prop.Index == index; });
    if (entry == Props.end()) {
        throw Error("FB2 element <" + std::string(Node().name()) + ">: property index " +
                    std::to_string(index) + " is out of bounds");
    }
    std::string name(entry->Name);
    std::replace(name.begin(), name.end(), '_', '-');
    return name;
}

NodeWrapper* TXmlNodeProp::FindChild(std::string_view name) const {
    const auto child = std::find_if(children_.begin(), children_.end(),
                                    [name](const ChildWrapper& c) { return c.Name == name; });
    return child == children_.end() ? nullptr : child->Wrapper.get();
}

pugi::xml_node TXmlNodeProp::ChildElement(std::string_view name) {
    const std::string key(name);
    const pugi::xml_node found = Node().child(key.c_str());
    return found ? found : Node().append_child(key.c_str());
}

std::string TXmlNodeProp::GetValue(int index) const {
    const std::string name = ElementName(index);
    const pugi::xml_node element = Node().child(name.c_str());
    // An absent element yields the same empty string as an empty one, so one check covers both
    // cases; the conditional only chooses the wording of the error.
    const std::string text = element.text().get();
    if (text.empty()) {
        throw Error("FB2 element <" + std::string(Node().name()) + ">: <" + name + "> " +
                    (element ? "holds no text" : "is absent"));
    }
    return text;
}

void TXmlNodeProp::SetValue(int index, std::string_view value) {
    SetElementText(ChildElement(ElementName(index)), value);
}

template <class WrapperType>
WrapperType& TXmlNodeProp::GetChild(int index) {
    std::string name = ElementName(index);
    // The cache is keyed by element name, not by index, so two indexes whose names map to the same
    // element share one wrapper.
    if (NodeWrapper* cached = FindChild(name)) {
        auto* wrapper = dynamic_cast<WrapperType*>(cached);
        if (!wrapper) {
            throw Error("FB2 element <" + std::string(Node().name()) + ">: invalid type cast of <" +
                        name + ">, which is wrapped as another class");
        }
        return *wrapper;
    }
    // The element is found or appended before the wrapper is built, so the first read of a
    // class-typed property adds the element even if the wrapper is never used afterwards.
    auto wrapper = std::make_unique<WrapperType>(ChildElement(name));
    WrapperType& result = *wrapper;
    // The reference was taken before the move. It stays valid as children_ grows because the
    // wrapper lives on the heap behind the unique_ptr.
    children_.push_back({std::move(name), std::move(wrapper)});
    return result;
}

TAuthorNodeInfo& TXmlNodeProp::GetAuthor(int index) { return GetChild<TAuthorNodeInfo>(index); }
TTextNodeInfo& TXmlNodeProp::GetTextInfo(int index) { return GetChild<TTextNodeInfo>(index); }
TTitleInfo& TXmlNodeProp::GetTitleInfo(int index) { return GetChild<TTitleInfo>(index); }
TDocumentInfo& TXmlNodeProp::GetDocumentInfo(int index) { return GetChild<TDocumentInfo>(index); }
TPublishInfo& TXmlNodeProp::GetPublishInfo(int index) { return GetChild<TPublishInfo>(index); }

std::string TextProperty::Get() const { return owner_.GetValue(index_); }
void TextProperty::Set(std::string_view value) { owner_.SetValue(index_, value); }

}  // namespace cardinex::fb2
