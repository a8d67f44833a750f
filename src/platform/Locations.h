#pragma once
// Where this run's files live: the program folder (templates, the sample settings, the city indexes, the
// help pages), the library folder (the record database library) and the settings folder (main.dat,
// out.html, out2.html). Built once in each main and handed on as a value; every path below the mains
// comes from one.
//
// Each folder is taken from the first of: the command-line option, the environment variable, the
// platform default.
//
//   folder    option            variable               default
//   program   --program-dir     PINFORGE_PROGRAM_DIR   runningProgramLayout().data
//   library   (the program folder when that is given)  runningProgramLayout().libraries
//   settings  --settings-dir    PINFORGE_SETTINGS_DIR  $XDG_CONFIG_HOME/velquist-pinforge/, else
//                                                      $HOME/.config/velquist-pinforge/, else none
//
// Every folder ends with the separator; the settings folder is empty when no home folder is known (the
// run then has no settings file). Paths are the file system's bytes (UTF-8), not Windows-1252 text.

#include <string>

#include "platform/Environment.h"

namespace pinforge {

// The folders given on the command line; empty: not given.
struct LocationOptions {
    std::string settingsDir;
    std::string programDir;
};

struct Locations {
    std::string programFolder{};
    std::string libraryFolder{};
    std::string settingsFolder{};

    static Locations find(const LocationOptions& given, const Environment& environment);

    std::string templateFolder() const { return programFolder + "template/"; }
    std::string sampleSettingsFile() const { return programFolder + "beispiele/main.dat"; }
    // The shipped HTML help page of a context id.
    std::string helpPage(int contextId) const;
};

}  // namespace pinforge
