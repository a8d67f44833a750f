#include "generator/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "generator/FileErrorText.h"

namespace pinforge {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

WholeFileResult unreadable(const std::string& path, int error) {
    return {WholeFileStatus::Unreadable, fileErrorText(path, error)};
}

}  // namespace

WholeFileResult readWholeFile(std::string_view pathView, std::string& target) {
    const std::string path(pathView);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {WholeFileStatus::Missing, {}};
        return unreadable(path, errno);
    }
    if (S_ISDIR(info.st_mode)) return unreadable(path, EISDIR);

    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) return unreadable(path, errno);

    std::string bytes;
    if (S_ISREG(info.st_mode) && info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            return unreadable(path, errno);
        }
        if (got == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    // The text ends at the first NUL, as a C string read of the file would.
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string::npos) bytes.resize(nul);
    target = std::move(bytes);
    return {WholeFileStatus::Read, {}};
}

WriteFileResult writeWholeFile(const std::string& path, std::span<const std::string_view> pieces) {
    const auto failed = [&path](int error) {
        return WriteFileResult{false, fileErrorText(path, error, FileAccess::Write)};
    };
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    if (file.get() < 0) return failed(errno);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return failed(errno);
    // A regular file is cut to the new length at the end; anything else (a device, a pipe) only written.
    const bool regular = S_ISREG(info.st_mode);
    off_t length = 0;
    for (std::string_view piece : pieces) {
        while (!piece.empty()) {
            const ssize_t put = ::write(file.get(), piece.data(), piece.size());
            if (put < 0) {
                if (errno == EINTR) continue;
                return failed(errno);
            }
            piece.remove_prefix(static_cast<std::size_t>(put));
            length += put;
        }
    }
    if (regular && ::ftruncate(file.get(), length) != 0) return failed(errno);
    if (::close(file.release()) != 0) return failed(errno);
    return {true, {}};
}

WriteFileResult writeWholeFile(const std::string& path, std::string_view text) {
    const std::string_view pieces[] = {text};
    return writeWholeFile(path, pieces);
}

}  // namespace pinforge
