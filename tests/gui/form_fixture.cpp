/*
 * Builds the GUI fixture: a fake conversion whose steps log into the shared ConversionScript,
 * report a status and 50% progress to the dialog's sink, and throw where the script says, plus
 * fake file dialogs that return prepared answers. FormTest puts them into a fresh TfmMain. The log
 * reads "start" from the factory, one entry per step, then "free" from the fake's destructor.
 */
#include "form_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "core/error.h"

namespace cardinex::gui {
namespace {

class FakeConversion : public ConversionSteps {
public:
    FakeConversion(ConversionScript& script, StatusSink& sink) : script_(script), sink_(sink) {}
    // Logged on destruction, so the log shows when the dialog releases the conversion, after a
    // throwing step too.
    ~FakeConversion() override { script_.calls.push_back("free"); }

    void LoadDocument(const std::string& path) override {
        Step("load", "load " + path);
        // The hook runs only when set, after the load step has been logged and has reported its
        // status.
        if (script_.whileLoading) script_.whileLoading();
    }
    std::vector<std::string> AnnotaraFileNames() const override { return {"contents.xml"}; }
    void SaveToFB2(const std::string& fileName, const std::string& coverFileName,
                   commit::StagedFiles&) override {
        Step("fb2", "fb2 " + fileName + " cover " + coverFileName);
    }
    void SaveToAnnotara(const std::string& folder, commit::StagedFiles&,
                        annotara::FileShare) override {
        Step("annotara", "annotara " + folder);
    }

private:
    // The call is logged before any throw, so a failing step still appears in the log; the
    // FileError carries the tests' fixed source path.
    void Step(const std::string& step, const std::string& call) {
        script_.calls.push_back(call);
        sink_.ShowStatus(step);
        sink_.ShowProgress(50);
        if (script_.failAt == step) throw FileError("/laws/law1.rtf", step + " failed");
    }

    ConversionScript& script_;
    StatusSink& sink_;
};

}  // namespace

std::optional<QString> FakeDialogs::SaveFb2(QWidget*, const QString& current) {
    startedAt.push_back(current);
    return fb2Name;
}

std::optional<QString> FakeDialogs::OpenCover(QWidget*, const QString& current) {
    startedAt.push_back(current);
    return coverImage;
}

bool FakeDialogs::SelectFolder(QWidget*, const QString& title, const QString& root,
                               QString& current) {
    startedAt.push_back(current);
    folderTitle = title;
    folderRoot = root;
    // An empty folder choice stands for a cancelled picker: current stays as it was and false is
    // returned.
    if (!folder) return false;
    current = *folder;
    return true;
}

ConversionFactory FakeConversions(ConversionScript& script) {
    // The script is captured by reference and must outlive the factory; FormTest's script member
    // outlives the form that holds it.
    return [&script](StatusSink& sink) -> std::unique_ptr<ConversionSteps> {
        script.calls.push_back("start");
        sink.ShowStatus("Инициализация приложения ...");
        // This throws before a FakeConversion exists, so no "free" follows a failed start.
        if (script.failAt == "start") throw Error("the document reader cannot be started");
        return std::make_unique<FakeConversion>(script, sink);
    };
}

FormTest::FormTest(ConversionFactory makeConversion) {
    auto fakeDialogs = std::make_unique<FakeDialogs>();
    // The raw pointer stays valid while the form, which takes ownership of the fake dialogs below,
    // is alive.
    dialogs = fakeDialogs.get();
    if (!makeConversion) makeConversion = FakeConversions(script);
    form = std::make_unique<TfmMain>(std::move(makeConversion), std::move(fakeDialogs));
}

QString FormTest::Text(const char* name) const {
    // Reading the "text" property works the same for labels, buttons and line edits.
    return Control<QObject>(name)->property("text").toString();
}

bool FormTest::Checked(const char* name) const {
    return Control<QAbstractButton>(name)->isChecked();
}

void FormTest::Click(const char* name) const { Control<QAbstractButton>(name)->click(); }

void FormTest::PickSource(const QString& path) {
    dialogs->source = path;
    Click("btnSrcDocSelect");
}

}  // namespace cardinex::gui
