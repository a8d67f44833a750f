#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace vorndb {
namespace {

// An open file descriptor that is closed however the reader leaves.
class OpenFile {
public:
    explicit OpenFile(const std::string& utf8Path)
        : m_fd(::open(utf8Path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (m_fd >= 0) ::close(m_fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    FileKind kind() const {
        if (m_fd < 0) return FileKind::Unreadable;
        struct stat status {};
        if (::fstat(m_fd, &status) != 0) return FileKind::Unreadable;
        return S_ISREG(status.st_mode) ? FileKind::Regular : FileKind::NotRegular;
    }
    int fd() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

FileKind fileKind(const std::string& utf8Path) {
    return OpenFile(utf8Path).kind();
}

bool readRegularFile(const std::string& utf8Path, std::string& bytes, std::size_t limit) {
    const OpenFile file(utf8Path);
    if (file.kind() != FileKind::Regular) return false;
    char buffer[65536];
    while (bytes.size() < limit) {
        const std::size_t want = std::min(sizeof buffer, limit - bytes.size());
        const ssize_t got = ::read(file.fd(), buffer, want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

}  // namespace vorndb
