#include "source/docx/docx_xml_tree.h"

#include <gtest/gtest.h>

#include <string>

#include "source/docx/docx_xml_parser.h"

namespace cardinex {
namespace {

// Writes down what a parser hands over: elements with their namespace and the attributes the
// reader asks for, and the text between them joined, however the parser cuts it.
class Recorder : public XmlPartHandler {
public:
    void StartElement(XmlNamespace ns, std::string_view name,
                      const XmlAttributes& attributes) override {
        FlushText();
        record_ += "<" + std::to_string(static_cast<int>(ns)) + ":" + std::string(name);
        for (const auto& [attributeNs, attribute] :
             {std::pair{XmlNamespace::nsOther, "b"},
              std::pair{XmlNamespace::nsWordprocessing, "val"},
              std::pair{XmlNamespace::nsOther, "space"}}) {
            if (const char* value = attributes.Find(attributeNs, attribute)) {
                record_ += " " + std::string(attribute) + "=[" + value + "]";
            }
        }
        record_ += ">";
    }
    void EndElement() override {
        FlushText();
        record_ += "</>";
    }
    void Text(std::string_view text) override { text_ += text; }

    std::string Record() {
        FlushText();
        return record_;
    }

private:
    void FlushText() {
        if (!text_.empty()) record_ += "{" + text_ + "}";
        text_.clear();
    }

    std::string record_;
    std::string text_;
};

const std::string kPath = "law.docx";
const std::string kPart = "word/document.xml";

// A well-formed part gives the handler the same content from the tree as from the streaming
// parser: references, CDATA, line ends and white space in text and attribute values, comments
// and instructions, namespaces bound anew.
TEST(DocxXmlTree, HandsOverWhatTheStreamingParserDoes) {
    const std::string word =
        "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
    const std::string cases[] = {
        "<a>x &amp; &lt;y&gt; &quot;&apos; Статья 1</a>",
        "<a><![CDATA[<b>&amp;]]>after</a>",
        "<a b=\"1\t2\r\n3\r4\">l1\r\nl2\rl3</a>",
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\r\n<a/>",
        "<!--c--><?pi d?><a><!--x-->t<?pi d?>u<b/></a><!--after-->\r\n  ",
        "<a xml:space=\"preserve\">  <b> </b>\n</a>",
        "<w:a " + word +
            " w:val=\"1\"><w:b w:val=\"2\" xmlns:w=\"urn:other\"/><w:c w:val=\"3\"/></w:a>",
        "<a b='single &amp; quoted'><b/><c></c>tail</a>",
    };
    for (const std::string& xml : cases) {
        Recorder tree;
        ASSERT_TRUE(ParseXmlTree(xml, kPath, kPart, tree)) << xml;
        Recorder streamed;
        StreamXmlPart(xml, kPath, kPart, streamed);
        EXPECT_EQ(tree.Record(), streamed.Record()) << xml;
    }
}

// Parts that the tree's parser would read otherwise than XML says are left to the streaming
// parser, with nothing handed over.
TEST(DocxXmlTree, LeavesPartsItCannotReadAlike) {
    const struct {
        const char* name;
        std::string xml;
    } cases[] = {
        {"another encoding declared",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xC3\xA9</a>"},
        {"UTF-16", std::string("\xFF\xFE<\0a\0/\0>\0", 10)},
        {"invalid UTF-8", "<a>\xC0\xAF</a>"},
        {"a NUL byte", std::string("<a>x\0y</a>", 10)},
        {"a character reference", "<a>&#1;</a>"},
        {"an unknown entity", "<a>&nbsp;</a>"},
        {"a document type declaration", "<!DOCTYPE a><a/>"},
        {"text after the root", "<a/>~"},
        {"a second root", "<a/><a/>"},
        {"an unclosed element", "<a><b></a>"},
        {"larger than a tree may be", "<a>" + std::string(kMostTreePartBytes, ' ') + "</a>"},
    };
    for (const auto& c : cases) {
        Recorder recorder;
        EXPECT_FALSE(ParseXmlTree(c.xml, kPath, kPart, recorder)) << c.name;
        EXPECT_EQ(recorder.Record(), "") << c.name;
    }
}

}  // namespace
}  // namespace cardinex
