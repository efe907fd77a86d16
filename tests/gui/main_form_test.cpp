/*
 * Checks the main dialog without running a conversion: captions and window flags, initial layout
 * and sizes, the hand cursor, the rule that enables Start, the targets derived from a picked
 * source, the FB2 and Annotara options, the link labels, the help button's file lookup, the
 * shipped guide's coverage and Escape. Every test gets a fresh form from FormTest with fake
 * dialogs, so pickers return prepared answers and opened URLs are recorded in dialogs->urls. The
 * parameterised suites keep their cases in tables and name each instance after its case.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <cctype>
#include <string_view>

#include "core/maker_info.h"
#include "form_fixture.h"
#include "gui/link_label.h"
#include "source/document_reader.h"

namespace cardinex::gui {
namespace {

// An edit's own Base colour, compared with the application's Base (an edit taking input) and its
// Window colour (the form's background, which a switched-off edit wears).
QColor Base(QWidget* edit) { return edit->palette().color(QPalette::Base); }
QColor WindowColour() { return QApplication::palette().color(QPalette::Base); }
QColor FormColour() { return QApplication::palette().color(QPalette::Window); }

// The texts are part of the dialog users know; a typo is a fault.
TEST_F(FormTest, ShowsEveryControlWithItsText) {
    const std::vector<std::pair<const char*, QString>> texts = {
        {"Label4", "Cardinex 1.0"},
        {"lbWebSait", QString::fromUtf8(kMakerWebAddress)},
        {"Label7", " - юридическое программное обеспечение"},
        {"lbEMail", QString::fromUtf8(kMakerEmail)},
        {"Label9",
         "Если Вы нашли ошибки в обработке документов или у Вас есть предложения по развитию "
         "программы, сообщите, пожалуйста, нам по указанной электронной почте."},
        {"btnHelp", "Справка"},
        {"lbSrcDoc", "Исходный документ:"},
        {"cbUseFB2", "Создать документ в формате FB2"},
        {"lbFB2DocName", "Имя документа в формате FB2:"},
        {"lbFB2CoverImage", "Картинка для обложки:"},
        {"cbUseAnnotara", "Создать файлы для Annotara"},
        {"lbAnnotara", "Путь для формата Annotara:"},
        {"lbStatus1", "..."},
        {"lbStatus2", "..."},
        {"btnStart", "Старт"},
        {"btnClose", "Закрыть"},
        {"btnSrcDocSelect", "..."},
        {"btnFB2DocName", "..."},
        {"btFB2CoverImage", "..."},
        {"btnAnnotara", "..."},
    };
    // Captions are compared exactly, so any change in wording or spacing fails here.
    for (const auto& [name, text] : texts) EXPECT_EQ(Text(name), text) << name;
    EXPECT_EQ(form->objectName(), "fmMain");
    EXPECT_EQ(form->windowTitle(), "Cardinex");
    // Only the close button is asked for: neither minimise nor maximise.
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // A null pixmap would mean the picture resource failed to load.
    for (const char* picture : {"imgMain", "imgFB2", "imgAnnotara"}) {
        EXPECT_FALSE(Control<QLabel>(picture)->pixmap().isNull()) << picture;
    }
}

TEST_F(FormTest, StartsInTheInputViewWithBothOutputsChosen) {
    // Fixed panel heights; the form's height is derived from them below.
    for (const auto& [name, height] : {std::pair{"pnTop", 113}, std::pair{"pnMain", 216},
                                       std::pair{"pnStatus", 80}, std::pair{"pnBottom", 41}}) {
        EXPECT_EQ(Control(name)->height(), height) << name;
    }
    EXPECT_TRUE(Control("pnStatus")->isHidden());
    EXPECT_FALSE(Control("pnMain")->isHidden());
    form->show();
    // With pnStatus hidden the form is pnTop + pnMain + pnBottom = 113 + 216 + 41 = 370 high.
    EXPECT_EQ(form->height(), 113 + 216 + 41);

    for (const char* edit : {"edSrcDoc", "edFB2DocName", "edFB2CoverImage", "edAnnotara"}) {
        auto* field = Control<QLineEdit>(edit);
        EXPECT_TRUE(field->text().isEmpty()) << edit;
        EXPECT_TRUE(field->isReadOnly()) << edit;
        EXPECT_TRUE(field->isEnabled()) << edit;
        // Read-only edits still wear the input colour because they are enabled.
        EXPECT_EQ(Base(field), WindowColour()) << edit;
        // Each edit sits at x 248 and is 275 by 21; y varies by row and is taken from the edit
        // itself.
        EXPECT_EQ(field->geometry(), QRect(248, field->y(), 275, 21)) << edit;
    }
    for (const char* button :
         {"btnSrcDocSelect", "btnFB2DocName", "btFB2CoverImage", "btnAnnotara"}) {
        EXPECT_EQ(Control(button)->size(), QSize(21, 21)) << button;
        // Each "..." button sits 2 pixels right of its edit: 248 + 275 + 2 = 525.
        EXPECT_EQ(Control(button)->x(), 248 + 275 + 2) << button;
    }
    EXPECT_TRUE(Checked("cbUseFB2"));
    EXPECT_TRUE(Checked("cbUseAnnotara"));
    EXPECT_TRUE(Enabled("cbUseAnnotara"));
    // Start is off only because no source has been picked yet.
    EXPECT_FALSE(Enabled("btnStart"));
    EXPECT_TRUE(Enabled("btnClose"));
    auto* progress = Control<QProgressBar>("pbMain");
    EXPECT_EQ(progress->minimum(), 0);
    EXPECT_EQ(progress->maximum(), 100);
    EXPECT_EQ(progress->value(), 0);
}

TEST_F(FormTest, ButtonsCheckBoxesAndLinksShowTheHandCursor) {
    // QAbstractButton covers the check boxes as well as the push buttons.
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor)
            << button->objectName().toStdString();
    }
    EXPECT_EQ(Control("lbWebSait")->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(Control("lbEMail")->cursor().shape(), Qt::PointingHandCursor);
}

// Each flag says whether that field is filled, checked or enabled; start is the expected state of
// the Start button.
struct StartRuleCase {
    const char* what;
    bool source;
    bool fb2Checked;
    bool fb2Name;
    bool annotaraEnabled;
    bool annotaraChecked;
    bool annotaraFolder;
    bool start;
};

class StartRule : public FormTest, public testing::WithParamInterface<StartRuleCase> {};

// Start needs a source and at least one chosen output with its target.
TEST_P(StartRule, EnablesStartOnlyWithASourceAndACompleteOutput) {
    const StartRuleCase& c = GetParam();
    // EnableAnnotara also sets the check box, so it runs first and the case's own checked state is
    // applied after it.
    form->EnableAnnotara(c.annotaraEnabled);
    Control<QAbstractButton>("cbUseFB2")->setChecked(c.fb2Checked);
    Control<QAbstractButton>("cbUseAnnotara")->setChecked(c.annotaraChecked);
    Control<QLineEdit>("edSrcDoc")->setText(c.source ? "/laws/law1.rtf" : "");
    Control<QLineEdit>("edFB2DocName")->setText(c.fb2Name ? "/laws/law1.fb2" : "");
    Control<QLineEdit>("edAnnotara")->setText(c.annotaraFolder ? "/laws/law1/" : "");
    // Setting texts directly does not re-evaluate the rule, so the click handler is called to do
    // it.
    form->cbUseFB2Click();
    EXPECT_EQ(Enabled("btnStart"), c.start) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartRule,
    testing::Values(
        StartRuleCase{"no source", false, true, true, true, true, true, false},
        StartRuleCase{"both outputs", true, true, true, true, true, true, true},
        StartRuleCase{"FB2 alone", true, true, true, true, false, true, true},
        StartRuleCase{"Annotara alone", true, false, true, true, true, true, true},
        StartRuleCase{"FB2 without name", true, true, false, true, false, true, false},
        StartRuleCase{"FB2 without name, Annotara", true, true, false, true, true, true, true},
        StartRuleCase{"Annotara without folder", true, false, true, true, true, false, false},
        StartRuleCase{"neither output", true, false, true, true, false, true, false},
        StartRuleCase{"Annotara unavailable", true, false, true, false, false, true, false},
        StartRuleCase{"Annotara unavailable, FB2", true, true, true, false, false, true, true}),
    // "Annotara unavailable, FB2" is named AnnotaraUnavailableFB2.
    [](const testing::TestParamInfo<StartRuleCase>& info) {
        // Each run of letters and digits starts with a capital and everything else is dropped,
        // e.g. "no source" gives "NoSource".
        std::string name;
        bool wordStart = true;
        for (const char c : std::string_view(info.param.what)) {
            const bool alphanumeric = std::isalnum(static_cast<unsigned char>(c)) != 0;
            if (alphanumeric) name += wordStart ? static_cast<char>(std::toupper(c)) : c;
            wordStart = !alphanumeric;
        }
        return name;
    });

struct DefaultsCase {
    const char* name;
    const char* source;
    const char* fb2Name;
    const char* folder;
};

class SourceDefaults : public FormTest, public testing::WithParamInterface<DefaultsCase> {};

// The FB2 name swaps only the last extension of the file name for ".fb2", and the folder is the
// name without it plus "/"; a full stop in a folder name is not taken for an extension.
TEST_P(SourceDefaults, DerivesBothTargetsFromThePickedSource) {
    const DefaultsCase& c = GetParam();
    PickSource(c.source);
    EXPECT_EQ(Text("edSrcDoc"), c.source);
    EXPECT_EQ(Text("edFB2DocName"), c.fb2Name);
    EXPECT_EQ(Text("edAnnotara"), c.folder);
    // Start is enabled since the source fills both targets with both outputs chosen.
    EXPECT_TRUE(Enabled("btnStart"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SourceDefaults,
    testing::Values(
        DefaultsCase{"Extension", "/laws/law1.rtf", "/laws/law1.fb2", "/laws/law1/"},
        DefaultsCase{"TwoFullStops", "/laws/a.b.rtf", "/laws/a.b.fb2", "/laws/a.b/"},
        DefaultsCase{"NoExtension", "/laws/law1", "/laws/law1.fb2", "/laws/law1/"},
        DefaultsCase{"FullStopInFolder", "/my.laws/law1", "/my.laws/law1.fb2", "/my.laws/law1/"},
        DefaultsCase{"CyrillicNames", "/законы/закон.doc", "/законы/закон.fb2", "/законы/закон/"}),
    [](const testing::TestParamInfo<DefaultsCase>& info) { return std::string(info.param.name); });

TEST_F(FormTest, PickingAnotherSourceOverwritesTheTargetsAndKeepsTheCover) {
    PickSource("/laws/law1.rtf");
    dialogs->fb2Name = "/books/mine.fb2";
    Click("btnFB2DocName");
    dialogs->folder = "/annotara";
    Click("btnAnnotara");
    dialogs->coverImage = "/pictures/cover.jpg";
    Click("btFB2CoverImage");

    // The second pick overwrites the names chosen by hand, but the cover is not derived from the
    // source and stays.
    PickSource("/laws/law2.rtf");
    EXPECT_EQ(Text("edFB2DocName"), "/laws/law2.fb2");
    EXPECT_EQ(Text("edAnnotara"), "/laws/law2/");
    EXPECT_EQ(Text("edFB2CoverImage"), "/pictures/cover.jpg");
}

// A cancelled dialog keeps every field but the Start rule is evaluated all the same.
TEST_F(FormTest, CancelledDialogsKeepTheFields) {
    Control<QLineEdit>("edSrcDoc")->setText("/laws/law1.rtf");
    Control<QLineEdit>("edFB2DocName")->setText("/laws/law1.fb2");
    Control<QLineEdit>("edFB2CoverImage")->setText("/pictures/cover.jpg");
    Control<QLineEdit>("edAnnotara")->setText("/laws/law1/");
    // The texts were set directly, so the rule has not run yet.
    ASSERT_FALSE(Enabled("btnStart"));

    for (const char* button :
         {"btnSrcDocSelect", "btnFB2DocName", "btFB2CoverImage", "btnAnnotara"}) {
        Click(button);
    }
    EXPECT_EQ(Text("edSrcDoc"), "/laws/law1.rtf");
    EXPECT_EQ(Text("edFB2DocName"), "/laws/law1.fb2");
    EXPECT_EQ(Text("edFB2CoverImage"), "/pictures/cover.jpg");
    EXPECT_EQ(Text("edAnnotara"), "/laws/law1/");
    // Each click re-evaluates the Start rule even when its dialog was cancelled.
    EXPECT_TRUE(Enabled("btnStart"));
    // Three entries, not four: OpenSource takes no current text, so only the FB2, cover and folder
    // dialogs record one.
    EXPECT_EQ(dialogs->startedAt,
              (std::vector<QString>{"/laws/law1.fb2", "/pictures/cover.jpg", "/laws/law1/"}));
    EXPECT_EQ(dialogs->folderTitle, "Выбор директории ...");
    // The folder picker is given an empty root.
    EXPECT_TRUE(dialogs->folderRoot.isEmpty());
}

TEST_F(FormTest, TakesTheChosenTargetsAsGiven) {
    PickSource("/laws/law1.rtf");
    dialogs->fb2Name = "/books/law.fb2";
    Click("btnFB2DocName");
    EXPECT_EQ(Text("edFB2DocName"), "/books/law.fb2");
    // The chosen folder is taken as given: no slash is added to "/home/user/annotara".
    for (const char* folder : {"/", "/home/user/annotara"}) {
        dialogs->folder = folder;
        Click("btnAnnotara");
        EXPECT_EQ(Text("edAnnotara"), folder);
    }
}

TEST_F(FormTest, BothOptionsOffDisableStartUntilOneIsCheckedAgain) {
    PickSource("/laws/law1.rtf");
    Click("cbUseFB2");
    EXPECT_TRUE(Enabled("btnStart"));
    Click("cbUseAnnotara");
    EXPECT_FALSE(Enabled("btnStart"));
    Click("cbUseAnnotara");
    EXPECT_TRUE(Enabled("btnStart"));
    // With Annotara off again, FB2 alone still has its derived name, so Start stays enabled.
    Click("cbUseAnnotara");
    Click("cbUseFB2");
    EXPECT_TRUE(Enabled("btnStart"));
}

TEST_F(FormTest, TheFB2OptionSwitchesItsSixControlsAndColours) {
    const std::vector<const char*> controls = {"edFB2DocName",    "btnFB2DocName",
                                               "edFB2CoverImage", "btFB2CoverImage",
                                               "lbFB2CoverImage", "lbFB2DocName"};
    // The option starts checked, so the first click turns it off and the loop checks false before
    // true.
    for (const bool checked : {false, true}) {
        Click("cbUseFB2");
        ASSERT_EQ(Checked("cbUseFB2"), checked);
        for (const char* name : controls) EXPECT_EQ(Enabled(name), checked) << name;
        const QColor colour = checked ? WindowColour() : FormColour();
        EXPECT_EQ(Base(Control("edFB2DocName")), colour);
        EXPECT_EQ(Base(Control("edFB2CoverImage")), colour);
        // The picture and the option itself stay enabled whatever the option's state.
        EXPECT_TRUE(Enabled("imgFB2"));
        EXPECT_TRUE(Enabled("cbUseFB2"));
    }
}

TEST_F(FormTest, EnableAnnotaraSwitchesTheOptionAndItsFolderRow) {
    const auto expectAnnotara = [this](bool on) {
        EXPECT_EQ(Enabled("cbUseAnnotara"), on);
        EXPECT_EQ(Checked("cbUseAnnotara"), on);
        for (const char* name : {"edAnnotara", "btnAnnotara", "lbAnnotara"}) {
            EXPECT_EQ(Enabled(name), on) << name;
        }
        EXPECT_EQ(Base(Control("edAnnotara")), on ? WindowColour() : FormColour());
        EXPECT_TRUE(Enabled("imgAnnotara"));
    };
    PickSource("/laws/law1.rtf");
    // Switching Annotara off also unchecks it, so Start now follows the FB2 option alone.
    form->EnableAnnotara(false);
    expectAnnotara(false);
    // Start now follows the FB2 option alone.
    EXPECT_TRUE(Enabled("btnStart"));
    Click("cbUseFB2");
    EXPECT_FALSE(Enabled("btnStart"));

    // Switching it on again checks it again, and its derived folder makes Start available.
    form->EnableAnnotara(true);
    expectAnnotara(true);
    EXPECT_TRUE(Enabled("btnStart"));
}

// Asking for the state already set must not undo what the user chose.
TEST_F(FormTest, EnableAnnotaraWithTheCurrentStateChangesNothing) {
    // The click unchecks the option, and its folder row goes off with it.
    Click("cbUseAnnotara");
    form->EnableAnnotara(true);
    EXPECT_FALSE(Checked("cbUseAnnotara"));
    EXPECT_FALSE(Enabled("edAnnotara"));

    form->EnableAnnotara(false);
    form->EnableAnnotara(false);
    EXPECT_FALSE(Enabled("cbUseAnnotara"));
    EXPECT_FALSE(Checked("cbUseAnnotara"));
}

TEST_F(FormTest, LinksOpenTheMakersAddresses) {
    QTest::mouseClick(Control("lbWebSait"), Qt::LeftButton);
    QTest::mouseClick(Control("lbEMail"), Qt::LeftButton);
    // The right click adds nothing: only two URLs are recorded, and the address goes out as a
    // mailto: URL.
    QTest::mouseClick(Control("lbEMail"), Qt::RightButton);
    EXPECT_EQ(
        dialogs->urls,
        (std::vector<QUrl>{QUrl(QString::fromUtf8(kMakerWebAddress)),
                           QUrl(QStringLiteral("mailto:") + QString::fromUtf8(kMakerEmail))}));
}

struct HelpCase {
    const char* name;
    // Empty files stand for the help files; each is created before the click and removed after it.
    std::vector<const char*> besideProgram;  // paths relative to the program's folder
    const char* opened;                      // nothing when empty
};

class HelpButton : public FormTest, public testing::WithParamInterface<HelpCase> {};

// "Справка" opens the compiled help where a host installed one, else the shipped guide, and
// does nothing without either; an installation keeps the guide in share/cardinex beside bin.
TEST_P(HelpButton, OpensTheHelpFileBesideTheProgram) {
    // The button looks beside the running program, so the files are made in the test binary's
    // folder.
    const QDir folder(QCoreApplication::applicationDirPath());
    for (const char* name : GetParam().besideProgram) {
        // mkpath makes the folders a nested relative path needs, as the installed guide's does.
        ASSERT_TRUE(QFileInfo(folder.filePath(name)).dir().mkpath(QStringLiteral(".")));
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    }
    Click("btnHelp");
    // The files are removed right after the click, so the next case starts with none.
    for (const char* name : GetParam().besideProgram) QFile::remove(folder.filePath(name));
    const std::string opened = GetParam().opened;
    // cleanPath resolves any "." or ".." segments the relative path brings, so it matches the URL
    // the form built.
    EXPECT_EQ(dialogs->urls, opened.empty() ? std::vector<QUrl>{}
                                            : std::vector<QUrl>{QUrl::fromLocalFile(QDir::cleanPath(
                                                  folder.filePath(opened.c_str())))});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpButton,
    testing::Values(HelpCase{"None", {}, ""}, HelpCase{"Chm", {"Zorvane.chm"}, "Zorvane.chm"},
                    HelpCase{"Guide", {"Zorvane.html"}, "Zorvane.html"},
                    HelpCase{"ChmBeforeGuide", {"Zorvane.html", "Zorvane.chm"}, "Zorvane.chm"},
                    HelpCase{"InstalledGuide",
                             {CARDINEX_HELP_FROM_BIN "/Zorvane.html"},
                             CARDINEX_HELP_FROM_BIN "/Zorvane.html"}),
    [](const testing::TestParamInfo<HelpCase>& info) { return std::string(info.param.name); });

// The guide shipped beside the program explains every field and button of the dialog by the
// caption the user sees.
TEST_F(FormTest, TheShippedGuideExplainsEveryControl) {
    QFile page(QStringLiteral(CARDINEX_SHIPPED_HELP_PAGE));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << CARDINEX_SHIPPED_HELP_PAGE;
    const QString text = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("<html lang=\"ru\">")));
    for (const char* control : {"lbSrcDoc", "cbUseFB2", "lbFB2DocName", "lbFB2CoverImage",
                                "cbUseAnnotara", "lbAnnotara", "btnStart", "btnClose", "btnHelp"}) {
        QString caption = Text(control);
        // The trailing colon is dropped so that a caption like "Исходный документ:" matches the
        // guide's prose.
        if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
        EXPECT_TRUE(text.contains(caption)) << control;
    }
    for (const char* output : {"contents.xml", "section_", "FB2", "Windows-1251", "UTF-8"}) {
        EXPECT_TRUE(text.contains(QLatin1String(output))) << output;
    }
    // Every format of the table of readers, so that a reader added there is not left out here.
    for (const DocumentReader* reader : DocumentReaders()) {
        for (const std::string_view extension : reader->Extensions) {
            const QString code =
                QStringLiteral("<code>%1</code>")
                    .arg(QString::fromUtf8(extension.data(),
                                           static_cast<qsizetype>(extension.size())));
            EXPECT_TRUE(text.contains(code)) << extension;
        }
    }
}

// The form has no cancel button: Escape must neither close it nor end its modal run.
TEST_F(FormTest, EscapeNeitherClosesTheDialogNorEndsItsModalRun) {
    bool shownAfterEscape = false;
    // A zero-delay timer fires once exec's loop is running, so the key press lands during the
    // modal run.
    QTimer::singleShot(0, [&] {
        QTest::keyClick(form.get(), Qt::Key_Escape);
        // Processing events lets Escape be handled before visibility is read.
        QCoreApplication::processEvents();
        shownAfterEscape = form->isVisible();
        // Ending with Accepted shows that Escape did not end the run, which would have returned
        // Rejected.
        form->done(QDialog::Accepted);
    });
    EXPECT_EQ(form->exec(), QDialog::Accepted);
    EXPECT_TRUE(shownAfterEscape);
}

}  // namespace
}  // namespace cardinex::gui
