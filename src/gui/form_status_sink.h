#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "core/status_sink.h"

class QObject;

namespace cardinex::gui {

// Reports a conversion on a form: the first and second status lines are the labels named
// "lbStatus1" and "lbStatus2" among the form's children, the progress is the progress bar
// "pbMain"; names are matched ignoring ASCII case. A missing control is skipped, a control of
// another class is an Error.
//
// Every call processes pending events, so the window stays responsive and its close box works:
// the events posted inside the program at once, the window system's at most once per poll
// interval (reading its queue costs several microseconds, more than a report's own work, and a
// click that waits a millisecond goes unnoticed). The controls, though, are set with the latest
// state at most once per repaint interval: a large law reports hundreds of thousands of times, and
// repainting at each report costs more than the conversion itself. A new first status line names a
// new step and is shown at once, with everything pending, because a long step without reports may
// follow it. Flush shows whatever is still pending; the form calls it when a conversion ends.
class FormStatusSink : public StatusSink {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // About 30 repaints a second.
    static constexpr std::chrono::milliseconds kRepaintInterval{33};
    static constexpr std::chrono::milliseconds kPollInterval{1};

    explicit FormStatusSink(QObject& form, Clock clock = std::chrono::steady_clock::now);

    void ShowStatus(const std::string& text) override;
    void ShowSubStatus(const std::string& text) override;
    void ShowProgress(std::int32_t percent) override;
    void Flush();

private:
    // Shows the pending state when `now` is set or the interval has passed, then processes
    // pending events.
    void Report(bool now);

    QObject& form_;
    Clock clock_;
    std::optional<std::chrono::steady_clock::time_point> lastShown_;
    std::optional<std::chrono::steady_clock::time_point> lastPolled_;
    std::optional<std::string> status_;
    std::optional<std::string> subStatus_;
    std::optional<std::int32_t> progress_;
};

}  // namespace cardinex::gui
