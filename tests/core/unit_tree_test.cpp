#include "core/unit_tree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/error.h"
#include "test_law.h"

namespace cardinex {
namespace {

using testing::TestLaw;
using testing::TestUnit;

// Each unit as "id[child child]", to compare shape and ids at once.
std::string Shape(const std::vector<UnitNode>& units) {
    std::string text;
    for (const UnitNode& unit : units) {
        if (!text.empty()) text += ' ';
        text += unit.Id;
        if (!unit.Children.empty()) text += "[" + Shape(unit.Children) + "]";
    }
    return text;
}

struct IdCase {
    const char* what;
    std::string lawNumber;
    std::vector<TestUnit> units;
    std::string shape;
};

TEST(UnitTree, NestsByLevelWithUniqueValidIds) {
    const std::vector<IdCase> cases = {
        {"levels 0 1 1 0 1; full stops of numbers as _",
         "12.FZ",
         {{0, kliHead, "1", "A"},
          {1, kliChapter, "5.1", "B"},
          {1, kliChapter, "6", "C"},
          {0, kliHead, "2", "D"},
          {1, kliChapter, "7", "E"}},
         "T.12.FZ.1[T.12.FZ.1.5_1 T.12.FZ.1.6] T.12.FZ.2[T.12.FZ.2.7]"},
        {"the first of repeated ids stays, the later ones count on",
         "L",
         {{0, kliHead, "1", "A"}, {0, kliHead, "1", "B"}, {0, kliHead, "1", "C"}},
         "T.L.1 T.L.1-2 T.L.1-3"},
        {"a suffix that a real number already has is passed over",
         "L",
         {{0, kliHead, "1", "A"}, {0, kliHead, "1-2", "B"}, {0, kliHead, "1", "C"}},
         "T.L.1 T.L.1-2 T.L.1-3"},
        {"a repeated unit repeats the ids of its nested units too",
         "L",
         {{0, kliHead, "1", "A"},
          {1, kliChapter, "1", "B"},
          {0, kliHead, "1", "C"},
          {1, kliChapter, "1", "D"}},
         "T.L.1[T.L.1.1] T.L.1-2[T.L.1.1-2]"},
        {"characters no XML name holds become _, Russian letters stay",
         "N 5/2",
         {{0, kliHead, "II (ред. 2)", "A"}, {1, kliChapter, "1а§*", "B"}},
         "T.N_5_2.II__ред__2_[T.N_5_2.II__ред__2_.1а__]"},
        {"ids that become equal once made valid are told apart",
         "L",
         {{0, kliHead, "1*", "A"}, {0, kliHead, "1+", "B"}},
         "T.L.1_ T.L.1_-2"},
    };
    for (const IdCase& c : cases) {
        SCOPED_TRACE(c.what);
        const LawContent content = TestLaw(c.lawNumber, {"title"}, c.units);
        const std::vector<UnitNode> tree = BuildUnitTree(content, "T.");
        EXPECT_EQ(Shape(tree), c.shape);
    }
}

TEST(UnitTree, KeepsEachUnitsPlaceInTheListAndTheDepth) {
    const LawContent content = TestLaw(
        "L", {}, {{0, kliHead, "1", "A"}, {1, kliChapter, "2", "B"}, {2, kliChapter, "3", "C"}});
    const std::vector<UnitNode> tree = BuildUnitTree(content, "T.");
    const UnitNode& deepest = tree.at(0).Children.at(0).Children.at(0);
    EXPECT_EQ(deepest.Index, 3);
    EXPECT_EQ(deepest.Item, &content.GetItem(3));
    EXPECT_EQ(TreeDepth(tree), 3);
    EXPECT_EQ(TreeDepth(BuildUnitTree(TestLaw("L", {"only a title"}, {}), "T.")), 0);
}

// A unit two levels below the one before it, or beyond level 20, has no place in the tree.
TEST(UnitTree, RefusesAUnitWithoutAnEnclosingOne) {
    std::vector<TestUnit> tooDeep;
    for (std::int32_t level = 0; level <= 21; ++level) {
        tooDeep.push_back({level, kliChapter, "1", "X"});
    }
    const std::vector<std::pair<std::vector<TestUnit>, std::string>> cases = {
        {{{0, kliHead, "1", "A"}, {2, kliChapter, "2", "B"}}, "Статья 2. B: level 2"},
        {{{1, kliChapter, "2", "B"}}, "Статья 2. B: level 1"},
        {tooDeep, "nesting level 21"},
    };
    for (const auto& [units, message] : cases) {
        try {
            BuildUnitTree(TestLaw("L", {}, units), "T.");
            ADD_FAILURE() << "no error for " << message;
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(message));
        }
    }
}

}  // namespace
}  // namespace cardinex
