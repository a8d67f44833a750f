#pragma once
// Reading a template file whole and writing a page file whole, byte for byte (no line-end translation).

#include <string>
#include <string_view>

namespace pinforge {

enum class WholeFileStatus {
    Read,        // the target holds the file's bytes up to its first NUL byte
    Missing,     // no file at the path; the target is unchanged
    Unreadable,  // something is there but could not be opened or read; the target is unchanged
};

struct [[nodiscard]] WholeFileResult {
    WholeFileStatus status = WholeFileStatus::Missing;
    std::string error;  // German, for the user, when Unreadable

    bool read() const { return status == WholeFileStatus::Read; }
};

WholeFileResult readWholeFile(std::string_view path, std::string& target);

struct [[nodiscard]] WriteFileResult {
    bool ok = false;
    std::string error;  // German, for the user, when !ok
};

// Creates or truncates the file and writes the text in one piece.
WriteFileResult writeWholeFile(const std::string& path, std::string_view text);

}  // namespace pinforge
