#include "platform/xdg/desktop_default.h"

#include <optional>
#include <vector>

#include "platform/posix/program_output.h"
#include "platform/posix/program_search.h"

namespace trelvo {
namespace {

// The first line of a tool's answer, without blanks around it.
std::string firstLine(const std::string& output) {
    const std::string line = output.substr(0, output.find('\n'));
    const std::size_t begin = line.find_first_not_of(" \t\r");
    if (begin == std::string::npos) {
        return {};
    }
    return line.substr(begin, line.find_last_not_of(" \t\r") - begin + 1);
}

std::string answerOf(const std::string& xdgMime, const std::vector<std::string>& question) {
    std::vector<std::string> arguments = {"xdg-mime"};
    arguments.insert(arguments.end(), question.begin(), question.end());
    const std::optional<std::string> output = outputOf(xdgMime, arguments);
    return output ? firstLine(*output) : std::string();
}

}  // namespace

std::string desktopDefaultFor(const std::string& file, const std::string& searchPath) {
    const std::optional<FoundProgram> xdgMime = findProgram("xdg-mime", searchPath);
    if (!xdgMime || !xdgMime->executable || file.empty()) {
        return {};
    }
    // The file tool that xdg-mime asks would take a name beginning with '-' for a switch.
    const std::string name = file.front() == '-' ? "./" + file : file;
    const std::string type = answerOf(xdgMime->path, {"query", "filetype", name});
    if (type.empty()) {
        return {};
    }
    return answerOf(xdgMime->path, {"query", "default", type});
}

}  // namespace trelvo
