/*
 * Drives the main dialog with the real converter, StartConverter, over RTF laws and checks the
 * files written, the status texts and the state the dialog returns to. Each test works in its own
 * folder under the system temp folder, named after the test, wiped before and after, with
 * small-law.rtf copied in as law.rtf. Errors the dialog reports land in dialogs->errors, so tests
 * can check them without a window.
 */
#include <QProgressBar>
#include <filesystem>
#include <set>

#include "form_fixture.h"
#include "gui/conversion_factory.h"

namespace cardinex::gui {
namespace {

namespace fs = std::filesystem;

// The dialog driving the real converter over a small law in RTF.
class RealConversionTest : public FormTest {
protected:
    RealConversionTest() : FormTest(StartConverter) {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        // The test's name keeps each test's folder apart; remove_all first clears whatever an
        // earlier run left there.
        folder_ = fs::temp_directory_path() / (std::string("cardinex-gui-") + test->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::copy_file(fs::path(CARDINEX_TEST_DATA_DIR) / "gui/data/small-law.rtf",
                      folder_ / "law.rtf");
    }
    ~RealConversionTest() override { fs::remove_all(folder_); }

    QString Path(const char* name) const {
        return QString::fromStdString((folder_ / name).string());
    }

    // Input view: main panel shown, status panel hidden, both buttons enabled and the progress bar
    // back at zero.
    void ExpectInputView() const {
        EXPECT_FALSE(Control("pnMain")->isHidden());
        EXPECT_TRUE(Control("pnStatus")->isHidden());
        EXPECT_TRUE(Enabled("btnStart"));
        EXPECT_TRUE(Enabled("btnClose"));
        EXPECT_EQ(Control<QProgressBar>("pbMain")->value(), 0);
    }

    fs::path folder_;
};

TEST_F(RealConversionTest, WritesBothOutputsAndReturnsToTheInputView) {
    PickSource(Path("law.rtf"));
    Click("btnStart");
    // The streamed message is built only when the check fails, so front() is read only when errors
    // is not empty.
    EXPECT_TRUE(dialogs->errors.empty()) << dialogs->errors.front().toStdString();
    // Outputs take the source's name: law.rtf gives law.fb2 and the folder law.
    EXPECT_GT(fs::file_size(folder_ / "law.fb2"), 0u);
    std::set<std::string> annotaraFiles;
    for (const fs::directory_entry& file : fs::directory_iterator(folder_ / "law")) {
        annotaraFiles.insert(file.path().filename().string());
    }
    EXPECT_EQ(annotaraFiles,
              (std::set<std::string>{"contents.xml", "section_1.xml", "section_2.xml"}));
    EXPECT_EQ(Text("lbStatus1"), "Завершение работы ...");
    EXPECT_EQ(Text("lbStatus2"), "Профиль распознавания: классический");
    ExpectInputView();
}

// A law laid out as today's legal databases lay it out is read with the current profile, and
// the dialog says so.
TEST_F(RealConversionTest, ReadsEveryLayoutAndNamesTheProfileItTook) {
    fs::copy_file(fs::path(CARDINEX_TEST_DATA_DIR) / "recognize/laws/municipal-decree.rtf",
                  folder_ / "decree.rtf");
    PickSource(Path("decree.rtf"));
    Click("btnStart");
    EXPECT_TRUE(dialogs->errors.empty()) << dialogs->errors.front().toStdString();
    EXPECT_EQ(Text("lbStatus2"), "Профиль распознавания: современный");
    EXPECT_TRUE(fs::exists(folder_ / "decree" / "section_text.xml"));
}

TEST_F(RealConversionTest, AMissingSourceIsShownAfterTheInputViewIsBack) {
    PickSource(Path("missing.rtf"));
    Click("btnStart");
    ASSERT_EQ(dialogs->errors.size(), 1u);
    EXPECT_TRUE(dialogs->errors.front().startsWith(Path("missing.rtf")))
        << dialogs->errors.front().toStdString();
    // The message is the source path followed by a reason ending in a period.
    EXPECT_TRUE(dialogs->errors.front().endsWith(QLatin1Char('.')));
    // A source that could not be read leaves no FB2 file behind.
    EXPECT_FALSE(fs::exists(folder_ / "missing.fb2"));
    ExpectInputView();
}

}  // namespace
}  // namespace cardinex::gui
