#include "platform/Locations.h"

#include "platform/Paths.h"

namespace pinforge {
namespace {

std::string firstGiven(const std::string& option, const std::string& variable) {
    return option.empty() ? variable : option;
}

std::string defaultSettingsFolder(const Environment& environment) {
    std::string config = environment.get("XDG_CONFIG_HOME");
    if (config.empty()) {
        const std::string home = environment.get("HOME");
        if (home.empty()) return std::string();
        config = withTrailingBackslash(home) + ".config";
    }
    return withTrailingBackslash(config) + "velquist-pinforge";
}

}  // namespace

Locations Locations::find(const LocationOptions& given, const Environment& environment) {
    const std::string program = firstGiven(given.programDir, environment.get("PINFORGE_PROGRAM_DIR"));
    const ProgramLayout layout = program.empty() ? runningProgramLayout() : ProgramLayout{program, program};
    std::string settings = firstGiven(given.settingsDir, environment.get("PINFORGE_SETTINGS_DIR"));
    if (settings.empty()) settings = defaultSettingsFolder(environment);
    return Locations{withTrailingBackslash(layout.data), withTrailingBackslash(layout.libraries),
                     withTrailingBackslash(settings)};
}

std::string Locations::helpPage(int contextId) const {
    return programFolder + "help/" + std::to_string(contextId) + ".html";
}

}  // namespace pinforge
