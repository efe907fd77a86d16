#include "module/module_state.h"

#include <QApplication>
#include <QWindow>

#include "core/error.h"
#include "gui/conversion_factory.h"
#include "gui/error_text.h"
#include "gui/main_form.h"
#include "gui/qt_form_dialogs.h"

namespace cardinex::module {
namespace {

char kProgramName[] = "Zorvane";

}  // namespace

ModuleState::ModuleState() : argv_{kProgramName, nullptr} {}

ModuleState::~ModuleState() = default;

void ModuleState::InitModule(std::uint32_t applicationWindow) {
    if (fmMain_) return;
    applicationWindow_ = applicationWindow;
    if (!QCoreApplication::instance()) {
        ownApplication_ = std::make_unique<QApplication>(argc_, argv_);
    } else if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // Widgets need a QApplication; making them under any other would abort the host.
        throw Error("Zorvane: the host's Qt application has no widget support");
    }
    try {
        fmMain_ = std::make_unique<gui::TfmMain>(gui::StartConverter,
                                                 std::make_unique<gui::QtFormDialogs>());
    } catch (...) {
        ownApplication_.reset();
        throw;
    }
    TieToHostWindow();
}

// The dialog's window becomes a transient of the host's window, so window managers keep it
// above the host and treat it as the host's dialog. Only X11 knows the host's window by its id.
void ModuleState::TieToHostWindow() {
    if (applicationWindow_ == 0 || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    hostWindow_.reset(QWindow::fromWinId(static_cast<WId>(applicationWindow_)));
    if (!hostWindow_) return;
    fmMain_->winId();  // the dialog's native window, to which the transient parent belongs
    fmMain_->windowHandle()->setTransientParent(hostWindow_.get());
}

void ModuleState::ShowForm() {
    if (!fmMain_) return;
    try {
        if (fmMain_->isVisible()) throw Error("Cannot make a visible window modal");
        fmMain_->exec();
    } catch (const std::exception& error) {
        gui::QtFormDialogs().ShowError(nullptr, gui::ErrorBoxText(error.what()));
    }
}

void ModuleState::SetEnabledAnnotara(bool enabled) {
    if (fmMain_) fmMain_->EnableAnnotara(enabled);
}

void ModuleState::DoneModule() {
    if (!fmMain_) return;
    fmMain_.reset();
    hostWindow_.reset();
    applicationWindow_ = 0;
    ownApplication_.reset();
}

ModuleState& State() {
    static ModuleState* const state = new ModuleState;
    return *state;
}

}  // namespace cardinex::module
