#pragma once
// Sources are regular files only. A FIFO would block the import forever and a device such as
// /dev/zero never ends, so a path is opened without blocking and checked before a byte is read.

#include <cstddef>
#include <string>

namespace vorndb {

enum class FileKind {
    Regular,
    NotRegular,  // a folder, FIFO, socket or device
    Unreadable,  // missing or not permitted
};

// What the path names, following symbolic links. utf8Path is the file system's own bytes.
FileKind fileKind(const std::string& utf8Path);

// Reads up to limit bytes (all of them by default) of a regular file; false when the path is no
// regular file or a read fails.
bool readRegularFile(const std::string& utf8Path, std::string& bytes,
                     std::size_t limit = static_cast<std::size_t>(-1));

}  // namespace vorndb
