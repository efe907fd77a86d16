/*
 * Drives FormStatusSink against a bare QWidget form whose QLabel and QProgressBar children are
 * found by object name, and checks the text and value they end up with. Reports may be held back
 * and shown later, so Flush is called before any check that needs the latest state. Every report
 * is expected to process queued events, whether or not it repaints. The last test gives the sink a
 * clock callback, so time moves only when the test sets elapsed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <chrono>

#include "core/error.h"
#include "gui/form_status_sink.h"

namespace cardinex::gui {
namespace {

// Creates a T owned by parent through Qt's parent-child ownership, so destroying the stack form
// frees it, and names it for the sink's lookup.
template <typename T>
T* Add(QWidget* parent, const char* name) {
    auto* control = new T(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// The controls are found anywhere below the form, whatever the ASCII case of their names.
TEST(FormStatusSink, SetsTheControlsFoundByNameIgnoringCase) {
    QWidget form;
    auto* panel = new QWidget(&form);
    auto* first = Add<QLabel>(panel, "LBSTATUS1");
    auto* second = Add<QLabel>(panel, "lbstatus2");
    auto* bar = Add<QProgressBar>(&form, "PbMain");
    FormStatusSink sink(form);
    sink.ShowStatus("Обработка документа ...");
    sink.ShowSubStatus("Статья 1. Предмет");
    sink.ShowProgress(38);
    // Flush writes out any state still held back, so these checks do not depend on how much real
    // time passed between the reports.
    sink.Flush();
    EXPECT_EQ(first->text(), "Обработка документа ...");
    EXPECT_EQ(second->text(), "Статья 1. Предмет");
    EXPECT_EQ(bar->value(), 38);
    // An empty sub-status must clear the label, not be skipped.
    sink.ShowSubStatus("");
    sink.Flush();
    EXPECT_TRUE(second->text().isEmpty());
}

TEST(FormStatusSink, SkipsMissingControlsAndStillProcessesEvents) {
    QWidget form;
    FormStatusSink sink(form);
    int processed = 0;
    // A queued call runs only when the event queue is processed, so processed counts how many
    // times the sink ran the queue.
    const auto post = [&] {
        QMetaObject::invokeMethod(
            &form, [&] { ++processed; }, Qt::QueuedConnection);
    };
    post();
    EXPECT_NO_THROW(sink.ShowStatus("a"));
    post();
    EXPECT_NO_THROW(sink.ShowSubStatus("b"));
    post();
    EXPECT_NO_THROW(sink.ShowProgress(1));
    EXPECT_EQ(processed, 3);
}

TEST(FormStatusSink, AControlOfAnotherClassIsAnError) {
    QWidget form;
    Add<QPushButton>(&form, "lbStatus1");
    Add<QLabel>(&form, "pbMain");
    FormStatusSink sink(form);
    try {
        sink.ShowStatus("x");
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "lbStatus1: invalid type cast from QPushButton to QLabel");
    }
    // This ShowProgress must return without error, or the test fails here; Flush, which writes the
    // state out, must then throw because pbMain is a QLabel.
    sink.ShowProgress(1);
    EXPECT_THROW(sink.Flush(), Error);
}

struct Report {
    int atMs;
    const char* call;   // "status TEXT", "sub TEXT", "progress N" or "flush"
    const char* shown;  // the two lines and the bar after the call
};

// Repaints coalesce: between two showings at least the repaint interval passes, except for a
// new first line; what is shown is always the latest state; events are processed at every
// report all the same.
TEST(FormStatusSink, ShowsTheLatestStateAtMostOncePerIntervalButEveryStepAtOnce) {
    QWidget form;
    auto* first = Add<QLabel>(&form, "lbStatus1");
    auto* second = Add<QLabel>(&form, "lbStatus2");
    auto* bar = Add<QProgressBar>(&form, "pbMain");
    bar->setRange(0, 100);
    bar->setValue(0);
    const auto start = std::chrono::steady_clock::now();
    std::chrono::milliseconds elapsed{0};
    FormStatusSink sink(form, [&] { return start + elapsed; });
    ASSERT_EQ(FormStatusSink::kRepaintInterval.count(), 33);

    // At 0 ms progress 1 shows. The sub line at 10 and progress 2 at 20 wait until 33, when the
    // latest state appears with bar 3. The new first line at 35 shows at once. At 68, 33 ms after
    // that showing, the cleared second line and bar 5 appear, although the flush at 40 was nearer.
    const Report reports[] = {
        {0, "progress 1", "||1"},
        {10, "sub Статья 1", "||1"},
        {20, "progress 2", "||1"},
        {33, "progress 3", "|Статья 1|3"},
        {34, "progress 4", "|Статья 1|3"},
        {35, "status Сохранение ...", "Сохранение ...|Статья 1|4"},
        {40, "sub Статья 2", "Сохранение ...|Статья 1|4"},
        {40, "flush", "Сохранение ...|Статья 2|4"},
        {50, "progress 5", "Сохранение ...|Статья 2|4"},
        {68, "sub ", "Сохранение ...||5"},
    };
    int processed = 0;
    int reported = 0;
    for (const Report& report : reports) {
        elapsed = std::chrono::milliseconds(report.atMs);
        QMetaObject::invokeMethod(
            &form, [&] { ++processed; }, Qt::QueuedConnection);
        const std::string call = report.call;
        // For "flush", find gives npos and npos + 1 wraps to 0, so argument is the whole call and
        // goes unused.
        const std::string argument = call.substr(call.find(' ') + 1);
        if (call.starts_with("status ")) {
            sink.ShowStatus(argument);
        } else if (call.starts_with("sub ")) {
            sink.ShowSubStatus(argument);
        } else if (call.starts_with("progress ")) {
            sink.ShowProgress(std::stoi(argument));
        } else {
            sink.Flush();
            // Flush is not counted on to run the queue; this keeps processed equal to reported for
            // the flush row.
            QCoreApplication::processEvents();
        }
        ++reported;
        EXPECT_EQ((first->text() + "|" + second->text() + "|" + QString::number(bar->value()))
                      .toStdString(),
                  std::string(report.shown))
            << report.atMs << " ms: " << report.call;
        EXPECT_EQ(processed, reported) << report.call;
    }
}

}  // namespace
}  // namespace cardinex::gui
