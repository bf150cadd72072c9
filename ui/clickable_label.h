#pragma once

#include <QLabel>

namespace trelvo {

// A label that starts a command when it is clicked, like a link. A double-click counts as one
// click: the second press of it is the double-click itself, not another click.
class ClickableLabel : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};

}  // namespace trelvo
