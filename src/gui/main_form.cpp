#include "gui/main_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <utility>

#include "converter/conversion_road.h"
#include "converter/default_targets.h"
#include "gui/error_text.h"
#include "gui/help_file.h"
#include "gui/link_label.h"

namespace cardinex::gui {
namespace {

// An enabled path edit has the window colour, a disabled one the colour of the form.
void SetFieldColour(QLineEdit* edit) {
    const QPalette& standard = QApplication::palette();
    const QColor colour = standard.color(edit->isEnabled() ? QPalette::Base : QPalette::Window);
    QPalette palette = edit->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, colour);
    }
    edit->setPalette(palette);
}

std::string PathText(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

// Brings the dialog back to its input view when a conversion ends, however it ends.
class TfmMain::InputViewRestorer {
public:
    explicit InputViewRestorer(TfmMain& form) : form_(form) {}
    ~InputViewRestorer() { form_.ShowInputView(); }

    InputViewRestorer(const InputViewRestorer&) = delete;
    InputViewRestorer& operator=(const InputViewRestorer&) = delete;

private:
    TfmMain& form_;
};

TfmMain::TfmMain(ConversionFactory makeConversion, std::unique_ptr<FormDialogs> dialogs,
                 QWidget* parent)
    : QDialog(parent), makeConversion_(std::move(makeConversion)), dialogs_(std::move(dialogs)) {
    setObjectName(QStringLiteral("fmMain"));
    CreateControls();
    ConnectHandlers();
    FormCreate();
}

TfmMain::~TfmMain() = default;

void TfmMain::FormCreate() { EnableAnnotara(true); }

void TfmMain::EnableAnnotara(bool enabled) {
    if (enabled == annotaraEnabled_) return;
    annotaraEnabled_ = enabled;
    cbUseAnnotara_->setEnabled(enabled);
    cbUseAnnotara_->setChecked(enabled);
    cbUseAnnotaraClick();
}

void TfmMain::btnSrcDocSelectClick() {
    if (const std::optional<QString> source = dialogs_->OpenSource(this)) {
        const std::string path = source->toStdString();
        edSrcDoc_->setText(*source);
        edFB2DocName_->setText(QString::fromStdString(DefaultFb2FileName(path)));
        edAnnotara_->setText(QString::fromStdString(DefaultAnnotaraFolder(path)));
    }
    UpdateStartButton();
}

void TfmMain::btnFB2DocNameClick() {
    if (const std::optional<QString> name = dialogs_->SaveFb2(this, edFB2DocName_->text())) {
        edFB2DocName_->setText(*name);
    }
    UpdateStartButton();
}

void TfmMain::btFB2CoverImageClick() {
    if (const std::optional<QString> name = dialogs_->OpenCover(this, edFB2CoverImage_->text())) {
        edFB2CoverImage_->setText(*name);
    }
}

void TfmMain::btnAnnotaraClick() {
    QString folder = edAnnotara_->text();
    if (dialogs_->SelectFolder(this, QStringLiteral("Выбор директории ..."), QString(), folder)) {
        edAnnotara_->setText(folder);
    }
    UpdateStartButton();
}

void TfmMain::cbUseFB2Click() {
    const bool checked = cbUseFB2_->isChecked();
    for (QWidget* control :
         std::initializer_list<QWidget*>{edFB2DocName_, btnFB2DocName_, edFB2CoverImage_,
                                         btFB2CoverImage_, lbFB2CoverImage_, lbFB2DocName_}) {
        control->setEnabled(checked);
    }
    SetFieldColour(edFB2DocName_);
    SetFieldColour(edFB2CoverImage_);
    UpdateStartButton();
}

void TfmMain::cbUseAnnotaraClick() {
    const bool checked = cbUseAnnotara_->isChecked();
    for (QWidget* control :
         std::initializer_list<QWidget*>{edAnnotara_, btnAnnotara_, lbAnnotara_}) {
        control->setEnabled(checked);
    }
    SetFieldColour(edAnnotara_);
    UpdateStartButton();
}

void TfmMain::btnStartClick() {
    try {
        Convert();
    } catch (const std::exception& error) {
        dialogs_->ShowError(this, ErrorBoxText(error.what()));
    }
    if (pendingResult_) QDialog::done(*std::exchange(pendingResult_, std::nullopt));
}

void TfmMain::Convert() {
    ShowStatusView();
    const InputViewRestorer restorer(*this);
    // Declared after the restorer, so the conversion ends before the input view comes back.
    const std::unique_ptr<ConversionSteps> conversion = makeConversion_(statusSink_);
    // The options cannot change from here on: the input panel is hidden.
    ConversionJob job{.Source = PathText(edSrcDoc_)};
    if (cbUseFB2_->isChecked()) {
        job.Fb2File = PathText(edFB2DocName_);
        job.CoverFile = PathText(edFB2CoverImage_);
    }
    if (cbUseAnnotara_->isChecked()) job.AnnotaraFolder = PathText(edAnnotara_);
    RunConversion(*conversion, job, FolderFailure::ffLeaveToWriter);
}

void TfmMain::ShowStatusView() {
    converting_ = true;
    pnStatus_->show();
    pnMain_->hide();
    btnClose_->setEnabled(false);
    btnStart_->setEnabled(false);
    layout()->activate();
}

void TfmMain::ShowInputView() {
    statusSink_.Flush();  // the status lines keep the conversion's last texts
    converting_ = false;
    pnMain_->show();
    pnStatus_->hide();
    // The host may have changed the outputs meanwhile, so Start follows the rule again.
    UpdateStartButton();
    btnClose_->setEnabled(true);
    pbMain_->setValue(0);
    layout()->activate();
}

// While a conversion runs, Start stays disabled whatever the fields say: the host may switch
// the Annotara output during a conversion, and a second conversion must not start inside the
// first.
void TfmMain::UpdateStartButton() {
    const bool fb2 = cbUseFB2_->isChecked() && !edFB2DocName_->text().isEmpty();
    const bool annotara = cbUseAnnotara_->isChecked() && !edAnnotara_->text().isEmpty();
    btnStart_->setEnabled(!converting_ && !edSrcDoc_->text().isEmpty() && (fb2 || annotara));
}

void TfmMain::done(int result) {
    if (converting_) {
        pendingResult_ = result;
        return;
    }
    QDialog::done(result);
}

// The form has no cancel button, so Escape does nothing: it neither closes the dialog nor ends
// its modal run. Every other key is handled as in any dialog.
void TfmMain::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfmMain::btnCloseClick() { close(); }

void TfmMain::btnHelpClick() {
    const QString helpFile = FindHelpFile();
    if (!helpFile.isEmpty()) dialogs_->OpenUrl(QUrl::fromLocalFile(helpFile));
}

void TfmMain::lbWebSaitClick() { dialogs_->OpenUrl(QUrl(lbWebSait_->text())); }

void TfmMain::lbEMailClick() {
    dialogs_->OpenUrl(QUrl(QStringLiteral("mailto:") + lbEMail_->text()));
}

}  // namespace cardinex::gui
