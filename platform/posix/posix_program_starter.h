/*
 * Lets callers use a POSIX starter through the ProgramStarter interface; start() reports an errno
 * value.
 */
#pragma once

#include <string>

#include "platform/program_starter.h"

namespace trelvo {

// Placeholder: being written.
class PosixProgramStarter : public ProgramStarter {
public:
    int start(const std::string& command, const std::string& file) override;
};

}  // namespace trelvo
