#include "xml/xml_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "strict_xml.h"

namespace cardinex::xml {
namespace {

using testing::StrictXml;

// Guards the whole layout: declaration line, indentation, one-line text elements, closing tags on
// their own lines, empty elements, attribute order and CR LF after every line.
TEST(XmlStreamTest, WritesTheLayoutOfTheOutputFiles) {
    XmlStream stream(OutputEncoding::oeUtf8, "");
    stream.StartElement("parts");
    stream.Attribute("id", "12.FZ");
    stream.TextElement("caption", "Title");
    stream.StartElement("section");
    stream.Attribute("id", "12.FZ.1");
    stream.Attribute("kind", "chapter");
    stream.TextElement("caption", "Chapter");
    stream.StartElement("section");
    stream.EmptyElement("empty-line");
    stream.TextElement("comments", "");
    stream.EndElement();
    stream.EndElement();
    stream.EmptyElement("section");
    stream.EndElement();
    stream.Finish();

    EXPECT_EQ(stream.TakeBytes(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<parts id=\"12.FZ\">\r\n"
              "\t<caption>Title</caption>\r\n"
              "\t<section id=\"12.FZ.1\" kind=\"chapter\">\r\n"
              "\t\t<caption>Chapter</caption>\r\n"
              "\t\t<section>\r\n"
              "\t\t\t<empty-line/>\r\n"
              "\t\t\t<comments></comments>\r\n"
              "\t\t</section>\r\n"
              "\t</section>\r\n"
              "\t<section/>\r\n"
              "</parts>\r\n");
}

// Guards mixed content: text stays where it stands, element children get their own lines.
TEST(XmlStreamTest, WritesMixedContentAsAnAutoIndentingWriterLeavesIt) {
    XmlStream stream(OutputEncoding::oeUtf8, "");
    stream.StartElement("section");
    stream.StartElement("p");
    stream.Text("a ");
    stream.TextElement("emphasis", "b");
    stream.Text(" c");
    stream.EndElement();
    stream.EndElement();
    stream.Finish();

    EXPECT_EQ(stream.TakeBytes(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<section>\r\n"
              "\t<p>a \r\n"
              "\t\t<emphasis>b</emphasis> c\r\n"
              "\t</p>\r\n"
              "</section>\r\n");
}

// One element "e" holding the text, with the attribute "a" set to the same text.
std::string ElementWith(std::string_view text, OutputEncoding encoding) {
    XmlStream stream(encoding, "");
    stream.StartElement("e");
    stream.Attribute("a", text);
    stream.Text(text);
    stream.EndElement();
    stream.Finish();
    return stream.TakeBytes();
}

struct EscapeCase {
    const char* name;
    std::string text;
    std::string written;  // as the stream writes the attribute and the text
};

class XmlStreamEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

// Guards escaping and the characters XML 1.0 forbids: the file must read back as meant.
TEST_P(XmlStreamEscapeTest, EscapesAndReadsBack) {
    const EscapeCase& c = GetParam();
    const std::string bytes = ElementWith(c.text, OutputEncoding::oeUtf8);
    EXPECT_EQ(bytes, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + c.written + "\r\n");
    const StrictXml parsed(bytes);
    ASSERT_TRUE(parsed.WellFormed()) << parsed.Errors();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlStreamEscapeTest,
    ::testing::Values(EscapeCase{"Markup", "a&b<c>d\"e'f",
                                 "<e a=\"a&amp;b&lt;c&gt;d&quot;e'f\">a&amp;b&lt;c&gt;d\"e'f</e>"},
                      EscapeCase{"EndOfCdata", "]]>", "<e a=\"]]&gt;\">]]&gt;</e>"},
                      EscapeCase{"WhitespaceControls", "1\t2\n3\r\n4",
                                 "<e a=\"1&#9;2&#10;3&#13;&#10;4\">1\t2\n3\r\n4</e>"},
                      EscapeCase{"ManualLineBreak", "a\vb", "<e a=\"a&#13;&#10;b\">a\r\nb</e>"},
                      EscapeCase{"ForbiddenControls",
                                 std::string("a\0\x01\x1F\x7F"
                                             "b",
                                             6),
                                 "<e a=\"a\x7F"
                                 "b\">a\x7F"
                                 "b</e>"},
                      EscapeCase{"Noncharacters", "a\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xBF\xBD",
                                 "<e a=\"a\xEF\xBF\xBD\">a\xEF\xBF\xBD</e>"},
                      EscapeCase{"Cyrillic", "Статья §", "<e a=\"Статья §\">Статья §</e>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the Windows-1251 form: Cyrillic as single bytes, a character the code page lacks as a
// character reference that reads back as that character, in text and in attributes alike.
TEST(XmlStreamTest, WritesWindows1251WithCharacterReferences) {
    XmlStream stream(OutputEncoding::oeWindows1251, "");
    stream.StartElement("e");
    stream.Attribute("a", "Я☺");
    stream.Text("Я☺&");
    stream.EndElement();
    stream.Finish();

    const std::string bytes = stream.TakeBytes();
    EXPECT_EQ(bytes,
              "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
              "<e a=\"\xDF&#9786;\">\xDF&#9786;&amp;</e>\r\n");
    const StrictXml parsed(bytes);
    ASSERT_TRUE(parsed.WellFormed()) << parsed.Errors();
    EXPECT_EQ(parsed.Text("e"), "Я☺&");
    EXPECT_EQ(parsed.Attribute("e", "a"), "Я☺");
}

// A document of many lines of Cyrillic text with characters Windows-1251 lacks ("№" is in it,
// "∑" is not), large enough to be passed on in several pieces, and one text of several pieces
// by itself.
void WriteLargeDocument(XmlStream& stream) {
    stream.StartElement("section");
    stream.Attribute("id", "Статья 1 ∑");
    for (int i = 0; i < 40000; ++i) {
        stream.TextElement("p", "Строка № " + std::to_string(i) + " ∑ & <текст>");
    }
    std::string paragraph;
    while (paragraph.size() < 3 * XmlStream::kPieceBytes) paragraph += "Жёлтый ∑ & абзац ";
    stream.TextElement("p", paragraph);
    stream.EmptyElement("empty-line");
    stream.EndElement();
    stream.Finish();
}

// Guards the pieces of a large file: cut only between whole characters and written in order,
// they make the same bytes as the whole document made in one string, in either encoding; and
// a long text goes on in pieces too, so that no piece is many times the size asked for.
TEST(XmlStreamTest, PiecesMakeTheSameBytesAsOneString) {
    for (const OutputEncoding encoding : {OutputEncoding::oeUtf8, OutputEncoding::oeWindows1251}) {
        XmlStream whole(encoding, "law.xml");
        WriteLargeDocument(whole);
        const std::string expected = whole.TakeBytes();

        std::vector<std::string> pieces;
        XmlStream streamed(encoding, "law.xml",
                           [&](std::string_view bytes) { pieces.emplace_back(bytes); });
        WriteLargeDocument(streamed);

        ASSERT_GT(pieces.size(), 1u);
        std::string joined;
        for (const std::string& piece : pieces) {
            EXPECT_LE(piece.size(), 3 * XmlStream::kPieceBytes);
            joined += piece;
        }
        EXPECT_EQ(joined, expected);
        EXPECT_GT(expected.size(), XmlStream::kPieceBytes);
    }
}

// Guards the calls out of order and text that cannot be written: each is refused, and the text
// error names the file.
TEST(XmlStreamTest, RefusesMisuseAndNamesTheFileOfInvalidText) {
    const struct {
        const char* what;
        void (*write)(XmlStream&);
    } cases[] = {
        {"a second root",
         [](XmlStream& s) {
             s.EmptyElement("a");
             s.EmptyElement("b");
         }},
        {"an attribute after a child",
         [](XmlStream& s) {
             s.StartElement("a");
             s.Text("x");
             s.Attribute("b", "c");
         }},
        {"no root", [](XmlStream& s) { s.Finish(); }},
        {"an element still open",
         [](XmlStream& s) {
             s.StartElement("a");
             s.Finish();
         }},
        {"an end tag too many",
         [](XmlStream& s) {
             s.EmptyElement("a");
             s.EndElement();
         }},
    };
    for (const auto& c : cases) {
        XmlStream stream(OutputEncoding::oeUtf8, "law.xml");
        EXPECT_THROW(c.write(stream), Error) << c.what;
    }

    for (const OutputEncoding encoding : {OutputEncoding::oeUtf8, OutputEncoding::oeWindows1251}) {
        EXPECT_THROW(ElementWith("\xC3(", encoding), Error);
    }

    XmlStream stream(OutputEncoding::oeWindows1251, "law.xml");
    stream.StartElement("a");
    try {
        stream.Text("\xFF");
        ADD_FAILURE() << "invalid UTF-8 accepted";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), "law.xml");
    }
}

}  // namespace
}  // namespace cardinex::xml
