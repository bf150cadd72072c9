#include "startup/storable_settings.h"

#include <optional>

#include "platform/interfaces/utf8_code_page.h"
#include "startup/settings_file.h"

namespace trelvo {
namespace {

// The first character of `text` that the code page cannot hold; empty when it holds them all.
std::string unheldCharacter(const CodePage& codePage, const std::string& text) {
    return codePage.encode(text).unencodable;
}

bool holds(const CodePage& codePage, const std::string& text) {
    return unheldCharacter(codePage, text).empty();
}

// Der Suchtext "łaska" enthält das Zeichen "ł", das die Codepage 1252 nicht darstellen kann
std::string whyNotHeld(const char* which, const std::string& value, const CodePage& codePage) {
    return std::string(which) + " \"" + value + "\" enthält das Zeichen \"" +
           unheldCharacter(codePage, value) + "\", das die Codepage " + codePage.name() +
           " nicht darstellen kann";
}

// The folder that holds `path`; empty for a drive, a root, a share or a bare name, which have
// no folder above them ("\\server" is no folder: the share behind it is the first one).
std::string parentOf(const std::string& path, char separator) {
    const std::size_t last = path.rfind(separator);
    const std::size_t firstName = path.find_first_not_of(separator);
    const bool onServer = firstName == 2;
    const std::size_t rootEnd = onServer ? path.find(separator, firstName) : firstName;
    if (last == std::string::npos || rootEnd == std::string::npos || last <= rootEnd) {
        return {};
    }
    return path.substr(0, last);
}

// The name of `path` that the code page holds: the path itself or its short name; empty when
// it holds neither.
std::string heldNameOf(const std::string& path, const CodePage& codePage, FileSystem& files) {
    if (holds(codePage, path)) {
        return path;
    }
    std::string shortName = files.shortName(path);
    return !shortName.empty() && holds(codePage, shortName) ? shortName : std::string();
}

// The settings file as it is now: what a value that cannot be stored falls back to. A file
// that cannot be read holds nothing to keep.
Settings settingsStoredBefore(FileSystem& files, const std::string& settingsPath) {
    try {
        return readSettings(files.readLines(settingsPath));
    } catch (const FileError&) {
        return {};
    }
}

// A search or replace text: as it is when the code page holds it, else the stored one.
class TextFallback {
  public:
    TextFallback(FileSystem& files, const CodePage& codePage, const std::string& settingsPath,
                 StorableSettings& result)
        : files_(files), codePage_(codePage), settingsPath_(settingsPath), result_(result) {}

    std::string storable(const char* which, const std::string& text,
                         std::optional<std::string> Settings::*stored) {
        if (holds(codePage_, text)) {
            return text;
        }
        if (!before_) {
            before_ = settingsStoredBefore(files_, settingsPath_);
        }
        const std::optional<std::string>& old = (*before_).*stored;
        if (old && holds(codePage_, *old)) {
            result_.notStored.push_back(whyNotHeld(which, text, codePage_) +
                                        "; der bisherige Wert \"" + *old +
                                        "\" bleibt gespeichert.");
            return *old;
        }
        std::string byDefault = (readSettings(defaultSettingsLines()).*stored).value_or("");
        result_.notStored.push_back(whyNotHeld(which, text, codePage_) +
                                    "; gespeichert wurde der Vorgabewert \"" + byDefault + "\".");
        return byDefault;
    }

  private:
    FileSystem& files_;
    const CodePage& codePage_;
    const std::string& settingsPath_;
    StorableSettings& result_;
    std::optional<Settings> before_;
};

// The code page the settings file holds its values in: UTF-8 where an editor saved it so, and
// UTF-8 holds every character. The file is read for its encoding only when the system's code
// page lacks a character of `values`.
const CodePage& codePageOfSettings(const std::vector<std::string>& values, Platform& platform,
                                   const std::string& settingsPath, const Utf8CodePage& utf8) {
    for (const std::string& value : values) {
        if (!holds(platform.codePage, value)) {
            return isUtf8(platform.files.textEncodingOf(settingsPath)) ? utf8 : platform.codePage;
        }
    }
    return platform.codePage;
}

}  // namespace

std::string storableFolder(const std::string& folder, char separator, const CodePage& codePage,
                           FileSystem& files) {
    // The source's own folder is not asked whether it takes files: the user chose it.
    if (std::string name = heldNameOf(folder, codePage, files); !name.empty()) {
        return name;
    }
    for (std::string parent = parentOf(folder, separator); !parent.empty();
         parent = parentOf(parent, separator)) {
        if (std::string name = heldNameOf(parent, codePage, files);
            !name.empty() && files.takesNewFiles(name)) {
            return name;
        }
    }
    return "C:";
}

StorableSettings storableSettings(const JobFields& fields, const std::string& lastPath,
                                  Platform& platform, const std::string& settingsPath) {
    const Utf8CodePage utf8;
    const CodePage& codePage =
        codePageOfSettings({fields.text(Field::Search), fields.text(Field::Replace), lastPath},
                           platform, settingsPath, utf8);
    StorableSettings result;
    TextFallback texts(platform.files, codePage, settingsPath, result);
    result.search = texts.storable("Der Suchtext", fields.text(Field::Search), &Settings::search);
    result.replace =
        texts.storable("Der Ersetzungstext", fields.text(Field::Replace), &Settings::replace);
    result.lastPath = lastPath;
    if (!holds(codePage, lastPath)) {
        result.lastPath =
            storableFolder(lastPath, platform.program.separator, codePage, platform.files);
        result.notStored.push_back(whyNotHeld("Der Ordner", lastPath, codePage) +
                                   "; gespeichert wurde der Ordner \"" + result.lastPath + "\".");
    }
    return result;
}

std::string notAllStoredMessage(const std::string& settingsPath,
                                const std::vector<std::string>& notStored) {
    std::string message = "Nicht alle Einstellungen konnten in der Datei \"" + settingsPath +
                          "\" gespeichert werden:";
    for (const std::string& sentence : notStored) {
        message += "\r\n" + sentence;
    }
    return message + "\r\n" + "Die übrigen Einstellungen wurden gespeichert.";
}

}  // namespace trelvo
