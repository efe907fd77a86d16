#include "gui/qt_form_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace cardinex {
namespace {

// Runs `open`; from within the modal run of the window it opens, `answer` looks at that window
// and closes it.
template <typename Window>
void Answer(const std::function<void()>& open, const std::function<void(Window&)>& answer) {
    bool answered = false;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        answered = true;
        answer(*window);
    });
    open();
    EXPECT_TRUE(answered);
}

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
    std::optional<QString> chosen = QString("not asked");
    Answer<QFileDialog>([&] { chosen = dialogs.OpenSource(nullptr); },
                        [&](QFileDialog& dialog) {
                            source = SetupOf(dialog);
                            dialog.reject();
                        });
    EXPECT_FALSE(chosen);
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

    EXPECT_EQ(source.filters, QStringList{"Файлы с текстом закона (*.rtf *.doc)"});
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
                            static_cast<QDialog&>(dialog).accept();
                        });
    EXPECT_EQ(startedAt, QStringList{folder.filePath("law1.fb2")});
    EXPECT_EQ(chosen, folder.filePath("book.fb2"));
}

TEST(QtFormDialogs, SelectFolderTakesTheChosenFolderAndKeepsItsOwnOnCancel) {
    QTemporaryDir chosenFolder;
    QtFormDialogs dialogs;
    QString folder = "/laws/law1/";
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
            dialog.setDirectory(chosenFolder.path());
            dialog.selectFile(chosenFolder.path());
            static_cast<QDialog&>(dialog).accept();
        });
    EXPECT_TRUE(picked);
    EXPECT_EQ(folder, chosenFolder.path());
}

TEST(QtFormDialogs, ErrorsAreShownWithTheErrorIconAndTheApplicationsTitle) {
    QtFormDialogs dialogs;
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
}  // namespace cardinex
