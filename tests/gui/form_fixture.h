#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/form_dialogs.h"
#include "gui/main_form.h"

namespace cardinex::gui {

// Answers the dialog's file dialogs and folder picker with prepared choices and records what
// it was asked and what it would have shown.
class FakeDialogs : public FormDialogs {
public:
    std::optional<QString> OpenSource(QWidget*) override { return source; }
    std::optional<QString> SaveFb2(QWidget*, const QString& current) override;
    std::optional<QString> OpenCover(QWidget*, const QString& current) override;
    bool SelectFolder(QWidget*, const QString& title, const QString& root,
                      QString& folder) override;
    void ShowError(QWidget*, const QString& message) override { errors.push_back(message); }
    void OpenUrl(const QUrl& url) override { urls.push_back(url); }

    std::optional<QString> source, fb2Name, coverImage, folder;  // nothing: cancelled
    std::vector<QString> startedAt;  // the current text each file dialog or picker was given
    QString folderTitle, folderRoot;
    std::vector<QString> errors;
    std::vector<QUrl> urls;
};

// What the fake conversions of one test did, and where one of them is to fail: "start",
// "load", "fb2" or "annotara".
struct ConversionScript {
    std::vector<std::string> calls;
    std::string failAt;
    std::function<void()> whileLoading;
};

ConversionFactory FakeConversions(ConversionScript& script);

// A fresh dialog for every test, with fake dialogs, and with fake conversions unless the test
// brings its own.
class FormTest : public testing::Test {
protected:
    explicit FormTest(ConversionFactory makeConversion = {});

    template <typename T = QWidget>
    T* Control(const char* name) const {
        T* control = form->findChild<T*>(QString::fromLatin1(name));
        if (!control) ADD_FAILURE() << "no control " << name;
        return control;
    }
    QString Text(const char* name) const;
    bool Enabled(const char* name) const { return Control(name)->isEnabled(); }
    bool Checked(const char* name) const;
    void Click(const char* name) const;
    // Picks the source through the source row's "..." button.
    void PickSource(const QString& path);

    ConversionScript script;
    FakeDialogs* dialogs;
    std::unique_ptr<TfmMain> form;
};

}  // namespace cardinex::gui
