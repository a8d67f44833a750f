#pragma once
// One map marker. The fields carry the names of their "ITEM%d_" key suffixes; the member initialisers are
// the values of a new record (what the marker editor starts from). A marker loaded from the store gets the
// "missing key" defaults instead, which differ for SHOW and ICON_SHADOW (see ConfigurationModel).

#include <cstdint>
#include <string>

namespace pinforge {

struct MarkerRecord {
    std::string KOORD;                 // "latitude,longitude", used verbatim
    std::string INTERNAL_DESCRIPTION;  // the editor's own caption
    std::string CLICK_DESCRIPTION;     // info window on click
    std::string OVER_DESCRIPTION;      // info window on mouse-over
    std::string ICON;                  // icon catalogue id; "" is the default symbol
    std::uint8_t CENTERVALUE = 0;      // the map is centred on this marker
    std::uint8_t SHOW = 1;             // placed on the map
    std::uint8_t ICON_SHADOW = 1;      // the symbol has a shadow
    std::uint8_t SHOWICON = 1;         // the symbol is drawn
    std::string LABEL_CONTENT;         // HTML of a label beside the marker
    std::uint8_t LABEL_ALIGN_X = 1;    // 0 left, 1 centre, 2 right
    std::uint8_t LABEL_ALIGN_Y = 1;    // 0 top, 1 middle, 2 bottom
    std::int32_t LABEL_OFFSET_X = 0;   // pixels
    std::int32_t LABEL_OFFSET_Y = 0;   // pixels
    std::uint8_t LABEL_SHOWTOP = 0;    // label on top and clickable
    std::uint8_t CONNECT_WITH_NEXT = 0;
    std::uint32_t CONNECT_COLOR = 255;  // COLORREF, red in the low byte
    std::uint8_t CONNECT_LINEWIDTH = 4;
    double CONNECT_OPACITY = 0.5;
    std::string CATEGORY;  // heading in the table of contents
    std::uint8_t USE_IN_CONTENTTABLE = 1;
    std::int32_t CONTENTTABLE_ZOOM = 0;     // 0 = the page's zoom
    std::int32_t CONTENTTABLE_MAPTYPE = 0;  // 0 = the page's map type, 1..4 Karte..Terrain
    std::uint8_t CLICK_INSERT_ROUTE = 0;
    std::uint8_t OVER_INSERT_ROUTE = 0;

    bool operator==(const MarkerRecord&) const = default;
};

}  // namespace pinforge
