#pragma once
// The marker pass: one walk over the marker list that yields what page assembly inserts for "$LEGEND",
// "$CENTER_POINT", "$MARKER_DATA" and "$SHOW_USERLABEL". Pure: it reads only its arguments.
//
// Markers are numbered 1, 2, 3 ... in list order over those that are shown and have a valid coordinate
// (markers/CoordinateRule.h); a marker with any other coordinate gives no legend row, no statement and no
// number. A connecting line is drawn only when both of its ends are valid coordinates.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "markers/MarkerRecord.h"
#include "settings/MapConfiguration.h"

namespace pinforge {

// The two long texts come in parts, to be written one after the other; each part was made on a thread of
// its own for a stretch of the list.
struct MarkerPassResult {
    std::vector<std::string> legendParts;  // the table-of-contents cell; none without a legend
    std::string centerPoint;               // "latitude,longitude"
    std::vector<std::string> scriptParts;  // the marker, line, event, waypoint and label statements
    bool labelsUsed = false;               // some shown marker has a label: the page needs the label support

    std::string legendHtml() const;
    std::string markerScript() const;
};

// The centre of a page without a usable marker coordinate.
inline constexpr std::string_view kDefaultCenterPoint = "49.388447,8.856104";

// `pageMapType` is the page's map type constant ("G_NORMAL_MAP" ...; "" when none), `languageCode` the
// page's language code ("de" gives German route-form captions). The list is cut into `stretches` (by
// default as many as the machine's threads and the list's length make worth it); the joined texts are
// the same however it is cut.
MarkerPassResult runMarkerPass(const MapConfiguration& configuration, const MarkerOptions& options,
                               std::span<const MarkerRecord> markers, std::string_view pageMapType,
                               std::string_view languageCode, std::optional<std::size_t> stretches = {});

}  // namespace pinforge
