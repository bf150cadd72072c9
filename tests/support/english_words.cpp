/*
 * Cuts a text into runs of letters and keeps those that stand in a fixed list. Because bytes of
 * umlauts count as letters, a German word is compared whole and not in pieces that might look
 * English.
 */
#include "tests/support/english_words.h"

#include <set>

namespace trelvo::testing {

namespace {

// The set is built on the first call and shared by later ones. Lookups are exact, so a word that
// may also begin a sentence needs both spellings, as "access" and "Access" have. A word that
// German spells the same way would make German texts match.
const std::set<std::string>& englishWords() {
    static const std::set<std::string> words = {
        "a",       "Access",    "Commitment", "Logon",       "Non",       "Paged",
        "access",  "address",   "Address",    "already",     "and",       "another",
        "are",     "attribute", "available",  "bad",         "Bad",       "be",
        "because", "been",      "being",      "Broken",      "busy",      "by",
        "call",    "cannot",    "Cannot",     "Connection",  "denied",    "device",
        "Device",  "directory", "Directory",  "Disk",        "disk",      "does",
        "drive",   "End",       "error",      "Error",       "exists",    "extended",
        "failed",  "file",      "File",       "files",       "find",      "for",
        "found",   "full",      "handle",     "has",         "Input",     "Interrupted",
        "invalid", "Invalid",   "is",         "it",          "left",      "Lock",
        "many",    "mapped",    "move",       "Moving",      "name",      "network",
        "Network", "no",        "No",         "not",         "Not",       "of",
        "on",      "only",      "operation",  "or",          "output",    "parameter",
        "path",    "permitted", "Permission", "pipe",        "process",   "read",
        "refused", "remove",    "replaced",   "replacement", "Resource",  "section",
        "Sharing", "space",     "specified",  "such",        "supported", "system",
        "that",    "the",       "The",        "this",        "timed",     "to",
        "too",     "Too",       "Unable",     "unable",      "Unknown",   "unknown",
        "use",     "used",      "user",       "violation",   "was",       "with",
        "write",
    };
    return words;
}

bool isLetter(char c) {
    // char may be signed, and the bytes of an umlaut would then be negative and fail the
    // comparison with 0x80.
    const auto byte = static_cast<unsigned char>(c);
    // Every byte of a UTF-8 sequence counts, so that "Gerät" is one word.
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte >= 0x80;
}

}  // namespace

// Words come back in the order of the text, repeated ones each time: "file not file" gives three
// entries.
std::vector<std::string> englishWordsIn(const std::string& text) {
    std::vector<std::string> found;
    std::string word;
    // Runs one step past the last character, so that a word at the very end is looked up as well.
    for (std::size_t position = 0; position <= text.size(); ++position) {
        if (position < text.size() && isLetter(text[position])) {
            word += text[position];
            continue;
        }
        // Between two neighbouring separators the word is empty, and since the list has no empty
        // entry nothing is added.
        if (englishWords().count(word) != 0) {
            found.push_back(word);
        }
        // Also needed after a word that was not found, or "Datei file" would be looked up as
        // "Dateifile".
        word.clear();
    }
    return found;
}

}  // namespace trelvo::testing
