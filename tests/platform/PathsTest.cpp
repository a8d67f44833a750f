#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace pinforge {
namespace {

TEST(Paths, FoldersComeFromTheEnvironmentWithOneTrailingSeparator) {
    ::setenv("PINFORGE_SETTINGS_DIR", "/tmp/j\xC3\xBCrgen//", 1);
    ::setenv("PINFORGE_PROGRAM_DIR", "/opt/pinforge", 1);
    EXPECT_EQ(settingsFolder(), "/tmp/j\xC3\xBCrgen/");
    EXPECT_EQ(programFolder(), "/opt/pinforge/");
    ::unsetenv("PINFORGE_SETTINGS_DIR");
    ::setenv("XDG_CONFIG_HOME", "/home/u/.cfg", 1);
    EXPECT_EQ(settingsFolder(), "/home/u/.cfg/velquist-pinforge/");
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", "/home/u", 1);
    EXPECT_EQ(settingsFolder(), "/home/u/.config/velquist-pinforge/");
    ::unsetenv("PINFORGE_PROGRAM_DIR");
}

TEST(Paths, PathsBecomeTextAndBack) {
    // A home folder with an umlaut: the file system spells it in UTF-8, stored texts in Windows-1252.
    EXPECT_EQ(pathToText("/home/j\xC3\xBCrgen/a.html"), "/home/j\xFCrgen/a.html");
    EXPECT_EQ(textToPath("/home/j\xFCrgen/a.html"), "/home/j\xC3\xBCrgen/a.html");
    EXPECT_EQ(pathToText("/tmp/\xE4\xB8\xAD"), "/tmp/?");
}

}  // namespace
}  // namespace pinforge
