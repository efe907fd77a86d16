#include "annotara/section_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "annotara/file_names.h"
#include "annotara_fixture.h"

namespace cardinex::annotara {
namespace {

// Guards the body-line rule: empty first, then the exact-case revision test, else "p"; lines
// are neither trimmed nor split. The note under "section" is trimmed, the one in "text" not.
TEST_F(AnnotaraFolderTest, SectionFileMarksEveryBodyLine) {
    TLawContent content;
    TContentItem& item =
        AddUnit(content, 0, kliChapter, "5", "Права граждан",
                {"", "", "(в ред. закона N 2)", "в редакции закона", "Введена законом",
                 "введена законом", "   ", "a\r\nb", "x < y & z"},
                "  (в ред. закона N 1)  ");
    RecordingSink sink;
    WriteSectionFile(Folder(), "12.FZ.5", item, sink);

    EXPECT_THAT(sink.calls, ::testing::ElementsAre("sub:Статья 5. Права граждан"));
    EXPECT_EQ(ReadParsed("section_5.xml"),
              "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
              "<section id=\"12.FZ.5\">\r\n"
              "\t<caption>Права граждан</caption>\r\n"
              "\t<version>(в ред. закона N 1)</version>\r\n"
              "\t<text>\r\n"
              "\t\t<empty-line/>\r\n"
              "\t\t<empty-line/>\r\n"
              "\t\t<version>(в ред. закона N 2)</version>\r\n"
              "\t\t<p>в редакции закона</p>\r\n"
              "\t\t<p>Введена законом</p>\r\n"
              "\t\t<version>введена законом</version>\r\n"
              "\t\t<p>   </p>\r\n"
              "\t\t<p>a\r\nb</p>\r\n"
              "\t\t<p>x &lt; y &amp; z</p>\r\n"
              "\t</text>\r\n"
              "\t<comments></comments>\r\n"
              "</section>\r\n");
}

TEST(SectionFileNameTest, MendsEveryCharacterThatCouldLeaveTheFolder) {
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
    };
    for (const auto& [number, fileName] : cases) {
        TContentItem item;
        item.Number = number;
        EXPECT_EQ(SectionFileName(item), fileName) << number;
    }
}

TEST(PathInFolderTest, AddsOneSeparator) {
    EXPECT_EQ(PathInFolder("/out", "contents.xml"), "/out/contents.xml");
    EXPECT_EQ(PathInFolder("/out/", "contents.xml"), "/out/contents.xml");
}

}  // namespace
}  // namespace cardinex::annotara
