#include "annotara/file_names.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "annotara_fixture.h"
#include "commit/staged_files.h"

namespace cardinex::annotara {
namespace {

// The section file names of units given as (number, has body lines), in list order.
std::vector<std::string> NamesOf(const std::vector<std::pair<std::string, bool>>& units) {
    LawContent content;
    content.AddItem().Lines = {"title page"};
    for (const auto& [number, hasLines] : units) {
        TContentItem& item = content.AddItem();
        item.Number = number;
        if (hasLines) item.Lines = {"text"};
    }
    std::vector<std::string> names = SectionFileNames(content);
    names.erase(names.begin());  // the title item never has a file
    return names;
}

TEST(SectionFileNames, MendEveryCharacterThatCouldLeaveTheFolder) {
    const std::pair<std::string, std::string> cases[] = {
        {"5.1", "section_5_1.xml"},
        {"", "section_.xml"},
        {"IV", "section_IV.xml"},
        {"12-а", "section_12-а.xml"},
        {"..", "section___.xml"},
        {"/etc/passwd", "section__etc_passwd.xml"},
        {"..\\..\\x", "section_______x.xml"},
        {"a:b*c?d\"e<f>g|h", "section_a_b_c_d_e_f_g_h.xml"},
        {std::string("a\x01\x1F\tb"), "section_a___b.xml"},
        {"a\x7F"
         "b",
         "section_a_b.xml"},
    };
    for (const auto& [number, fileName] : cases) {
        EXPECT_THAT(NamesOf({{number, true}}), ::testing::ElementsAre(fileName)) << number;
    }
}

// Guards against one unit's file replacing another's: in list order the first unit keeps its
// name and each later one takes the first free "~N".
TEST(SectionFileNames, GiveEveryUnitWithBodyLinesANameOfItsOwn) {
    using Units = std::vector<std::pair<std::string, bool>>;
    using Names = std::vector<std::string>;
    const struct {
        const char* what;
        Units units;
        Names names;
    } cases[] = {
        {"distinct numbers keep their names",
         {{"1", true}, {"2", true}},
         {"section_1.xml", "section_2.xml"}},
        {"a chapter and an article of one number",
         {{"16", true}, {"16", true}, {"16", true}},
         {"section_16.xml", "section_16~2.xml", "section_16~3.xml"}},
        {"numbers that the mapping makes equal",
         {{"1.1", true}, {"1_1", true}, {"1/1", true}, {"1:1", true}},
         {"section_1_1.xml", "section_1_1~2.xml", "section_1_1~3.xml", "section_1_1~4.xml"}},
        {"a unit without body lines takes no name",
         {{"7", false}, {"7", true}, {"7", false}, {"7", true}},
         {"", "section_7.xml", "", "section_7~2.xml"}},
        {"a name with a tag already taken is passed over",
         {{"3~2", true}, {"3", true}, {"3", true}},
         {"section_3~2.xml", "section_3.xml", "section_3~3.xml"}},
        {"a later number equal to a tagged name gets a tag of its own",
         {{"3", true}, {"3", true}, {"3~2", true}},
         {"section_3.xml", "section_3~2.xml", "section_3~2~2.xml"}},
    };
    for (const auto& c : cases) EXPECT_EQ(NamesOf(c.units), c.names) << c.what;
}

// Guards against "File name too long": a name and the temporary suffix fit in 255 bytes, the
// cut falls between characters, and cut names that meet still get names of their own.
TEST(SectionFileNames, CutALongNumberAtACharacterBoundary) {
    const std::string latin(300, 'x');
    std::string letters;
    for (int i = 0; i < 150; ++i) letters += "Ж";  // two bytes each
    const std::vector<std::string> names =
        NamesOf({{latin, true}, {latin + "y", true}, {"x" + letters, true}});
    const std::size_t limit = 255 - commit::StagedFiles::kTemporarySuffixBytes;
    EXPECT_EQ(names[0], "section_" + std::string(limit - 12, 'x') + ".xml");
    EXPECT_EQ(names[1], "section_" + std::string(limit - 14, 'x') + "~2.xml");
    EXPECT_EQ(names[2].size(), limit - 1);  // one byte short: the next character has two
    EXPECT_TRUE(names[2].ends_with("ЖЖ.xml"));
}

TEST(PathInFolderTest, AddsOneSeparator) {
    EXPECT_EQ(PathInFolder("/out", "contents.xml"), "/out/contents.xml");
    EXPECT_EQ(PathInFolder("/out/", "contents.xml"), "/out/contents.xml");
}

}  // namespace
}  // namespace cardinex::annotara
