#pragma once
// Page assembly: the main template with its 29 page variables replaced in their fixed order, the marker
// pass run between "$ROUTINGPANEL" and "$LEGEND". Each step replaces every occurrence left to right in one
// pass; what a step inserts is not searched again by that step but is by every later one, so a template
// inserted early may use the variables of later steps.

#include <span>
#include <string>
#include <string_view>

#include "generator/PageText.h"
#include "generator/TemplateFolder.h"
#include "markers/MarkerRecord.h"
#include "settings/MapConfiguration.h"

namespace pinforge {

struct [[nodiscard]] AssembledPage {
    bool ok = false;    // false: a template exists but could not be read; nothing else is valid then
    PageText page;      // the finished page, in its pieces
    std::string error;  // the message for the user when !ok

    // The finished page put together (for the clipboard); a page file is written from page.pieces().
    std::string text() const { return page.text(); }
};

// The map type constant of MAPTYPE ("G_NORMAL_MAP" ...), or "" when MAPTYPE is not 0..3.
std::string_view pageMapType(int mapType);
// The navigation control of SCALE_CTRL_TYPE ("GSmallMapControl()" ...), or "" when it is not 0..2.
std::string_view mapControl(int scaleCtrlType);

// Reads the main template and the other templates the configuration needs from `templates`.
AssembledPage assemblePage(TemplateFolder& templates, const MapConfiguration& configuration,
                           const MarkerOptions& options, std::span<const MarkerRecord> markers);

}  // namespace pinforge
