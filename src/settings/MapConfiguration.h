#pragma once
// The page and delivery settings of one named configuration: one field per key of the sections
// "MAIN_" + name (27) and "FTP_" + name (11), named like the keys, with the defaults of a missing key.
// MarkerOptions holds the page-wide marker options of "MARKER_" + name.

#include <cstdint>
#include <string>

namespace pinforge {

struct MapConfiguration {
    // "MAIN_" + name
    std::string TITLE = "Meine Map";
    std::string APIKEY;
    std::uint32_t WIDTH = 600;   // 0..32000
    std::uint32_t HEIGHT = 600;  // 0..32000
    std::int32_t SHOW_MAPTYPE_CTRL = 1;
    std::int32_t SHOW_MAP_CTRL = 1;
    std::int32_t SHOW_SCALE_CTRL = 1;
    std::int32_t SHOW_OVERVIEWMAP_CTRL = 0;
    std::int32_t ZOOM = 13;  // index into the zoom list (level = index + 1); -1 = none
    std::int32_t SHOW_TRAFFIC_OVERLAY = 0;
    std::int32_t SHOW_WAYPOINTS = 0;
    std::int32_t SHOW_ROUTINGPANEL = 0;
    std::int32_t USE_BORDER = 1;
    std::int32_t USE_CLIPBOARD = 0;
    std::int32_t OPEN_WEBSITE = 1;
    std::int32_t USE_LOCALSEARCH = 0;
    std::int32_t LOCALSEARCH_SHOW_LATLNG = 1;
    std::string LOCALSEARCH_INFOTEXT =
        "<b>Eingabebeispiele:</b><br>Berlin<br>Breite Str. 12, 14199 Berlin, DE<br>Breite Str. 8, CH";
    std::int32_t LOCALSEARCH_SHOW_LATLNG_ONCLICK = 0;
    std::int32_t USE_LEGEND = 0;
    std::int32_t LEGEND_SHOW_ICONS = 1;
    std::int32_t LEGEND_SHOWBORDER = 1;
    std::string HEADERTEXT = "<div id='header'>\r\n<b>Dies ist meine erste Map:</b>\r\n</div>\r\n<br>";
    std::int32_t USE_DIRECT_INTERNETACCESS = 0;
    std::int32_t MAPTYPE = 0;          // 0 Karte, 1 Satellit, 2 Hybrid, 3 Terrain
    std::int32_t SCALE_CTRL_TYPE = 1;  // 0 Gross, 1 Klein, 2 Nur Zoom
    std::string LANGUAGE_CODE;

    // "FTP_" + name
    std::int32_t USE = 1;
    std::string SERVER = "ftp.example.com";
    std::string DIR = "/meine_maps/";
    std::string USER;
    std::string PWD;
    std::string FILENAME = "map1.html";
    std::string WWW_URL = "http://www.example.com/meine_maps/map1.html";
    std::string IFRAME_TEMPLATE;
    std::int32_t CREATE_IFRAME = 0;
    std::int32_t ENCRYPT = 0;
    std::int32_t FIRSTTIME = 1;

    bool operator==(const MapConfiguration&) const = default;
};

struct MarkerOptions {
    std::int32_t CLICKTEXT_IS_HTML = 0;
    std::int32_t OVERTEXT_IS_HTML = 0;
    std::int32_t CLOSE_WINDOW_ON_MOUSEOUT = 1;

    bool operator==(const MarkerOptions&) const = default;
};

}  // namespace pinforge
