/*
 * Implements the services the window needs directly on Win32 and the standard library. Text is
 * UTF-8 in the program and is widened for paths, boxes and command lines, while line files are
 * converted to and from code page 1252. Output goes to a file beside the target and takes the
 * final name on commit, so an interrupted write leaves the old file as it was. File operations
 * that fail throw FileError through one helper, whereas simple questions about a path answer
 * false.
 */
#include "tests/windows_window/stand_ins/stand_in_services.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/windows/wide_text.h"

namespace trelvo::testing {
namespace {

namespace fs = std::filesystem;

fs::path pathOf(const std::string& path) {
    return fs::path(widen(path));
}

// Takes the operation as a German noun: "Lesen" and a.txt give: Fehler beim Lesen der Datei
// "a.txt".
[[noreturn]] void fail(const std::string& operation, const std::string& path) {
    throw FileError("Fehler beim " + operation + " der Datei \"" + path + "\".");
}

// Every line break the program writes (CR LF, LF CR, CR alone) as the CR LF a box shows.
std::wstring boxText(const std::string& text) {
    std::wstring out;
    const std::wstring wide = widen(text);
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const wchar_t c = wide[i];
        if (c == L'\r' || c == L'\n') {
            const wchar_t next = i + 1 < wide.size() ? wide[i + 1] : L'\0';
            // Two different break characters in a row are one break, two equal ones are two: CR LF
            // gives one line end, LF LF gives two.
            if ((next == L'\r' || next == L'\n') && next != c) {
                ++i;
            }
            out += L"\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

class StreamInput : public InputFile {
  public:
    explicit StreamInput(const std::string& path)
        : path_(path), stream_(pathOf(path), std::ios::binary) {
        if (!stream_) {
            fail("Öffnen", path);
        }
        size_ = fs::file_size(pathOf(path));
    }
    // Reaching the end of the file sets the fail bit but not the bad bit, so a short last block is
    // returned with its count, and the next call returns 0.
    std::size_t read(char* buffer, std::size_t capacity) override {
        stream_.read(buffer, static_cast<std::streamsize>(capacity));
        if (stream_.bad()) {
            fail("Lesen", path_);
        }
        return static_cast<std::size_t>(stream_.gcount());
    }
    std::uint64_t size() const override { return size_; }

  private:
    std::string path_;
    std::ifstream stream_;
    std::uint64_t size_ = 0;
};

// The order is write, close, commit. Destroying the object before a commit drops what was written.
class RenamedOutput : public OutputFile {
  public:
    RenamedOutput(const std::string& finalPath, const std::string& writtenPath)
        : final_(finalPath),
          written_(writtenPath),
          stream_(pathOf(writtenPath), std::ios::binary | std::ios::trunc) {
        if (!stream_) {
            fail("Anlegen", writtenPath);
        }
    }
    ~RenamedOutput() override { discard(); }
    void write(const char* data, std::size_t size) override {
        stream_.write(data, static_cast<std::streamsize>(size));
        if (!stream_) {
            fail("Schreiben", written_);
        }
    }
    const std::string& path() const override { return written_; }
    void close() override {
        stream_.close();
        if (stream_.fail()) {
            discard();
            fail("Schließen", written_);
        }
    }
    void commit() override {
        // With equal names there is nothing to rename, as the data is already in its final place.
        if (written_ == final_) {
            committed_ = true;
            return;
        }
        std::error_code error;
        // The stream must be closed by now, because Windows does not rename a file that this
        // stream still holds open.
        fs::rename(pathOf(written_), pathOf(final_), error);
        if (error) {
            discard();
            fail("Umbenennen", final_);
        }
        committed_ = true;
    }
    void discard() noexcept override {
        if (committed_) {
            return;
        }
        // Set first so that a later call, such as the one from the destructor, does nothing.
        committed_ = true;
        if (stream_.is_open()) {
            stream_.close();
        }
        if (written_ != final_) {
            std::error_code ignored;
            fs::remove(pathOf(written_), ignored);
        }
    }

  private:
    std::string final_;
    std::string written_;
    std::ofstream stream_;
    // True once nothing is left to clean up, which is the case after a commit and also after a
    // discard.
    bool committed_ = false;
};

// The program files are text in the ANSI code page of a German Windows; inside, UTF-8.
std::string toCodePage(const std::string& text) {
    const std::wstring wide = widen(text);
    // The extra byte keeps the buffer size above zero for empty text; a size of zero would ask the
    // call for the needed length. Characters missing from the code page are replaced without an
    // error.
    std::string bytes(wide.size() * 2 + 1, '\0');
    const int length =
        WideCharToMultiByte(1252, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(),
                            static_cast<int>(bytes.size()), nullptr, nullptr);
    bytes.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return bytes;
}

std::string fromCodePage(const std::string& bytes) {
    std::wstring wide(bytes.size() + 1, L'\0');
    const int length = MultiByteToWideChar(1252, 0, bytes.data(), static_cast<int>(bytes.size()),
                                           wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return narrow(wide);
}

std::string formatted(bool date) {
    wchar_t buffer[128] = {};
    const int length =
        date ? GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, buffer,
                               128, nullptr)
             : GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, nullptr, nullptr, buffer, 128);
    // The returned length counts the closing null: 14:05:09 comes back as 9, and 8 characters are
    // kept. Zero means failure and gives an empty text.
    return length > 0 ? narrow(std::wstring(buffer, static_cast<std::size_t>(length - 1))) : "";
}

}  // namespace

Answer MessageBoxDialogs::message(const std::string& text, const std::string& title, Icon icon,
                                  Buttons buttons) {
    UINT style = buttons == Buttons::YesNo ? MB_YESNO : MB_OK;
    switch (icon) {
        case Icon::Critical:
            style |= MB_ICONSTOP;
            break;
        case Icon::Exclamation:
            style |= MB_ICONEXCLAMATION;
            break;
        case Icon::Information:
            style |= MB_ICONINFORMATION;
            break;
        case Icon::None:
            break;
    }
    const int chosen =
        MessageBoxW(GetActiveWindow(), boxText(text).c_str(), widen(title).c_str(), style);
    // A box with only an OK button answers Ok however it was closed.
    if (buttons == Buttons::Ok) {
        return Answer::Ok;
    }
    // Anything but a clear yes counts as no, including a box that could not be shown.
    return chosen == IDYES ? Answer::Yes : Answer::No;
}

bool StandInFileSystem::isFile(const std::string& path) {
    std::error_code error;
    // The overload with an error code turns a missing or unreadable path into false instead of an
    // exception.
    return fs::is_regular_file(pathOf(path), error);
}

bool StandInFileSystem::sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return fs::equivalent(pathOf(a), pathOf(b), error);
}

std::unique_ptr<InputFile> StandInFileSystem::openInput(const std::string& path) {
    return std::make_unique<StreamInput>(path);
}

std::unique_ptr<OutputFile> StandInFileSystem::createOutput(const std::string& path) {
    // The temporary name lies in the target's own folder, so the rename stays on one volume.
    return std::make_unique<RenamedOutput>(path, path + ".part");
}

std::unique_ptr<OutputFile> StandInFileSystem::createReplacement(const std::string& path) {
    return std::make_unique<RenamedOutput>(path, path + ".tmp");
}

// CR LF, a lone CR and a lone LF each end a line. A last line without a break counts only if it
// holds something: "a", CR LF, CR LF, "b" gives three lines, the middle one empty, while "a", CR
// LF gives one.
std::vector<std::string> StandInFileSystem::readLines(const std::string& path) {
    std::ifstream stream(pathOf(path), std::ios::binary);
    if (!stream) {
        fail("Lesen", path);
    }
    const std::string all{std::istreambuf_iterator<char>(stream), {}};
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == '\r' || all[i] == '\n') {
            if (all[i] == '\r' && i + 1 < all.size() && all[i + 1] == '\n') {
                ++i;
            }
            lines.push_back(fromCodePage(line));
            line.clear();
        } else {
            line += all[i];
        }
    }
    if (!line.empty()) {
        lines.push_back(fromCodePage(line));
    }
    return lines;
}

void StandInFileSystem::writeLines(const std::string& path, const std::vector<std::string>& lines) {
    // If a write throws, the destructor removes the part file and the target keeps its old
    // content.
    RenamedOutput output(path, path + ".part");
    for (const std::string& text : lines) {
        const std::string line = toCodePage(text);
        output.write(line.data(), line.size());
        output.write("\r\n", 2);
    }
    output.close();
    output.commit();
}

void StandInFileSystem::appendLine(const std::string& path, const std::string& line) {
    std::ofstream stream(pathOf(path), std::ios::binary | std::ios::app);
    stream << toCodePage(line) << "\r\n";
    stream.close();
    // One check after closing covers opening, writing and flushing, since a failure in any of them
    // leaves the fail bit set.
    if (stream.fail()) {
        fail("Schreiben", path);
    }
}

bool StandInFileSystem::exists(const std::string& path) {
    std::error_code error;
    return fs::exists(pathOf(path), error);
}

std::string LocalClock::date() {
    return formatted(true);
}

std::string LocalClock::time() {
    return formatted(false);
}

// Returns 0 once the process is created, without waiting for it, or else the Windows error code.
// The command goes in as it stands and only the file is quoted: notepad and C:\a b.txt become
// notepad "C:\a b.txt".
int SimpleProgramStarter::start(const std::string& command, const std::string& file) {
    std::wstring line = widen(command);
    if (!file.empty()) {
        line += L" \"" + widen(file) + L"\"";
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
    // constant.
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return static_cast<int>(GetLastError());
    }
    // Closing the handles does not end the started program; it only gives up this side's hold on
    // it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}

EncodedText Windows1252::encode(const std::string& text) const {
    const std::wstring wide = widen(text);
    if (wide.empty()) {
        return {};
    }
    // Characters are tried one at a time so that the first one without a place in the code page
    // can be named; the result then holds that character and no bytes.
    for (wchar_t c : wide) {
        BOOL usedDefault = FALSE;
        char byte = 0;
        WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, &c, 1, &byte, 1, nullptr, &usedDefault);
        if (usedDefault) {
            return {"", narrow(std::wstring(1, c))};
        }
    }
    // One byte per wide character is enough, as each has just been converted to a single byte.
    std::string bytes(wide.size(), '\0');
    WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                        bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr);
    return {bytes, {}};
}

ProgramInfo standInProgramInfo() {
    wchar_t module[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    const fs::path executable(module);
    ProgramInfo program;
    program.name = narrow(executable.stem().wstring());
    program.folder = narrow(executable.parent_path().wstring());
    program.separator = '\\';
    program.major = 2;
    program.minor = 0;
    program.revision = 3;
    // The raw text after the program's name, as the command-line parser reads it.
    const std::wstring line = GetCommandLineW();
    std::size_t at = 0;
    if (!line.empty() && line[0] == L'"') {
        const std::size_t close = line.find(L'"', 1);
        // An opening quote that is never closed makes the whole line the program's name, leaving
        // no arguments.
        at = close == std::wstring::npos ? line.size() : close + 1;
    } else {
        while (at < line.size() && line[at] != L' ' && line[at] != L'\t') {
            ++at;
        }
    }
    while (at < line.size() && (line[at] == L' ' || line[at] == L'\t')) {
        ++at;
    }
    // Spacing and quotes within the arguments stay untouched: "C:\x y\trelvo.exe" /a  "b" leaves
    // /a  "b". Without arguments the position equals the length, which substr accepts and answers
    // with an empty text.
    program.commandLine = narrow(line.substr(at));
    return program;
}

}  // namespace trelvo::testing
