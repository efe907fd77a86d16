/*
 * Checks how the law text converter deals with its owner and with its own start. The constructor
 * reports a start status and the destructor an end status to the sink it is given, even when the
 * document opener factory throws, and without a sink the status calls do not throw. Item storage
 * with bounds checks is also checked, as is the opener the converter hands back, which is the one
 * its factory made.
 */
#include "converter/law_text_converter.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "recording_sink.h"

namespace cardinex {
namespace {

// Refuses every path with a FileError, so none of these tests reads a document.
class NoDocuments : public DocumentOpener {
public:
    std::unique_ptr<ParagraphSource> Open(const std::string& path) override {
        throw FileError(path, "not here");
    }
};

std::unique_ptr<DocumentOpener> MakeNoDocuments() { return std::make_unique<NoDocuments>(); }

TEST(LawTextConverter, ReportsStartAndEndToItsOwner) {
    RecordingSink sink;
    {
        TLawTextConverter converter(&sink, MakeNoDocuments);
        converter.ShowSubStatus("");
        converter.ShowProgress(50);
        EXPECT_EQ(converter.ItemCount(), 0);
        EXPECT_TRUE(converter.LawNumber.empty());
        EXPECT_TRUE(converter.LawTitle.empty());
    }
    EXPECT_EQ(sink.calls,
              (std::vector<std::string>{"status:Инициализация приложения ...",
                                        "sub:", "progress:50", "status:Завершение работы ..."}));
}

TEST(LawTextConverter, WithoutOwnerStatusCallsOnlyProcessEvents) {
    TLawTextConverter converter(nullptr, MakeNoDocuments);
    EXPECT_NO_THROW(converter.ShowStatus("x"));
    EXPECT_NO_THROW(converter.ShowSubStatus(""));
    EXPECT_NO_THROW(converter.ShowProgress(100));

    int pumped = 0;
    // The idle sink calls its function once for each of the three status calls, whatever their
    // text, so the count is 3.
    IdleStatusSink idle([&pumped] { ++pumped; });
    idle.ShowStatus("a");
    idle.ShowSubStatus("b");
    idle.ShowProgress(1);
    EXPECT_EQ(pumped, 3);
}

TEST(LawTextConverter, AFailedStartReportsItsOwnError) {
    RecordingSink sink;
    // The factory throws inside the constructor; the sink still gets the end status right after
    // the start status, and the factory's own error reaches the caller unchanged.
    const auto failingStart = []() -> std::unique_ptr<DocumentOpener> {
        throw Error("the document reader cannot start");
    };
    try {
        TLawTextConverter converter(&sink, failingStart);
        FAIL() << "the converter was created";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "the document reader cannot start");
    }
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"status:Инициализация приложения ...",
                                                    "status:Завершение работы ..."}));
}

TEST(LawTextConverter, ASinkFailingAtTheEndDoesNotHideTheStartError) {
    // This sink throws only on the end status, which is sent while the start error is already on
    // its way out; the test requires the start error, not the sink's, to reach the caller.
    class FailsOnClose : public RecordingSink {
        void ShowStatus(const std::string& text) override {
            if (text == "Завершение работы ...") throw Error("sink broke");
        }
    } sink;
    const auto failingStart = []() -> std::unique_ptr<DocumentOpener> { throw Error("start"); };
    EXPECT_THROW(
        {
            try {
                TLawTextConverter converter(&sink, failingStart);
            } catch (const Error& error) {
                EXPECT_STREQ(error.what(), "start");
                throw;
            }
        },
        Error);
}

TEST(LawTextConverter, OwnsItsItemsAndChecksIndices) {
    TLawTextConverter converter(nullptr, MakeNoDocuments);
    // One item is added, so index 0 is valid and index 1 is past the end.
    converter.AddItem().Caption = "Титульная страница";
    EXPECT_EQ(converter.GetItem(0).Caption, "Титульная страница");
    EXPECT_THROW(converter.GetItem(1), Error);
    EXPECT_THROW(converter.Opener().Open("/nowhere.rtf"), FileError);
}

}  // namespace
}  // namespace cardinex
