#pragma once
// The configuration that is current, in memory, and its way to and from the store. A configuration
// named N lives in the sections "MAIN_" + N (page settings and the ITEM keys of its markers), "FTP_" + N
// (delivery) and "MARKER_" + N (page-wide marker options and NUMITEMS); the name is used verbatim.
//
// loadConfiguration and saveConfiguration read and write the keys in one fixed order each, which is also
// the order in which a new configuration's entries are appended to the store. Neither writes the file.

#include <string>
#include <string_view>
#include <vector>

#include "markers/MarkerList.h"
#include "platform/Locations.h"
#include "settings/ConfigurationControls.h"
#include "settings/MapConfiguration.h"
#include "settings/SettingsStore.h"

namespace pinforge {

inline constexpr std::string_view kMainSectionPrefix = "MAIN_";
inline constexpr std::string_view kFtpSectionPrefix = "FTP_";
inline constexpr std::string_view kMarkerSectionPrefix = "MARKER_";

std::string mainSection(std::string_view name);
std::string ftpSection(std::string_view name);
std::string markerSection(std::string_view name);

// Everything one page is built from. The MarkerList is the program-wide one, so it is referenced.
struct CurrentConfiguration {
    MapConfiguration map;
    MarkerOptions markerOptions;
    MarkerList& markers;
};

// The value a marker field gets when its key is missing: the new-record values, except that such a
// marker is neither shown nor shadowed.
MarkerRecord missingKeyMarker();
// The suffixes of a marker's 25 keys ("KOORD", ... after "ITEM<n>_"), in the order they are loaded and
// saved.
std::vector<std::string_view> markerKeySuffixes();

// The first part of loading alone: the 36 page settings of "MAIN_" + name and "FTP_" + name, creating missing
// keys with their defaults (the main dialog's construction uses it before its window exists).
void readPageSettings(SettingsStore& store, std::string_view name, MapConfiguration& config);

// Fills `current` from the store, creating every missing key with its default, and shows it through
// `controls`. The first load of a configuration sets IFRAME_TEMPLATE to the sample IFrame page in the
// template folder of `locations` and clears FIRSTTIME in the store.
void loadConfiguration(SettingsStore& store, std::string_view name, CurrentConfiguration& current,
                       ConfigurationControls& controls, const Locations& locations);

// Takes the controls' values back into `current`, then writes it into the store under `name`. Keys of
// markers beyond the list's length stay untouched. A failed validation is shown by the controls and
// stops nothing: the configuration is written all the same; the result says whether all values were
// taken.
bool saveConfiguration(SettingsStore& store, std::string_view name, CurrentConfiguration& current,
                       ConfigurationControls& controls);

}  // namespace pinforge
