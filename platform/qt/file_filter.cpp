/*
 * Turns a filter string into caption and pattern entries, and those into the name filters of a Qt
 * file dialog. Parsing works on views into the caller's string, but the entries hold copies and so
 * outlive it. "*.*" stays as it is in the entries and changes only in the last step.
 */
#include "platform/qt/file_filter.h"

#include <QString>
#include <QStringList>

#include <string_view>

namespace trelvo {
namespace {

// Every file in the filter's own notation, and in Qt's.
constexpr std::string_view kEveryFile = "*.*";
constexpr std::string_view kQtEveryFile = "*";

// Empty parts are kept, so that captions and patterns stay paired by position: "a||b" gives "a",
// "", "b", and an empty text gives one empty part.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t end = text.find(separator);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(end + 1);
    }
}

std::vector<std::string> splitPatterns(std::string_view patterns) {
    std::vector<std::string> result;
    for (std::string_view pattern : split(patterns, ';')) {
        if (!pattern.empty()) {
            result.emplace_back(pattern);
        }
    }
    // Also reached for separators alone, such as ";", so no entry is left without a pattern.
    if (result.empty()) {
        result.emplace_back(kEveryFile);
    }
    return result;
}

}  // namespace

std::vector<FilterEntry> parseFileFilter(const std::string& filter) {
    const std::vector<std::string_view> parts = split(filter, '|');
    std::vector<FilterEntry> entries;
    // With "Texte|*.txt|Alle", i is 0 and 2; parts[3] does not exist, so "Alle" gets an empty
    // list, which becomes "*.*".
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        const std::string_view patterns = i + 1 < parts.size() ? parts[i + 1] : std::string_view{};
        entries.push_back({std::string(parts[i]), splitPatterns(patterns)});
    }
    return entries;
}

QStringList qtNameFilters(const std::vector<FilterEntry>& entries) {
    QStringList filters;
    for (const FilterEntry& entry : entries) {
        QStringList patterns;
        for (const std::string& pattern : entry.patterns) {
            patterns << QString::fromStdString(pattern == kEveryFile ? std::string(kQtEveryFile)
                                                                     : pattern);
        }
        // Qt reads the patterns from the last parentheses, so the caption may hold its own.
        filters << QString::fromStdString(entry.caption) + " (" + patterns.join(' ') + ")";
    }
    return filters;
}

}  // namespace trelvo
