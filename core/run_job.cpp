#include "core/run_job.h"

namespace trelvo {

RunJob readRunJob(const JobFields& fields) {
    return {.source = fields.text(Field::Source),
            .target = fields.text(Field::Target),
            .search = fields.text(Field::Search),
            .replace = fields.text(Field::Replace),
            .confirmation = fields.confirmation()};
}

}  // namespace trelvo
