#include "ui/qt/pictures.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "ui/layout/control_table.h"

namespace trelvo {
namespace {

const QColor kOutline(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kTextLine(150, 150, 150);

// Each picture is drawn in the pixels of its 96 dpi design by a painter that the caller has
// scaled to the size asked for.
using Drawing = void (*)(QPainter&);

// A picture drawn anew for every size the toolkit asks of it, so that a display at 150 % or
// 200 % gets as many details as it has pixels instead of an enlarged 96 dpi picture.
class DrawnIconEngine : public QIconEngine {
  public:
    DrawnIconEngine(QSize design, Drawing drawing) : design_(design), drawing_(drawing) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        painter->save();
        painter->translate(rect.topLeft());
        const qreal scaleX = qreal(rect.width()) / design_.width();
        const qreal scaleY = qreal(rect.height()) / design_.height();
        painter->scale(scaleX, scaleY);
        // The design's own size is drawn pixel by pixel as it was made; a larger one smooths
        // the edges that fall between its pixels.
        if (scaleX > 1 || scaleY > 1) {
            painter->setRenderHint(QPainter::Antialiasing);
        }
        drawing_(*painter);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap drawn(size);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return drawn;
    }

    // The toolkit asks for the size in device pixels, and the ratio that the picture is for.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        QPixmap drawn = pixmap(size, mode, state);
        drawn.setDevicePixelRatio(scale);
        return drawn;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        return design_.scaled(size, Qt::KeepAspectRatio);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {design_}; }
    QIconEngine* clone() const override { return new DrawnIconEngine(design_, drawing_); }

  private:
    QSize design_;
    Drawing drawing_;
};

QPixmap drawnPixmap(QSize design, Drawing drawing, qreal devicePixelRatio) {
    DrawnIconEngine engine(design, drawing);
    return engine.scaledPixmap(design * devicePixelRatio, QIcon::Normal, QIcon::Off,
                               devicePixelRatio);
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

    QPolygonF corner;
    corner << QPointF(sheet.right() - fold, sheet.top())
           << QPointF(sheet.right() - fold, sheet.top() + fold)
           << QPointF(sheet.right(), sheet.top() + fold);
    painter.setBrush(QColor(220, 220, 220));
    painter.drawPolygon(corner);

    painter.setPen(QPen(kTextLine, 1));
    const qreal step = (sheet.height() - fold) / (lines + 1);
    for (int i = 1; i <= lines; ++i) {
        const qreal y = sheet.top() + fold + i * step - step / 2;
        painter.drawLine(QPointF(sheet.left() + 3, y), QPointF(sheet.right() - 3, y));
    }
}

// A horizontal arrow from `from` to the tip at `to`, in `color`.
void drawArrow(QPainter& painter, QPointF from, QPointF to, const QColor& color) {
    const qreal direction = to.x() > from.x() ? 1 : -1;
    const qreal head = 5;
    painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from, QPointF(to.x() - direction * head, to.y()));
    QPolygonF tip;
    tip << to << QPointF(to.x() - direction * head, to.y() - head)
        << QPointF(to.x() - direction * head, to.y() + head);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(tip);
}

void drawWindowIcon(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    drawPage(painter, QRectF(3.5, 1.5, 22, 29), 7, 6);
    // A word in the text, and the arrows that replace it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 230, 80));
    painter.drawRect(QRectF(6, 12, 12, 4));
    drawArrow(painter, QPointF(13, 21), QPointF(31, 21), QColor(0, 0, 200));
    drawArrow(painter, QPointF(31, 27), QPointF(13, 27), QColor(200, 0, 0));
}

void drawOpenFolder(QPainter& painter) {
    painter.setPen(QPen(kOutline, 1));
    // The back of the folder with its tab.
    QPolygonF back;
    back << QPointF(0.5, 1.5) << QPointF(5.5, 1.5) << QPointF(6.5, 2.5) << QPointF(12.5, 2.5)
         << QPointF(12.5, 12.5) << QPointF(0.5, 12.5);
    painter.setBrush(QColor(200, 160, 40));
    painter.drawPolygon(back);
    // The opened front flap, tilted forward.
    QPolygonF front;
    front << QPointF(3.5, 5.5) << QPointF(15.5, 5.5) << QPointF(12.5, 12.5) << QPointF(0.5, 12.5);
    painter.setBrush(QColor(250, 215, 90));
    painter.drawPolygon(front);
}

void drawEdit(QPainter& painter) {
    drawPage(painter, QRectF(1.5, 0.5, 12, 16), 4, 4);

    // The pencil lies from the top right to its tip at the bottom left.
    painter.setRenderHint(QPainter::Antialiasing);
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
    lead << QPointF(-6.3, -0.55) << QPointF(-6.3, 0.55) << QPointF(-7.5, 0);
    painter.drawPolygon(lead);
}

constexpr QSize kWindowIcon(kWindowIconSize, kWindowIconSize);
constexpr QSize kOpenFolder(kOpenFolderWidth, kOpenFolderHeight);
constexpr QSize kEdit(kEditPictureSize, kEditPictureSize);

}  // namespace

QIcon openFolderIcon() {
    return QIcon(new DrawnIconEngine(kOpenFolder, drawOpenFolder));
}

QIcon editIcon() {
    return QIcon(new DrawnIconEngine(kEdit, drawEdit));
}

QPixmap windowIconPicture(qreal devicePixelRatio) {
    return drawnPixmap(kWindowIcon, drawWindowIcon, devicePixelRatio);
}

}  // namespace trelvo
