/*
 * Turns the flat content list into a tree of units, each with a unique id. UniqueIds first derives
 * one id per item after the title item from SectionIdPath, replaces characters that are not
 * allowed and gives repeated ids a suffix. UnitReader then walks the items once with a shared
 * cursor. It recurses one level deeper for each unit's children and moves the id of item i out of
 * slot i - 1. TreeDepth measures the finished tree.
 */
#include "core/unit_tree.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "core/error.h"
#include "core/section_id.h"

namespace cardinex {
namespace {

bool IsIdByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

// The Russian letters are U+0410 to U+044F, U+0401 and U+0451: in UTF-8 D0 90 to D1 8F, D0 81
// and D1 91.
bool IsRussianLetter(unsigned char lead, unsigned char next) {
    if (lead == 0xD0) return (next >= 0x90 && next <= 0xBF) || next == 0x81;
    if (lead == 0xD1) return (next >= 0x80 && next <= 0x8F) || next == 0x91;
    return false;
}

std::string ValidName(std::string_view text) {
    std::string name;
    name.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsIdByte(c)) {
            name += text[i++];
        } else if (i + 1 < text.size() &&
                   IsRussianLetter(c, static_cast<unsigned char>(text[i + 1]))) {
            // Both bytes of the Cyrillic letter are copied together so that its encoding stays
            // whole.
            name.append(text.substr(i, 2));
            i += 2;
        } else {
            // One "_" for the whole character, however many bytes it takes.
            name += '_';
            ++i;
            while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        }
    }
    return name;
}

std::vector<std::string> UniqueIds(const LawContent& content, std::string_view idPrefix) {
    std::vector<std::string> ids;
    SectionIdPath path(content.LawNumber);
    // The loop starts at 1 because item 0 is the title item and gets no id. As a result, ids[i -
    // 1] belongs to item i.
    for (std::int32_t i = 1; i < content.ItemCount(); ++i) {
        ids.push_back(ValidName(std::string(idPrefix) + path.Next(content.GetItem(i))));
    }
    // taken holds every id a unit starts with. A generated suffix therefore never takes a name
    // that a later unit keeps as its own.
    std::unordered_set<std::string> taken(ids.begin(), ids.end());
    std::unordered_set<std::string> used;
    std::unordered_map<std::string, int> nextSuffix;
    for (std::string& id : ids) {
        if (used.insert(id).second) continue;
        // The counter belongs to the base id and continues from its last value. Worked: for the
        // ids "st5", "st5", "st5-2", the first stays as it is. The second becomes "st5-3" because
        // "st5-2" is taken. The third keeps "st5-2".
        int& suffix = nextSuffix.try_emplace(id, 2).first->second;
        std::string unique;
        do {
            unique = id + "-" + std::to_string(suffix++);
        } while (taken.contains(unique));
        taken.insert(unique);
        used.insert(unique);
        id = std::move(unique);
    }
    return ids;
}

class UnitReader {
public:
    UnitReader(const LawContent& content, std::vector<std::string> ids)
        : content_(content), ids_(std::move(ids)) {}

    // The units from the next one on that stand at the level, each with the deeper ones after
    // it as its children.
    std::vector<UnitNode> Read(std::int32_t level) {
        std::vector<UnitNode> units;
        // Stops at the first item shallower than level and leaves it to the caller reading that
        // level. Because next_ is shared, each item is taken once.
        while (next_ < content_.ItemCount() && content_.GetItem(next_).Level >= level) {
            const TContentItem& item = content_.GetItem(next_);
            // An item more than one level below the current unit has no parent to attach to.
            if (item.Level > level) {
                throw Error(HeadingLine(item) + ": level " + std::to_string(item.Level) +
                            " has no enclosing unit at level " + std::to_string(item.Level - 1));
            }
            UnitNode unit;
            unit.Item = &item;
            unit.Index = next_;
            // Moved rather than copied because each slot is used only once.
            unit.Id = std::move(ids_[next_ - 1]);
            ++next_;
            unit.Children = Read(level + 1);
            units.push_back(std::move(unit));
        }
        return units;
    }

private:
    const LawContent& content_;
    std::vector<std::string> ids_;
    std::int32_t next_ = 1;
};

}  // namespace

std::vector<UnitNode> BuildUnitTree(const LawContent& content, std::string_view idPrefix) {
    UnitReader reader(content, UniqueIds(content, idPrefix));
    return reader.Read(0);
}

int TreeDepth(const std::vector<UnitNode>& units) {
    int depth = 0;
    // A unit's depth is one plus the depth of its children; an empty list gives 0.
    for (const UnitNode& unit : units) depth = std::max(depth, 1 + TreeDepth(unit.Children));
    return depth;
}

}  // namespace cardinex
