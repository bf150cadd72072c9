#pragma once

#include <QWidget>

class QAbstractButton;

namespace trelvo {

// The title bar that the program draws itself where the window system leaves the title bar to
// the program (title_bars.h): the window's icon and title, a minimize and a close button, and no
// maximize button, since the program's windows have one size only. Dragging it moves the window
// as the window system would; the close button asks the window to close as the window system
// asks it, so that the window answers as it answers every close request. The bar takes no
// keyboard focus, so that the window's Tab order and keys stay as they are.
class OwnTitleBar : public QWidget {
    Q_OBJECT

  public:
    // Makes `window`, which is not shown yet, frameless and puts a bar above its content. The
    // content keeps its size and its place relative to its own top left corner, and the window
    // grows by the bar's height: a window with a layout keeps the bar's height free above it,
    // one whose controls are placed by hand has them moved down. The bar belongs to the window.
    static OwnTitleBar* attachTo(QWidget& window);

    QAbstractButton* minimizeButton() const { return minimizeButton_; }
    QAbstractButton* closeButton() const { return closeButton_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    explicit OwnTitleBar(QWidget& window);
    void followWindowWidth();
    QRect titleArea() const;

    QWidget& window_;
    QAbstractButton* minimizeButton_ = nullptr;
    QAbstractButton* closeButton_ = nullptr;
};

}  // namespace trelvo
