#include "platform/Locations.h"

#include <gtest/gtest.h>

#include "platform/Paths.h"
#include "support/ScopedEnvironment.h"

namespace pinforge {
namespace {

TEST(Locations, EachFolderComesFromTheOptionThenTheVariableThenTheDefault) {
    const ProgramLayout running = runningProgramLayout();
    ASSERT_FALSE(running.data.empty());
    struct Case {
        const char* what;
        LocationOptions given;
        Environment::Variables variables;
        Locations expected;
    };
    const Case cases[] = {
        {"options win",
         {"/given/settings//", "/given/program"},
         {{"PINFORGE_SETTINGS_DIR", "/env/s"}, {"PINFORGE_PROGRAM_DIR", "/env/p"}, {"HOME", "/home/u"}},
         {"/given/program/", "/given/program/", "/given/settings/"}},
        {"variables next",
         {},
         {{"PINFORGE_SETTINGS_DIR", "/tmp/j\xC3\xBCrgen//"}, {"PINFORGE_PROGRAM_DIR", "/opt/p"}},
         {"/opt/p/", "/opt/p/", "/tmp/j\xC3\xBCrgen/"}},
        {"XDG before HOME",
         {},
         {{"XDG_CONFIG_HOME", "/home/u/.cfg"}, {"HOME", "/home/u"}},
         {running.data, running.libraries, "/home/u/.cfg/velquist-pinforge/"}},
        {"HOME",
         {},
         {{"HOME", "/home/u/"}},
         {running.data, running.libraries, "/home/u/.config/velquist-pinforge/"}},
        {"empty variables count as unset",
         {},
         {{"PINFORGE_SETTINGS_DIR", ""}, {"HOME", "/h"}},
         {running.data, running.libraries, "/h/.config/velquist-pinforge/"}},
        {"no home: no settings folder", {}, {}, {running.data, running.libraries, ""}},
    };
    for (const Case& c : cases) {
        const Locations found = Locations::find(c.given, Environment(c.variables));
        EXPECT_EQ(found.programFolder, c.expected.programFolder) << c.what;
        EXPECT_EQ(found.libraryFolder, c.expected.libraryFolder) << c.what;
        EXPECT_EQ(found.settingsFolder, c.expected.settingsFolder) << c.what;
    }
    const Locations program{.programFolder = "/opt/p/"};
    EXPECT_EQ(program.templateFolder(), "/opt/p/template/");
    EXPECT_EQ(program.sampleSettingsFile(), "/opt/p/beispiele/main.dat");
    EXPECT_EQ(program.helpPage(1490), "/opt/p/help/1490.html");
}

TEST(Environment, OfProcessCopiesTheVariablesAsTheyAreNow) {
    testing::ScopedEnvironment scoped;
    scoped.set("PINFORGE_TEST_VARIABLE", "a=b c");
    scoped.set("PINFORGE_TEST_UNSET", nullptr);
    const Environment environment = Environment::ofProcess();
    scoped.set("PINFORGE_TEST_VARIABLE", "later");
    EXPECT_EQ(environment.get("PINFORGE_TEST_VARIABLE"), "a=b c");
    EXPECT_EQ(environment.get("PINFORGE_TEST_UNSET"), "");
}

TEST(Paths, PathsBecomeTextAndBack) {
    // A home folder with an umlaut: the file system spells it in UTF-8, stored texts in Windows-1252.
    EXPECT_EQ(pathToText("/home/j\xC3\xBCrgen/a.html"), "/home/j\xFCrgen/a.html");
    EXPECT_EQ(textToPath("/home/j\xFCrgen/a.html"), "/home/j\xC3\xBCrgen/a.html");
    EXPECT_EQ(pathToText("/tmp/\xE4\xB8\xAD"), "/tmp/?");
}

}  // namespace
}  // namespace pinforge
