#include "fb2/fiction_book.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "fb2/base64.h"
#include "fb2_test_support.h"
#include "xml/xml_writer.h"

namespace cardinex::fb2 {
namespace {

using testing::Dump;
using testing::IsStrictFb2;
using testing::MakeUnreadable;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

std::string Serialized(const TFictionBook& book) {
    return xml::SerializeDocument(book.XMLDocument(), xml::OutputEncoding::oeUtf8);
}

pugi::xml_node RootOf(const TFictionBook& book) { return book.XMLDocument().document_element(); }

// Guards the skeleton: declaration, the two namespace attributes in order, an empty body.
TEST(FictionBook, StartsWithTheSkeletonAndAnEmptyBody) {
    const TFictionBook book("unused.fb2");
    EXPECT_EQ(Serialized(book),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<FictionBook xmlns:l=\"http://www.w3.org/1999/xlink\" "
              "xmlns=\"http://www.gribuser.ru/xml/fictionbook/2.0\">\r\n"
              "\t<description/>\r\n"
              "\t<body/>\r\n"
              "</FictionBook>\r\n");
    EXPECT_TRUE(IsStrictFb2(Serialized(book)));
}

// Guards the base64 of the cover: standard alphabet, the bits of trailing groups, no "=" and
// no line breaks.
TEST(FictionBook, EncodesBase64WithoutPadding) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"a", "YQ"},
        {"ab", "YWI"},
        {"abc", "YWJj"},
        {"abcd", "YWJjZA"},
        {std::string("\0", 1), "AA"},
        {"\xFB\xFF", "+/8"},
        {"\xFF\xFF\xFF\xFF", "/////w"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(EncodeBase64Unpadded(bytes), text) << bytes;

    std::string bytes;
    for (int i = 0; i < 3072; ++i) bytes += static_cast<char>(i * 7);
    const std::string text = EncodeBase64Unpadded(bytes);
    EXPECT_EQ(text.size(), 4096u);
    EXPECT_EQ(
        text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"),
        std::string::npos);
}

// Guards the cover elements: where they go, their attributes, an empty picture, and that a
// second cover is appended like the first.
TEST(FictionBook, EmbedsEachCoverAsCoverpageAndBinary) {
    TempFolder folder;
    WriteFile(folder / "a.jpg", "a");
    WriteFile(folder / "empty.jpg", "");
    TFictionBook book("unused.fb2");
    book.Description().title_info().genre().Set("g");
    book.AddCover((folder / "a.jpg").string());
    book.AddCover((folder / "empty.jpg").string());
    EXPECT_EQ(Dump(RootOf(book)),
              "description{title-info{genre(g) coverpage{image[l:href=#cover.jpg]} "
              "coverpage{image[l:href=#cover.jpg]}}} body "
              "binary[content-type=image/jpeg][id=cover.jpg](YQ) "
              "binary[content-type=image/jpeg][id=cover.jpg]()");
    EXPECT_TRUE(IsStrictFb2(Serialized(book)));
}

// Guards that a picture that cannot be read adds nothing to the document.
TEST(FictionBook, ACoverThatCannotBeReadAddsNothing) {
    TempFolder folder;
    MakeUnreadable(folder / "cover.jpg");
    TFictionBook book("unused.fb2");
    EXPECT_THROW(book.AddCover((folder / "cover.jpg").string()), FileError);
    EXPECT_THROW(book.AddCover((folder / "missing.jpg").string()), FileError);
    EXPECT_EQ(Dump(RootOf(book)), "description body");
}

// Guards where sections go: at Add, after whatever their parent holds then; the title first;
// body text written again moves behind nested sections; an unused section is empty but for
// its id.
TEST(FictionBook, PlacesSectionsWhereTheyAreAdded) {
    TFictionBook book("unused.fb2");
    TSectionItem& first = book.Body().Add();
    first.SetId("old");
    first.SetId(
        std::string("s\0"
                    "1",
                    3));  // U+0000 left out, not cutting the rest off
    first.Title().Add("T");
    first.Content().Assign(std::vector<std::string>{"a", ""});
    TSectionItem& nested = first.Sections().Add();
    nested.SetId("s1.1");
    EXPECT_EQ(&first.Title(), &first.Title());
    EXPECT_EQ(Dump(RootOf(book).child("body")),
              "section[id=s1]{title{p(T)} p(a) empty-line section[id=s1.1]}");

    first.Content().Assign(std::vector<std::string>{"b"});
    book.Body().Add().Title();
    EXPECT_EQ(Dump(RootOf(book).child("body")),
              "section[id=s1]{title{p(T)} section[id=s1.1] p(b)} section{title}");
    EXPECT_EQ(book.Body().Count(), 2u);
    EXPECT_EQ(&book.Body().Items(0).Sections().Items(0), &nested);
    EXPECT_THROW(book.Body().Items(2), Error);
}

// Guards the save: the file is written in UTF-8 and replaces an earlier one once committed; a
// folder that does not exist is an error naming the file.
TEST(FictionBook, SavesTheDocumentToItsFile) {
    TempFolder folder;
    const std::filesystem::path target = folder / "book.fb2";
    WriteFile(target, "earlier");
    TFictionBook book(target.string());
    book.Description().title_info().book_title().Add("Закон");
    xml::StagedFiles outputs;
    book.Save(outputs);
    EXPECT_EQ(ReadFile(target), "earlier");
    outputs.Commit();
    EXPECT_EQ(ReadFile(target), Serialized(book));
    EXPECT_TRUE(IsStrictFb2(ReadFile(target)));

    const TFictionBook lost((folder / "no" / "book.fb2").string());
    xml::StagedFiles lostOutputs;
    EXPECT_THROW(lost.Save(lostOutputs), FileError);
}

}  // namespace
}  // namespace cardinex::fb2
