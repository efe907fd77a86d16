#include "fb2/text_node_info.h"

#include <gtest/gtest.h>

#include <functional>

#include "fb2_test_support.h"

namespace cardinex::fb2 {
namespace {

using testing::Dump;

struct RebuildCase {
    const char* name;
    const char* element;  // the bound element before the list is used
    std::function<void(TTextNodeInfo&)> change;
    const char* children;  // the element's children afterwards
};

// Guards the rebuild: which children are paragraph-like (in any case), the element written for
// each line and tag, and that every other child keeps its place ahead of the new lines.
TEST(TextNodeInfo, RebuildsTheParagraphLikeChildrenFromTheLines) {
    const std::vector<RebuildCase> cases = {
        {"styled lines", "<s/>",
         [](TTextNodeInfo& t) {
             t.Add("A");
             t.Add("");
             t.AddStyled("B", tsEmphasis);
         },
         "p(A) empty-line emphasis(B)"},
        {"every style", "<s/>",
         [](TTextNodeInfo& t) {
             t.AddStyled("c", tsCite);
             t.AddStyled("t", tsTextAuthor);
             t.AddTagged("x", 7);
             t.AddTagged("", tsEmphasis);
         },
         "cite(c) text-author(t) p(x) empty-line"},
        {"one space is a paragraph", "<s/>", [](TTextNodeInfo& t) { t.Add(" "); }, "p( )"},
        {"U+0000 is left out, not cutting the line", "<s/>",
         [](TTextNodeInfo& t) { t.Add(std::string("a\0b", 3)); }, "p(ab)"},
        {"title stays first", "<s><title><p>T</p></title><p>old1</p><p>old2</p></s>",
         [](TTextNodeInfo& t) { t.Assign(std::vector<std::string>{"new"}); }, "title{p(T)} p(new)"},
        {"paragraph-like in any case",
         "<s><P>1</P><Empty-Line/><EMPHASIS>2</EMPHASIS><Cite>3</Cite><TEXT-AUTHOR>4</TEXT-AUTHOR>"
         "</s>",
         [](TTextNodeInfo& t) { t.Add("n"); }, "p(n)"},
        {"other children keep their places", "<s><p>old</p><section/>text<p>old</p><image/></s>",
         [](TTextNodeInfo& t) { t.Add("n"); }, "section 'text' image p(n)"},
        {"assigning nothing removes the paragraphs", "<s><title/><p>a</p><empty-line/></s>",
         [](TTextNodeInfo& t) { t.Assign(std::vector<std::string>{}); }, "title"},
        {"deleting rewrites the rest", "<s/>",
         [](TTextNodeInfo& t) {
             t.Add("a");
             t.Add("b");
             t.Delete(0);
         },
         "p(b)"},
        {"nothing changes before the first change", "<s><p>kept</p></s>", [](TTextNodeInfo&) {},
         "p(kept)"},
    };
    for (const RebuildCase& c : cases) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(c.element)) << c.name;
        pugi::xml_node element = document.first_child();
        {
            TTextNodeInfo text(element);
            c.change(text);
        }
        EXPECT_EQ(Dump(element), c.children) << c.name;
    }
}

// Guards that a bracket defers the rebuild to its close instead of dropping it.
TEST(TextNodeInfo, RebuildsWhenTheBracketCloses) {
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("s");
    TTextNodeInfo text(element);
    text.BeginUpdate();
    text.Add("a");
    text.Add("b");
    EXPECT_EQ(Dump(element), "");
    text.EndUpdate();
    EXPECT_EQ(Dump(element), "p(a) p(b)");
}

}  // namespace
}  // namespace cardinex::fb2
