#pragma once

#include <QStringList>

#include <string>
#include <vector>

namespace trelvo {

// One entry of a file dialog filter: what the list shows and the patterns that select files.
struct FilterEntry {
    std::string caption;
    std::vector<std::string> patterns;
};

// Splits a filter such as "Alle Dateien (*.*)|*.*" or "Texte|*.txt;*.log|Alle|*.*" into its
// entries: caption and patterns alternate, separated by "|", and the patterns of one entry are
// separated by ";". A caption without patterns lists every file.
std::vector<FilterEntry> parseFileFilter(const std::string& filter);

// The entries as Qt's name filters, each "caption (patterns)". The pattern "*.*" becomes "*",
// because it stands for every file, names without a dot included, where Qt would match only
// names that hold one.
QStringList qtNameFilters(const std::vector<FilterEntry>& entries);

}  // namespace trelvo
