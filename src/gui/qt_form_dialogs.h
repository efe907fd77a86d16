#pragma once

#include <QTranslator>
#include <memory>

#include "gui/form_dialogs.h"

namespace cardinex::gui {

// The dialog's windows as Qt's file dialogs, message box and desktop services, speaking the
// system's language for as long as this object lives.
class QtFormDialogs : public FormDialogs {
public:
    QtFormDialogs();
    ~QtFormDialogs() override;

    std::optional<QString> OpenSource(QWidget* owner) override;
    std::optional<QString> SaveFb2(QWidget* owner, const QString& current) override;
    std::optional<QString> OpenCover(QWidget* owner, const QString& current) override;
    bool SelectFolder(QWidget* owner, const QString& title, const QString& root,
                      QString& folder) override;
    void ShowError(QWidget* owner, const QString& message) override;
    void OpenUrl(const QUrl& url) override;

private:
    std::unique_ptr<QTranslator> qtTranslations_;
};

}  // namespace cardinex::gui
