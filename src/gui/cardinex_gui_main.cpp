// cardinex-gui: the conversion dialog as a program of its own, for users without a host.

#include <QApplication>

#include "core/program_heap.h"
#include "gui/conversion_factory.h"
#include "gui/main_form.h"
#include "gui/qt_form_dialogs.h"

int main(int argc, char* argv[]) {
    cardinex::PrepareProgramHeap();
    QApplication application(argc, argv);
    cardinex::gui::TfmMain form(cardinex::gui::StartConverter,
                                std::make_unique<cardinex::gui::QtFormDialogs>());
    form.show();
    return application.exec();
}
