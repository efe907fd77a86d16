// Takes the screenshots of the dialog in its input view and in its status view, window frame
// included, from the screen it is shown on; make-screenshots runs it under a virtual X server.

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <cstdio>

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

// Shows what a conversion shows halfway and takes the status view's picture meanwhile.
class HalfwayConversion : public cardinex::ConversionSteps {
public:
    HalfwayConversion(cardinex::StatusSink& sink, QWidget& window, QString fileName)
        : sink_(sink), window_(window), fileName_(std::move(fileName)) {}

    void LoadDocument(const std::string&) override {
        sink_.ShowStatus("Обработка документа ...");
        sink_.ShowSubStatus("Статья 12. Порядок рассмотрения обращений");
        sink_.ShowProgress(38);
        Grab(window_, fileName_);
    }
    void SaveToFB2(const std::string&, const std::string&) override {}
    void SaveToAnnotara(const std::string&) override {}

private:
    cardinex::StatusSink& sink_;
    QWidget& window_;
    QString fileName_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: dialog_screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QWidget* window = nullptr;
    cardinex::TfmMain form(
        [&](cardinex::StatusSink& sink) {
            return std::make_unique<HalfwayConversion>(sink, *window,
                                                       folder + "/dialog-status-view.png");
        },
        std::make_unique<cardinex::QtFormDialogs>());
    window = &form;
    const std::pair<const char*, const char*> fields[] = {
        {"edSrcDoc", "/home/user/Законы/59-ФЗ.rtf"},
        {"edFB2DocName", "/home/user/Законы/59-ФЗ.fb2"},
        {"edAnnotara", "/home/user/Законы/59-ФЗ/"},
    };
    for (const auto& [name, text] : fields) {
        form.findChild<QLineEdit*>(name)->setText(QString::fromUtf8(text));
    }
    form.cbUseFB2Click();
    form.show();
    Grab(form, folder + "/dialog-input-view.png");
    form.btnStartClick();
    return 0;
}
