/*
 * Throttles a conversion's reports onto a form. Each Show call stores its value as pending and
 * calls Report. Report reads the injected clock and decides whether to Flush the pending values
 * into the controls, and whether to process all events or only the posted ones. The last repaint
 * time and the last poll time are tracked separately. Flush looks the controls up by name on every
 * call and skips any that are missing.
 */
#include "gui/form_status_sink.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <utility>

#include "core/error.h"

namespace cardinex::gui {
namespace {

// Compares UTF-16 units with Latin-1 characters and folds only A to Z, so any other character must
// match exactly. For example, "LBSTATUS1" equals "lbStatus1".
bool EqualsIgnoreAsciiCase(const QString& name, QLatin1StringView wanted) {
    if (name.size() != wanted.size()) return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t a = name[i].unicode();
        const char16_t b = static_cast<unsigned char>(wanted[i].toLatin1());
        const auto lower = [](char16_t c) -> char16_t {
            return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
        };
        if (lower(a) != lower(b)) return false;
    }
    return true;
}

// The form's child of the given name, of class T; nullptr when there is none.
template <typename T>
T* FindControl(QObject& form, const char* name, const char* className) {
    const QLatin1StringView wanted(name);
    for (QObject* child : form.findChildren<QObject*>()) {
        if (!EqualsIgnoreAsciiCase(child->objectName(), wanted)) continue;
        // The first child whose name matches decides the result: a match of the wrong class throws
        // rather than moving on to a later child of the right class.
        if (T* control = qobject_cast<T*>(child)) return control;
        throw Error(std::string(name) + ": invalid type cast from " +
                    child->metaObject()->className() + " to " + className);
    }
    return nullptr;
}

}  // namespace

FormStatusSink::FormStatusSink(QObject& form, Clock clock)
    : form_(form), clock_(std::move(clock)) {}

void FormStatusSink::ShowStatus(const std::string& text) {
    status_ = text;
    Report(true);
}

void FormStatusSink::ShowSubStatus(const std::string& text) {
    subStatus_ = text;
    Report(false);
}

void FormStatusSink::ShowProgress(std::int32_t percent) {
    progress_ = percent;
    Report(false);
}

void FormStatusSink::Report(bool now) {
    const auto time = clock_();
    // The first report always shows because lastShown_ is still empty. For example, reports at 0,
    // 20 and 40 ms are shown at 0 and 40, since 20 ms is under the 33 ms interval.
    if (now || !lastShown_ || time - *lastShown_ >= kRepaintInterval) {
        lastShown_ = time;
        Flush();
    }
    if (now || !lastPolled_ || time - *lastPolled_ >= kPollInterval) {
        lastPolled_ = time;
        QCoreApplication::processEvents();
    } else {
        QCoreApplication::sendPostedEvents();
    }
}

// Each pending value is taken before it is shown, so a control of the wrong class fails once.
void FormStatusSink::Flush() {
    for (auto& [name, text] :
         {std::pair{"lbStatus1", &status_}, std::pair{"lbStatus2", &subStatus_}}) {
        if (!*text) continue;
        const std::string shown = *std::exchange(*text, std::nullopt);
        if (auto* label = FindControl<QLabel>(form_, name, "QLabel")) {
            label->setText(QString::fromStdString(shown));
        }
    }
    if (progress_) {
        const std::int32_t shown = *std::exchange(progress_, std::nullopt);
        if (auto* bar = FindControl<QProgressBar>(form_, "pbMain", "QProgressBar")) {
            bar->setValue(shown);
        }
    }
}

}  // namespace cardinex::gui
