#include "source/assembly/paragraph_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "source/assembly/paragraph_list_source.h"

namespace cardinex {
namespace {

// Texts of every size the list treats apart: empty, short ones that share a block, one that
// fills a block to its end, and long ones that are blocks of their own, between short ones.
std::vector<std::string> SampleTexts() {
    std::vector<std::string> texts = {"", "short", std::string(300000, 'a'), "b"};
    texts.push_back(std::string(600000, 'c'));  // longer than half a block: a block of its own
    texts.push_back("after the long one");
    texts.push_back(std::string((std::size_t{1} << 20) - 20, 'd'));
    for (int i = 0; i < 5000; ++i) texts.push_back("line " + std::to_string(i));
    return texts;
}

ParagraphList ListOf(const std::vector<std::string>& texts) {
    ParagraphList list;
    list.SetFontNames({"Times New Roman", "Arial"});
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::string text = texts[i];
        list.Add(text, static_cast<std::int32_t>(i % 3) - 1, static_cast<std::int32_t>(i % 4));
        EXPECT_TRUE(text.empty());
    }
    return list;
}

std::string FontOf(std::size_t index) {
    static const char* const kNames[] = {"", "Times New Roman", "Arial"};
    return kNames[index % 3];
}

TEST(ParagraphList, GivesBackWhatWasAdded) {
    const std::vector<std::string> texts = SampleTexts();
    ParagraphList list = ListOf(texts);
    ASSERT_EQ(list.Size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_TRUE(list.Text(i) == texts[i]) << i;
        EXPECT_EQ(list.FontName(i), FontOf(i)) << i;
        EXPECT_EQ(list.Alignment(i), static_cast<std::int32_t>(i % 4)) << i;
    }
    const std::vector<SourceParagraph> all = list.TakeAll();
    ASSERT_EQ(all.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_TRUE(all[i].Text == texts[i]) << i;
        EXPECT_EQ(all[i].FontName, FontOf(i)) << i;
        EXPECT_EQ(all[i].Alignment, static_cast<std::int32_t>(i % 4)) << i;
    }
}

// Forgetting frees whole blocks only: every paragraph from the one named on stays readable,
// and the source refuses one that is gone rather than handing out freed text.
TEST(ParagraphList, ForgetsOnlyWhatLiesBefore) {
    const std::vector<std::string> texts = SampleTexts();
    for (const std::size_t from :
         {std::size_t{1}, std::size_t{5}, std::size_t{7}, texts.size() - 1}) {
        ParagraphList list = ListOf(texts);
        list.ForgetBefore(from);
        EXPECT_TRUE(list.IsForgotten(0) || from < 2) << from;
        for (std::size_t i = from; i < texts.size(); ++i) {
            ASSERT_FALSE(list.IsForgotten(i)) << from << " " << i;
            ASSERT_TRUE(list.Text(i) == texts[i]) << from << " " << i;
        }
    }

    ParagraphListSource source(ListOf(texts));
    ASSERT_EQ(source.Count(), static_cast<std::int32_t>(texts.size()));
    // Long paragraphs are lent out of the list: every read, in any order, gives the same.
    for (const std::int32_t index : {5, 7, 5, 4, 7, 7, 2, 5}) {
        ASSERT_TRUE(source.Paragraph(index).Text == texts[static_cast<std::size_t>(index - 1)])
            << index;
    }
    source.ForgetBefore(8);
    EXPECT_THROW(source.Paragraph(1), Error);
    EXPECT_TRUE(source.Paragraph(8).Text == texts[7]);
    EXPECT_EQ(source.Paragraph(8).FontName, FontOf(7));
    EXPECT_THROW(source.Paragraph(0), Error);
    EXPECT_THROW(source.Paragraph(source.Count() + 1), Error);
}

// Taking the paragraphs in order gives each as added, a long one in the list's own buffer
// (also after it was lent out), and forgets it, so that it is never handed out emptied.
TEST(ParagraphList, HandsParagraphsOverInOrder) {
    const std::vector<std::string> texts = SampleTexts();
    ParagraphListSource source(ListOf(texts));
    const char* const longBuffer = source.Paragraph(5).Text.data();
    source.Paragraph(1);
    for (std::int32_t index = 1; index <= source.Count(); ++index) {
        const auto at = static_cast<std::size_t>(index - 1);
        const SourceParagraph paragraph = source.TakeParagraph(index);
        ASSERT_TRUE(paragraph.Text == texts[at]) << index;
        EXPECT_EQ(paragraph.FontName, FontOf(at)) << index;
        EXPECT_EQ(paragraph.Alignment, static_cast<std::int32_t>(at % 4)) << index;
        if (index == 5) {
            EXPECT_EQ(paragraph.Text.data(), longBuffer);
            EXPECT_THROW(source.Paragraph(5), Error);
        }
    }
}

}  // namespace
}  // namespace cardinex
