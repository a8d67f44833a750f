#pragma once
// The main dialog's working copy of the current configuration: its name, the configuration in memory
// and the controls that show it. The configuration manager and the page generation reach the current
// configuration through it; the window and the command line each hold one.

#include <string>
#include <utility>

#include "settings/ConfigurationModel.h"

namespace pinforge {

class ConfigurationSession {
public:
    // The store, the list and the controls must outlive the session; `locations` name the program folder
    // whose sample IFrame page a configuration's first load takes.
    ConfigurationSession(SettingsStore& store, MarkerList& markers, ConfigurationControls& controls,
                         Locations locations)
        : m_store(store),
          m_controls(controls),
          m_locations(std::move(locations)),
          m_current{MapConfiguration{}, MarkerOptions{}, markers} {}

    const std::string& currentName() const { return m_name; }
    void setCurrentName(std::string name) { m_name = std::move(name); }

    void loadCurrent() { loadConfiguration(m_store, m_name, m_current, m_controls, m_locations); }
    bool saveCurrent() { return saveConfiguration(m_store, m_name, m_current, m_controls); }

    CurrentConfiguration& current() { return m_current; }
    const CurrentConfiguration& current() const { return m_current; }
    SettingsStore& store() { return m_store; }
    ConfigurationControls& controls() { return m_controls; }
    const Locations& locations() const { return m_locations; }

private:
    SettingsStore& m_store;
    ConfigurationControls& m_controls;
    Locations m_locations;
    std::string m_name;
    CurrentConfiguration m_current;
};

}  // namespace pinforge
