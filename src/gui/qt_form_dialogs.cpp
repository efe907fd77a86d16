#include "gui/qt_form_dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "gui/application_title.h"
#include "gui/qt_translations.h"
#include "source/document_reader.h"

namespace cardinex::gui {
namespace {

std::optional<QString> RunFileDialog(QFileDialog& dialog, const QString& current) {
    if (!current.isEmpty()) dialog.selectFile(current);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

// An open dialog for an existing file under the given filter; its folder must exist too.
std::optional<QString> OpenExisting(QWidget* owner, const QString& filter, const QString& current) {
    QFileDialog dialog(owner, QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return RunFileDialog(dialog, current);
}

// A save dialog that takes only a file in a folder that exists: Qt's own would take any path,
// and the conversion would then fail only after the whole document was read. A refused path
// keeps the user in the dialog. The check lives in the widget dialog, so no native one is used.
class ExistingFolderSaveDialog : public QFileDialog {
public:
    ExistingFolderSaveDialog(QWidget* owner, const QString& filter)
        : QFileDialog(owner, QString(), QString(), filter) {
        setOption(QFileDialog::DontUseNativeDialog);
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
    }

    void accept() override {
        const QStringList files = selectedFiles();
        if (!files.isEmpty()) {
            // A folder typed as the name is opened by the dialog itself.
            const QFileInfo file(files.constFirst());
            if (!file.isDir() && !file.dir().exists()) {
                QMessageBox::warning(this, windowTitle(),
                                     QStringLiteral("Папка не найдена:\n%1\n"
                                                    "Проверьте путь и повторите попытку.")
                                         .arg(QDir::toNativeSeparators(file.path())));
                return;
            }
        }
        QFileDialog::accept();
    }
};

}  // namespace

QtFormDialogs::QtFormDialogs() : qtTranslations_(InstallQtTranslations()) {}

QtFormDialogs::~QtFormDialogs() = default;

std::optional<QString> QtFormDialogs::OpenSource(QWidget* owner) {
    const std::string filter = "Файлы с текстом закона (" + ReadableExtensions(" ", "*") + ")";
    return OpenExisting(owner, QString::fromStdString(filter), {});
}

std::optional<QString> QtFormDialogs::SaveFb2(QWidget* owner, const QString& current) {
    ExistingFolderSaveDialog dialog(owner, QStringLiteral("FictionBook2 (*.fb2)"));
    // The save dialog asks before overwriting by default and adds the suffix to a bare name.
    dialog.setDefaultSuffix(QStringLiteral("fb2"));
    return RunFileDialog(dialog, current);
}

std::optional<QString> QtFormDialogs::OpenCover(QWidget* owner, const QString& current) {
    return OpenExisting(owner, QStringLiteral("Изображение (jpeg, jpg) (*.jpeg *.jpg)"), current);
}

bool QtFormDialogs::SelectFolder(QWidget* owner, const QString& title, const QString& root,
                                 QString& folder) {
    const QString chosen = QFileDialog::getExistingDirectory(owner, title, root);
    if (chosen.isEmpty()) return false;
    folder = chosen;
    return true;
}

void QtFormDialogs::ShowError(QWidget* owner, const QString& message) {
    QMessageBox::critical(owner, QString::fromUtf8(kApplicationTitle), message);
}

void QtFormDialogs::OpenUrl(const QUrl& url) { QDesktopServices::openUrl(url); }

}  // namespace cardinex::gui
