#include "gui/form_status_sink.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

#include "core/error.h"

namespace cardinex {
namespace {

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
        if (T* control = qobject_cast<T*>(child)) return control;
        throw Error(std::string(name) + ": invalid type cast from " +
                    child->metaObject()->className() + " to " + className);
    }
    return nullptr;
}

}  // namespace

void FormStatusSink::ShowStatus(const std::string& text) { SetCaption("lbStatus1", text); }

void FormStatusSink::ShowSubStatus(const std::string& text) { SetCaption("lbStatus2", text); }

void FormStatusSink::ShowProgress(std::int32_t percent) {
    if (auto* bar = FindControl<QProgressBar>(form_, "pbMain", "QProgressBar")) {
        bar->setValue(percent);
    }
    QCoreApplication::processEvents();
}

void FormStatusSink::SetCaption(const char* name, const std::string& text) {
    if (auto* label = FindControl<QLabel>(form_, name, "QLabel")) {
        label->setText(QString::fromStdString(text));
    }
    QCoreApplication::processEvents();
}

}  // namespace cardinex
