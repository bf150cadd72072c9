#include "platform/qt/own_title_bar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>

namespace trelvo {
namespace {

// Room around the icon and the title, and the icon's size, in logical pixels.
constexpr int kPadding = 6;
constexpr int kIconSize = 16;
// Above and below the title's line, and the least height, which leaves a glyph of a third of
// it room to be seen.
constexpr int kTitleRoom = 12;
constexpr int kLeastHeight = 24;

enum class Glyph { Minimize, Close };

// A square button of the bar: a glyph drawn in the window's text colour on the bar's ground,
// darker while the pointer is over it and darker still while it is pressed.
class TitleBarButton : public QAbstractButton {
  public:
    TitleBarButton(Glyph glyph, QWidget& bar) : QAbstractButton(&bar), glyph_(glyph) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QColor ground = palette().color(QPalette::Window).darker(110);
        if (isDown()) {
            painter.fillRect(rect(), ground.darker(130));
        } else if (underMouse()) {
            painter.fillRect(rect(), ground.darker(115));
        }
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
        const int size = height() / 3;
        const QRect mark(QPoint(0, 0), QSize(size, size));
        const QRect centred = mark.translated(rect().center() - mark.center());
        if (glyph_ == Glyph::Minimize) {
            painter.drawLine(centred.bottomLeft(), centred.bottomRight());
        } else {
            painter.drawLine(centred.topLeft(), centred.bottomRight());
            painter.drawLine(centred.bottomLeft(), centred.topRight());
        }
    }

  private:
    Glyph glyph_;
};

// The desktop's font, as a window system's title bar has it, not the window's own.
QFont titleFont() {
    QFont font = QApplication::font();
    font.setBold(true);
    return font;
}

int barHeight() {
    return std::max(kLeastHeight, QFontMetrics(titleFont()).height() + kTitleRoom);
}

// Moves what the window holds down by `height`: its layout's contents through the window's
// margin, controls placed by hand one by one.
void makeRoomAbove(QWidget& window, int height) {
    if (window.layout() != nullptr) {
        QMargins margins = window.contentsMargins();
        margins.setTop(margins.top() + height);
        window.setContentsMargins(margins);
        return;
    }
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow()) {
            child->move(child->pos() + QPoint(0, height));
        }
    }
    const QSize grown = window.size() + QSize(0, height);
    if (window.minimumSize() == window.maximumSize()) {
        window.setFixedSize(grown);
    } else {
        window.resize(grown);
    }
}

}  // namespace

OwnTitleBar* OwnTitleBar::attachTo(QWidget& window) {
    // Qt keeps a frame for a window that asks for buttons on it: only the window's kind stays.
    window.setWindowFlags((window.windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
    auto* bar = new OwnTitleBar(window);
    makeRoomAbove(window, bar->height());
    bar->followWindowWidth();
    bar->raise();
    return bar;
}

OwnTitleBar::OwnTitleBar(QWidget& window) : QWidget(&window), window_(window) {
    setObjectName("OwnTitleBar");
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    resize(window.width(), barHeight());

    minimizeButton_ = new TitleBarButton(Glyph::Minimize, *this);
    minimizeButton_->setObjectName("TitleBarMinimize");
    minimizeButton_->setAccessibleName("Minimieren");
    closeButton_ = new TitleBarButton(Glyph::Close, *this);
    closeButton_->setObjectName("TitleBarClose");
    closeButton_->setAccessibleName("Schließen");
    connect(minimizeButton_, &QAbstractButton::clicked, this, [this] { window_.showMinimized(); });
    // QWidget::close() runs the window's closeEvent() as a close request of the window system
    // does: the main window stores its settings (or keeps a run going), a box answers with its
    // Escape button.
    connect(closeButton_, &QAbstractButton::clicked, this, [this] { window_.close(); });
    window.installEventFilter(this);
}

void OwnTitleBar::followWindowWidth() {
    const int height = this->height();
    setGeometry(0, 0, window_.width(), height);
    closeButton_->setGeometry(width() - height, 0, height, height);
    minimizeButton_->setGeometry(width() - 2 * height, 0, height, height);
}

bool OwnTitleBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        switch (event->type()) {
            case QEvent::Resize:
                followWindowWidth();
                break;
            case QEvent::WindowTitleChange:
            case QEvent::WindowIconChange:
                update();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Between the icon and the buttons; a title too long for it ends in "…".
QRect OwnTitleBar::titleArea() const {
    const int left = kPadding + kIconSize + kPadding;
    return QRect(left, 0, minimizeButton_->x() - kPadding - left, height());
}

void OwnTitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor ground = palette().color(QPalette::Window).darker(110);
    painter.fillRect(rect(), ground);
    // A thin line parts the bar from the content below, as a window system's frame does.
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, height() - 1, width(), height() - 1);

    const QIcon icon = window_.windowIcon();
    if (!icon.isNull()) {
        icon.paint(&painter, QRect(kPadding, (height() - kIconSize) / 2, kIconSize, kIconSize));
    }
    const QFont font = titleFont();
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect area = titleArea();
    const QString title =
        QFontMetrics(font).elidedText(window_.windowTitle(), Qt::ElideRight, area.width());
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, title);
}

void OwnTitleBar::mousePressEvent(QMouseEvent* event) {
    QWindow* shown = window_.windowHandle();
    if (event->button() == Qt::LeftButton && shown != nullptr) {
        shown->startSystemMove();
    }
    event->accept();
}

// A window of one size has nothing to maximize: a double-click on the bar does nothing.
void OwnTitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

}  // namespace trelvo
