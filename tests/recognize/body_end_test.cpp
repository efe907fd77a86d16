/*
 * Checks FindBodyEnd through CountingSource, an in-memory paragraph source that records each
 * 1-based index it is asked for, so a test can check both the result and which paragraphs were
 * read.
 */
#include "recognize/body_end.h"

#include <gtest/gtest.h>

#include "source/assembly/memory_source.h"

namespace cardinex {
namespace {

// A source that counts how often each paragraph is read.
class CountingSource : public MemoryParagraphSource {
public:
    using MemoryParagraphSource::MemoryParagraphSource;
    const SourceParagraph& Paragraph(std::int32_t index) override {
        reads.push_back(index);
        return MemoryParagraphSource::Paragraph(index);
    }
    std::vector<std::int32_t> reads;
};

CountingSource SourceOf(const std::vector<std::string>& texts) {
    std::vector<SourceParagraph> paragraphs;
    for (const std::string& text : texts) paragraphs.push_back({text, "", alLeft});
    return CountingSource(std::move(paragraphs));
}

TEST(FindBodyEnd, StopsBeforeTheClosingBlock) {
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        std::int32_t end;
    };
    const std::string nbsp = "\xC2\xA0";
    // In the nine-paragraph example, paragraphs 8 and 9 are empty, 6 and 7 form the last block and
    // 5 is the empty one before it, giving 5. With no empty paragraph before the last block, the
    // answer is 1.
    const Case cases[] = {
        {"nine-paragraph example", {"A", "", "B", "C", "", "D", "E", "", ""}, 5},
        {"no paragraphs", {}, 0},
        {"one paragraph", {"A"}, 1},
        {"all but the first empty", {"A", "", "", ""}, 1},
        {"no gap before the last block", {"A", "B", "C", "", ""}, 1},
        {"blanks, tabs and controls are empty", {"A", "", "B", " \t\x0b\r", "C", "\x07"}, 4},
        {"no-break spaces are not empty", {"A", "", "B", "", nbsp, " "}, 4},
    };
    for (const Case& c : cases) {
        CountingSource source = SourceOf(c.texts);
        EXPECT_EQ(FindBodyEnd(source), c.end) << c.name;
    }
}

TEST(FindBodyEnd, ReadsNoTextForTinyDocumentsAndNeverParagraphOne) {
    for (const auto& texts : {std::vector<std::string>{}, std::vector<std::string>{"A"}}) {
        CountingSource source = SourceOf(texts);
        FindBodyEnd(source);
        EXPECT_TRUE(source.reads.empty());
    }
    CountingSource source = SourceOf({"A", "B", "", "C"});
    FindBodyEnd(source);
    // Paragraph 4 is read twice, then reading stops after the empty paragraph 3, so paragraphs 1
    // and 2 are never read.
    EXPECT_EQ(source.reads, (std::vector<std::int32_t>{4, 4, 3}));
}

TEST(MemoryParagraphSource, RefusesIndicesOutsideOneToCount) {
    CountingSource source = SourceOf({"A"});
    EXPECT_EQ(source.Paragraph(1).Text, "A");
    // Indices are 1-based: both 0 and the count plus one throw.
    EXPECT_ANY_THROW(source.Paragraph(0));
    EXPECT_ANY_THROW(source.Paragraph(2));
}

}  // namespace
}  // namespace cardinex
