/*
 * Plans which units go into which XHTML content document and records each unit's heading and link.
 * LayoutBuilder numbers the documents in the order they are added. Place fills a unit's entry as
 * the unit is placed, so the order of PlanBookLayout's calls decides the file names.
 */
#include "epub/book_layout.h"

#include <cstdio>

namespace cardinex::epub {
namespace {

std::size_t TextBytes(const UnitNode& unit) {
    std::size_t bytes = unit.Item->Caption.size() + unit.Item->RevisionNote.size();
    for (const std::string& line : unit.Item->Lines) bytes += line.size();
    for (const UnitNode& child : unit.Children) bytes += TextBytes(child);
    return bytes;
}

class LayoutBuilder {
public:
    // A new content document that opens with the unit and is named by its heading line.
    void AddDocument(const UnitNode& first, bool withChildren) {
        char name[32];
        // The number is 1-based and three digits wide; the fifth document is "unit-005.xhtml".
        std::snprintf(name, sizeof name, "unit-%03zu.xhtml", layout_.Documents.size() + 1);
        ContentDocument& document = layout_.Documents.emplace_back();
        document.FileName = name;
        document.Parts.push_back({.Unit = &first, .WithChildren = withChildren});
        Place(first, document.FileName, withChildren);
        // Read after Place, because Place writes the entry that Of returns.
        document.Title = layout_.Of(first).Heading;
    }

    BookLayout Take() { return std::move(layout_); }

private:
    void Place(const UnitNode& unit, const std::string& fileName, bool withChildren) {
        const auto index = static_cast<std::size_t>(unit.Index);
        // The list grows on demand. Slots of items never placed, the title item's among them, stay
        // empty.
        if (layout_.Units.size() <= index) layout_.Units.resize(index + 1);
        layout_.Units[index] = {.Heading = HeadingLine(*unit.Item),
                                .Link = fileName + "#" + unit.Id};
        if (!withChildren) return;
        for (const UnitNode& child : unit.Children) Place(child, fileName, true);
    }

    BookLayout layout_;
};

}  // namespace

BookLayout PlanBookLayout(const std::vector<UnitNode>& units, std::size_t largeUnitBytes) {
    LayoutBuilder builder;
    for (const UnitNode& unit : units) {
        // A unit without children stays whole however large it is, since there is nothing to split
        // it into.
        if (unit.Children.empty() || TextBytes(unit) <= largeUnitBytes) {
            builder.AddDocument(unit, true);
            continue;
        }
        builder.AddDocument(unit, false);
        for (const UnitNode& child : unit.Children) builder.AddDocument(child, true);
    }
    return builder.Take();
}

}  // namespace cardinex::epub
