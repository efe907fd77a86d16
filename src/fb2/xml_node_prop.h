#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fb2/node_wrapper.h"

namespace cardinex::fb2 {

class TAuthorNodeInfo;
class TTextNodeInfo;
class TTitleInfo;
class TDocumentInfo;
class TPublishInfo;

// What a property stands for: the text of a child element, or a child element that is
// wrapped by a class of its own.
enum class PropKind { pkText, pkAuthor, pkTextInfo, pkTitleInfo, pkDocumentInfo, pkPublishInfo };

// One entry of a class's property table. Indexes run 1, 2, 3 ... in declaration order.
struct NodeProp {
    std::string_view Name;
    int Index;
    PropKind Kind;
};

using PropTable = std::span<const NodeProp>;

// A wrapper over one element of the description, with an ordered table of named properties.
// A property's element is named like the property with every "_" turned into "-". Elements
// are appended when their property is first written (text) or first read (class-typed), so
// they stand in the order of first use. Class-typed children are created once, owned by this
// wrapper and returned again on every later read.
class TXmlNodeProp : public NodeWrapper {
public:
    TXmlNodeProp(pugi::xml_node node, PropTable props) : NodeWrapper(node), Props(props) {}
    ~TXmlNodeProp() override;

    // An index that is not in the table raises an Error.
    std::string ElementName(int index) const;
    // The child wrapper created for that element name, or nullptr.
    NodeWrapper* FindChild(std::string_view name) const;
    // The first child element of that name, appended as the last child when there is none.
    pugi::xml_node ChildElement(std::string_view name);

    // The text of the property's element. Reading creates nothing; an absent element or one
    // without text raises an Error.
    std::string GetValue(int index) const;
    // Sets the text of the property's element, appending the element when it is absent. An
    // empty value leaves the element in place and empty.
    void SetValue(int index, std::string_view value);

    // The class-typed properties. A child cached under the element name with another class
    // raises an Error (invalid type cast).
    TAuthorNodeInfo& GetAuthor(int index);
    TTextNodeInfo& GetTextInfo(int index);
    TTitleInfo& GetTitleInfo(int index);
    TDocumentInfo& GetDocumentInfo(int index);
    TPublishInfo& GetPublishInfo(int index);

    const PropTable Props;

private:
    struct ChildWrapper {
        std::string Name;
        std::unique_ptr<NodeWrapper> Wrapper;
    };

    template <class WrapperType>
    WrapperType& GetChild(int index);

    std::vector<ChildWrapper> children_;
};

// A text property bound to its owner and index, behind the named accessors of the classes.
class TextProperty {
public:
    TextProperty(TXmlNodeProp& owner, int index) : owner_(owner), index_(index) {}
    std::string Get() const;
    void Set(std::string_view value);

private:
    TXmlNodeProp& owner_;
    int index_;
};

}  // namespace cardinex::fb2
