#pragma once
// The lock that makes programs on one settings folder take turns: an exclusive flock on the file
// "main.dat.sperre" in the folder. Every process that will write the settings file holds it from before
// it reads the file until after its last save (the window for its whole run, a command line for its
// command), so no process saves over a change it has not read, and the last writer wins. Readers take no
// lock: every save renames a complete file into place, so a reader sees one whole file or the other.
//
// The lock file itself is never removed (removing it would let two processes lock two different files).
// The lock ends when the SettingsLock is destroyed or the process ends, however it ends.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace pinforge {

inline constexpr std::string_view kLockFileName = "main.dat.sperre";

struct LockAttempt;

class SettingsLock {
public:
    struct Waiting {
        // When the lock is still taken after `noticeAfter`, `notice` is told once (German, Windows-1252);
        // after `giveUpAfter` acquire() gives up.
        std::chrono::milliseconds noticeAfter{1000};
        std::chrono::milliseconds giveUpAfter{std::chrono::seconds(10)};
        std::function<void(const std::string&)> notice{};
        // Called after each try while waiting (a window keeps its "waiting" box painted with it).
        std::function<void()> retrying{};
    };

    // Takes the lock of a settings folder (ending with the separator), waiting as `waiting` says. A folder
    // where the lock file cannot be created (read-only, for example) gives a lock that holds nothing: no
    // process can write there, so there is nothing to take turns over, and the save says why it fails.
    // So does a file system that cannot lock at all.
    static LockAttempt acquire(const std::string& folder, const Waiting& waiting);

    SettingsLock(SettingsLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    SettingsLock& operator=(SettingsLock&& other) noexcept;
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;
    ~SettingsLock();

    // Whether a lock file is held (false for the lock of a folder where none could be created).
    bool holdsFile() const { return m_fd >= 0; }

private:
    explicit SettingsLock(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

// The outcome of SettingsLock::acquire(): a held lock, or why there is none (German, Windows-1252).
struct LockAttempt {
    std::optional<SettingsLock> lock;
    std::string error;
};

}  // namespace pinforge
