/*
 * Stores the field texts in an array indexed by the Field value and copies the status into its
 * tool-tip.
 */
#include "core/memory_job_fields.h"

namespace trelvo {

std::string MemoryJobFields::text(Field field) const {
    return texts_[static_cast<std::size_t>(field)];
}

void MemoryJobFields::setText(Field field, const std::string& text) {
    texts_[static_cast<std::size_t>(field)] = text;
    if (field == Field::Status) {
        statusToolTip_ = text;
    }
}

}  // namespace trelvo
