#include "settings/SettingsLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/Cp1252Literal.h"
#include "platform/Paths.h"

namespace pinforge {
namespace {

constexpr std::chrono::milliseconds kRetryInterval{50};

}  // namespace

LockAttempt SettingsLock::acquire(const std::string& folder, const Waiting& waiting) {
    const std::string path = folder + std::string(kLockFileName);
    // O_NOFOLLOW: a link planted at the lock file's name is not followed to create or lock another file.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return {SettingsLock(-1), {}};
    SettingsLock lock(fd);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    bool told = false;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return {SettingsLock(-1), {}};  // a file system without locks
        const auto waited = Clock::now() - start;
        if (waited >= waiting.giveUpAfter) {
            const long seconds =
                static_cast<long>(std::chrono::ceil<std::chrono::seconds>(waiting.giveUpAfter).count());
            std::string message = "Die Einstellungsdatei im Ordner '" + pathToText(folder);
            message +=
                "' wird von einem anderen Programm verwendet (velquist®-Pinforge oder pinforge-cli). "
                "Nach "_cp1252;
            message += std::to_string(seconds);
            message += seconds == 1 ? " Sekunde" : " Sekunden";
            message += " Warten wurde aufgegeben; es wurde nichts geändert."_cp1252;
            return {std::nullopt, std::move(message)};
        }
        if (!told && waited >= waiting.noticeAfter && waiting.notice) {
            told = true;
            waiting.notice(std::string(
                "Die Einstellungsdatei wird gerade von einem anderen Programm verwendet; es wird gewartet, "
                "bis es fertig ist …"_cp1252));
        }
        if (waiting.retrying) waiting.retrying();
        std::this_thread::sleep_for(kRetryInterval);
    }
    return {std::move(lock), {}};
}

SettingsLock& SettingsLock::operator=(SettingsLock&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

SettingsLock::~SettingsLock() {
    if (m_fd >= 0) ::close(m_fd);  // closing the last descriptor of the open file ends the flock
}

}  // namespace pinforge
