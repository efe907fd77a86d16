#pragma once

#include <QLabel>

namespace cardinex::gui {

// A label that looks like a link (blue, underlined, hand cursor) and reports a click with the
// left button.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    LinkLabel(const QString& text, QWidget* parent);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace cardinex::gui
