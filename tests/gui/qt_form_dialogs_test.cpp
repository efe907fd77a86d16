/*
 * Tests the file dialogs and message boxes that QtFormDialogs opens by driving each modal window
 * from inside its own event loop. Each test gives Answer a call that opens a window and a callback
 * that runs while that window is the active modal widget; the callback copies what it needs and
 * closes the window by reject or accept, so the blocking call returns and its result can be
 * checked. The Russian-locale test changes the default QLocale and puts the earlier one back
 * before its checks, since all tests share one application.
 */
#include "gui/qt_form_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace cardinex::gui {
namespace {

// Runs `open`; from within the modal run of the window it opens, `answer` looks at that window
// and closes it.
template <typename Window>
void Answer(const std::function<void()>& open, const std::function<void(Window&)>& answer) {
    // Set only inside the timer callback, so it shows that the modal window was reached while open
    // was still running.
    bool answered = false;
    // A zero-delay single shot fires on the first pass of an event loop, here the modal loop the
    // dialog starts inside open, so the window is already the active modal widget; capturing by
    // reference holds because open blocks until the callback has closed it.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        // ASSERT_NE returns from this lambda only, so answered stays false and the check after
        // open fails as well.
        ASSERT_NE(window, nullptr);
        answered = true;
        answer(*window);
    });
    open();
    EXPECT_TRUE(answered);
}

// Settings copied out of a dialog while it is open, so they can be compared after it has closed.
struct FileDialogSetup {
    QStringList filters;
    QFileDialog::AcceptMode acceptMode;
    QFileDialog::FileMode fileMode;
    QString defaultSuffix;
    bool confirmsOverwrite;
};

FileDialogSetup SetupOf(const QFileDialog& dialog) {
    return {dialog.nameFilters(), dialog.acceptMode(), dialog.fileMode(), dialog.defaultSuffix(),
            !dialog.testOption(QFileDialog::DontConfirmOverwrite)};
}

TEST(QtFormDialogs, FileDialogsHaveTheirFiltersModesAndSuffix) {
    QtFormDialogs dialogs;
    FileDialogSetup source, fb2, cover;
    // Starts engaged, so the EXPECT_FALSE after the cancel proves OpenSource returned an empty
    // optional rather than leaving the value as it was.
    std::optional<QString> chosen = QString("not asked");
    Answer<QFileDialog>([&] { chosen = dialogs.OpenSource(nullptr); },
                        [&](QFileDialog& dialog) {
                            source = SetupOf(dialog);
                            dialog.reject();
                        });
    EXPECT_FALSE(chosen);
    // Only the setup of the FB2 and cover dialogs is inspected; their results are ignored.
    Answer<QFileDialog>([&] { dialogs.SaveFb2(nullptr, "/tmp/law.fb2"); },
                        [&](QFileDialog& dialog) {
                            fb2 = SetupOf(dialog);
                            dialog.reject();
                        });
    Answer<QFileDialog>([&] { dialogs.OpenCover(nullptr, ""); },
                        [&](QFileDialog& dialog) {
                            cover = SetupOf(dialog);
                            dialog.reject();
                        });

    EXPECT_EQ(source.filters,
              QStringList{"Файлы с текстом закона (*.rtf *.doc *.docx *.html *.htm *.txt)"});
    EXPECT_EQ(source.acceptMode, QFileDialog::AcceptOpen);
    EXPECT_EQ(source.fileMode, QFileDialog::ExistingFile);
    EXPECT_TRUE(source.defaultSuffix.isEmpty());

    EXPECT_EQ(fb2.filters, QStringList{"FictionBook2 (*.fb2)"});
    EXPECT_EQ(fb2.acceptMode, QFileDialog::AcceptSave);
    EXPECT_EQ(fb2.defaultSuffix, "fb2");
    EXPECT_TRUE(fb2.confirmsOverwrite);

    EXPECT_EQ(cover.filters, QStringList{"Изображение (jpeg, jpg) (*.jpeg *.jpg)"});
    EXPECT_EQ(cover.acceptMode, QFileDialog::AcceptOpen);
    EXPECT_EQ(cover.fileMode, QFileDialog::ExistingFile);
}

// The save dialog starts at the current name and adds ".fb2" to a name typed without one.
TEST(QtFormDialogs, SaveFb2StartsAtTheCurrentNameAndAddsTheSuffix) {
    QTemporaryDir folder;
    QtFormDialogs dialogs;
    QStringList startedAt;
    std::optional<QString> chosen;
    Answer<QFileDialog>([&] { chosen = dialogs.SaveFb2(nullptr, folder.filePath("law1.fb2")); },
                        [&](QFileDialog& dialog) {
                            startedAt = dialog.selectedFiles();
                            dialog.selectFile(folder.filePath("book"));
                            // QFileDialog's own accept is protected, so it is called through
                            // QDialog; the virtual call still runs QFileDialog::accept, which
                            // applies the default suffix: "book" comes back as "book.fb2".
                            static_cast<QDialog&>(dialog).accept();
                        });
    EXPECT_EQ(startedAt, QStringList{folder.filePath("law1.fb2")});
    EXPECT_EQ(chosen, folder.filePath("book.fb2"));
}

// A file in a missing folder would make the conversion fail only after the whole document was
// read: the save dialog refuses it with a message and stays open until the user picks a file in
// a folder that exists.
TEST(QtFormDialogs, SaveFb2TakesOnlyAFileInAFolderThatExists) {
    QTemporaryDir folder;
    QtFormDialogs dialogs;
    QString refusal;
    bool openAfterRefusal = false;
    std::optional<QString> chosen;
    Answer<QFileDialog>([&] { chosen = dialogs.SaveFb2(nullptr, folder.filePath("law1.fb2")); },
                        [&](QFileDialog& dialog) {
                            // Only "missing" is absent; the refusal is expected to name the whole
                            // parent folder, missing/deeper.
                            dialog.selectFile(folder.filePath("missing/deeper/law1.fb2"));
                            // Accepting the save dialog opens the refusal box modally, so this
                            // inner Answer reads and closes it before accept returns to the outer
                            // callback.
                            Answer<QMessageBox>([&] { static_cast<QDialog&>(dialog).accept(); },
                                                [&](QMessageBox& box) {
                                                    refusal = box.text();
                                                    box.accept();
                                                });
                            // Still visible after the box closes means the refusal kept the save
                            // dialog open for a second choice.
                            openAfterRefusal = dialog.isVisible();
                            dialog.selectFile(folder.filePath("law1.fb2"));
                            static_cast<QDialog&>(dialog).accept();
                        });
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(refusal, "Папка не найдена:\n" + folder.filePath("missing/deeper") +
                           "\nПроверьте путь и повторите попытку.");
    EXPECT_EQ(chosen, folder.filePath("law1.fb2"));
}

// Qt's own windows speak the language of the locale; the dialog's own texts stay as they are.
TEST(QtFormDialogs, QtsOwnWindowsSpeakRussianUnderARussianLocale) {
    // A default-constructed QLocale copies the current default, kept here to be restored.
    const QLocale systemLocale;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QStringList boxButtons, saveDialog;
    QString boxTitle, boxText;
    {
        // The dialogs live in this block, so they are destroyed before the earlier locale is put
        // back.
        QtFormDialogs dialogs;
        Answer<QMessageBox>([&] { dialogs.ShowError(nullptr, "/законы/закон.rtf: not found."); },
                            [&](QMessageBox& box) {
                                for (QAbstractButton* button : box.buttons()) {
                                    boxButtons << button->text();
                                }
                                boxTitle = box.windowTitle();
                                boxText = box.text();
                                box.accept();
                            });
        Answer<QFileDialog>(
            [&] { dialogs.SaveFb2(nullptr, ""); },
            [&](QFileDialog& dialog) {
                saveDialog << dialog.windowTitle();
                for (const char* name : {"lookInLabel", "fileNameLabel"}) {
                    // These named labels belong to Qt's widget-based file dialog, the one
                    // qobject_cast found as the active modal widget.
                    saveDialog << dialog.findChild<QLabel*>(name)->text();
                }
                for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons()) {
                    saveDialog << button->text();
                }
                dialog.reject();
            });
    }
    QLocale::setDefault(systemLocale);
    // Qt's Russian catalogue keeps "OK" as it is; the file dialog shows the translations work.
    EXPECT_EQ(boxButtons, QStringList{"OK"});
    EXPECT_EQ(boxTitle, "Cardinex");
    EXPECT_EQ(boxText, "/законы/закон.rtf: not found.");
    // Order follows the reads above: title, the two labels, then the buttons as the button box
    // lists them.
    EXPECT_EQ(saveDialog,
              (QStringList{"Сохранить как", "Перейти к:", "&Имя файла:", "&Сохранить", "Отмена"}));
}

TEST(QtFormDialogs, SelectFolderTakesTheChosenFolderAndKeepsItsOwnOnCancel) {
    QTemporaryDir chosenFolder;
    QtFormDialogs dialogs;
    // An in/out argument: left as it is on cancel, replaced by the chosen folder on accept.
    QString folder = "/laws/law1/";
    // Starts true, so false after the cancel comes from SelectFolder.
    bool picked = true;
    QString title;
    Answer<QFileDialog>(
        [&] { picked = dialogs.SelectFolder(nullptr, "Выбор директории ...", "", folder); },
        [&](QFileDialog& dialog) {
            title = dialog.windowTitle();
            dialog.reject();
        });
    EXPECT_FALSE(picked);
    EXPECT_EQ(folder, "/laws/law1/");
    EXPECT_EQ(title, "Выбор директории ...");

    Answer<QFileDialog>(
        [&] { picked = dialogs.SelectFolder(nullptr, "Выбор директории ...", "", folder); },
        [&](QFileDialog& dialog) {
            // Directory and selection both point at the temporary folder, so accepting returns
            // that folder.
            dialog.setDirectory(chosenFolder.path());
            dialog.selectFile(chosenFolder.path());
            static_cast<QDialog&>(dialog).accept();
        });
    EXPECT_TRUE(picked);
    // Replaced by the path as chosen: "/laws/law1/" becomes the temporary path, without a trailing
    // slash.
    EXPECT_EQ(folder, chosenFolder.path());
}

TEST(QtFormDialogs, ErrorsAreShownWithTheErrorIconAndTheApplicationsTitle) {
    QtFormDialogs dialogs;
    // Starts at NoIcon, so the check proves the box set its own icon.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title, text;
    Answer<QMessageBox>([&] { dialogs.ShowError(nullptr, "/laws/law1.rtf: not found."); },
                        [&](QMessageBox& box) {
                            icon = box.icon();
                            title = box.windowTitle();
                            text = box.text();
                            box.accept();
                        });
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(title, "Cardinex");
    EXPECT_EQ(text, "/laws/law1.rtf: not found.");
}

}  // namespace
}  // namespace cardinex::gui
