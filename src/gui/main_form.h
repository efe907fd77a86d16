#pragma once

#include <QDialog>
#include <memory>
#include <optional>

#include "gui/conversion_factory.h"
#include "gui/form_dialogs.h"
#include "gui/form_status_sink.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace cardinex::gui {

class LinkLabel;

// The conversion dialog "Cardinex" (object name fmMain). The user picks a law text, chooses the
// FB2 file, the Annotara folder or both, and presses "Старт": the dialog then runs one
// conversion, shows its status lines and progress, and returns to its input view. Fields keep
// their contents for the life of the dialog. The controls carry the object names a conversion's
// status sink and the tests look them up by.
class TfmMain : public QDialog {
    Q_OBJECT

public:
    TfmMain(ConversionFactory makeConversion, std::unique_ptr<FormDialogs> dialogs,
            QWidget* parent = nullptr);
    ~TfmMain() override;

    // Makes the Annotara output available and selected (true) or unavailable and cleared
    // (false); asking for the state last set changes nothing.
    void EnableAnnotara(bool enabled);

    void FormCreate();
    void btnSrcDocSelectClick();
    void btnFB2DocNameClick();
    void btFB2CoverImageClick();
    void btnAnnotaraClick();
    void cbUseFB2Click();
    void cbUseAnnotaraClick();
    void btnStartClick();
    void btnCloseClick();
    void btnHelpClick();
    void lbWebSaitClick();
    void lbEMailClick();

    // A request to close while a conversion runs takes effect when the conversion has ended.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class InputViewRestorer;

    void CreateControls();
    void CreateTopPanel(QWidget* panel);
    void CreateMainPanel(QWidget* panel);
    void CreateStatusPanel(QWidget* panel);
    void CreateBottomPanel(QWidget* panel);
    void ConnectHandlers();

    void Convert();
    void ShowStatusView();
    void ShowInputView();
    void UpdateStartButton();

    ConversionFactory makeConversion_;
    std::unique_ptr<FormDialogs> dialogs_;
    FormStatusSink statusSink_{*this};
    bool annotaraEnabled_ = false;
    bool converting_ = false;
    std::optional<int> pendingResult_;

    QWidget* pnTop_ = nullptr;
    QLabel* imgMain_ = nullptr;
    LinkLabel* lbWebSait_ = nullptr;
    LinkLabel* lbEMail_ = nullptr;
    QPushButton* btnHelp_ = nullptr;

    QWidget* pnMain_ = nullptr;
    QLineEdit* edSrcDoc_ = nullptr;
    QPushButton* btnSrcDocSelect_ = nullptr;
    QCheckBox* cbUseFB2_ = nullptr;
    QLabel* lbFB2DocName_ = nullptr;
    QLineEdit* edFB2DocName_ = nullptr;
    QPushButton* btnFB2DocName_ = nullptr;
    QLabel* lbFB2CoverImage_ = nullptr;
    QLineEdit* edFB2CoverImage_ = nullptr;
    QPushButton* btFB2CoverImage_ = nullptr;
    QCheckBox* cbUseAnnotara_ = nullptr;
    QLabel* lbAnnotara_ = nullptr;
    QLineEdit* edAnnotara_ = nullptr;
    QPushButton* btnAnnotara_ = nullptr;

    QWidget* pnStatus_ = nullptr;
    QProgressBar* pbMain_ = nullptr;

    QPushButton* btnStart_ = nullptr;
    QPushButton* btnClose_ = nullptr;
};

}  // namespace cardinex::gui
