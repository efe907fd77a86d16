// dialog_conversion: one conversion in the conversion dialog, shown and started the way a user
// starts it, writing the FB2 file and the Annotara folder. bench/dialog-vs-command-line times it
// against `cardinex` on the same law.
//   dialog_conversion SOURCE FB2_FILE ANNOTARA_FOLDER

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

#include "core/program_heap.h"
#include "gui/conversion_factory.h"
#include "gui/main_form.h"
#include "gui/qt_form_dialogs.h"

namespace {

// Reports a failed conversion on the terminal instead of in an error box, which nobody would
// close.
class TerminalErrorDialogs : public cardinex::gui::QtFormDialogs {
public:
    explicit TerminalErrorDialogs(bool& failed) : failed_(failed) {}

    void ShowError(QWidget*, const QString& message) override {
        std::fprintf(stderr, "dialog_conversion: %s\n", message.toLocal8Bit().constData());
        failed_ = true;
    }

private:
    bool& failed_;
};

}  // namespace

int main(int argc, char* argv[]) {
    cardinex::PrepareProgramHeap();
    QApplication application(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: dialog_conversion SOURCE FB2_FILE ANNOTARA_FOLDER\n");
        return 2;
    }
    bool failed = false;
    cardinex::gui::TfmMain form(cardinex::gui::StartConverter,
                                std::make_unique<TerminalErrorDialogs>(failed));
    for (const auto& [name, text] :
         {std::pair{"edSrcDoc", argv[1]}, std::pair{"edFB2DocName", argv[2]},
          std::pair{"edAnnotara", argv[3]}}) {
        form.findChild<QLineEdit*>(name)->setText(QString::fromLocal8Bit(text));
    }
    form.cbUseFB2Click();  // runs the Start rule
    form.show();
    auto* start = form.findChild<QPushButton*>("btnStart");
    if (!start->isEnabled()) return 2;
    start->click();
    return failed ? 1 : 0;
}
