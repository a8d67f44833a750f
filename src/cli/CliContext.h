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
    // How long a command that writes waits for another program's turn with the settings file.
    SettingsLock::Waiting lockWaiting;
    CliDesktop desktop{CliDesktop::Options{}};

    // Finds the folders, the FTP options and the waiting time, and sets up the Desktop; called once the
    // options are known.
    void begin();

    // What a command does with a damaged settings file (one read in part, its bytes kept in a copy).
    enum class WhenDamaged {
        Stop,  // report it and end with status 1: the command would work on what is left
        GoOn,  // report it and go on: the command replaces the whole store
    };
    // The store on the settings file, opened on first use: for reading, or for a command that writes,
    // for writing (the folder's lock is then held until the command ends). A settings file that could not
    // be read completely is reported on stderr; the result is then null (the command ends with status 1),
    // except for a damaged file and WhenDamaged::GoOn. So is a lock that another program kept.
    SettingsStore* openStore(StoreAccess access, WhenDamaged whenDamaged = WhenDamaged::Stop);
    // Writes the store; on failure prints the reason and returns false.
    bool saveStore();
    // Prints a message to stderr (UTF-8) and returns kExitFailed.
    int fail(const std::string& utf8Message);

private:
    std::unique_ptr<SettingsStore> m_store;
};

// A line on stderr (UTF-8). If even that cannot be written, there is nowhere left to say it.
void say(const std::string& utf8Line);

}  // namespace pinforge::cli
