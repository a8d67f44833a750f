#include "platform/SystemErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "../support/TempFolder.h"
#include "settings/SettingsStore.h"

namespace pinforge {
namespace {

TEST(SystemErrorText, TheCommonCausesReadInGerman) {
    const std::pair<int, std::string> cases[] = {
        {ENOSPC, "Kein Speicherplatz mehr auf dem Datentr\xE4ger"},
        {EROFS, "Der Datentr\xE4ger ist schreibgesch\xFCtzt"},
        {EACCES, "Zugriff verweigert"},
        {EPERM, "Zugriff verweigert"},
        {ENOENT, "Der Ordner ist nicht vorhanden"},
        {EISDIR, "Es handelt sich um einen Ordner"},
        {EIO, "Ein-/Ausgabefehler"},
        {99999, "Fehler 99999"},
    };
    for (const auto& [number, text] : cases) EXPECT_EQ(systemErrorText(number), text) << number;
}

// The settings file's own messages carry the German cause, never the C library's English one.
TEST(SystemErrorText, SettingsSaveNamesTheCauseInGerman) {
    testing::TempFolder folder;
    SettingsStore store{SettingsFile(folder.file("weg/main.dat"))};
    store.set("S", "K", "V");
    const SaveResult saved = store.save(true);
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.error.find(": Der Ordner ist nicht vorhanden."), std::string::npos) << saved.error;
    EXPECT_EQ(saved.error.find("No such"), std::string::npos) << saved.error;
}

}  // namespace
}  // namespace pinforge
