// Takes the screenshots of the dialog in its input view and in its status view, and of the FB2
// save dialog and the folder picker opened from it, window frames included, from the screen they
// are shown on; make-screenshots runs it under a virtual X server in a Russian locale.
//   dialog_screenshots OUTPUT_FOLDER LAWS_FOLDER
// LAWS_FOLDER holds the law the fields name, 59-ФЗ.rtf.

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "gui/main_form.h"
#include "gui/qt_form_dialogs.h"

namespace {

void Grab(QWidget& window, const QString& fileName) {
    QTest::qWait(800);  // the window manager frames and maps the window in its own time
    const QRect frame = window.frameGeometry();
    window.screen()
        ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
        .save(fileName);
}

// Grabs the window that `open` shows modally, together with the dialog below it, and closes it.
void GrabModal(QWidget& form, const QString& fileName, const std::function<void()>& open) {
    QTimer::singleShot(0, [&form, fileName] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == &form) return;
        modal->move(form.x() + 40, form.y() + 60);
        QTest::qWait(800);
        const QRect area = form.frameGeometry().united(modal->frameGeometry());
        form.screen()
            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .save(fileName);
        modal->close();
    });
    open();
}

// Shows what a conversion shows halfway and takes the status view's picture meanwhile.
class HalfwayConversion : public cardinex::ConversionSteps {
public:
    HalfwayConversion(cardinex::StatusSink& sink, QWidget& window, QString fileName)
        : sink_(sink), window_(window), fileName_(std::move(fileName)) {}

    void LoadDocument(const std::string&) override {
        sink_.ShowStatus("Обработка документа ...");
        sink_.ShowSubStatus("Статья 12. Порядок рассмотрения обращений");
        sink_.ShowProgress(38);
        // The dialog shows reports at most about 30 times a second; in a real conversion the
        // next report comes soon and brings the latest state on screen.
        QTest::qWait(100);
        sink_.ShowProgress(38);
        Grab(window_, fileName_);
    }
    std::vector<std::string> AnnotaraFileNames() const override { return {}; }
    void SaveToFB2(const std::string&, const std::string&,
                   cardinex::commit::StagedFiles&) override {}
    void SaveToAnnotara(const std::string&, cardinex::commit::StagedFiles&,
                        cardinex::annotara::FileShare) override {}

private:
    cardinex::StatusSink& sink_;
    QWidget& window_;
    QString fileName_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: dialog_screenshots OUTPUT_FOLDER LAWS_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QDir laws(QString::fromLocal8Bit(argv[2]));
    QWidget* window = nullptr;
    cardinex::gui::TfmMain form(
        [&](cardinex::StatusSink& sink) {
            return std::make_unique<HalfwayConversion>(sink, *window,
                                                       folder + "/dialog-status-view.png");
        },
        std::make_unique<cardinex::gui::QtFormDialogs>());
    window = &form;
    const std::pair<const char*, QString> fields[] = {
        {"edSrcDoc", laws.filePath("59-ФЗ.rtf")},
        {"edFB2DocName", laws.filePath("59-ФЗ.fb2")},
        {"edAnnotara", laws.filePath("59-ФЗ") + "/"},
    };
    for (const auto& [name, text] : fields) form.findChild<QLineEdit*>(name)->setText(text);
    form.cbUseFB2Click();
    form.show();
    Grab(form, folder + "/dialog-input-view.png");
    GrabModal(form, folder + "/dialog-save-fb2.png", [&] { form.btnFB2DocNameClick(); });
    GrabModal(form, folder + "/dialog-select-folder.png", [&] { form.btnAnnotaraClick(); });
    form.btnStartClick();
    return 0;
}
