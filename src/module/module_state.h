#pragma once

#include <cstdint>
#include <memory>

class QApplication;
class QWindow;

namespace cardinex::gui {
class TfmMain;
}  // namespace cardinex::gui

namespace cardinex::module {

// The state of one loaded module: the dialog, the host's application window and, when the host
// has no Qt application of its own, the one the module made. Without a dialog the module is
// loaded; with one it is ready, or showing while ShowForm runs. Calls that do not apply in the
// current state do nothing.
class ModuleState {
public:
    ModuleState();
    ~ModuleState();

    // Sets the host's window, then creates the dialog once, tied to that window where the
    // platform allows.
    void InitModule(std::uint32_t applicationWindow);
    // Shows the dialog modally; an error that escapes the modal run is shown in an error box.
    void ShowForm();
    void SetEnabledAnnotara(bool enabled);
    // Frees the dialog, unties the host's window and frees the module's own application.
    void DoneModule();

private:
    void TieToHostWindow();

    int argc_ = 1;
    char* argv_[2];
    std::unique_ptr<QApplication> ownApplication_;
    std::uint32_t applicationWindow_ = 0;
    std::unique_ptr<QWindow> hostWindow_;
    std::unique_ptr<gui::TfmMain> fmMain_;
};

// The module's one state, never destroyed: a dialog the host did not free stays with the host's
// application, which may be gone by the time the library is unloaded.
ModuleState& State();

}  // namespace cardinex::module
