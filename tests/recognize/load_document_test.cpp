/*
 * Tests document loading through scripted openers. It checks the order of status, sub-status and
 * progress reports, progress per paragraph, and table cells kept on body lines under both
 * profiles. It also checks how the converter's loads behave after an earlier load, a failed open,
 * a failed read and a failed close. ScriptedOpener hands out sources over its own paragraphs that
 * throw at a chosen point, and counts closes so each test can check the document is closed exactly
 * once.
 */
#include "recognize/load_document.h"

#include <gtest/gtest.h>

#include "converter/law_text_converter.h"
#include "core/error.h"
#include "test_doubles.h"

namespace cardinex {
namespace {

// Opens its paragraphs as a document that can be told to fail on opening, on reading one
// paragraph or on closing, and counts how often documents were closed.
class ScriptedOpener : public DocumentOpener {
public:
    explicit ScriptedOpener(std::vector<SourceParagraph> paragraphs)
        : paragraphs(std::move(paragraphs)) {}

    std::unique_ptr<ParagraphSource> Open(const std::string& path) override {
        // The throw comes before any Source exists, so this failure adds no close to the count.
        if (openFails) throw FileError(path, "not a document");
        return std::make_unique<Source>(*this, path);
    }

    std::vector<SourceParagraph> paragraphs;
    bool openFails = false;
    // Index of the paragraph whose read throws. SmallLaw's comment counts paragraphs from 1, so
    // the default 0 makes none fail.
    std::int32_t failingParagraph = 0;
    bool closeFails = false;
    int closes = 0;

private:
    // Built from the opener's paragraphs at each Open, so a test may replace them between loads
    // and the next load reads the new ones.
    class Source : public MemoryParagraphSource {
    public:
        Source(ScriptedOpener& opener, std::string path)
            : MemoryParagraphSource(opener.paragraphs), opener_(opener), path_(std::move(path)) {}

        const SourceParagraph& Paragraph(std::int32_t index) override {
            if (index == opener_.failingParagraph) {
                throw FileError(path_, "paragraph " + std::to_string(index) + " is damaged");
            }
            return MemoryParagraphSource::Paragraph(index);
        }

        // Counts before throwing, so a failing close is still counted once.
        void Close() override {
            ++opener_.closes;
            if (opener_.closeFails) throw Error("close failed");
        }

    private:
        ScriptedOpener& opener_;
        std::string path_;
    };
};

// Paragraph 3 is a heading, paragraph 4 closes its head block, paragraph 7 is the closing block.
std::vector<SourceParagraph> SmallLaw() {
    return {{"N\xC2\xA0"
             "1-ФЗ",
             "A", alLeft},
            {"", "A", alLeft},
            {"Статья 1. Предмет", "B", alLeft},
            {"", "A", alLeft},
            {"Текст.", "A", alLeft},
            {"", "A", alLeft},
            {"Президент", "A", alLeft}};
}

// Returns the message of an Error thrown by call, or "no error". Exceptions of other types pass
// through and fail the test.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Error& error) {
        return error.what();
    }
    return "no error";
}

TEST(LoadDocument, ReportsEachPhaseAndClosesTheDocumentOnce) {
    ScriptedOpener opener(SmallLaw());
    RecordingSink sink;
    LawContent content;
    LoadDocument(content, opener, sink, "/law.rtf");
    // Seven paragraphs give six progress steps of k × 100 / 6, rounded: 17, 33, 50, 67, 83, 100.
    // The heading's sub-status comes after the fourth step, matching paragraph 4 closing its head
    // block. Closing is reported last.
    EXPECT_EQ(sink.calls, (std::vector<std::string>{
                              "sub:", "status:Открытие документа ...",
                              "status:Обработка документа ...", "progress:17", "progress:33",
                              "progress:50", "progress:67", "sub:Статья 1. Предмет", "progress:83",
                              "progress:100", "status:Закрытие документа ..."}));
    EXPECT_EQ(opener.closes, 1);
}

TEST(LoadDocument, ShowsProgressPerParagraphRead) {
    // Nine paragraphs give eight steps, and the expected values send halves to the even neighbour:
    // 12.5 to 12, 37.5 to 38. An empty document reports no progress but still lists one item.
    std::vector<SourceParagraph> eightEmpty(8, SourceParagraph{"", "A", alLeft});
    eightEmpty.push_back({"Президент", "A", alLeft});
    for (const auto& [paragraphs, expected] :
         {std::pair{eightEmpty,
                    std::vector<std::string>{"progress:12", "progress:25", "progress:38",
                                             "progress:50", "progress:62", "progress:75",
                                             "progress:88", "progress:100"}},
          std::pair{std::vector<SourceParagraph>{}, std::vector<std::string>{}}}) {
        ScriptedOpener opener(paragraphs);
        RecordingSink sink;
        LawContent content;
        LoadDocument(content, opener, sink, "/law.rtf");
        std::vector<std::string> progress;
        for (const std::string& call : sink.calls) {
            if (call.starts_with("progress:")) progress.push_back(call);
        }
        EXPECT_EQ(progress, expected) << paragraphs.size() << " paragraphs";
        EXPECT_EQ(content.ItemCount(), 1);
    }
}

// Both profiles keep the cell of each body line that came whole from a table, give the content
// the document's tables, and name the tables that the closing block reaches into, with those
// they are nested in.
TEST(LoadDocument, KeepsTheCellsOfTheLinesAndTheTables) {
    const std::vector<SourceParagraph> paragraphs = {{"N\xC2\xA0"
                                                      "1-ФЗ",
                                                      "A", alLeft},
                                                     {"", "A", alLeft},
                                                     {"Статья 1. Предмет", "B", alLeft},
                                                     {"", "A", alLeft},
                                                     {"Графа", "A", alLeft, {0, 0, 0}},
                                                     {"", "A", alLeft, {0, 0, 0}},
                                                     {"Значение", "A", alLeft, {0, 1, 0}},
                                                     {"Текст.", "A", alLeft},
                                                     {"", "A", alLeft},
                                                     {"Президент", "A", alLeft, {1, 0, 0}},
                                                     {"В.Путин", "A", alLeft, {2, 0, 0}}};
    const TableCellShape cell;
    const std::vector<TableShape> tables = {{{}, {{false, {cell}}, {false, {cell}}}},
                                            {{}, {{false, {cell, cell}}}},
                                            {{1, 0, 1}, {{false, {cell}}}}};
    ParagraphsOpener opener(paragraphs, tables);
    IdleStatusSink sink;
    LawContent classic;
    LawContent current;
    LoadDocumentByProfiles(
        {{RecognitionProfile::rpClassic, &classic}, {RecognitionProfile::rpCurrent, &current}},
        opener, sink, "/law.rtf");
    for (const LawContent* content : {&classic, &current}) {
        ASSERT_EQ(content->ItemCount(), 2);
        const TContentItem& unit = content->GetItem(1);
        EXPECT_EQ(unit.Lines, (std::vector<std::string>{"Графа", "Значение", "Текст."}));
        EXPECT_EQ(unit.Places, (std::vector<LinePlace>{{0, {0, 0, 0}}, {1, {0, 1, 0}}}));
        EXPECT_TRUE(content->GetItem(0).Places.empty());
        EXPECT_EQ(content->Tables.size(), 3u);
        EXPECT_EQ(content->ClosingBlockTables, (std::vector<std::int32_t>{1, 2}));
    }
}

// The converter's LoadDocument works on the opener the converter was made with; these laws are
// laid out for the classic profile, which reads them here.
class ConverterTest : public testing::Test {
protected:
    // The factory runs inside the converter's constructor, since the tests use opener_ before any
    // load. It keeps a raw pointer to the opener, which the converter owns.
    ConverterTest()
        : converter_(&sink_, [this] {
              auto opener = std::make_unique<ScriptedOpener>(SmallLaw());
              opener_ = opener.get();
              return opener;
          }) {
        converter_.Profile = RecognitionProfile::rpClassic;
    }

    RecordingSink sink_;
    // Declared before converter_, so its nullptr is set before the factory writes the pointer.
    // Declared after, it would be reset to null once converter_ was built.
    ScriptedOpener* opener_ = nullptr;
    TLawTextConverter converter_;
};

TEST_F(ConverterTest, ASecondLoadStartsFromNothing) {
    converter_.LoadDocument("/first.rtf");
    // The same opener now gives a document with one chapter heading and no number paragraph.
    opener_->paragraphs = {{"", "A", alLeft},
                           {"Глава 2. Права", "B", alLeft},
                           {"", "A", alLeft},
                           {"Президент", "A", alLeft}};
    converter_.LoadDocument("/second.rtf");
    // Only the root and the chapter remain: no lines are carried over from the first document, and
    // its number is cleared.
    ASSERT_EQ(converter_.ItemCount(), 2);
    EXPECT_TRUE(converter_.GetItem(0).Lines.empty());
    EXPECT_EQ(converter_.GetItem(1).Caption, "Права");
    EXPECT_EQ(converter_.LawNumber, "");
}

TEST_F(ConverterTest, AFailedOpenLeavesNothingListed) {
    converter_.LoadDocument("/first.rtf");
    ASSERT_EQ(converter_.LawNumber, "1.FZ");
    opener_->openFails = true;
    // Drops the first load's calls so that only the failed load's reports are compared.
    sink_.calls.clear();

    EXPECT_EQ(ErrorOf([&] { converter_.LoadDocument("/missing.rtf"); }),
              "/missing.rtf: not a document");
    EXPECT_EQ(converter_.ItemCount(), 0);
    EXPECT_EQ(converter_.LawNumber, "");
    EXPECT_EQ(converter_.LawTitle, "");
    EXPECT_EQ(sink_.calls, (std::vector<std::string>{"sub:", "status:Открытие документа ..."}));
    // Still 1 from the first load, because the failed open made no source to close.
    EXPECT_EQ(opener_->closes, 1);
}

TEST_F(ConverterTest, AFailedReadClosesTheDocumentAndKeepsWhatWasRead) {
    // Paragraph 5 comes after the number paragraph and the heading, so both are already in the
    // content when the read throws.
    opener_->failingParagraph = 5;
    EXPECT_EQ(ErrorOf([&] { converter_.LoadDocument("/law.rtf"); }),
              "/law.rtf: paragraph 5 is damaged");
    EXPECT_EQ(opener_->closes, 1);
    EXPECT_EQ(sink_.calls.back(), "status:Закрытие документа ...");
    ASSERT_EQ(converter_.ItemCount(), 2);
    EXPECT_EQ(converter_.GetItem(1).Caption, "Предмет");
    EXPECT_EQ(converter_.LawNumber, "1.FZ");
}

TEST_F(ConverterTest, AFailingCloseDoesNotHideTheReadError) {
    opener_->failingParagraph = 5;
    // The close throws after the read has failed, and the caller must still see the read error.
    opener_->closeFails = true;
    EXPECT_EQ(ErrorOf([&] { converter_.LoadDocument("/law.rtf"); }),
              "/law.rtf: paragraph 5 is damaged");
    EXPECT_EQ(opener_->closes, 1);
}

}  // namespace
}  // namespace cardinex
