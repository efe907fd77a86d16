#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "zorvane_library.h"

namespace cardinex::module {
namespace {

QWidget* ShownForm() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == "fmMain" && window->isVisible()) return window;
    }
    return nullptr;
}

// What the user sees of the dialog that matters to the host: the source, the Annotara option
// and its folder row.
std::string Describe(const QWidget& form) {
    const auto* option = form.findChild<QCheckBox*>("cbUseAnnotara");
    return "source '" + form.findChild<QLineEdit*>("edSrcDoc")->text().toStdString() +
           "', Annotara " + (option->isEnabled() ? "available" : "unavailable") +
           (option->isChecked() ? " selected" : " cleared") +
           (form.findChild<QLineEdit*>("edAnnotara")->isEnabled() ? ", folder row on"
                                                                  : ", folder row off");
}

// Calls ShowForm; from within its modal run, `whileShown` looks at the dialog, which is then
// closed. Gives what was seen, or "not shown" when ShowForm returned without showing anything.
std::string ShowAndClose(const std::function<void(QWidget&)>& whileShown = {}) {
    if (!QCoreApplication::instance()) {
        Zorvane().ShowForm();
        return "not shown";
    }
    std::string seen = "not shown";
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* form = ShownForm();
        if (!form) return;
        seen = Describe(*form);
        EXPECT_EQ(form->windowModality(), Qt::ApplicationModal);
        if (whileShown) whileShown(*form);
        form->close();
    });
    closer.start(0);
    Zorvane().ShowForm();
    return seen;
}

// A host's calls in order: "init" (host window 1), "init 2", "show", "show typing TEXT" (the
// user enters TEXT as the source), "annotara N" (SetEnabledAnnotara(N)), "done".
std::vector<std::string> RunCalls(const std::vector<std::string>& calls) {
    std::vector<std::string> seen;
    for (const std::string& call : calls) {
        if (call == "init") {
            Zorvane().InitModule(1, 0);
        } else if (call == "init 2") {
            Zorvane().InitModule(2, 12345);
        } else if (call == "show") {
            seen.push_back(ShowAndClose());
        } else if (call.starts_with("show typing ")) {
            const QString text = QString::fromStdString(call.substr(12));
            seen.push_back(ShowAndClose(
                [&text](QWidget& form) { form.findChild<QLineEdit*>("edSrcDoc")->setText(text); }));
        } else if (call.starts_with("annotara ")) {
            Zorvane().SetEnabledAnnotara(static_cast<uint32_t>(std::stoul(call.substr(9))));
        } else if (call == "done") {
            Zorvane().DoneModule();
        } else {
            ADD_FAILURE() << "unknown call " << call;
        }
    }
    Zorvane().DoneModule();
    return seen;
}

constexpr const char* kFresh = "source '', Annotara available selected, folder row on";
constexpr const char* kUnavailable = "source '', Annotara unavailable cleared, folder row off";
constexpr const char* kTyped = "source '/laws/a.rtf', Annotara available selected, folder row on";

struct CallsCase {
    const char* name;
    std::vector<std::string> calls;
    std::vector<std::string> seen;
};

class HostCalls : public testing::TestWithParam<CallsCase> {};

TEST_P(HostCalls, FollowTheModuleStates) { EXPECT_EQ(RunCalls(GetParam().calls), GetParam().seen); }

INSTANTIATE_TEST_SUITE_P(
    Cases, HostCalls,
    testing::Values(
        CallsCase{"CallsBeforeInitDoNothing",
                  {"show", "annotara 0", "done", "init", "show"},
                  {"not shown", kFresh}},
        CallsCase{"SecondInitChangesNothing",
                  {"init", "show typing /laws/a.rtf", "init 2", "show"},
                  {kFresh, kTyped}},
        CallsCase{"SecondDoneDoesNothing", {"init", "done", "done", "show"}, {"not shown"}},
        CallsCase{"InitAfterDoneMakesAFreshDialog",
                  {"init", "show typing /laws/a.rtf", "annotara 0", "done", "init", "show"},
                  {kFresh, kFresh}},
        CallsCase{"AnnotaraOffThenShow", {"init", "annotara 0", "show"}, {kUnavailable}},
        CallsCase{"AnnotaraOffAndOnAgain", {"init", "annotara 0", "annotara 1", "show"}, {kFresh}},
        CallsCase{"OnlyTheLowestByteCounts",
                  {"init", "annotara 256", "show", "annotara 513", "show"},
                  {kUnavailable, kFresh}},
        CallsCase{"ShowTwiceKeepsWhatWasEntered",
                  {"init", "show typing /laws/a.rtf", "show"},
                  {kFresh, kTyped}}),
    [](const testing::TestParamInfo<CallsCase>& info) { return std::string(info.param.name); });

TEST(ZorvaneApplication, MakesItsOwnApplicationOnlyForAsLongAsItNeedsOne) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    for (int round = 0; round < 2; ++round) {
        Zorvane().InitModule(0, 0);
        EXPECT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
        EXPECT_EQ(ShowAndClose(), kFresh);
        Zorvane().DoneModule();
        EXPECT_EQ(QCoreApplication::instance(), nullptr);
    }
}

// A host with a Qt application of the given class: the module uses it, leaves it in place and
// leaves no window behind. Gives what ShowForm showed.
template <typename HostApplication>
std::string ShowWithHostApplication() {
    int argc = 1;
    char name[] = "host";
    char* argv[] = {name, nullptr};
    HostApplication host(argc, argv);
    Zorvane().InitModule(0, 0);
    EXPECT_EQ(QCoreApplication::instance(), &host);
    const std::string seen = ShowAndClose();
    Zorvane().DoneModule();
    EXPECT_EQ(QCoreApplication::instance(), &host);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    return seen;
}

TEST(ZorvaneApplication, UsesTheHostsApplication) {
    EXPECT_EQ(ShowWithHostApplication<QApplication>(), kFresh);
}

// Widgets cannot live under a QGuiApplication: the module must make no dialog rather than abort
// the host.
TEST(ZorvaneApplication, AHostApplicationWithoutWidgetsGetsNoDialog) {
    EXPECT_EQ(ShowWithHostApplication<QGuiApplication>(), "not shown");
}

// A second ShowForm while the dialog is shown is refused with an error box; the first modal
// run goes on.
TEST(ZorvaneShowForm, ShowingTheShownDialogIsReportedAndChangesNothing) {
    Zorvane().InitModule(0, 0);
    QString boxTitle, boxText;
    bool stillShown = false;
    ShowAndClose([&](QWidget&) {
        QTimer::singleShot(0, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
                    boxTitle = box->windowTitle();
                    boxText = box->text();
                    box->accept();
                }
            }
        });
        Zorvane().ShowForm();
        stillShown = ShownForm() != nullptr;
    });
    Zorvane().DoneModule();
    EXPECT_EQ(boxTitle, "Cardinex");
    EXPECT_EQ(boxText, "Cannot make a visible window modal.");
    EXPECT_TRUE(stillShown);
}

struct HostDuringConversionCase {
    const char* name;
    bool fb2;                     // the FB2 option as the user left it
    std::vector<uint32_t> calls;  // SetEnabledAnnotara during the conversion
    const char* seen;
};

class HostDuringConversion : public testing::TestWithParam<HostDuringConversionCase> {};

// A host may switch the Annotara output while a conversion runs; Start must stay disabled so
// that no second conversion starts inside the first, and follow its rule once the input view
// is back.
TEST_P(HostDuringConversion, CannotEnableStartUntilTheConversionEnds) {
    const HostDuringConversionCase& c = GetParam();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("cardinex-module-" + std::string(c.name));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Zorvane().InitModule(0, 0);
    std::string seen;
    ShowAndClose([&](QWidget& form) {
        const auto set = [&form](const char* edit, const std::filesystem::path& path) {
            form.findChild<QLineEdit*>(edit)->setText(QString::fromStdString(path.string()));
        };
        set("edSrcDoc", CARDINEX_EXAMPLE_LAW);
        set("edFB2DocName", folder / "law.fb2");
        set("edAnnotara", folder / "law");
        auto* fb2 = form.findChild<QCheckBox*>("cbUseFB2");
        fb2->click();  // both clicks run the Start rule
        if (c.fb2) fb2->click();
        auto* start = form.findChild<QPushButton*>("btnStart");
        ASSERT_TRUE(start->isEnabled());
        QTimer::singleShot(0, [&] {
            for (const uint32_t enabled : c.calls) Zorvane().SetEnabledAnnotara(enabled);
            seen = std::string(form.findChild<QWidget*>("pnStatus")->isVisible() ? "during"
                                                                                 : "before") +
                   ": start " + (start->isEnabled() ? "on" : "off");
        });
        start->click();
        seen += std::string(", after: start ") + (start->isEnabled() ? "on" : "off");
    });
    Zorvane().DoneModule();
    EXPECT_EQ(seen, c.seen);
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostDuringConversion,
    testing::Values(
        HostDuringConversionCase{
            "OffAndOnAgain", true, {0, 1}, "during: start off, after: start on"},
        HostDuringConversionCase{
            "OnAgainWithoutFb2", false, {0, 1}, "during: start off, after: start on"},
        HostDuringConversionCase{
            "OffWithoutFb2", false, {0}, "during: start off, after: start off"},
        HostDuringConversionCase{"OffWithFb2", true, {0}, "during: start off, after: start on"}),
    [](const testing::TestParamInfo<HostDuringConversionCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace cardinex::module
