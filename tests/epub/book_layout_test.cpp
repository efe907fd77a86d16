#include "epub/book_layout.h"

#include <gtest/gtest.h>

#include "test_law.h"

namespace cardinex::epub {
namespace {

// Each document as "file: unit unit+" where "+" marks a unit written with its nested units.
std::vector<std::string> Documents(const BookLayout& layout) {
    std::vector<std::string> documents;
    for (const ContentDocument& document : layout.Documents) {
        std::string text = document.FileName + ":";
        for (const DocumentPart& part : document.Parts) {
            text += " " + part.Unit->Item->Number + (part.WithChildren ? "+" : "");
        }
        documents.push_back(text + " (" + document.Title + ")");
    }
    return documents;
}

// A large top-level unit is split at its nested units, a small one and one without nested units
// stay whole, and every unit is found in the document that holds it.
TEST(BookLayout, SplitsOnlyLargeTopLevelUnitsAtTheirNestedUnits) {
    const std::string line(60, 'x');
    const LawContent content =
        testing::TestLaw("L", {},
                         {{0, kliPart1, "I", "Small", "", {"a"}},
                          {1, kliHead, "1", "A", "", {"a"}},
                          {0, kliPart1, "II", "Large", "", {line}},
                          {1, kliHead, "2", "B", "", {line}},
                          {2, kliChapter, "3", "C", "", {line}},
                          {1, kliHead, "4", "D", "", {line}},
                          {0, kliPart1, "III", "Large without nested units", "", {line, line}}});
    const std::vector<UnitNode> units = BuildUnitTree(content, "T.");
    const BookLayout layout = PlanBookLayout(units, 100);
    EXPECT_EQ(Documents(layout),
              (std::vector<std::string>{
                  "unit-001.xhtml: I+ (Раздел I. Small)",
                  "unit-002.xhtml: II (Раздел II. Large)",
                  "unit-003.xhtml: 2+ (Глава 2. B)",
                  "unit-004.xhtml: 4+ (Глава 4. D)",
                  "unit-005.xhtml: III+ (Раздел III. Large without nested units)",
              }));
    // Every unit after the title item lands in a document, named by its heading line.
    ASSERT_EQ(layout.Units.size(), static_cast<std::size_t>(content.ItemCount()));
    for (std::size_t index = 1; index < layout.Units.size(); ++index) {
        EXPECT_EQ(layout.Units[index].Heading,
                  HeadingLine(content.GetItem(static_cast<std::int32_t>(index))))
            << index;
        EXPECT_TRUE(layout.Units[index].Link.starts_with("unit-")) << index;
    }
    EXPECT_EQ(layout.Of(units[0].Children[0]).Link, "unit-001.xhtml#" + units[0].Children[0].Id);
    EXPECT_EQ(layout.Of(units[1]).Link, "unit-002.xhtml#" + units[1].Id);
    EXPECT_EQ(layout.Of(units[1].Children[0].Children[0]).Link,
              "unit-003.xhtml#" + units[1].Children[0].Children[0].Id);

    EXPECT_EQ(PlanBookLayout(units).Documents.size(), 3u);
}

}  // namespace
}  // namespace cardinex::epub
