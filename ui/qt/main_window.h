#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "core/job_fields.h"
#include "core/session_values.h"
#include "platform/interfaces/platform.h"
#include "ui/commands/execute_timer.h"
#include "ui/commands/window_command.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTimer;

namespace trelvo {

// The program's only window: the job's fields and the buttons and labels that start its
// commands. Its controls are named as the program's documentation names them ("TextQuell",
// "CommandExecute", "Timer1", ...). It is made in window mode only; a command-line run keeps
// the same fields in memory (core/memory_job_fields.h), and the logic cannot tell the two apart.
class MainWindow final : public QWidget, public JobFields {
    Q_OBJECT

  public:
    // Both must outlive the window.
    MainWindow(SessionValues& session, Platform& platform);
    ~MainWindow() override;

    // Start-up's last step in window mode: from now on the Execute button follows the two file
    // fields. Nothing stops the timer again.
    void enableTimer();
    // One tick of the timer: what it does every 250 ms once it is enabled.
    void tick();

    std::string text(Field field) const override;
    void setText(Field field, const std::string& text) override;
    std::string statusToolTip() const override;
    int confirmation() const override;
    void setConfirmation(int value) override;
    void setCaption(const std::string& caption) override;
    using QWidget::repaint;
    void repaint(Field field) override;
    void repaintWindow() override;
    void setBusyCursor(bool busy) override;
    void focusWindow() override;

  protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    template <typename Control>
    Control* control(const char* name) const;
    QLineEdit* box(Field field) const { return boxes_[static_cast<std::size_t>(field)]; }

    static QString shownText(const std::string& bytes);
    static std::string heldBytes(const QString& shown);
    void setStatus(const std::string& text);
    void connectCommands();
    void connectHelpKey();
    void carryOut(WindowCommand command);
    void arrangeTabOrder();
    void moveToScreenCentre();
    void followFrame();
    void showFilledFlags();
    void execute();
    void storeSettings();

    SessionValues& session_;
    Platform& platform_;
    std::array<QLineEdit*, 7> boxes_{};
    QCheckBox* confirmationBox_ = nullptr;
    QPushButton* executeButton_ = nullptr;
    QTimer* timer_ = nullptr;
    ExecuteTimer executeTimer_;
    bool busy_ = false;
    bool running_ = false;
    bool shownBefore_ = false;
    // Where the program last put the window's client area, and within which frame margins;
    // until the user moves the window, a change of the frame centres it anew. Pending while
    // the window system has not yet reported the window at that place.
    QPoint placedAt_;
    QMargins placedWithin_;
    bool placementPending_ = false;
    bool placedByUser_ = false;
};

}  // namespace trelvo
