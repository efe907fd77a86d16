#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/unit_tree.h"

namespace cardinex::epub {

// A unit written into a content document, with or without the units nested in it.
struct DocumentPart {
    const UnitNode* Unit = nullptr;
    bool WithChildren = true;
};

// One XHTML content document of the book.
struct ContentDocument {
    std::string FileName;  // "unit-001.xhtml", "unit-002.xhtml" ...
    std::string Title;     // the heading line of its first unit
    std::vector<DocumentPart> Parts;
};

// How a unit is named, on its page and in both tables of contents, and where it lands.
struct UnitEntry {
    std::string Heading;  // the heading line of its item
    std::string Link;     // its content document and id: "unit-002.xhtml#st5"
};

// How the units are spread over the content documents, and where each one lands.
struct BookLayout {
    std::vector<ContentDocument> Documents;
    // By the unit's position in the content list (UnitNode::Index); the title item's is empty.
    std::vector<UnitEntry> Units;

    const UnitEntry& Of(const UnitNode& unit) const {
        return Units.at(static_cast<std::size_t>(unit.Index));
    }
};

// Readers load a content document whole, and some slow down or give up beyond a few hundred
// kilobytes; no law chapter comes near that, but a whole code's part does.
inline constexpr std::size_t kLargeUnitBytes = 200 * 1024;

// One content document per top-level unit. A top-level unit whose text (headings and lines, its
// nested units' included) exceeds largeUnitBytes gets a document for its own heading and lines
// and then one per unit nested in it (in practice, per chapter).
BookLayout PlanBookLayout(const std::vector<UnitNode>& units,
                          std::size_t largeUnitBytes = kLargeUnitBytes);

}  // namespace cardinex::epub
