#pragma once
// The enciphered settings file "main.dat": where it lives, and reading and writing it as a list of entries.
//
// Plain stream (all integers 32-bit signed little-endian):
//   offset  size  field
//   0       4     magic 0x0299EC9B
//   4       4     version (1 when written; any value >= 1 accepted)
//   8       4     count of entries
//   12      ...   entries: magic, version (unchecked), then section, key and value, each as a 4-byte
//                 length followed by that many bytes (20 + L1 + L2 + L3 bytes per entry)
// The stream is enciphered by SettingsCipher. A save writes a new file under a name of its own beside the
// old one ("main.dat.neu.XXXXXX", created exclusively, never through a link), flushes it and renames it
// over the old one; a "main.dat" that is a link stays a link, and its target is replaced. A file that
// cannot be read completely is kept as "main.dat.defekt" (or ".defekt.2", ...) as soon as it is read.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Environment.h"
#include "platform/Locations.h"
#include "settings/MappedPages.h"
#include "settings/SettingsEntry.h"

namespace pinforge {

inline constexpr std::uint32_t kSettingsMagic = 0x0299EC9B;
// The cipher key of every settings file ever written, and of the shipped sample.
inline constexpr std::string_view kDefaultCipherKey = "qvZk7wJx2bYf9tLm4nRp8sWd3H";

struct SettingsLocation {
    std::string settingsFolder;  // with trailing separator; empty: no file at all
    std::string sampleFile;      // read while there is no settings file yet; may be missing
    std::string cipherKey = std::string(kDefaultCipherKey);  // the user's key

    // The settings folder and sample file of `locations`, with the key from PINFORGE_SETTINGS_KEY when
    // that is set.
    static SettingsLocation of(const Locations& locations, const Environment& environment);
};

enum class LoadStatus {
    NoFile,       // no path, no file, or a file of length 0: nothing to read
    Unreadable,   // exists but could not be opened or read
    Loaded,       // every entry read
    WrongHeader,  // wrong key, a damaged header or a file too short to be one: nothing read
    Partial,      // stopped at a damaged entry; the entries before it were kept
};

struct LoadResult {
    LoadStatus status = LoadStatus::NoFile;
    std::size_t entriesRead = 0;
    int systemError = 0;        // Unreadable: why (an errno value)
    std::string damagedCopy{};  // WrongHeader, Partial: where the file's bytes were kept
    std::string copyError{};    // ... or, when no copy could be made, why (German, Windows-1252)
    // Whether the file holds something a save would lose.
    bool damaged() const {
        return status == LoadStatus::Unreadable || status == LoadStatus::WrongHeader ||
               status == LoadStatus::Partial;
    }
};

struct [[nodiscard]] SaveResult {
    bool ok = false;
    std::string error;  // German, for the user, when !ok
};

// The deciphered plain stream of a read, in the very pages the file was read into. A reader that is done
// with a part may give its pages back (pages.release) while it parses the rest.
struct PlainStream {
    MappedPages pages;
    std::size_t size = 0;
    const std::uint8_t* data() const { return pages.data(); }
};

// The largest settings file that is read: the store names its texts by 32-bit offsets. A larger one is
// left unread and unchanged (EFBIG).
inline constexpr std::size_t kLargestSettingsFile = std::size_t{1} << 32;

class SettingsFile {
public:
    SettingsFile() = default;
    explicit SettingsFile(std::string path, std::string key = std::string(kDefaultCipherKey))
        : m_path(std::move(path)), m_key(std::move(key)) {}

    bool isSet() const { return !m_path.empty(); }
    // A file that is only ever read, like the shipped sample: a damaged one is not copied aside (its
    // folder belongs to the program, and nothing would replace it).
    void neverCopyDamage() { m_copiesDamage = false; }
    const std::string& path() const { return m_path; }
    std::string damagedCopyPath() const { return m_path + ".defekt"; }

    const std::string& cipherKey() const { return m_key; }

    // Reads the file into `plain` and has `parseStream(plain)` read its entries (with parse() below, say)
    // and say what it found. A file that is damaged (wrong key, damaged header or entry) is kept in a copy
    // beside it at once, unless a copy of the same bytes is there already; the result names the copy, or
    // why none could be made.
    template <typename Parse>
    LoadResult read(PlainStream& plain, Parse&& parseStream);
    // Writes the entries, replacing the file only once the new one is complete on disk.
    SaveResult write(const std::vector<const SettingsEntry*>& entries);

    // The plain stream of a list of entries.
    static std::vector<std::uint8_t> serialise(const std::vector<const SettingsEntry*>& entries);
    static std::vector<std::uint8_t> serialise(const std::vector<EntryTexts>& entries);
    // Parses a plain stream: take.reserve(n) once with the most entries the stream can hold, then
    // take(section, key, value) for each entry in order, with views into `data`.
    template <typename Take>
    static LoadResult parse(const std::uint8_t* data, std::size_t size, Take&& take);
    static LoadResult parse(const std::uint8_t* data, std::size_t size, std::vector<EntryTexts>& entries);
    // The entry that starts at `at` in a plain stream, for a second pass over entries that parse() has
    // read already (and so checked): its texts, and the bytes it takes.
    struct CheckedEntry {
        std::string_view section, key, value;
        std::size_t size;
    };
    static CheckedEntry checkedEntryAt(const std::uint8_t* at);

    // Whether the file on disk is still the one last read or written (same size and modification time).
    bool unchangedOnDisk() const;

private:
    // Reads and deciphers the file into `plain`: NoFile, Unreadable (`error` says why; also for a file
    // larger than kLargestSettingsFile), WrongHeader (too short to be enciphered, or an empty key) or
    // Loaded, meaning the plain stream is ready to be parsed.
    LoadStatus readPlain(PlainStream& plain, int& error);
    // After a read found the file damaged: copies its bytes aside and says where (or why not) in `result`.
    void keepDamagedCopy(LoadResult& result) const;
    void rememberDiskState();

    std::string m_path;
    std::string m_key;
    bool m_copiesDamage = true;
    std::int64_t m_size = -1;
    std::int64_t m_mtimeNs = -1;
};

namespace detail {

inline std::int32_t readInt32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                     std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
}

}  // namespace detail

inline SettingsFile::CheckedEntry SettingsFile::checkedEntryAt(const std::uint8_t* at) {
    const std::uint8_t* const start = at;
    at += 8;  // entry magic and version
    const auto text = [&at] {
        const auto length = static_cast<std::size_t>(detail::readInt32(at));
        const std::string_view view(reinterpret_cast<const char*>(at + 4), length);
        at += 4 + length;
        return view;
    };
    const std::string_view section = text(), key = text(), value = text();
    return {section, key, value, static_cast<std::size_t>(at - start)};
}

template <typename Parse>
LoadResult SettingsFile::read(PlainStream& plain, Parse&& parseStream) {
    int error = 0;
    const LoadStatus status = readPlain(plain, error);
    LoadResult result{status, 0, error};
    if (status == LoadStatus::Loaded) result = parseStream(std::as_const(plain));
    if (m_copiesDamage && (result.status == LoadStatus::WrongHeader || result.status == LoadStatus::Partial))
        keepDamagedCopy(result);
    return result;
}

template <typename Take>
LoadResult SettingsFile::parse(const std::uint8_t* data, std::size_t size, Take&& take) {
    // Every length is checked against the bytes that are left before it is used.
    if (size < 12 || static_cast<std::uint32_t>(detail::readInt32(data)) != kSettingsMagic ||
        detail::readInt32(data + 4) < 1)
        return {LoadStatus::WrongHeader, 0};
    const std::int32_t count = detail::readInt32(data + 8);
    if (count <= 0) return {LoadStatus::Loaded, 0};
    const std::uint8_t* at = data + 12;
    std::size_t left = size - 12;
    // An entry takes at least 20 bytes, so a damaged count cannot make the store reserve more than that.
    take.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), left / 20));
    LoadResult result{LoadStatus::Loaded, 0};
    const auto text = [&](std::string_view& out) {
        if (left < 4) return false;
        const std::int32_t length = detail::readInt32(at);
        if (length < 0 || static_cast<std::size_t>(length) > left - 4) return false;
        out = std::string_view(reinterpret_cast<const char*>(at + 4), static_cast<std::size_t>(length));
        at += 4 + static_cast<std::size_t>(length);
        left -= 4 + static_cast<std::size_t>(length);
        return true;
    };
    for (std::int32_t i = 0; i < count; ++i) {
        std::string_view section, key, value;
        // Entry magic, then the entry version, which is never checked.
        if (left < 8 || static_cast<std::uint32_t>(detail::readInt32(at)) != kSettingsMagic) {
            result.status = LoadStatus::Partial;
            break;
        }
        at += 8;
        left -= 8;
        if (!text(section) || !text(key) || !text(value)) {
            result.status = LoadStatus::Partial;
            break;
        }
        take(section, key, value);
        ++result.entriesRead;
    }
    return result;
}

}  // namespace pinforge
