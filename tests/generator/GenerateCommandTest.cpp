// pinforge-cli generate as a script runs it: exit statuses, the printed page path, --config, --no-upload.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "../support/TempFolder.h"

namespace pinforge {
namespace {

using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

const std::string kCli = std::string(PINFORGE_BUILD_PROGRAM_DIR) + "/pinforge-cli";

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

class GenerateCommand : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kCli)) GTEST_SKIP() << "pinforge-cli is not built";
        std::filesystem::create_directories(folder.file("settings"));
        std::filesystem::create_directories(folder.file("program/template"));
        writeFile(folder.file("program/template/main.txt"), "<title>$TITLE</title>$MARKER_DATA");
        // A listed configuration whose upload would go to a port where nothing listens.
        writeFile(folder.file("dump.jsonl"),
                  R"({"section":"MAIN","key":"NUM_CONFIGS","value":"1"}
{"section":"MAIN","key":"CONFIG_NAME_0","value":"Karte Süd"}
{"section":"MAIN","key":"DEFAULT_CONFIG","value":"Karte Süd"}
{"section":"MAIN_Karte Süd","key":"TITLE","value":"Süden"}
{"section":"MAIN_Karte Süd","key":"ITEM1_KOORD","value":"48.1,11.5"}
{"section":"MAIN_Karte Süd","key":"ITEM1_SHOW","value":"1"}
{"section":"MARKER_Karte Süd","key":"NUMITEMS","value":"1"}
{"section":"FTP_Karte Süd","key":"USE","value":"1"}
{"section":"FTP_Karte Süd","key":"SERVER","value":"127.0.0.1:1"}
{"section":"FTP_Karte Süd","key":"FIRSTTIME","value":"0"}
)");
        ASSERT_EQ(run("settings load " + folder.file("dump.jsonl")).status, 0);
    }

    CliRun run(const std::string& arguments) {
        const std::string command = "'" + kCli + "' --settings-dir '" + folder.file("settings") +
                                    "' --program-dir '" + folder.file("program") + "' " + arguments + " 2>'" +
                                    folder.file("stderr.txt") + "'";
        CliRun result;
        std::FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return result;
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            result.out.append(buffer, got);
        const int status = ::pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.err = readFile(folder.file("stderr.txt"));
        return result;
    }

    std::string dump() { return run("settings dump").out; }
    std::string pageFile() const { return folder.file("settings/out.html"); }

    TempFolder folder;
};

TEST_F(GenerateCommand, DefaultConfigurationWithoutUpload) {
    const CliRun result = run("generate --no-upload");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, pageFile() + "\n");
    EXPECT_EQ(readFile(pageFile()),
              "<title>S\xFC\x64\x65n</title>var marker1=new GMarker(new GLatLng(48.1,11.5));\r\n"
              "map.addOverlay(marker1);\r\n");
    // The stored upload setting is untouched by --no-upload.
    EXPECT_NE(dump().find(R"({"section":"FTP_Karte Süd","key":"USE","value":"1"})"), std::string::npos);
}

TEST_F(GenerateCommand, NamedConfigurationIgnoringCase) {
    const CliRun result = run("generate --no-upload --config 'karte süd'");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, pageFile() + "\n");
}

TEST_F(GenerateCommand, AnUnknownConfigurationChangesNothing) {
    const std::string before = dump();
    const CliRun result = run("generate --config 'Karte Nord'");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Die Einstellung 'Karte Nord' gibt es nicht.\n");
    EXPECT_FALSE(std::filesystem::exists(pageFile()));
    EXPECT_EQ(dump(), before);
}

TEST_F(GenerateCommand, AFailedUploadEndsWithStatusOne) {
    const CliRun result = run("generate");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, pageFile() + "\n");  // the page was written before the upload
    EXPECT_FALSE(result.err.empty());
}

TEST_F(GenerateCommand, AnUnreadableTemplateEndsWithStatusOne) {
    std::filesystem::remove(folder.file("program/template/main.txt"));
    std::filesystem::create_directory(folder.file("program/template/main.txt"));
    const CliRun result = run("generate --no-upload");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("konnte nicht gelesen werden"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace pinforge
