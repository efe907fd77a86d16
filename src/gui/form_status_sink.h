#pragma once

#include "core/status_sink.h"

class QObject;

namespace cardinex {

// Reports a conversion on a form: the first and second status lines are the labels named
// "lbStatus1" and "lbStatus2" among the form's children, the progress is the progress bar
// "pbMain"; names are matched ignoring ASCII case. A missing control is skipped, a control of
// another class is an Error. Every call then processes pending events.
class FormStatusSink : public StatusSink {
public:
    explicit FormStatusSink(QObject& form) : form_(form) {}

    void ShowStatus(const std::string& text) override;
    void ShowSubStatus(const std::string& text) override;
    void ShowProgress(std::int32_t percent) override;

private:
    void SetCaption(const char* name, const std::string& text);

    QObject& form_;
};

}  // namespace cardinex
