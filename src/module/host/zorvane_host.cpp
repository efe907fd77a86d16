// zorvane-host: an example of a host application for the Zorvane library. It loads the library
// by name at run time, finds its four exports, and offers the conversion dialog from a window of
// its own: the button shows the dialog, the check box makes the Annotara output available or
// not. The library is freed when the window closes.

#include <dlfcn.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

#include "zorvane.h"

namespace {

constexpr const char* kLibraryName = "libZorvane.so";

struct ZorvaneExports {
    ZorvaneInitModule InitModule;
    ZorvaneShowForm ShowForm;
    ZorvaneSetEnabledAnnotara SetEnabledAnnotara;
    ZorvaneDoneModule DoneModule;
};

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function) std::fprintf(stderr, "zorvane-host: %s has no %s\n", kLibraryName, name);
    return function != nullptr;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);

    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "zorvane-host: %s\n", dlerror());
        return 1;
    }
    ZorvaneExports zorvane{};
    if (!Find(library, "InitModule", zorvane.InitModule) ||
        !Find(library, "ShowForm", zorvane.ShowForm) ||
        !Find(library, "SetEnabledAnnotara", zorvane.SetEnabledAnnotara) ||
        !Find(library, "DoneModule", zorvane.DoneModule)) {
        return 1;
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Zorvane host"));
    auto* layout = new QVBoxLayout(&window);
    auto* convert = new QPushButton(QStringLiteral("Convert a law ..."), &window);
    auto* annotara = new QCheckBox(QStringLiteral("Offer the Annotara output"), &window);
    annotara->setChecked(true);
    layout->addWidget(convert);
    layout->addWidget(annotara);
    QObject::connect(convert, &QPushButton::clicked, [&zorvane] { zorvane.ShowForm(); });
    QObject::connect(annotara, &QCheckBox::toggled,
                     [&zorvane](bool checked) { zorvane.SetEnabledAnnotara(checked ? 1 : 0); });
    window.show();

    // The host hands over its window (an X11 window id under X11) once it exists.
    zorvane.InitModule(static_cast<uint32_t>(window.winId()), 0);
    const int result = application.exec();
    zorvane.DoneModule();
    dlclose(library);
    return result;
}
