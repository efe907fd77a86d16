#include "core/section_id.h"

#include <gtest/gtest.h>

#include "core/error.h"

namespace cardinex {
namespace {

struct Unit {
    std::int32_t level;
    const char* number;
    const char* id;
};

std::vector<std::string> IdsOf(const std::string& lawNumber, const std::vector<Unit>& units) {
    SectionIdPath path(lawNumber);
    std::vector<std::string> ids;
    for (const Unit& unit : units) {
        TContentItem item;
        item.Level = unit.level;
        item.Number = unit.number;
        ids.push_back(path.Next(item));
    }
    return ids;
}

void ExpectIds(const std::string& lawNumber, const std::vector<Unit>& units) {
    const std::vector<std::string> ids = IdsOf(lawNumber, units);
    for (std::size_t i = 0; i < units.size(); ++i) EXPECT_EQ(ids[i], units[i].id) << i;
}

TEST(SectionId, FollowsTheMostRecentNumberAtEachLevel) {
    ExpectIds("12.FZ",
              {
                  {0, "1", "12.FZ.1"},
                  {1, "5.1", "12.FZ.1.5_1"},
                  {1, "6", "12.FZ.1.6"},
                  {0, "2", "12.FZ.2"},
                  {1, "7", "12.FZ.2.7"},
                  {2, "1.2.3", "12.FZ.2.7.1_2_3"},
                  {1, "7", "12.FZ.2.7"},  // equal numbers in the same place: same identifier
              });
}

TEST(SectionId, KeepsAnEmptyLawNumberAndEmptyUnitNumbers) {
    ExpectIds("", {{0, "I", ".I"}, {1, "", ".I."}, {1, "3", ".I.3"}});
}

TEST(SectionId, UsesAllTwentyOneLevelsAndRefusesDeeperOnes) {
    std::vector<Unit> units;
    std::string deepest = "L";
    for (int level = 0; level <= SectionIdPath::kMaxLevel; ++level) {
        units.push_back({level, "9", ""});
        deepest += ".9";
    }
    EXPECT_EQ(IdsOf("L", units).back(), deepest);
    EXPECT_THROW(IdsOf("L", {{21, "1", ""}}), Error);
    EXPECT_THROW(IdsOf("L", {{-1, "1", ""}}), Error);
}

}  // namespace
}  // namespace cardinex
