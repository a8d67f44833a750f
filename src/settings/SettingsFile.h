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
// The stream is enciphered by SettingsCipher. A save writes a new file beside the old one, flushes it and
// renames it over the old one; a file that could not be read completely is first kept as "main.dat.defekt".

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Environment.h"
#include "platform/Locations.h"
#include "settings/SettingsEntry.h"

namespace pinforge {

inline constexpr std::uint32_t kSettingsMagic = 0x0299EC9B;
// The cipher key of every settings file ever written, and of the shipped sample.
inline constexpr std::string_view kDefaultCipherKey = "qvZk7wJx2bYf9tLm4nRp8sWd3H";

struct SettingsLocation {
    std::string settingsFolder;  // with trailing separator; empty: no file at all
    std::string sampleFile;      // copied to the settings file on first run; may be missing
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
    // Whether the file holds something a save would lose (its bytes are kept before the first save).
    bool damaged() const {
        return status == LoadStatus::Unreadable || status == LoadStatus::WrongHeader ||
               status == LoadStatus::Partial;
    }
};

struct [[nodiscard]] SaveResult {
    bool ok = false;
    std::string error;  // German, for the user, when !ok
};

class SettingsFile {
public:
    // Receives the entries a read finds, so that they go straight to where they are kept.
    using EntrySink = std::function<void(SettingsEntry&&)>;

    SettingsFile() = default;
    explicit SettingsFile(std::string path, std::string key = std::string(kDefaultCipherKey))
        : m_path(std::move(path)), m_key(std::move(key)) {}

    bool isSet() const { return !m_path.empty(); }
    const std::string& path() const { return m_path; }
    std::string damagedCopyPath() const { return m_path + ".defekt"; }

    const std::string& cipherKey() const { return m_key; }

    // Reads the file and hands every entry, in file order, to `take`.
    LoadResult read(const EntrySink& take);
    // Writes the entries, replacing the file only once the new one is complete on disk. After a read that
    // found the file damaged, the original bytes are first kept in a copy beside it.
    SaveResult write(const std::vector<const SettingsEntry*>& entries);

    // The plain stream of a list of entries, and its parser (exposed for tests and the fuzzer).
    static std::vector<std::uint8_t> serialise(const std::vector<const SettingsEntry*>& entries);
    static LoadResult parse(const std::uint8_t* data, std::size_t size, const EntrySink& take);
    static LoadResult parse(const std::uint8_t* data, std::size_t size, std::vector<SettingsEntry>& entries);

    // Whether the file on disk is still the one last read or written (same size and modification time).
    bool unchangedOnDisk() const;

private:
    SaveResult keepDamagedCopy();
    void rememberDiskState();

    std::string m_path;
    std::string m_key;
    std::vector<std::uint8_t>
        m_damagedBytes;  // the original file, kept until the first save after a bad read
    std::int64_t m_size = -1;
    std::int64_t m_mtimeNs = -1;
};

}  // namespace pinforge
