/*
 * Answers each start request with ENOSYS and launches nothing.
 */
#include "platform/posix/posix_program_starter.h"

#include <cerrno>

namespace trelvo {

int PosixProgramStarter::start(const std::string&, const std::string&) { return ENOSYS; }

}  // namespace trelvo
