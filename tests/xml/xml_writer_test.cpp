#include "xml/xml_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "core/error.h"
#include "strict_xml.h"

namespace cardinex::xml {
namespace {

using testing::StrictXml;

// One element "e" holding the text, with the attribute "a" set to the same text.
std::string SerializedUtf8(const std::string& text) {
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("e");
    element.append_attribute("a").set_value(text.c_str());
    element.text().set(text.c_str());
    return SerializeDocument(document, OutputEncoding::oeUtf8);
}

// Guards the whole layout: declaration line, indentation, one-line text elements, closing tags on
// their own lines, empty elements, attribute order and CR LF after every line.
TEST(XmlWriterTest, WritesTheLayoutOfTheOutputFiles) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("parts");
    root.append_attribute("id").set_value("12.FZ");
    root.append_child("caption").text().set("Title");
    pugi::xml_node section = root.append_child("section");
    section.append_attribute("id").set_value("12.FZ.1");
    section.append_attribute("kind").set_value("chapter");
    section.append_child("caption").text().set("Chapter");
    pugi::xml_node inner = section.append_child("section");
    inner.append_child("empty-line");
    inner.append_child("comments").text().set("");
    root.append_child("section");

    EXPECT_EQ(SerializeDocument(document, OutputEncoding::oeUtf8),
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
TEST(XmlWriterTest, WritesMixedContentAsAnAutoIndentingWriterLeavesIt) {
    pugi::xml_document document;
    pugi::xml_node p = document.append_child("section").append_child("p");
    p.append_child(pugi::node_pcdata).set_value("a ");
    p.append_child("emphasis").text().set("b");
    p.append_child(pugi::node_pcdata).set_value(" c");

    EXPECT_EQ(SerializeDocument(document, OutputEncoding::oeUtf8),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<section>\r\n"
              "\t<p>a \r\n"
              "\t\t<emphasis>b</emphasis> c\r\n"
              "\t</p>\r\n"
              "</section>\r\n");
}

struct EscapeCase {
    const char* name;
    std::string text;
    std::string written;  // as the serializer writes the attribute and the text
};

class XmlWriterEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

// Guards escaping and the characters XML 1.0 forbids: the file must read back as meant.
TEST_P(XmlWriterEscapeTest, EscapesAndReadsBack) {
    const EscapeCase& c = GetParam();
    const std::string bytes = SerializedUtf8(c.text);
    EXPECT_EQ(bytes, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + c.written + "\r\n");
    const StrictXml parsed(bytes);
    ASSERT_TRUE(parsed.WellFormed()) << parsed.Errors();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlWriterEscapeTest,
    ::testing::Values(EscapeCase{"Markup", "a&b<c>d\"e'f",
                                 "<e a=\"a&amp;b&lt;c&gt;d&quot;e'f\">a&amp;b&lt;c&gt;d\"e'f</e>"},
                      EscapeCase{"EndOfCdata", "]]>", "<e a=\"]]&gt;\">]]&gt;</e>"},
                      EscapeCase{"WhitespaceControls", "1\t2\n3\r\n4",
                                 "<e a=\"1&#9;2&#10;3&#13;&#10;4\">1\t2\n3\r\n4</e>"},
                      EscapeCase{"ManualLineBreak", "a\vb", "<e a=\"a&#13;&#10;b\">a\r\nb</e>"},
                      EscapeCase{"ForbiddenControls",
                                 "a\x01\x1F\x7F"
                                 "b",
                                 "<e a=\"a\x7F"
                                 "b\">a\x7F"
                                 "b</e>"},
                      EscapeCase{"Noncharacters", "a\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xBF\xBD",
                                 "<e a=\"a\xEF\xBF\xBD\">a\xEF\xBF\xBD</e>"},
                      EscapeCase{"Cyrillic", "Статья §", "<e a=\"Статья §\">Статья §</e>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the Windows-1251 form: Cyrillic as single bytes, a character the code page lacks as a
// character reference that reads back as that character, in text and in attributes alike.
TEST(XmlWriterTest, WritesWindows1251WithCharacterReferences) {
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("e");
    element.append_attribute("a").set_value("Я☺");
    element.text().set("Я☺&");

    const std::string bytes = SerializeDocument(document, OutputEncoding::oeWindows1251);
    EXPECT_EQ(bytes,
              "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
              "<e a=\"\xDF&#9786;\">\xDF&#9786;&amp;</e>\r\n");
    const StrictXml parsed(bytes);
    ASSERT_TRUE(parsed.WellFormed()) << parsed.Errors();
    EXPECT_EQ(parsed.Text("e"), "Я☺&");
    EXPECT_EQ(parsed.Attribute("e", "a"), "Я☺");
}

TEST(XmlWriterTest, RejectsWhatNoFileMayHold) {
    pugi::xml_document invalidUtf8;
    invalidUtf8.append_child("e").text().set("\xC3(");
    EXPECT_THROW(SerializeDocument(invalidUtf8, OutputEncoding::oeUtf8), Error);
    EXPECT_THROW(SerializeDocument(invalidUtf8, OutputEncoding::oeWindows1251), Error);

    pugi::xml_document empty;
    EXPECT_THROW(SerializeDocument(empty, OutputEncoding::oeUtf8), Error);

    pugi::xml_document twoRoots;
    twoRoots.append_child("a");
    twoRoots.append_child("b");
    EXPECT_THROW(SerializeDocument(twoRoots, OutputEncoding::oeUtf8), Error);

    pugi::xml_document comment;
    comment.append_child("a").append_child(pugi::node_comment).set_value("x");
    EXPECT_THROW(SerializeDocument(comment, OutputEncoding::oeUtf8), Error);
}

}  // namespace
}  // namespace cardinex::xml
