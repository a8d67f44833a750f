#include "settings/SettingsFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "settings/SettingsCipher.h"
#include "settings/SettingsStore.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

namespace pinforge {
namespace {

using testing::FileSizeLimit;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

// Little builder of plain streams, for damaged and unusual files.
struct Stream {
    std::vector<std::uint8_t> bytes;
    Stream& i32(std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Stream& text(const std::string& s) {
        i32(static_cast<std::int32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    Stream& header(std::int32_t version, std::int32_t count) {
        return i32(kSettingsMagic).i32(version).i32(count);
    }
    Stream& entry(const std::string& s, const std::string& k, const std::string& v) {
        return i32(kSettingsMagic).i32(1).text(s).text(k).text(v);
    }
    std::string enciphered() const {
        const auto file = encipher(bytes.data(), bytes.size(), std::string(kDefaultCipherKey));
        return std::string(file->begin(), file->end());
    }
};

// The stream without its last `cut` bytes.
Stream truncated(Stream s, std::size_t cut) {
    s.bytes.resize(s.bytes.size() - cut);
    return s;
}

LoadResult parse(const Stream& s, std::vector<EntryTexts>& entries) {
    return SettingsFile::parse(s.bytes.data(), s.bytes.size(), entries);
}

TEST(SettingsFileFormat, EntrySizesAndTheEmptyStore) {
    const EntryTexts empty{"", "", ""}, example{"MAIN", "NUM_CONFIGS", "1"};
    EXPECT_EQ(SettingsFile::serialise(std::vector<EntryTexts>{}).size(), 12u);
    EXPECT_EQ(SettingsFile::serialise(std::vector{empty}).size(), 12u + 20u);
    EXPECT_EQ(SettingsFile::serialise(std::vector{example}).size(), 12u + 36u);
    const auto stream = SettingsFile::serialise(std::vector{example});
    EXPECT_EQ(std::vector<std::uint8_t>(stream.begin(), stream.begin() + 4),
              (std::vector<std::uint8_t>{0x9B, 0xEC, 0x99, 0x02}));
}

TEST(SettingsFileFormat, ParseRules) {
    struct Case {
        const char* what;
        Stream stream;
        LoadStatus status;
        std::size_t entries;
    };
    const std::string big(100, 'x');
    const Case cases[] = {
        {"version 2 accepted", Stream().header(2, 1).entry("S", "K", "V"), LoadStatus::Loaded, 1},
        {"version 0 refused", Stream().header(0, 1).entry("S", "K", "V"), LoadStatus::WrongHeader, 0},
        {"wrong magic", Stream().i32(0x12345678).i32(1).i32(1).entry("S", "K", "V"), LoadStatus::WrongHeader,
         0},
        {"count 0 with data", Stream().header(1, 0).entry("S", "K", "V"), LoadStatus::Loaded, 0},
        {"negative count", Stream().header(1, -5), LoadStatus::Loaded, 0},
        {"duplicates both kept", Stream().header(1, 2).entry("S", "K", "1").entry("s", "k", "2"),
         LoadStatus::Loaded, 2},
        {"damaged second entry", Stream().header(1, 3).entry("S", "K", "1").i32(7).i32(1),
         LoadStatus::Partial, 1},
        {"huge count", Stream().header(1, 0x7FFFFFFF).entry("S", "K", "1"), LoadStatus::Partial, 1},
        {"string past the end", Stream().header(1, 1).i32(kSettingsMagic).i32(1).i32(50).i32(0),
         LoadStatus::Partial, 0},
        {"negative length", Stream().header(1, 1).i32(kSettingsMagic).i32(1).i32(-1), LoadStatus::Partial, 0},
        {"ends inside a length", truncated(Stream().header(1, 1).entry("S", "K", "V"), 9),
         LoadStatus::Partial, 0},
        {"stream ends in the header", Stream().i32(kSettingsMagic).i32(1), LoadStatus::WrongHeader, 0},
        {"long values", Stream().header(1, 1).entry(big, big, big), LoadStatus::Loaded, 1},
    };
    for (const Case& c : cases) {
        std::vector<EntryTexts> entries;
        const LoadResult result = parse(c.stream, entries);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_EQ(entries.size(), c.entries) << c.what;
        EXPECT_EQ(result.entriesRead, c.entries) << c.what;
    }
}

class SettingsFileOnDisk : public ::testing::Test {
protected:
    std::string mainDat() const { return m_folder.file("main.dat"); }
    std::unique_ptr<SettingsStore> openStore(const std::string& sample = {}) {
        return SettingsStore::open(SettingsLocation{m_folder.path(), sample}, StoreAccess::Write).store;
    }
    TempFolder m_folder;
};

TEST_F(SettingsFileOnDisk, SaveAndLoadGiveBackEveryEntryInOrder) {
    std::string allBytes;
    for (int b = 1; b < 256; ++b) allBytes += static_cast<char>(b);
    {
        auto store = openStore();
        store->set("MAIN", "TEXT", "Zeile 1\r\nZeile 2 \x80\xE4\xFF");
        store->set("MAIN_x", "ALL", allBytes);
        store->set("EMPTY", "", "");
        ASSERT_TRUE(store->save().ok);
    }
    auto again = openStore();
    EXPECT_EQ(again->lastLoad().status, LoadStatus::Loaded);
    ASSERT_EQ(again->count(), 3u);
    EXPECT_EQ(again->entryAt(0).value(), "Zeile 1\r\nZeile 2 \x80\xE4\xFF");
    EXPECT_EQ(again->entryAt(1).value(), allBytes);
    EXPECT_EQ(again->entryAt(2), (EntryTexts{"EMPTY", "", ""}));
}

TEST_F(SettingsFileOnDisk, EmptyStoreIsA32ByteFile) {
    auto store = openStore();
    ASSERT_TRUE(store->save(true).ok);
    EXPECT_EQ(std::filesystem::file_size(mainDat()), 32u);
}

TEST_F(SettingsFileOnDisk, FirstRunCopiesTheSampleButNeverOverwrites) {
    const std::string sample = m_folder.file("sample.dat");
    writeFile(sample, Stream().header(1, 1).entry("MAIN", "FROM", "sample").enciphered());
    {
        auto store = openStore(sample);
        EXPECT_EQ(store->get("MAIN", "FROM", "?"), "sample");
        ASSERT_TRUE(store->save().ok);  // the first save makes the sample the user's file
    }

    writeFile(sample, Stream().header(1, 1).entry("MAIN", "FROM", "newer sample").enciphered());
    EXPECT_EQ(openStore(sample)->get("MAIN", "FROM", "?"), "sample");
}

TEST_F(SettingsFileOnDisk, MissingSampleAndMissingFoldersGiveAnEmptyStore) {
    auto store = SettingsStore::open(
                     SettingsLocation{m_folder.path() + "a/b/velquist-pinforge/", m_folder.file("none")},
                     StoreAccess::Write)
                     .store;
    EXPECT_EQ(store->count(), 0u);
    EXPECT_EQ(store->lastLoad().status, LoadStatus::NoFile);
    store->set("S", "K", "V");
    EXPECT_TRUE(store->save().ok);  // the folders were created
}

TEST_F(SettingsFileOnDisk, ShortAndEmptyFilesLoadAsEmptyStores) {
    for (std::size_t length : {0u, 1u, 23u}) {
        writeFile(mainDat(), std::string(length, '\x5A'));
        auto store = openStore();
        EXPECT_EQ(store->count(), 0u) << length;
        EXPECT_EQ(store->lastLoad().damaged(), length > 0) << length;
    }
}

TEST_F(SettingsFileOnDisk, AnUnchangedStoreIsNotWrittenAgain) {
    auto store = openStore();
    store->set("S", "K", "V");
    ASSERT_TRUE(store->save().ok);
    const std::string first = readFile(mainDat());
    ASSERT_TRUE(store->save().ok);
    EXPECT_EQ(readFile(mainDat()), first);  // enciphering again would have changed the random parts
    store->set("S", "K", "V");              // same value: still unchanged
    ASSERT_TRUE(store->save().ok);
    EXPECT_EQ(readFile(mainDat()), first);
    store->set("S", "K", "W");
    ASSERT_TRUE(store->save().ok);
    EXPECT_NE(readFile(mainDat()), first);
}

TEST_F(SettingsFileOnDisk, DamagedFileSurvivesAsACopyBesideTheNewOne) {
    const std::string damaged = Stream().header(1, 3).entry("MAIN", "A", "1").i32(99).enciphered();
    writeFile(mainDat(), damaged);
    {
        auto store = openStore();
        EXPECT_EQ(store->lastLoad().status, LoadStatus::Partial);
        EXPECT_EQ(store->count(), 1u);
        store->set("MAIN", "B", "2");
        ASSERT_TRUE(store->save().ok);
    }
    EXPECT_EQ(readFile(mainDat() + ".defekt"), damaged);
    EXPECT_EQ(openStore()->count(), 2u);

    // A second damaged file does not replace the first copy.
    writeFile(mainDat(), "garbage that is not a settings file at all");
    openStore()->set("MAIN", "C", "3");
    EXPECT_EQ(readFile(mainDat() + ".defekt"), damaged);
    EXPECT_EQ(readFile(mainDat() + ".defekt.2"), "garbage that is not a settings file at all");
}

TEST_F(SettingsFileOnDisk, WrongKeyKeepsTheFileAsACopy) {
    writeFile(mainDat(), Stream().header(1, 1).entry("MAIN", "A", "1").enciphered());
    const std::string original = readFile(mainDat());
    {
        auto store =
            SettingsStore::open(SettingsLocation{m_folder.path(), {}, "some other key"}, StoreAccess::Write)
                .store;
        EXPECT_EQ(store->lastLoad().status, LoadStatus::WrongHeader);
        EXPECT_TRUE(store->save().ok);
    }
    EXPECT_EQ(readFile(mainDat() + ".defekt"), original);
}

TEST_F(SettingsFileOnDisk, FailedWriteKeepsTheOldFileAndSaysWhy) {
    auto store = openStore();
    store->set("S", "K", "old");
    ASSERT_TRUE(store->save().ok);
    const std::string before = readFile(mainDat());
    store->set("S", "K", "new");

    // The new file's writes fail.
    {
        const FileSizeLimit limit(16);
        const SaveResult full = store->save();
        EXPECT_FALSE(full.ok);
        EXPECT_NE(full.error.find("main.dat.neu"), std::string::npos) << full.error;
        EXPECT_NE(full.error.find("zu gro\xDF"), std::string::npos) << full.error;
    }
    EXPECT_EQ(readFile(mainDat()), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.path()), {}), 2);  // + the lock file

    if (::geteuid() != 0) {  // root writes into read-only folders anyway
        std::filesystem::permissions(m_folder.path(),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_FALSE(store->save().ok);
        std::filesystem::permissions(m_folder.path(), std::filesystem::perms::owner_all);
        EXPECT_EQ(readFile(mainDat()), before);
    }
    EXPECT_TRUE(store->save().ok);
    store.reset();  // its lock would keep the next store waiting
    EXPECT_EQ(openStore()->get("S", "K", ""), "new");
}

}  // namespace
}  // namespace pinforge
