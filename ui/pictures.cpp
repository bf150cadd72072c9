/*
 * Draws the window's pictures in code with QPainter, so that no image files are needed. Each
 * public function starts from a transparent pixmap and paints from back to front, later shapes
 * covering earlier ones; the icon and the edit picture share the page helper. The helpers leave
 * their pen and brush set on the painter, so a caller sets its own before drawing on. As QPixmap
 * requires, a QGuiApplication must exist before any of these functions is called.
 */
#include "ui/pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace trelvo {
namespace {

const QColor kOutline(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kTextLine(150, 150, 150);

QPixmap transparentPixmap(int width, int height) {
    QPixmap pixmap(width, height);
    // A new QPixmap has undefined contents; without the fill, whatever the shapes leave uncovered
    // could show garbage.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A sheet with a folded top right corner and grey lines of text.
void drawPage(QPainter& painter, const QRectF& sheet, qreal fold, int lines) {
    QPainterPath outline;
    outline.moveTo(sheet.topLeft());
    outline.lineTo(sheet.right() - fold, sheet.top());
    outline.lineTo(sheet.right(), sheet.top() + fold);
    outline.lineTo(sheet.bottomRight());
    outline.lineTo(sheet.bottomLeft());
    outline.closeSubpath();
    painter.setPen(QPen(kOutline, 1));
    painter.setBrush(kPaper);
    painter.drawPath(outline);

    // The triangle fills the corner that the outline cut off, on the page's side of the slanted
    // edge. Its pen is still the outline's; only the brush changes.
    QPolygonF corner;
    corner << QPointF(sheet.right() - fold, sheet.top())
           << QPointF(sheet.right() - fold, sheet.top() + fold)
           << QPointF(sheet.right(), sheet.top() + fold);
    painter.setBrush(QColor(220, 220, 220));
    painter.drawPolygon(corner);

    painter.setPen(QPen(kTextLine, 1));
    // Dividing by lines + 1 leaves one and a half steps free below the last line. For the edit
    // picture, (16 - 4) / 5 gives 2.4, so the lines lie at y = 5.7, 8.1, 10.5 and 12.9 above the
    // bottom edge at 16.5.
    const qreal step = (sheet.height() - fold) / (lines + 1);
    for (int i = 1; i <= lines; ++i) {
        const qreal y = sheet.top() + fold + i * step - step / 2;
        painter.drawLine(QPointF(sheet.left() + 3, y), QPointF(sheet.right() - 3, y));
    }
}

// A horizontal arrow from `from` to the tip at `to`, in `color`.
void drawArrow(QPainter& painter, QPointF from, QPointF to, const QColor& color) {
    // The sign lets one set of formulas serve both directions: from x 13 to 31 the head's base
    // lies at 26, from 31 to 13 at 18.
    const qreal direction = to.x() > from.x() ? 1 : -1;
    const qreal head = 5;
    // The shaft stops at the head's base, and the flat cap keeps it from reaching beyond that. It
    // ends at the height of `to`, so both points need the same y to keep it horizontal.
    painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from, QPointF(to.x() - direction * head, to.y()));
    QPolygonF tip;
    tip << to << QPointF(to.x() - direction * head, to.y() - head)
        << QPointF(to.x() - direction * head, to.y() + head);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(tip);
}

}  // namespace

// The 32 pixels match kWindowIconSize, and write_icon_png saves this size unscaled.
QPixmap windowIconPicture() {
    QPixmap pixmap = transparentPixmap(32, 32);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    drawPage(painter, QRectF(3.5, 1.5, 22, 29), 7, 6);
    // A word in the text, and the arrows that replace it.
    painter.setPen(Qt::NoPen);
    // The yellow bar spans y 12 to 16 and hides part of the text line near y 13.2, so it must
    // follow drawPage.
    painter.setBrush(QColor(255, 230, 80));
    painter.drawRect(QRectF(6, 12, 12, 4));
    drawArrow(painter, QPointF(13, 21), QPointF(31, 21), QColor(0, 0, 200));
    drawArrow(painter, QPointF(31, 27), QPointF(13, 27), QColor(200, 0, 0));
    return pixmap;
}

QPixmap openFolderPicture() {
    QPixmap pixmap = transparentPixmap(16, 13);
    QPainter painter(&pixmap);
    painter.setPen(QPen(kOutline, 1));
    // The back of the folder with its tab.
    QPolygonF back;
    // The half coordinates centre the one-pixel pen on whole pixels, which keeps the edges sharp
    // without antialiasing.
    back << QPointF(0.5, 1.5) << QPointF(5.5, 1.5) << QPointF(6.5, 2.5) << QPointF(12.5, 2.5)
         << QPointF(12.5, 12.5) << QPointF(0.5, 12.5);
    painter.setBrush(QColor(200, 160, 40));
    painter.drawPolygon(back);
    // The opened front flap, tilted forward.
    QPolygonF front;
    // The flap shares the back's bottom edge, but its top is shifted 3 pixels right, to 15.5, just
    // inside the width of 16.
    front << QPointF(3.5, 5.5) << QPointF(15.5, 5.5) << QPointF(12.5, 12.5) << QPointF(0.5, 12.5);
    painter.setBrush(QColor(250, 215, 90));
    painter.drawPolygon(front);
    return pixmap;
}

QPixmap editPicture() {
    QPixmap pixmap = transparentPixmap(18, 18);
    QPainter painter(&pixmap);
    drawPage(painter, QRectF(1.5, 0.5, 12, 16), 4, 4);

    // The pencil lies from the top right to its tip at the bottom left.
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on, coordinates are the pencil's own: the origin moves to (10, 9) and x runs up to
    // the right. The tip at (-7.5, 0) lands near (4.7, 14.3). The page must be drawn before this,
    // or it would be turned too.
    painter.translate(10, 9);
    painter.rotate(-45);
    painter.setPen(QPen(kOutline, 0.8));
    painter.setBrush(QColor(250, 200, 40));
    painter.drawRect(QRectF(-4, -1.6, 10, 3.2));  // the body
    painter.setBrush(QColor(230, 120, 140));
    painter.drawRect(QRectF(6, -1.6, 2.5, 3.2));  // the eraser
    QPolygonF tip;
    tip << QPointF(-4, -1.6) << QPointF(-4, 1.6) << QPointF(-7.5, 0);
    painter.setBrush(QColor(240, 220, 180));
    painter.drawPolygon(tip);
    painter.setBrush(kOutline);
    QPolygonF lead;
    // At x = -6.3 the wooden tip is about 0.55 wide on either side of its axis, so the lead meets
    // its slanted edges.
    lead << QPointF(-6.3, -0.55) << QPointF(-6.3, 0.55) << QPointF(-7.5, 0);
    painter.drawPolygon(lead);
    return pixmap;
}

}  // namespace trelvo
