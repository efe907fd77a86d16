#pragma once

#include <cstdint>

#include "fb2/node_wrapper.h"
#include "fb2/string_list.h"

namespace cardinex::fb2 {

// The style of a line, kept as its tag. Any other tag is written like tsParagraph.
enum TTextStyle : std::int32_t {
    tsParagraph = 0,   // "p"
    tsEmphasis = 1,    // "emphasis"
    tsCite = 2,        // "cite"
    tsTextAuthor = 3,  // "text-author"
};

// Text lines bound to an element. After every change outside an update bracket, and once when
// the bracket closes (so Assign rebuilds once), the element's paragraph-like children ("p",
// "empty-line", "emphasis", "cite", "text-author", in any case) are removed and one child per
// line is appended at the end: "empty-line" for an empty line, otherwise the element of the
// line's style holding the line. Other children keep their places. The list starts empty and
// leaves the element alone until its first change.
class TTextNodeInfo : public TStringList, public NodeWrapper {
public:
    explicit TTextNodeInfo(pugi::xml_node node) : NodeWrapper(node) {}

    std::size_t AddStyled(std::string_view text, TTextStyle style) {
        return AddTagged(text, style);
    }

protected:
    void Changed() override;

private:
    void Rebuild();
};

}  // namespace cardinex::fb2
