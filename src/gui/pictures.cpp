/*
 * Draws the dialog's three pictures with QPainter onto transparent pixmaps. Each public function
 * hands a drawing lambda to Picture, which sets up a scaled coordinate system, so every drawing
 * works in the same 48-unit grid whatever the requested size. TextLines draws the grey rows of
 * "text" that both the module picture and the Annotara picture use.
 */
#include "gui/pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace cardinex::gui {
namespace {

// Each picture is drawn on a 48 by 48 grid and scaled to the size asked for.
template <typename Draw>
QPixmap Picture(int size, Draw draw) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The scale also applies to pen widths and font sizes. At size 24 the factor is 0.5, so the
    // point (40,13) lands at (20,6.5) and a 2-unit pen draws 1 pixel wide.
    painter.scale(size / 48.0, size / 48.0);
    draw(painter);
    return pixmap;
}

// Draws count rows 6 units apart, with every second row 5 units shorter. For example, count 2 at
// top 33 with left 13 and right 35 gives a row from 13 to 35 at y 33 and one from 13 to 30 at y
// 39.
void TextLines(QPainter& painter, qreal left, qreal right, qreal top, int count) {
    painter.setPen(QPen(QColor(0x7a, 0x86, 0x99), 2));
    for (int i = 0; i < count; ++i) {
        painter.drawLine(QPointF(left, top + 6 * i), QPointF(right - (i % 2) * 5, top + 6 * i));
    }
}

}  // namespace

QPixmap ModulePicture(int size) {
    return Picture(size, [](QPainter& painter) {
        QPainterPath page;
        // The page outline cuts its top right corner from (30,3) to (40,13); the triangle drawn
        // below fills that cut as a folded corner.
        page.moveTo(8, 3);
        page.lineTo(30, 3);
        page.lineTo(40, 13);
        page.lineTo(40, 45);
        page.lineTo(8, 45);
        page.closeSubpath();
        painter.setPen(QPen(QColor(0x1f, 0x4e, 0x8c), 2));
        painter.setBrush(Qt::white);
        painter.drawPath(page);
        painter.setBrush(QColor(0xc9, 0xd8, 0xee));
        painter.drawPolygon(QPolygonF({QPointF(30, 3), QPointF(30, 13), QPointF(40, 13)}));
        TextLines(painter, 13, 35, 33, 2);
        QFont font(QStringLiteral("Serif"));
        // 24 grid units, so the sign keeps its share of the picture at any size. It is centred in
        // the box 8 to 40 by 5 to 31, above the text rows that start at y 33.
        font.setPixelSize(24);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(0xb0, 0x1e, 0x1e));
        painter.drawText(QRectF(8, 5, 32, 26), Qt::AlignCenter, QStringLiteral("§"));
    });
}

QPixmap Fb2Picture(int size) {
    return Picture(size, [](QPainter& painter) {
        painter.setPen(QPen(QColor(0x6b, 0x3a, 0x12), 2));
        painter.setBrush(QColor(0xf6, 0xf0, 0xe1));
        // The two pages share the spine at x 24 and open outwards to x 4 and x 44.
        painter.drawPolygon(
            QPolygonF({QPointF(24, 12), QPointF(4, 7), QPointF(4, 39), QPointF(24, 44)}));
        painter.drawPolygon(
            QPolygonF({QPointF(24, 12), QPointF(44, 7), QPointF(44, 39), QPointF(24, 44)}));
        painter.setPen(QPen(QColor(0x9a, 0x80, 0x5c), 2));
        for (int i = 0; i < 4; ++i) {
            // The rows fall at y 17, 23, 29 and 35, each slanting towards the spine.
            const qreal y = 17 + 6 * i;
            painter.drawLine(QPointF(9, y - 1), QPointF(20, y + 2));
            painter.drawLine(QPointF(28, y + 2), QPointF(39, y - 1));
        }
    });
}

QPixmap AnnotaraPicture(int size) {
    return Picture(size, [](QPainter& painter) {
        const QColor edge(0x9c, 0x6d, 0x00);
        painter.setPen(QPen(edge, 2));
        painter.setBrush(QColor(0xf2, 0xc1, 0x4e));
        painter.drawPolygon(QPolygonF({QPointF(3, 9), QPointF(18, 9), QPointF(22, 14),
                                       QPointF(45, 14), QPointF(45, 42), QPointF(3, 42)}));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(10, 18, 28, 20));
        TextLines(painter, 14, 34, 23, 3);
        painter.setPen(QPen(edge, 2));
        painter.setBrush(QColor(0xf8, 0xd5, 0x7e));
        // Drawn last, so this front flap covers the white sheet below y 26 and leaves only its
        // upper part and first row in view.
        painter.drawPolygon(
            QPolygonF({QPointF(3, 42), QPointF(7, 26), QPointF(45, 26), QPointF(45, 42)}));
    });
}

}  // namespace cardinex::gui
