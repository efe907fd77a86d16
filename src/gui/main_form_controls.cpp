// The controls of the conversion dialog, laid out at fixed positions in pixels at 96 dots per
// inch, the way the form was designed.

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

#include "core/maker_info.h"
#include "core/version.h"
#include "gui/application_title.h"
#include "gui/link_label.h"
#include "gui/main_form.h"
#include "gui/pictures.h"

namespace cardinex::gui {
namespace {

// Every panel is this wide. Full-width items such as bevels, the note and the status lines span it
// less two margins, 560 - 16 = 544.
constexpr int kFormWidth = 560;
constexpr int kMargin = 8;
constexpr int kPathEditLeft = 248;
// With the edit at 248 and 275 wide, the "..." button starts at 248 + 275 + 2 = 525 and ends at
// 546, inside the form's right edge.
constexpr int kPathEditWidth = 275;
constexpr int kPathButtonSize = 21;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kOptionPictureSize = 24;

// Sets the object name that lookups by name rely on. It returns the same pointer, so a control is
// created and named in one expression.
template <typename T>
T* Named(T* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// The panel is created without a parent; addWidget reparents it to the layout's widget. Its fixed
// height adds up with the others: with the status panel hidden the form is 113 + 216 + 41 = 370
// high.
QWidget* AddPanel(QVBoxLayout* layout, const char* name, int height) {
    auto* panel = Named(new QWidget, name);
    panel->setFixedSize(kFormWidth, height);
    layout->addWidget(panel);
    return panel;
}

QLabel* AddLabel(QWidget* panel, const char* name, const QString& text, int x, int y) {
    auto* label = Named(new QLabel(text, panel), name);
    // Plain text, so a caption is never read as rich text. adjustSize then runs after the move and
    // sizes the label to its text.
    label->setTextFormat(Qt::PlainText);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QPushButton* AddButton(QWidget* panel, const char* name, const QString& text,
                       const QRect& geometry) {
    auto* button = Named(new QPushButton(text, panel), name);
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    // A dialog's push buttons default to auto-default, so a focused one would become the default
    // and take the Enter key. This turns that off.
    button->setAutoDefault(false);
    return button;
}

// fromRight counts button slots from the right edge, 6 pixels apart. Slot 0 gives x = 560 - 8 - 75
// = 477, and slot 1 gives 477 - 81 = 396, both at y 8 in their panel.
QRect RightAlignedButton(int fromRight) {
    return {kFormWidth - kMargin - kButtonWidth - fromRight * (kButtonWidth + 6), kMargin,
            kButtonWidth, kButtonHeight};
}

// A caption, a read-only path edit and its "..." button, all on one line at y.
std::tuple<QLabel*, QLineEdit*, QPushButton*> AddPathRow(QWidget* panel, int y,
                                                         const char* labelName,
                                                         const QString& caption,
                                                         const char* editName,
                                                         const char* buttonName) {
    // Three pixels lower than the 21-pixel edit, so the caption's text lines up with the edit's.
    QLabel* label = AddLabel(panel, labelName, caption, kMargin, y + 3);
    auto* edit = Named(new QLineEdit(panel), editName);
    // A path comes only from the dialogs behind the "..." buttons, not from typing.
    edit->setReadOnly(true);
    edit->setGeometry(kPathEditLeft, y, kPathEditWidth, kPathButtonSize);
    QPushButton* button =
        AddButton(panel, buttonName, QStringLiteral("..."),
                  {kPathEditLeft + kPathEditWidth + 2, y, kPathButtonSize, kPathButtonSize});
    return {label, edit, button};
}

void AddBevel(QWidget* panel, const char* name, int y) {
    auto* bevel = Named(new QFrame(panel), name);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(kMargin, y, kFormWidth - 2 * kMargin, 2);
}

// A picture and the check box of one output, checked at first.
QCheckBox* AddOption(QWidget* panel, int y, const char* pictureName, const QPixmap& picture,
                     const char* checkBoxName, const QString& text) {
    auto* image = Named(new QLabel(panel), pictureName);
    image->setPixmap(picture);
    image->setGeometry(kMargin, y, kOptionPictureSize, kOptionPictureSize);
    auto* option = Named(new QCheckBox(text, panel), checkBoxName);
    // Both outputs start out checked.
    option->setChecked(true);
    option->setCursor(Qt::PointingHandCursor);
    // x = 8 + 24 + 8 = 40, just right of the 24-pixel picture.
    option->move(kMargin + kOptionPictureSize + 8, y + 3);
    option->adjustSize();
    return option;
}

}  // namespace

// ConnectHandlers uses the control pointers set here, so it has to run after this. Panels go into
// the layout top to bottom in the order they are added.
void TfmMain::CreateControls() {
    setWindowTitle(QString::fromUtf8(kApplicationTitle));
    setWindowIcon(QIcon(ModulePicture(32)));
    // CustomizeWindowHint drops the default title-bar buttons, so the window keeps only its title
    // and a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The form was designed for an 8-point font; the family is the desktop's.
    QFont formFont = font();
    formFont.setPointSize(8);
    setFont(formFont);

    // The form takes the size of its visible panels, so it shrinks and grows as the status
    // panel takes the place of the input panel.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Each member is assigned inside the argument, before its Create*Panel fills it.
    CreateTopPanel(pnTop_ = AddPanel(layout, "pnTop", 113));
    CreateMainPanel(pnMain_ = AddPanel(layout, "pnMain", 216));
    CreateStatusPanel(pnStatus_ = AddPanel(layout, "pnStatus", 80));
    CreateBottomPanel(AddPanel(layout, "pnBottom", 41));
    // The dialog opens in its input view.
    pnStatus_->hide();
}

void TfmMain::CreateTopPanel(QWidget* panel) {
    imgMain_ = Named(new QLabel(panel), "imgMain");
    imgMain_->setPixmap(ModulePicture(48));
    imgMain_->setGeometry(kMargin, kMargin, 48, 48);

    // 8 + 48 + 10 = 66, right of the 48-pixel picture.
    const int textLeft = kMargin + 48 + 10;
    QLabel* title =
        AddLabel(panel, "Label4", QStringLiteral("Cardinex ") + QString::fromLatin1(kShortVersion),
                 textLeft, 6);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    // The title is 1.4 times the form's size. It is sized again because AddLabel measured it with
    // the old font.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    title->setFont(titleFont);
    title->adjustSize();
    AddLabel(panel, "Label6", QStringLiteral("Преобразование текстов законов в FB2 и Annotara"),
             textLeft, 30);

    lbWebSait_ = Named(new LinkLabel(QString::fromUtf8(kMakerWebAddress), panel), "lbWebSait");
    lbWebSait_->move(textLeft, 48);
    lbWebSait_->adjustSize();
    // Placed at the link's measured width, so the link and this text read as one line.
    AddLabel(panel, "Label7", QStringLiteral(" - юридическое программное обеспечение"),
             textLeft + lbWebSait_->width(), 48);
    lbEMail_ = Named(new LinkLabel(QString::fromUtf8(kMakerEmail), panel), "lbEMail");
    lbEMail_->move(textLeft, 64);
    lbEMail_->adjustSize();

    auto* note = Named(new QLabel(panel), "Label9");
    note->setText(QStringLiteral(
        "Если Вы нашли ошибки в обработке документов или у Вас есть предложения по развитию "
        "программы, сообщите, пожалуйста, нам по указанной электронной почте."));
    note->setWordWrap(true);
    // A fixed 544 by 30 box; the text wraps inside it and anything beyond two lines is cut off.
    note->setGeometry(kMargin, 80, kFormWidth - 2 * kMargin, 30);

    btnHelp_ = AddButton(panel, "btnHelp", QStringLiteral("Справка"), RightAlignedButton(0));
}

void TfmMain::CreateMainPanel(QWidget* panel) {
    // std::ignore drops the source row's caption, since no member keeps it.
    std::tie(std::ignore, edSrcDoc_, btnSrcDocSelect_) = AddPathRow(
        panel, 8, "lbSrcDoc", QStringLiteral("Исходный документ:"), "edSrcDoc", "btnSrcDocSelect");
    AddBevel(panel, "Bevel1", 38);

    // The rows step down at 8, 38, 46, 78, 104, 134, 142 and 174. The last path row ends at 174 +
    // 21 = 195, inside the panel's 216.
    cbUseFB2_ = AddOption(panel, 46, "imgFB2", Fb2Picture(kOptionPictureSize), "cbUseFB2",
                          QStringLiteral("Создать документ в формате FB2"));
    std::tie(lbFB2DocName_, edFB2DocName_, btnFB2DocName_) =
        AddPathRow(panel, 78, "lbFB2DocName", QStringLiteral("Имя документа в формате FB2:"),
                   "edFB2DocName", "btnFB2DocName");
    std::tie(lbFB2CoverImage_, edFB2CoverImage_, btFB2CoverImage_) =
        AddPathRow(panel, 104, "lbFB2CoverImage", QStringLiteral("Картинка для обложки:"),
                   "edFB2CoverImage", "btFB2CoverImage");
    AddBevel(panel, "Bevel2", 134);

    cbUseAnnotara_ = AddOption(panel, 142, "imgAnnotara", AnnotaraPicture(kOptionPictureSize),
                               "cbUseAnnotara", QStringLiteral("Создать файлы для Annotara"));
    std::tie(lbAnnotara_, edAnnotara_, btnAnnotara_) =
        AddPathRow(panel, 174, "lbAnnotara", QStringLiteral("Путь для формата Annotara:"),
                   "edAnnotara", "btnAnnotara");
}

void TfmMain::CreateStatusPanel(QWidget* panel) {
    // The status lines keep their height and width whatever they show.
    for (const auto& [name, y] : {std::pair{"lbStatus1", 10}, std::pair{"lbStatus2", 30}}) {
        QLabel* line = AddLabel(panel, name, QStringLiteral("..."), kMargin, y);
        // Replaces the size that AddLabel's adjustSize gave the placeholder.
        line->setGeometry(kMargin, y, kFormWidth - 2 * kMargin, 17);
    }
    pbMain_ = Named(new QProgressBar(panel), "pbMain");
    // A percentage from 0 to 100, starting empty.
    pbMain_->setRange(0, 100);
    pbMain_->setValue(0);
    pbMain_->setGeometry(kMargin, 54, kFormWidth - 2 * kMargin, 17);
}

void TfmMain::CreateBottomPanel(QWidget* panel) {
    btnStart_ = AddButton(panel, "btnStart", QStringLiteral("Старт"), RightAlignedButton(1));
    // The button starts disabled, before any source is chosen.
    btnStart_->setEnabled(false);
    btnClose_ = AddButton(panel, "btnClose", QStringLiteral("Закрыть"), RightAlignedButton(0));
}

void TfmMain::ConnectHandlers() {
    connect(btnSrcDocSelect_, &QPushButton::clicked, this, &TfmMain::btnSrcDocSelectClick);
    connect(btnFB2DocName_, &QPushButton::clicked, this, &TfmMain::btnFB2DocNameClick);
    connect(btFB2CoverImage_, &QPushButton::clicked, this, &TfmMain::btFB2CoverImageClick);
    connect(btnAnnotara_, &QPushButton::clicked, this, &TfmMain::btnAnnotaraClick);
    // toggled is emitted for changes made in code as well as by clicks, so these handlers run
    // whenever a box's state changes.
    connect(cbUseFB2_, &QCheckBox::toggled, this, &TfmMain::cbUseFB2Click);
    connect(cbUseAnnotara_, &QCheckBox::toggled, this, &TfmMain::cbUseAnnotaraClick);
    connect(btnStart_, &QPushButton::clicked, this, &TfmMain::btnStartClick);
    connect(btnClose_, &QPushButton::clicked, this, &TfmMain::btnCloseClick);
    connect(btnHelp_, &QPushButton::clicked, this, &TfmMain::btnHelpClick);
    connect(lbWebSait_, &LinkLabel::clicked, this, &TfmMain::lbWebSaitClick);
    connect(lbEMail_, &LinkLabel::clicked, this, &TfmMain::lbEMailClick);
}

}  // namespace cardinex::gui
