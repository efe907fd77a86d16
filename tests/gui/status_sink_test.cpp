#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "core/error.h"
#include "gui/form_status_sink.h"

namespace cardinex {
namespace {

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
    EXPECT_EQ(first->text(), "Обработка документа ...");
    EXPECT_EQ(second->text(), "Статья 1. Предмет");
    EXPECT_EQ(bar->value(), 38);
    sink.ShowSubStatus("");
    EXPECT_TRUE(second->text().isEmpty());
}

TEST(FormStatusSink, SkipsMissingControlsAndStillProcessesEvents) {
    QWidget form;
    FormStatusSink sink(form);
    int processed = 0;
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
    EXPECT_THROW(sink.ShowProgress(1), Error);
}

}  // namespace
}  // namespace cardinex
