#pragma once
// What every pinforge-cli command shares: the global options, the environment and the folders found from
// them, the Desktop of the command line and the settings store, opened on first use.

#include <memory>
#include <string>

#include "generator/CurlFtpClient.h"
#include "platform/CliDesktop.h"
#include "platform/Environment.h"
#include "platform/Locations.h"
#include "settings/SettingsStore.h"

namespace pinforge::cli {

// Exit statuses of the command line.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the work ended at an error message
inline constexpr int kExitUsage = 2;   // a wrong call

struct CliContext {
    LocationOptions given;    // --settings-dir, --program-dir (UTF-8)
    bool answerYes = false;   // --yes
    Environment environment;  // this process's, read once in main
    // Found from the options and the environment once the command line is parsed (see begin()).
    Locations locations;
    CurlFtpClient::Options ftpOptions;
    CliDesktop desktop{CliDesktop::Options{}};

    // Finds the folders and the FTP options, and sets up the Desktop; called once the options are known.
    void begin();

    // The store on the settings file, created (with the first-run copy and load) on first use.
    SettingsStore& store();
    // Writes the store; on failure prints the reason and returns false.
    bool saveStore();
    // Prints a message to stderr (UTF-8) and returns kExitFailed.
    int fail(const std::string& utf8Message);

private:
    std::unique_ptr<SettingsStore> m_store;
};

}  // namespace pinforge::cli
