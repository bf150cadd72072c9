#pragma once

#include <QLabel>

namespace trelvo {

// A label that starts a command when it is clicked, like a link. A double-click counts as one
// click: the second press of it is the double-click itself, not another click. The keyboard
// reaches it with Tab alone (a click leaves the focus where it was, as a link's does); it then
// shows a focus frame and starts its command on Space and Return.
class ClickableLabel : public QLabel {
    Q_OBJECT

  public:
    explicit ClickableLabel(QWidget* parent = nullptr);

  public slots:
    // What a click does: a screen reader's press, a key.
    void click();

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    bool pressed_ = false;
};

}  // namespace trelvo
