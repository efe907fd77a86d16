#pragma once

#include <array>
#include <string>

#include "core/content_item.h"

namespace cardinex {

// What the FB2 files put before a law's number and a unit's identifier; the e-books take the
// same ids.
inline constexpr const char* kIdPrefix = "Tessola.";

// Forms the identifiers of the units of one content list, in one pass over it: the law number,
// then for each level from 0 to the unit's own, "." and the number of the most recent unit at
// that level, its own full stops written as "_". With law number "12.FZ", chapter "1" at level 0
// is "12.FZ.1" and article "5.1" inside it "12.FZ.1.5_1". Identifiers are not made unique.
class SectionIdPath {
public:
    static constexpr int kMaxLevel = 20;

    explicit SectionIdPath(std::string lawNumber) : lawNumber_(std::move(lawNumber)) {}

    // The identifier of the next unit in document order (the title item never enters). A level
    // outside 0 to kMaxLevel raises an Error.
    std::string Next(const TContentItem& item);

private:
    std::string lawNumber_;
    std::array<std::string, kMaxLevel + 1> numbers_;  // most recent number per level
};

}  // namespace cardinex
