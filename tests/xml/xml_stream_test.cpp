#include "xml/xml_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"

namespace cardinex::xml {
namespace {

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
