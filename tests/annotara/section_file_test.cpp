#include "annotara/section_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "annotara_fixture.h"

namespace cardinex::annotara {
namespace {

// Guards the body-line rule: empty first, then the exact-case revision test, else "p"; lines
// are neither trimmed nor split. The note under "section" is trimmed, the one in "text" not.
TEST_F(AnnotaraFolderTest, SectionFileMarksEveryBodyLine) {
    LawContent content;
    TContentItem& item =
        AddUnit(content, 0, kliChapter, "5", "Права граждан",
                {"", "", "(в ред. закона N 2)", "в редакции закона", "Введена законом",
                 "введена законом", "   ", "a\r\nb", "x < y & z"},
                "  (в ред. закона N 1)  ");
    RecordingSink sink;
    commit::StagedFiles outputs;
    WriteSectionFile(Folder(), "section_5.xml", "12.FZ.5", item, sink, outputs);
    outputs.Commit();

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

// A section of megabytes of text (a law of one giant paragraph) is streamed into its file
// rather than built whole in memory; the file is the same as one built whole would be.
TEST_F(AnnotaraFolderTest, AHugeSectionIsWrittenAsASmallOneIs) {
    std::string line;
    while (line.size() < (std::size_t{5} << 20)) line += "Жилое помещение & ∑ ";
    LawContent content;
    TContentItem& item = AddUnit(content, 0, kliChapter, "1", "Огромная", {line, ""}, "");
    RecordingSink sink;
    commit::StagedFiles outputs;
    WriteSectionFile(Folder(), "section_1.xml", "1.FZ.1", item, sink, outputs);
    outputs.Commit();

    std::string expected =
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
        "<section id=\"1.FZ.1\">\r\n"
        "\t<caption>Огромная</caption>\r\n"
        "\t<text>\r\n"
        "\t\t<p>";
    for (std::size_t at = 0; at < line.size(); at += std::string("Жилое помещение & ∑ ").size()) {
        expected += "Жилое помещение &amp; &#8721; ";
    }
    expected +=
        "</p>\r\n"
        "\t\t<empty-line/>\r\n"
        "\t</text>\r\n"
        "\t<comments></comments>\r\n"
        "</section>\r\n";
    EXPECT_EQ(ReadParsed("section_1.xml"), expected);
}

}  // namespace
}  // namespace cardinex::annotara
