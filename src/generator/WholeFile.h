#pragma once
// Reading a template file whole and writing a page file whole, byte for byte (no line-end translation).

#include <span>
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

// Writes the file to hold exactly the text, given whole or as consecutive pieces. An existing file is
// written over where it lies and then cut to the new length: its pages and blocks are used again, which
// costs far less than freeing them and taking new ones.
WriteFileResult writeWholeFile(const std::string& path, std::span<const std::string_view> pieces);
WriteFileResult writeWholeFile(const std::string& path, std::string_view text);

}  // namespace pinforge
