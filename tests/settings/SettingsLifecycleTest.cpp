// The settings file's lifecycle: what opening says about a file it cannot read (completely), that nothing
// is written without an explicit save, the first run's sample, links, and the folder's lock.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "settings/SettingsCipher.h"
#include "settings/SettingsStore.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

namespace pinforge {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

// A settings file holding `entries` under `key`, its plain stream cut short by `cut` bytes (a damaged
// entry) when asked.
std::string settingsFileOf(const std::vector<EntryTexts>& entries, std::size_t cut = 0,
                           std::string_view key = kDefaultCipherKey) {
    std::vector<std::uint8_t> plain = SettingsFile::serialise(entries);
    plain.resize(plain.size() - cut);
    const auto file = encipher(plain.data(), plain.size(), std::string(key));
    return std::string(file->begin(), file->end());
}

const std::vector<EntryTexts> kTwoEntries = {{"MAIN", "A", "1"}, {"MAIN", "B", "2"}};

std::size_t filesIn(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

class SettingsLifecycle : public ::testing::Test {
protected:
    std::string mainDat() const { return m_folder.file("main.dat"); }
    SettingsLocation location(std::string key = std::string(kDefaultCipherKey)) const {
        return SettingsLocation{m_folder.path(), m_folder.file("sample.dat"), std::move(key)};
    }
    StoreOpening open(StoreAccess access, const SettingsLock::Waiting& waiting = {}) const {
        return SettingsStore::open(location(), access, waiting);
    }
    TempFolder m_folder;
};

TEST_F(SettingsLifecycle, AFileThatCannotBeReadIsNeverReplacedAndTheRunSavesNothing) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* cause;
    };
    std::vector<Case> cases = {
        {"a folder in its place", [](const std::string& path) { fs::create_directory(path); },
         "Es handelt sich um einen Ordner"},
        // Larger than the store can name its texts in (a file with a hole: it takes no room on disk).
        {"a file too large",
         [](const std::string& path) {
             writeFile(path, "");
             fs::resize_file(path, (std::uintmax_t{1} << 32) + 8);
         },
         "Die Datei ist zu gro\xDF"},
    };
    if (::geteuid() != 0)
        cases.push_back({"no permission",
                         [](const std::string& path) {
                             writeFile(path, settingsFileOf(kTwoEntries));
                             fs::permissions(path, fs::perms::none);
                         },
                         "Zugriff verweigert"});
    else
        std::cout << "Running as root, which reads any file: the case without permission is left out.\n";

    for (const Case& c : cases) {
        for (const StoreAccess access : {StoreAccess::Read, StoreAccess::Write}) {
            SCOPED_TRACE(c.what);
            c.make(mainDat());
            const auto before = fs::status(mainDat());
            StoreOpening opened = open(access);
            EXPECT_EQ(opened.outcome, OpenOutcome::Unreadable);
            EXPECT_EQ(opened.message,
                      "Die Einstellungsdatei '" + mainDat() + "' konnte nicht gelesen werden (" + c.cause +
                          "). Sie bleibt unver\xE4ndert; in diesem Lauf wird nichts gespeichert.");
            ASSERT_TRUE(opened.store);
            EXPECT_EQ(opened.store->count(), 0u);
            opened.store->set("MAIN", "X", "1");
            const SaveResult saved = opened.store->save(/*force=*/true);
            EXPECT_FALSE(saved.ok);
            EXPECT_NE(saved.error.find(mainDat()), std::string::npos) << saved.error;
            EXPECT_EQ(fs::status(mainDat()).type(), before.type());
            EXPECT_FALSE(fs::exists(mainDat() + ".defekt"));
            opened.store.reset();
            fs::permissions(mainDat(), fs::perms::owner_all);
            fs::remove_all(mainDat());
        }
    }
}

TEST_F(SettingsLifecycle, ADamagedFileIsReportedEveryTimeAndCopiedOnce) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
        std::size_t entries;
    };
    const Case cases[] = {
        {"another key", settingsFileOf(kTwoEntries, 0, "ein anderer Schl\xFCssel"),
         "falscher Schl\xFCssel oder besch\xE4"
         "digter Dateikopf",
         0},
        {"a damaged second entry", settingsFileOf(kTwoEntries, 3), "nur der erste Eintrag ist lesbar", 1},
        {"a damaged first entry", settingsFileOf(kTwoEntries, 40), "kein Eintrag ist lesbar", 0},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        writeFile(mainDat(), c.bytes);
        const std::string copy = mainDat() + ".defekt" + (i == 0 ? "" : "." + std::to_string(i + 1));
        // Every run says it; runs on the same bytes share one copy; reading never replaces the file.
        for (const StoreAccess access : {StoreAccess::Read, StoreAccess::Read, StoreAccess::Write}) {
            StoreOpening opened = open(access);
            EXPECT_EQ(opened.outcome, OpenOutcome::Damaged);
            EXPECT_EQ(opened.message, "Die Einstellungsdatei '" + mainDat() +
                                          "' konnte nicht vollst\xE4ndig gelesen werden (" + c.reason +
                                          "). Eine Kopie liegt unter '" + copy + "'.");
            EXPECT_EQ(opened.store->count(), c.entries);
            EXPECT_EQ(readFile(copy), c.bytes);
            EXPECT_EQ(readFile(mainDat()), c.bytes);
        }
        EXPECT_EQ(filesIn(m_folder.path()), i + 3);  // main.dat, the lock file, one copy per case
    }

    // The window's way: it starts on what could be read, and its save replaces the file.
    StoreOpening opened = open(StoreAccess::Write);
    opened.store->set("MAIN", "C", "3");
    ASSERT_TRUE(opened.store->save().ok);
    opened.store.reset();
    EXPECT_EQ(open(StoreAccess::Read).outcome, OpenOutcome::Read);
}

TEST_F(SettingsLifecycle, ADamagedFileWithoutACopyIsKeptAndTheRunSavesNothing) {
    const std::string damaged =
        settingsFileOf({{"MAIN", "A", std::string(4000, 'x')}, {"MAIN", "B", "2"}}, 3);
    writeFile(mainDat(), damaged);
    StoreOpening opened;
    {
        const testing::FileSizeLimit limit(1024);  // the copy cannot be written
        opened = open(StoreAccess::Write);
    }
    EXPECT_EQ(opened.outcome, OpenOutcome::Damaged);
    EXPECT_EQ(
        opened.message,
        "Die Einstellungsdatei '" + mainDat() +
            "' konnte nicht vollst\xE4ndig gelesen werden (nur der erste Eintrag ist lesbar). Eine Kopie "
            "konnte nicht angelegt werden (Die Datei ist zu gro\xDF); die Datei bleibt unver\xE4ndert, und "
            "in diesem Lauf wird nichts gespeichert.");
    EXPECT_FALSE(opened.store->save(/*force=*/true).ok);
    EXPECT_EQ(readFile(mainDat()), damaged);
    EXPECT_EQ(filesIn(m_folder.path()), 2u);  // main.dat and the lock file: no half copy is left
}

TEST_F(SettingsLifecycle, NothingIsWrittenWithoutAnExplicitSave) {
    // A reader on a first run: the sample stands in, and no folder or file is made.
    writeFile(m_folder.file("sample.dat"), settingsFileOf(kTwoEntries));
    const std::string folder = m_folder.path() + "neu/";
    {
        StoreOpening reader = SettingsStore::open(
            SettingsLocation{folder, m_folder.file("sample.dat"), std::string(kDefaultCipherKey)},
            StoreAccess::Read);
        EXPECT_EQ(reader.outcome, OpenOutcome::Read);
        EXPECT_EQ(reader.store->count(), 2u);
        EXPECT_FALSE(reader.store->save().ok);
    }
    EXPECT_FALSE(fs::exists(folder));

    // A writer that changes the store and ends without saving leaves the file as it was.
    writeFile(mainDat(), settingsFileOf(kTwoEntries));
    const std::string before = readFile(mainDat());
    {
        StoreOpening writer = open(StoreAccess::Write);
        writer.store->set("MAIN", "A", "changed");
        writer.store->set("MAIN", "NEW", "x");
        EXPECT_TRUE(writer.store->isModified());
    }
    EXPECT_EQ(readFile(mainDat()), before);
}

TEST_F(SettingsLifecycle, TheFirstRunReadsTheSampleWithItsKeyAndSavesItUnderTheUsers) {
    writeFile(m_folder.file("sample.dat"), settingsFileOf(kTwoEntries));
    const std::string userKey = "mein eigener Schl\xFCssel";
    {
        StoreOpening first = SettingsStore::open(location(userKey), StoreAccess::Write);
        EXPECT_EQ(first.outcome, OpenOutcome::Read);
        EXPECT_EQ(first.message, "");
        EXPECT_EQ(first.store->get("MAIN", "B", "?"), "2");
        EXPECT_FALSE(fs::exists(mainDat()));  // not before the first save
        ASSERT_TRUE(first.store->save().ok);
    }
    EXPECT_EQ(fs::status(mainDat()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    StoreOpening again = SettingsStore::open(location(userKey), StoreAccess::Read);
    EXPECT_EQ(again.outcome, OpenOutcome::Read);
    EXPECT_EQ(again.store->count(), 2u);
    EXPECT_EQ(again.store->lastLoad().status, LoadStatus::Loaded);
    EXPECT_FALSE(fs::exists(mainDat() + ".defekt"));

    // A damaged sample gives what it can, and nothing is written beside it in the program's folder.
    fs::remove(mainDat());
    writeFile(m_folder.file("sample.dat"), settingsFileOf(kTwoEntries, 3));
    EXPECT_EQ(open(StoreAccess::Read).store->count(), 1u);
    EXPECT_FALSE(fs::exists(m_folder.file("sample.dat.defekt")));
}

TEST_F(SettingsLifecycle, SavesKeepALinkedFileLinkedAndFollowNoLinkOfTheirOwn) {
    const std::string elsewhere = m_folder.path() + "elsewhere/";
    fs::create_directory(elsewhere);
    writeFile(elsewhere + "real.dat", settingsFileOf(kTwoEntries));
    fs::create_symlink("elsewhere/real.dat", mainDat());
    // A link planted where saves once wrote their new file must not lead the save to another file.
    writeFile(m_folder.file("victim"), "untouched");
    fs::create_symlink(m_folder.file("victim"), mainDat() + ".neu");
    fs::create_symlink(m_folder.file("victim"), elsewhere + "real.dat.neu");

    StoreOpening opened = open(StoreAccess::Write);
    ASSERT_EQ(opened.outcome, OpenOutcome::Read);
    opened.store->set("MAIN", "A", "neu");
    ASSERT_TRUE(opened.store->save().ok);

    EXPECT_TRUE(fs::is_symlink(mainDat()));
    EXPECT_EQ(readFile(m_folder.file("victim")), "untouched");
    EXPECT_EQ(filesIn(elsewhere), 2u);  // real.dat and the planted link: no new file left beside them
    opened.store.reset();
    EXPECT_EQ(open(StoreAccess::Read).store->get("MAIN", "A", "?"), "neu");
}

TEST_F(SettingsLifecycle, WritersTakeTurnsAndReadersDoNotWait) {
    StoreOpening first = open(StoreAccess::Write);
    ASSERT_TRUE(first.store);

    // A reader goes ahead at once.
    EXPECT_EQ(open(StoreAccess::Read).outcome, OpenOutcome::Read);

    // A second writer says it waits, then gives up without a store.
    int notices = 0;
    SettingsLock::Waiting briefly{20ms, 200ms, [&notices](const std::string&) { ++notices; }};
    StoreOpening refused = open(StoreAccess::Write, briefly);
    EXPECT_EQ(refused.outcome, OpenOutcome::Busy);
    EXPECT_FALSE(refused.store);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(
        refused.message,
        "Die Einstellungsdatei im Ordner '" + m_folder.path() +
            "' wird von einem anderen Programm verwendet (velquist\xAE-Pinforge oder pinforge-cli). Nach 1 "
            "Sekunde Warten wurde aufgegeben; es wurde nichts ge\xE4ndert.");

    // One that waits long enough gets its turn when the first is done, and reads what the first saved.
    first.store->set("MAIN", "FROM", "first");
    ASSERT_TRUE(first.store->save().ok);
    SettingsLock::Waiting patiently{20ms, 10s, {}};
    auto second = std::async(std::launch::async, [&] { return open(StoreAccess::Write, patiently); });
    EXPECT_EQ(second.wait_for(100ms), std::future_status::timeout);
    first.store.reset();
    StoreOpening turn = second.get();
    EXPECT_EQ(turn.outcome, OpenOutcome::Read);
    EXPECT_EQ(turn.store->get("MAIN", "FROM", "?"), "first");
}

}  // namespace
}  // namespace pinforge
