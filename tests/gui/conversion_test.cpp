/*
 * Drives the dialog's Start button against the scripted fake conversion and checks the steps it
 * calls, in order, the view shown during and after the run, whether the Annotara folder is made,
 * and how a failing step or a close request is handled. StartTest picks a source, points the
 * Annotara field at a fresh folder two levels under the temp directory and shows the form. Each
 * test sets the script's failAt or whileLoading hook before clicking Start, then reads
 * script.calls. The folder is removed when the fixture is built and again when it is destroyed.
 */
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <filesystem>

#include "form_fixture.h"

namespace cardinex::gui {
namespace {

namespace fs = std::filesystem;

class StartTest : public FormTest {
protected:
    // The folder name joins the run's random seed and the test's name, so each test gets its own
    // folder; removing it first keeps it absent even after an interrupted earlier run.
    StartTest() {
        // A target folder that does not exist yet, two levels deep.
        root_ =
            fs::temp_directory_path() /
            ("cardinex-gui-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        // The trailing slash matches the form's own derived folders, e.g. "/laws/law1/".
        folder = (root_ / "laws" / "law1").string() + "/";
        // The source is picked before the Annotara field is set, because picking a source
        // overwrites that field with a folder derived from the source.
        PickSource("/laws/law1.rtf");
        Control<QLineEdit>("edAnnotara")->setText(QString::fromStdString(folder));
        // The form is shown so that isVisible in View reports the panels; on a hidden form every
        // panel reads as not visible.
        form->show();
    }
    ~StartTest() override { fs::remove_all(root_); }

    // The view as the conversion sees it: which panel is shown, whether the bottom buttons
    // take input, and the form's height.
    std::string View() const {
        // The height tells the panels apart: 113 + 216 + 41 = 370 with pnMain in place, 113 + 80 +
        // 41 = 234 with pnStatus in its place.
        return std::string(Control("pnStatus")->isVisible() ? "status" : "") +
               (Control("pnMain")->isVisible() ? "input" : "") +
               (Enabled("btnStart") ? " start" : "") + (Enabled("btnClose") ? " close" : "") + " " +
               std::to_string(form->height());
    }

    void ExpectInputView() const {
        // The idle view: the input panel, both bottom buttons taking input, the progress bar back
        // at 0.
        EXPECT_EQ(View(), "input start close 370");
        EXPECT_EQ(Control<QProgressBar>("pbMain")->value(), 0);
    }

    std::string folder;

private:
    fs::path root_;
};

TEST_F(StartTest, RunsTheStepsInOrderInTheStatusViewAndReturnsToTheInputView) {
    std::string viewWhileLoading;
    // The hook runs inside LoadDocument, so the view it records is the one shown mid-run.
    script.whileLoading = [&] { viewWhileLoading = View(); };
    Click("btnStart");

    // No cover was picked, so the fb2 call ends in "cover " with an empty path; "free" comes last
    // from the fake's destructor.
    EXPECT_EQ(script.calls,
              (std::vector<std::string>{"start", "load /laws/law1.rtf", "fb2 /laws/law1.fb2 cover ",
                                        "annotara " + folder, "free"}));
    EXPECT_EQ(viewWhileLoading, "status 234");
    // The dialog made the missing two-level folder before the annotara step ran.
    EXPECT_TRUE(fs::is_directory(folder));
    ExpectInputView();
    // The first status label keeps the last status the fake reported, which is the name of its
    // last step.
    EXPECT_EQ(Text("lbStatus1"), "annotara");
    EXPECT_TRUE(dialogs->errors.empty());
}

TEST_F(StartTest, RunsOnlyTheChosenOutputs) {
    dialogs->coverImage = "/pictures/cover.jpg";
    Click("btFB2CoverImage");
    Click("cbUseAnnotara");
    Click("btnStart");
    // With Annotara off there is no annotara call and the folder is never created.
    EXPECT_EQ(script.calls,
              (std::vector<std::string>{"start", "load /laws/law1.rtf",
                                        "fb2 /laws/law1.fb2 cover /pictures/cover.jpg", "free"}));
    EXPECT_FALSE(fs::exists(folder));

    script.calls.clear();
    Click("cbUseAnnotara");
    Click("cbUseFB2");
    Click("btnStart");
    EXPECT_EQ(script.calls, (std::vector<std::string>{"start", "load /laws/law1.rtf",
                                                      "annotara " + folder, "free"}));
}

// A folder that cannot be created is left for the writer to report.
TEST_F(StartTest, GoesOnWhenTheFolderCannotBeCreated) {
    // A path under /proc cannot be created, yet the run still reaches the annotara step, fourth
    // after start, load and fb2.
    Control<QLineEdit>("edAnnotara")->setText("/proc/cardinex/law1/");
    Click("btnStart");
    EXPECT_EQ(script.calls.back(), "free");
    EXPECT_EQ(script.calls.at(3), "annotara /proc/cardinex/law1/");
}

struct FailureCase {
    const char* failAt;
    std::vector<std::string> calls;
    const char* message;
};

class StartFailure : public StartTest, public testing::WithParamInterface<FailureCase> {};

// Whatever step fails, the dialog comes back to its input view and then shows the error.
TEST_P(StartFailure, RestoresTheInputViewAndShowsTheError) {
    const FailureCase& c = GetParam();
    script.failAt = c.failAt;
    Click("btnStart");
    std::vector<std::string> calls = c.calls;
    for (std::string& call : calls) {
        // The folder depends on the test's name, known only at run time, so the case table holds a
        // placeholder that is swapped in here.
        if (call == "annotara FOLDER") call = "annotara " + folder;
    }
    EXPECT_EQ(script.calls, calls);
    ExpectInputView();
    // The expected text is the error's path, its message and a closing full stop.
    EXPECT_EQ(dialogs->errors, (std::vector<QString>{QString::fromUtf8(c.message)}));
    EXPECT_TRUE(form->isVisible());
}

// A failed start logs no "free": the factory threw before any conversion existed. Every later
// failure still ends in "free", since the conversion object is destroyed once the step throws.
INSTANTIATE_TEST_SUITE_P(
    Steps, StartFailure,
    testing::Values(
        FailureCase{"start", {"start"}, "the document reader cannot be started."},
        FailureCase{
            "load", {"start", "load /laws/law1.rtf", "free"}, "/laws/law1.rtf: load failed."},
        FailureCase{"fb2",
                    {"start", "load /laws/law1.rtf", "fb2 /laws/law1.fb2 cover ", "free"},
                    "/laws/law1.rtf: fb2 failed."},
        FailureCase{"annotara",
                    {"start", "load /laws/law1.rtf", "fb2 /laws/law1.fb2 cover ", "annotara FOLDER",
                     "free"},
                    "/laws/law1.rtf: annotara failed."}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.failAt); });

TEST_F(StartTest, AClosingRequestWaitsForTheConversionToEnd) {
    bool visibleAfterClose = false;
    // The close request arrives mid-run; the form must still be visible right after it, and only
    // hide once the run has ended, with a Rejected result.
    script.whileLoading = [&] {
        form->close();
        visibleAfterClose = form->isVisible();
    };
    Click("btnStart");
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
}

}  // namespace
}  // namespace cardinex::gui
