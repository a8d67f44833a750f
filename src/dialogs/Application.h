#pragma once
// The program-wide objects of the window program, built once in main in the start-up order and handed to
// the dialogs by reference. Each lives from start-up to program end; no dialog owns or replaces one.

#include "markers/MarkerList.h"
#include "places/CountryIndexTable.h"
#include "places/RecordDbBridge.h"
#include "platform/Desktop.h"
#include "platform/Locations.h"
#include "settings/SettingsStore.h"

namespace pinforge {

struct Application {
    const Locations& locations;  // the program and settings folders of this run
    SettingsStore& store;
    MarkerList& markers;
    CountryIndexTable& countryIndexes;  // every slot closed until the marker editor first opens them
    RecordDbBridge& recordDb;           // unbound until the marker editor first binds it
    Desktop& desktop;
};

}  // namespace pinforge
