#include "fb2/description.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "fb2_test_support.h"

namespace cardinex::fb2 {
namespace {

using testing::Dump;

// Uses every property of the wrapper through its indexed accessor, in table order.
void UseEveryProperty(TXmlNodeProp& wrapper) {
    for (const NodeProp& prop : wrapper.Props) {
        switch (prop.Kind) {
            case PropKind::pkText:
                wrapper.SetValue(prop.Index, "v");
                break;
            case PropKind::pkAuthor:
                wrapper.GetAuthor(prop.Index);
                break;
            case PropKind::pkTextInfo:
                wrapper.GetTextInfo(prop.Index);
                break;
            case PropKind::pkTitleInfo:
                wrapper.GetTitleInfo(prop.Index);
                break;
            case PropKind::pkDocumentInfo:
                wrapper.GetDocumentInfo(prop.Index);
                break;
            case PropKind::pkPublishInfo:
                wrapper.GetPublishInfo(prop.Index);
                break;
        }
    }
}

template <class WrapperType>
std::string ElementsOfEveryProperty() {
    pugi::xml_document document;
    WrapperType wrapper(document.append_child("x"));
    UseEveryProperty(wrapper);
    return Dump(document.first_child());
}

// Guards the five property tables: element names ("_" to "-"), indexes and kinds as the files
// need them.
TEST(Description, EachClassWritesTheElementsOfItsTable) {
    EXPECT_EQ(ElementsOfEveryProperty<TAuthorNodeInfo>(),
              "first-name(v) middle-name(v) last-name(v) nickname(v) home-page(v) email(v)");
    EXPECT_EQ(ElementsOfEveryProperty<TTitleInfo>(),
              "lang(v) src-lang(v) author translator book-title annotation keywords(v) genre(v)");
    EXPECT_EQ(ElementsOfEveryProperty<TDocumentInfo>(),
              "program-used(v) src-url(v) src-ocr(v) id(v) version(v) author history");
    EXPECT_EQ(ElementsOfEveryProperty<TPublishInfo>(),
              "book-name(v) publisher(v) city(v) year(v) isbn(v)");
    EXPECT_EQ(ElementsOfEveryProperty<TDescription>(), "title-info document-info publish-info");
}

// Guards the order of first use (not of declaration), one element per property, one wrapper
// per class-typed property, and that an element read but never written stays in the file.
TEST(Description, ElementsStandInTheOrderOfFirstUse) {
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("description");
    {
        TDescription description(element);
        EXPECT_EQ(Dump(element), "");  // creating a wrapper changes nothing
        TTitleInfo& titleInfo = description.title_info();
        titleInfo.genre().Set("first");
        titleInfo.lang().Set("ru");
        titleInfo.genre().Set("sci_juris");
        TAuthorNodeInfo& author = titleInfo.author();
        EXPECT_EQ(&titleInfo.author(), &author);
        author.last_name().Set("L");
        author.first_name().Set("F");
        titleInfo.annotation();
        titleInfo.keywords().Set("");
        EXPECT_EQ(&description.title_info(), &titleInfo);
        description.document_info().program_used().Set("P");
    }  // the wrappers go, the elements stay
    EXPECT_EQ(Dump(element),
              "title-info{genre(sci_juris) lang(ru) author{last-name(L) first-name(F)} annotation "
              "keywords} document-info{program-used(P)}");
}

// Guards the reads: a value comes back (without a U+0000 that pugixml would cut it at), an
// absent or empty element is an error and reading creates nothing.
TEST(Description, ReadingATextPropertyNeedsAnElementWithText) {
    pugi::xml_document document;
    TPublishInfo publishInfo(document.append_child("publish-info"));
    publishInfo.city().Set(std::string("Мос\0ква", 13));
    EXPECT_EQ(publishInfo.city().Get(), "Москва");
    EXPECT_THROW(publishInfo.year().Get(), Error);
    publishInfo.isbn().Set("");
    EXPECT_THROW(publishInfo.isbn().Get(), Error);
    EXPECT_EQ(Dump(document.first_child()), "city(Москва) isbn");
}

// Guards the indexed access: an index outside the table and a cached child of another class.
TEST(Description, RefusesUnknownIndexesAndChildrenOfAnotherClass) {
    pugi::xml_document document;
    TTitleInfo titleInfo(document.append_child("title-info"));
    EXPECT_EQ(titleInfo.ElementName(5), "book-title");
    EXPECT_THROW(titleInfo.ElementName(0), Error);
    EXPECT_THROW(titleInfo.ElementName(9), Error);
    EXPECT_THROW(titleInfo.SetValue(9, "x"), Error);

    TTextNodeInfo& bookTitle = titleInfo.GetTextInfo(5);
    EXPECT_EQ(titleInfo.FindChild("book-title"), &bookTitle);
    EXPECT_THROW(titleInfo.GetAuthor(5), Error);
    EXPECT_EQ(titleInfo.FindChild("author"), nullptr);
}

}  // namespace
}  // namespace cardinex::fb2
