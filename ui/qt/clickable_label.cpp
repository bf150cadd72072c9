#include "ui/qt/clickable_label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace trelvo {

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::TabFocus);
}

void ClickableLabel::click() {
    emit clicked();
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickableLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // The first click of the pair has started the command already.
    pressed_ = false;
    event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click) {
        emit clicked();
    }
}

// A held key repeats its press: the command starts once, for the first.
void ClickableLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
                event->accept();
                if (!event->isAutoRepeat()) {
                    emit clicked();
                }
                return;
            }
            break;
        default:
            break;
    }
    QLabel::keyPressEvent(event);
}

// The caption fills its label, so the focus is drawn as a dotted frame along the label's edge,
// in the caption's own colour: it shows in every style, on every background. The captions along
// the top edge reach down under the source field, so the frame closes below the caption's line
// of text rather than at the label's bottom edge, which the field covers.
void ClickableLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    QPainter painter(this);
    painter.setPen(QPen(palette().color(foregroundRole()), 1, Qt::DotLine));
    const int frameHeight = std::min(height(), fontMetrics().height() + 1);
    painter.drawRect(0, 0, width() - 1, frameHeight - 1);
}

}  // namespace trelvo
