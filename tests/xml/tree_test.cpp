#include "xml/tree.h"

#include <gtest/gtest.h>

#include <string>

#include "xml/xml_writer.h"

namespace cardinex::xml {
namespace {

using namespace std::string_literals;

// pugixml ends strings at U+0000; the helpers must not lose what follows it.
TEST(TreeTest, TextAfterANulCharacterIsKept) {
    pugi::xml_document document;
    pugi::xml_node element = AppendTextElement(document, "e", "a\0b"s);
    AppendAttribute(element, "id", "c\0d"s);
    AppendTextElement(element, "empty", "");

    EXPECT_EQ(SerializeDocument(document, OutputEncoding::oeUtf8),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<e id=\"cd\">ab\r\n"
              "\t<empty></empty>\r\n"
              "</e>\r\n");
}

}  // namespace
}  // namespace cardinex::xml
