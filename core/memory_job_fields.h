/*
 * Keeps the job's fields in plain members, so that logic written against JobFields runs without a
 * window; caption, busy state and repaint count can be read back only through this class.
 */
#pragma once

#include <array>
#include <string>

#include "core/job_fields.h"

namespace trelvo {

// The job fields without a window: command-line mode and tests.
class MemoryJobFields : public JobFields {
  public:
    std::string text(Field field) const override;
    void setText(Field field, const std::string& text) override;
    std::string statusToolTip() const override { return statusToolTip_; }
    int confirmation() const override { return confirmation_; }
    void setConfirmation(int value) override { confirmation_ = value; }
    void setCaption(const std::string& caption) override { caption_ = caption; }
    // Only repaints of the whole window are counted; one of a single field leaves no trace.
    void repaint(Field) override {}
    void repaintWindow() override { ++windowRepaints_; }
    void setBusyCursor(bool busy) override { busy_ = busy; }
    void focusWindow() override {}

    const std::string& caption() const { return caption_; }
    bool busyCursor() const { return busy_; }
    int windowRepaints() const { return windowRepaints_; }

  private:
    // One slot per Field, from Source at 0 to EndTime at 6; another enumerator needs a larger
    // array.
    std::array<std::string, 7> texts_;
    std::string statusToolTip_;
    std::string caption_;
    int confirmation_ = 1;  // the check box starts ticked
    bool busy_ = false;
    int windowRepaints_ = 0;
};

}  // namespace trelvo
