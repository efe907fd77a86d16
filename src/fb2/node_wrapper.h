#pragma once

#include <pugixml.hpp>
namespace cardinex::fb2 {

// Something that stands for one element of the document tree. Wrappers are created lazily by
// the wrapper of the parent element, which owns them; destroying a wrapper never removes its
// element from the tree.
class NodeWrapper {
public:
    explicit NodeWrapper(pugi::xml_node node) : node_(node) {}
    virtual ~NodeWrapper() = default;

    NodeWrapper(const NodeWrapper&) = delete;
    NodeWrapper& operator=(const NodeWrapper&) = delete;

    pugi::xml_node Node() const { return node_; }

private:
    pugi::xml_node node_;
};

}  // namespace cardinex::fb2
