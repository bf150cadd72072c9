#pragma once

#include <string>

namespace trelvo {

enum class Field { Source, Target, Search, Replace, Status, StartTime, EndTime };

// The job as the window shows it: the text fields, the confirmation check box and what the run
// asks of the window while it works. The window and an in-memory stand-in (command-line mode,
// tests) implement it; the logic cannot tell them apart.
class JobFields {
  public:
    virtual ~JobFields() = default;

    virtual std::string text(Field field) const = 0;
    // Setting the status also sets its tool-tip to the same text.
    virtual void setText(Field field, const std::string& text) = 0;
    virtual std::string statusToolTip() const = 0;

    // The overwrite confirmation: 1 ticked, 0 not ticked.
    virtual int confirmation() const = 0;
    virtual void setConfirmation(int value) = 0;

    virtual void setCaption(const std::string& caption) = 0;

    // Repaints at once, without dispatching any other event.
    virtual void repaint(Field field) = 0;
    virtual void repaintWindow() = 0;
    virtual void setBusyCursor(bool busy) = 0;
    virtual void focusWindow() = 0;
};

}  // namespace trelvo
