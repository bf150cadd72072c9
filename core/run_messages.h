#pragma once

#include <cstdint>
#include <string>

namespace trelvo {

// The texts of the run's message boxes and status line. The texts the user typed appear as
// typed, with their control sequences unexpanded.

inline constexpr std::size_t kMaxTextLength = 1024;
inline constexpr std::uint64_t kLargeSourceBytes = 2097152;

inline constexpr const char* kStatusSearching = "...suchen und ersetzen...";
inline constexpr const char* kStatusNotFound = "Datei nicht gefunden!";
inline constexpr const char* kStatusAborted = "Vorgang abgebrochen";
inline constexpr const char* kStatusFailed = "Vorgang fehlgeschlagen";
inline constexpr const char* kStatusDone = "Fertig";

// "Suchstring auf 1024 Bytes beschränkt!" CR LF "Sie haben 1025 eingegeben!"
std::string searchTooLongMessage(std::size_t characters);
std::string replaceTooLongMessage(std::size_t characters);
enum class TextRole { Search, Replace };
// Der Suchtext "ł" enthält das Zeichen "ł", das die Codepage 1252 nicht darstellen kann.
std::string notInCodePageMessage(TextRole role, const std::string& text,
                                 const std::string& character, const std::string& codePage);
// The large-file question; its two lines are joined by a CR alone.
std::string largeSourceQuestion();
// "Haus" wurde nicht gefunden.
std::string notFoundMessage(const std::string& search);

struct ResultMessageValues {
    std::string search;
    std::string replace;
    std::int64_t count = 0;
    std::string startDate;
    std::string startTime;
    std::string endDate;
    std::string endTime;
};
// |a| wurde durch |b| 3 mal  ersetzt. LF CR Startzeit <date> <time> LF CR Endzeit <date> <time>
std::string resultMessage(const ResultMessageValues& values);

std::string overwriteQuestion(const std::string& source);
// The source was written by another program while the run read it or while a question was
// open: the result is not put in place.
std::string sourceChangedMessage(const std::string& source);
// The run needed more memory than the system gives the program; the output is discarded.
std::string outOfMemoryMessage(const std::string& source);

// The texts of a failure that reached one of the program's outermost frames
// (core/last_resort.h). They are shown as they stand, so that showing them needs no memory.
// Outside a window: start-up or shut-down, which the program cannot go on from.
inline constexpr const char* kProgramOutOfMemory =
    "Nicht genug Arbeitsspeicher: Das Programm wird beendet.";
// A command of the window; the window stays open.
inline constexpr const char* kCommandOutOfMemory =
    "Nicht genug Arbeitsspeicher: Der Befehl konnte nicht zu Ende geführt werden.";
// The window could not be opened, since the system gives the program too little memory for the
// toolkit (a memory limit).
inline constexpr const char* kWindowOutOfMemory =
    "Nicht genug Arbeitsspeicher, um das Fenster zu öffnen: Das Programm wird beendet.";
// Anything else; the exception's own text follows.
inline constexpr const char* kUnexpectedFailure = "Unerwarteter Fehler: ";

// Ersetze |a| durch |b|
std::string replacingStatus(const std::string& search, const std::string& replace);

}  // namespace trelvo
