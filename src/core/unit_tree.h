#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/law_content.h"

namespace cardinex {

// One unit of the law with the units nested in it, as the e-book writers lay them out.
struct UnitNode {
    const TContentItem* Item = nullptr;
    std::int32_t Index = 0;  // the item's position in the content list
    std::string Id;          // unique in the law and a valid XML name (xs:ID)
    std::vector<UnitNode> Children;
};

// The units after the title item as a tree: a unit at level L is a child of the most recent unit
// at level L - 1. Each Id is idPrefix followed by the unit's SectionIdPath identifier, made fit
// for an xs:ID and unique:
//  - a character other than an ASCII letter, digit, ".", "-", "_" or a letter of the Russian
//    alphabet becomes "_" (the prefix must start with a letter);
//  - an identifier that occurs once stays as it is, and so does the first unit of a repeated one;
//    each later unit gets "-2", "-3" ..., the lowest that no unit of the law has. The suffix takes
//    "-" because "_" already stands for the full stops of unit numbers: "5_2" is article 5.2,
//    "5-2" the second article 5.
// A unit deeper than the level below it, or at a level outside 0 to 20, raises an Error naming
// its heading.
std::vector<UnitNode> BuildUnitTree(const LawContent& content, std::string_view idPrefix);

// The depth of the tree: 0 for no units, 1 for top-level units only.
int TreeDepth(const std::vector<UnitNode>& units);

}  // namespace cardinex
