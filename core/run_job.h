#pragma once

#include <string>

#include "core/job_fields.h"

namespace trelvo {

// The job of one run as the fields gave it when the run started: the names and the texts as
// typed (control sequences unexpanded) and the overwrite confirmation. The run reads the fields
// once and works from this value; what it writes into the fields afterwards (the temporary
// name, the times, the status) is for the user to see, never read back.
struct RunJob {
    std::string source;
    std::string target;
    std::string search;
    std::string replace;
    int confirmation = 1;  // 1 ticked, 0 not ticked
};

RunJob readRunJob(const JobFields& fields);

}  // namespace trelvo
