#pragma once
// The marker pass: one walk over the marker list that yields what page assembly inserts for "$LEGEND",
// "$CENTER_POINT", "$MARKER_DATA" and "$SHOW_USERLABEL". Pure: it reads only its arguments.
//
// Markers are numbered 1, 2, 3 ... in list order over those that are shown and have a valid coordinate
// (markers/CoordinateRule.h); a marker with any other coordinate gives no legend row, no statement and no
// number. A connecting line is drawn only when both of its ends are valid coordinates.

#include <span>
#include <string>
#include <string_view>

#include "markers/MarkerRecord.h"
#include "settings/MapConfiguration.h"

namespace pinforge {

struct MarkerPassResult {
    std::string legendHtml;    // the table-of-contents cell, or "" without a legend
    std::string centerPoint;   // "latitude,longitude"
    std::string markerScript;  // the marker, line, event, waypoint and label statements
    bool labelsUsed = false;   // some shown marker has a label: the page needs the label support
};

// The centre of a page without a usable marker coordinate.
inline constexpr std::string_view kDefaultCenterPoint = "49.388447,8.856104";

// `pageMapType` is the page's map type constant ("G_NORMAL_MAP" ...; "" when none), `languageCode` the
// page's language code ("de" gives German route-form captions).
MarkerPassResult runMarkerPass(const MapConfiguration& configuration, const MarkerOptions& options,
                               std::span<const MarkerRecord> markers, std::string_view pageMapType,
                               std::string_view languageCode);

}  // namespace pinforge
