#include "settings/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

#include "platform/Cp1252Literal.h"
#include "platform/Paths.h"
#include "platform/SystemErrorText.h"
#include "settings/SettingsCipher.h"
#include "settings/StoredTextLimit.h"

namespace pinforge {
namespace {

constexpr std::int32_t kWrittenVersion = 1;

void putInt(std::uint8_t*& out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    out[0] = static_cast<std::uint8_t>(v);
    out[1] = static_cast<std::uint8_t>(v >> 8);
    out[2] = static_cast<std::uint8_t>(v >> 16);
    out[3] = static_cast<std::uint8_t>(v >> 24);
    out += 4;
}

void putString(std::uint8_t*& out, std::string_view text) {
    putInt(out, static_cast<std::int32_t>(text.size()));
    if (!text.empty()) std::memcpy(out, text.data(), text.size());  // an empty view may have no data at all
    out += text.size();
}

std::string systemError(const std::string& what, const std::string& path, int error) {
    return what + " \"" + pathToText(path) + "\": " + systemErrorText(error) + ".";
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Writes a new file with a name of its own beside `stem` (stem + ".XXXXXX"), flushed to disk; `created`
// receives its name. The file is created exclusively (mode 0600), so a link planted at any name is never
// followed, and two processes saving at once never write into the same file. `fill` writes the bytes to
// the descriptor and on failure returns false with errno set. On failure nothing is left behind.
bool writeTemporaryFile(const std::string& stem, const std::function<bool(int)>& fill, std::string& created,
                        int& error) {
    created = stem + ".XXXXXX";
    const int fd = ::mkostemp(created.data(), O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        created = stem;  // for the message
        return false;
    }
    bool ok = fill(fd) && ::fsync(fd) == 0;
    error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) ::unlink(created.c_str());
    return ok;
}

// Enciphers the plain stream into out and writes it to fd on a second thread while enciphering goes on,
// so the file is written by the time the (single-threaded) cipher ends. False with errno set when a
// write failed.
bool encipherWhileWriting(int fd, const std::vector<std::uint8_t>& plain, const std::string& key,
                          std::vector<std::uint8_t>& out) {
    constexpr std::size_t kGivenUp = static_cast<std::size_t>(-1);
    std::atomic<std::size_t> ready{0};  // leading bytes of out that are final
    bool writeFailed = false, enciphered = false;
    int writeError = 0;
    {
        const std::jthread writer([&] {
            for (std::size_t written = 0; written < out.size();) {
                const std::size_t now = ready.load(std::memory_order_acquire);
                if (now == kGivenUp) return;
                if (now == written) {
                    ready.wait(written, std::memory_order_acquire);
                    continue;
                }
                // After a failed write the rest is not written, but still waited for.
                if (!writeFailed && !writeAll(fd, out.data() + written, now - written)) {
                    writeFailed = true;
                    writeError = errno;
                }
                written = now;
            }
        });
        enciphered = encipherInto(plain.data(), plain.size(), key, out.data(), [&ready](std::size_t done) {
            ready.store(done, std::memory_order_release);
            ready.notify_one();
        });
        if (!enciphered) {
            ready.store(kGivenUp, std::memory_order_release);
            ready.notify_one();
        }
    }  // the writer has ended here
    errno = enciphered ? writeError : EINVAL;
    return enciphered && !writeFailed;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

void syncFolderOf(const std::string& path) {
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The file a path finally names when it is a symbolic link (to a link, ...), else the path itself. False
// with errno set for a loop of links.
bool linkTarget(std::string& path, int& error) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        std::string target(4096, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<size_t>(length) >= target.size()) {
            error = length < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        target.resize(static_cast<size_t>(length));
        if (target.front() != '/') target.insert(0, folderOf(path));
        path = std::move(target);
    }
    error = ELOOP;
    return false;
}

// Reads a regular file whole. False with errno set when it cannot be opened or read, or is no regular
// file (a folder, a device, a pipe that would block).
bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, int& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok) error = errno;
    if (ok && !S_ISREG(info.st_mode)) {
        ok = false;
        error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    }
    std::size_t done = 0;
    if (ok) bytes.resize(static_cast<std::size_t>(info.st_size));
    while (ok && done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ok = false;
            error = errno;
        }
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    ::close(fd);
    return ok;
}

bool holdsExactly(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint8_t> held;
    int ignored = 0;
    return readWholeFile(path, held, ignored) && held == bytes;
}

// Puts `from` at `to` unless something is there already (EEXIST). Hard links where the file system has
// no exclusive rename.
bool renameNoReplace(const std::string& from, const std::string& to, int& error) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EINVAL || errno == ENOSYS) {
        if (::link(from.c_str(), to.c_str()) == 0) {
            ::unlink(from.c_str());
            return true;
        }
    }
    error = errno;
    return false;
}

}  // namespace

SettingsLocation SettingsLocation::of(const Locations& locations, const Environment& environment) {
    SettingsLocation location{locations.settingsFolder, locations.sampleSettingsFile()};
    if (std::string key = environment.get("PINFORGE_SETTINGS_KEY"); !key.empty())
        location.cipherKey = std::move(key);
    return location;
}

namespace {

std::string_view sectionOf(const SettingsEntry* e) {
    return e->section();
}
std::string_view keyOf(const SettingsEntry* e) {
    return e->key();
}
std::string_view valueOf(const SettingsEntry* e) {
    return e->value();
}
std::string_view sectionOf(const EntryTexts& e) {
    return e.section;
}
std::string_view keyOf(const EntryTexts& e) {
    return e.key;
}
std::string_view valueOf(const EntryTexts& e) {
    return e.value;
}

template <typename Entries>
std::vector<std::uint8_t> serialiseEntries(const Entries& entries) {
    std::size_t size = 12;
    for (const auto& e : entries) size += 20 + sectionOf(e).size() + keyOf(e).size() + valueOf(e).size();
    std::vector<std::uint8_t> stream(size);
    std::uint8_t* out = stream.data();
    putInt(out, static_cast<std::int32_t>(kSettingsMagic));
    putInt(out, kWrittenVersion);
    putInt(out, static_cast<std::int32_t>(entries.size()));
    for (const auto& e : entries) {
        putInt(out, static_cast<std::int32_t>(kSettingsMagic));
        putInt(out, kWrittenVersion);
        putString(out, sectionOf(e));
        putString(out, keyOf(e));
        putString(out, valueOf(e));
    }
    return stream;
}

}  // namespace

std::vector<std::uint8_t> SettingsFile::serialise(const std::vector<const SettingsEntry*>& entries) {
    return serialiseEntries(entries);
}

std::vector<std::uint8_t> SettingsFile::serialise(const std::vector<EntryTexts>& entries) {
    return serialiseEntries(entries);
}

LoadResult SettingsFile::parse(const std::uint8_t* data, std::size_t size, std::vector<EntryTexts>& entries) {
    struct Collect {
        std::vector<EntryTexts>& entries;
        void reserve(std::size_t n) { entries.reserve(entries.size() + n); }
        void operator()(std::string_view section, std::string_view key, std::string_view value) {
            entries.push_back({std::string(section), std::string(key), std::string(value)});
        }
    };
    return parse(data, size, Collect{entries});
}

LoadStatus SettingsFile::readPlain(PlainStream& plain, int& error) {
    plain = {};
    m_size = m_mtimeNs = -1;
    struct stat info {};
    if (m_path.empty()) return LoadStatus::NoFile;
    if (::stat(m_path.c_str(), &info) != 0) {
        // No file (or a link to none) is a first run; anything else in the way is a file we cannot read.
        if (errno == ENOENT) return LoadStatus::NoFile;
        error = errno;
        return LoadStatus::Unreadable;
    }
    struct Descriptor {
        int fd;
        ~Descriptor() {
            if (fd >= 0) ::close(fd);
        }
    } const file{::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};  // a pipe must not block
    const int fd = file.fd;
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        error = errno;
        return LoadStatus::Unreadable;
    }
    if (!S_ISREG(info.st_mode)) {  // a folder, a device or a pipe is no settings file
        error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return LoadStatus::Unreadable;
    }
    rememberDiskState();
    const auto length = static_cast<std::size_t>(info.st_size);
    if (length == 0) return LoadStatus::NoFile;
    if (length < 24) {
        // Too short to have been written by a save: nothing to decipher, but it is read like any other.
        std::vector<std::uint8_t> bytes;
        return readWholeFile(m_path, bytes, error) ? LoadStatus::WrongHeader : LoadStatus::Unreadable;
    }
    if (length > kLargestSettingsFile) {
        error = EFBIG;
        return LoadStatus::Unreadable;
    }
    // Pages of their own, so that the parse can give back what it is done with. They are left untouched
    // here: the threads that read and decipher are the first to touch every byte.
    plain.pages = MappedPages(length);
    if (!plain.pages.makeUsable(length)) {
        plain = {};
        error = ENOMEM;
        return LoadStatus::Unreadable;
    }
    std::uint8_t* const buffer = plain.pages.data();
    std::atomic<int> readError{0};
    const auto fill = [&](std::size_t offset, std::size_t size) {
        for (std::size_t done = 0; done < size;) {
            const ssize_t got =
                ::pread(fd, buffer + offset + done, size - done, static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {  // an error, or the file shrank under us
                readError = got < 0 ? errno : EIO;
                return false;
            }
            done += static_cast<std::size_t>(got);
        }
        return true;
    };
    const auto plainLength = readAndDecipherInPlace(buffer, length, m_key, fill);
    if (!plainLength) {
        plain = {};
        error = readError;
        return error != 0 ? LoadStatus::Unreadable : LoadStatus::WrongHeader;
    }
    plain.size = *plainLength;
    return LoadStatus::Loaded;
}

void SettingsFile::keepDamagedCopy(LoadResult& result) const {
    // Reading deciphered the file's bytes where they lay, so they are read again: a damaged file is rare.
    std::vector<std::uint8_t> bytes;
    if (int error = 0; !readWholeFile(m_path, bytes, error)) {
        result.copyError = systemErrorText(error);
        return;
    }
    // One copy per damaged content: main.dat.defekt, main.dat.defekt.2, ... are never overwritten, and a
    // copy that already holds these bytes is the copy (a damaged file read again and again gives one).
    // The copy is written whole under a name of its own first and only then given its name, so a copy
    // that has a name is always complete.
    std::string fresh;
    const std::string base = damagedCopyPath();
    for (int n = 1; n <= 1000; ++n) {
        const std::string name = n == 1 ? base : base + "." + std::to_string(n);
        struct stat info {};
        if (::lstat(name.c_str(), &info) == 0) {
            if (holdsExactly(name, bytes)) {
                if (!fresh.empty()) ::unlink(fresh.c_str());
                result.damagedCopy = name;
                return;
            }
            continue;
        }
        int error = 0;
        if (fresh.empty()) {
            const auto fill = [&bytes](int fd) { return writeAll(fd, bytes.data(), bytes.size()); };
            if (!writeTemporaryFile(base + ".neu", fill, fresh, error)) {
                result.copyError = systemErrorText(error);
                return;
            }
        }
        if (renameNoReplace(fresh, name, error)) {
            syncFolderOf(name);
            result.damagedCopy = name;
            return;
        }
        if (error != EEXIST) {
            ::unlink(fresh.c_str());
            result.copyError = systemErrorText(error);
            return;
        }
        --n;  // another process took the name meanwhile: look at what it holds
    }
    if (!fresh.empty()) ::unlink(fresh.c_str());
    result.copyError = systemErrorText(EEXIST);
}

SaveResult SettingsFile::write(const std::vector<const SettingsEntry*>& entries) {
    if (m_path.empty())
        return {false, std::string("Es gibt keinen Ordner für die Einstellungsdatei."_cp1252)};
    const std::string& key = m_key;
    if (key.empty()) return {false, std::string("Der Schlüssel der Einstellungsdatei ist leer."_cp1252)};
    // A text the file's 32-bit lengths cannot hold would make a file that reads back as something else.
    for (const SettingsEntry* entry : entries)
        if (auto tooLong = checkEntryLengths(entry->section(), entry->key(), entry->value()))
            return {false, "Die Einstellungsdatei wurde nicht geschrieben. " + *tooLong};
    const std::vector<std::uint8_t> plain = serialise(entries);

    // A settings file that is a link stays one: the new file is written beside the link's target and
    // renamed over the target, so the target goes on being the settings file.
    std::string target = m_path;
    int error = 0;
    if (!linkTarget(target, error))
        return {false, systemError("Die Einstellungsdatei konnte nicht ersetzt werden:", m_path, error)};
    std::string fresh;
    std::vector<std::uint8_t> cipher(encipheredLength(plain.size()));
    const auto fill = [&](int fd) { return encipherWhileWriting(fd, plain, key, cipher); };
    if (!writeTemporaryFile(target + ".neu", fill, fresh, error))
        return {false, systemError("Die Einstellungsdatei konnte nicht geschrieben werden:", fresh, error)};
    if (::rename(fresh.c_str(), target.c_str()) != 0) {
        error = errno;
        ::unlink(fresh.c_str());
        return {false, systemError("Die Einstellungsdatei konnte nicht ersetzt werden:", target, error)};
    }
    syncFolderOf(target);
    rememberDiskState();
    return {true, {}};
}

void SettingsFile::rememberDiskState() {
    struct stat info {};
    if (::stat(m_path.c_str(), &info) != 0) {
        m_size = m_mtimeNs = -1;
        return;
    }
    m_size = info.st_size;
    m_mtimeNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

bool SettingsFile::unchangedOnDisk() const {
    struct stat info {};
    if (m_size < 0 || ::stat(m_path.c_str(), &info) != 0) return false;
    return info.st_size == m_size &&
           static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec == m_mtimeNs;
}

}  // namespace pinforge
