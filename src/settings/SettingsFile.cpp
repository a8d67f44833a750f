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
#include "platform/SystemErrorText.h"
#include "settings/SettingsCipher.h"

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

void putString(std::uint8_t*& out, const std::string& text) {
    putInt(out, static_cast<std::int32_t>(text.size()));
    std::memcpy(out, text.data(), text.size());
    out += text.size();
}

// Reads the plain stream front to back; every length is checked against the bytes that are left.
class StreamReader {
public:
    StreamReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_left(size) {}

    bool readInt(std::int32_t& value) {
        if (m_left < 4) return false;
        value = static_cast<std::int32_t>(std::uint32_t(m_data[0]) | std::uint32_t(m_data[1]) << 8 |
                                          std::uint32_t(m_data[2]) << 16 | std::uint32_t(m_data[3]) << 24);
        m_data += 4;
        m_left -= 4;
        return true;
    }
    bool readString(std::string& text) {
        std::int32_t length = 0;
        if (!readInt(length) || length < 0 || static_cast<std::size_t>(length) > m_left) return false;
        text.assign(reinterpret_cast<const char*>(m_data), static_cast<std::size_t>(length));
        m_data += length;
        m_left -= static_cast<std::size_t>(length);
        return true;
    }
    std::size_t left() const { return m_left; }

private:
    const std::uint8_t* m_data;
    std::size_t m_left;
};

std::string systemError(const std::string& what, const std::string& path, int error) {
    return what + " \"" + path + "\": " + systemErrorText(error) + ".";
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

// Writes a new file at path (which must not be the live file), flushed to disk. `fill` writes the bytes
// to the descriptor and on failure returns false with errno set.
bool writeNewFile(const std::string& path, const std::function<bool(int)>& fill, int& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = errno;
        return false;
    }
    const bool ok = fill(fd) && ::fsync(fd) == 0;
    error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        error = errno;
        return false;
    }
    if (!ok) ::unlink(path.c_str());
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

void syncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    std::size_t done = 0;
    if (ok) bytes.resize(static_cast<std::size_t>(info.st_size));
    while (ok && done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ok = false;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    ::close(fd);
    return ok;
}

}  // namespace

SettingsLocation SettingsLocation::of(const Locations& locations, const Environment& environment) {
    SettingsLocation location{locations.settingsFolder, locations.sampleSettingsFile()};
    if (std::string key = environment.get("PINFORGE_SETTINGS_KEY"); !key.empty())
        location.cipherKey = std::move(key);
    return location;
}

std::vector<std::uint8_t> SettingsFile::serialise(const std::vector<const SettingsEntry*>& entries) {
    std::size_t size = 12;
    for (const SettingsEntry* e : entries) size += 20 + e->section.size() + e->key.size() + e->value.size();
    std::vector<std::uint8_t> stream(size);
    std::uint8_t* out = stream.data();
    putInt(out, static_cast<std::int32_t>(kSettingsMagic));
    putInt(out, kWrittenVersion);
    putInt(out, static_cast<std::int32_t>(entries.size()));
    for (const SettingsEntry* e : entries) {
        putInt(out, static_cast<std::int32_t>(kSettingsMagic));
        putInt(out, kWrittenVersion);
        putString(out, e->section);
        putString(out, e->key);
        putString(out, e->value);
    }
    return stream;
}

LoadResult SettingsFile::parse(const std::uint8_t* data, std::size_t size,
                               std::vector<SettingsEntry>& entries) {
    return parse(data, size, [&entries](SettingsEntry&& entry) { entries.push_back(std::move(entry)); });
}

LoadResult SettingsFile::parse(const std::uint8_t* data, std::size_t size, const EntrySink& take) {
    StreamReader in(data, size);
    std::int32_t magic = 0, version = 0, count = 0;
    if (!in.readInt(magic) || static_cast<std::uint32_t>(magic) != kSettingsMagic || !in.readInt(version) ||
        version < 1 || !in.readInt(count))
        return {LoadStatus::WrongHeader, 0};
    if (count <= 0) return {LoadStatus::Loaded, 0};
    LoadResult result{LoadStatus::Loaded, 0};
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t entryMagic = 0, entryVersion = 0;
        SettingsEntry entry;
        if (!in.readInt(entryMagic) || static_cast<std::uint32_t>(entryMagic) != kSettingsMagic ||
            !in.readInt(entryVersion) || !in.readString(entry.section) || !in.readString(entry.key) ||
            !in.readString(entry.value)) {
            result.status = LoadStatus::Partial;
            break;
        }
        take(std::move(entry));
        ++result.entriesRead;
    }
    return result;
}

LoadResult SettingsFile::read(const EntrySink& take) {
    m_damagedBytes.clear();
    m_size = m_mtimeNs = -1;
    struct stat info {};
    if (m_path.empty() || ::stat(m_path.c_str(), &info) != 0) return {LoadStatus::NoFile, 0};
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(m_path, bytes)) return {LoadStatus::Unreadable, 0};
    rememberDiskState();
    if (bytes.empty()) return {LoadStatus::NoFile, 0};

    LoadResult result{LoadStatus::WrongHeader, 0};
    // Left uninitialised (new[] of bytes without a value): the deciphering threads fill every byte read.
    const std::unique_ptr<std::uint8_t[]> plain(new std::uint8_t[decipherBufferLength(bytes.size())]);
    if (const auto plainLength = decipherInto(bytes.data(), bytes.size(), m_key, plain.get()))
        result = parse(plain.get(), *plainLength, take);
    if (result.damaged()) m_damagedBytes = std::move(bytes);
    return result;
}

SaveResult SettingsFile::keepDamagedCopy() {
    // Never overwrite an earlier copy: the first free of main.dat.defekt, main.dat.defekt.2, ...
    std::string copy = damagedCopyPath();
    struct stat info {};
    for (int n = 2; ::stat(copy.c_str(), &info) == 0; ++n) copy = damagedCopyPath() + "." + std::to_string(n);
    int error = 0;
    const auto fill = [this](int fd) { return writeAll(fd, m_damagedBytes.data(), m_damagedBytes.size()); };
    if (!writeNewFile(copy, fill, error))
        return {false,
                systemError(
                    std::string("Die beschädigte Einstellungsdatei konnte nicht gesichert werden:"_cp1252),
                    copy, error)};
    m_damagedBytes.clear();
    return {true, {}};
}

SaveResult SettingsFile::write(const std::vector<const SettingsEntry*>& entries) {
    if (m_path.empty())
        return {false, std::string("Es gibt keinen Ordner für die Einstellungsdatei."_cp1252)};
    const std::string& key = m_key;
    if (key.empty()) return {false, std::string("Der Schlüssel der Einstellungsdatei ist leer."_cp1252)};
    const std::vector<std::uint8_t> plain = serialise(entries);

    if (!m_damagedBytes.empty()) {
        SaveResult kept = keepDamagedCopy();
        if (!kept.ok) return kept;
    }
    const std::string fresh = m_path + ".neu";
    std::vector<std::uint8_t> cipher(encipheredLength(plain.size()));
    int error = 0;
    const auto fill = [&](int fd) { return encipherWhileWriting(fd, plain, key, cipher); };
    if (!writeNewFile(fresh, fill, error))
        return {false, systemError("Die Einstellungsdatei konnte nicht geschrieben werden:", fresh, error)};
    if (::rename(fresh.c_str(), m_path.c_str()) != 0) {
        error = errno;
        ::unlink(fresh.c_str());
        return {false, systemError("Die Einstellungsdatei konnte nicht ersetzt werden:", m_path, error)};
    }
    syncFolderOf(m_path);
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
