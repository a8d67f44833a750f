#include "generator/PageAssembly.h"

#include <cstdint>

#include "generator/Base64.h"
#include "generator/MarkerPass.h"
#include "generator/TextEdits.h"

namespace pinforge {
namespace {

std::string_view commentedOutUnless(std::int32_t on) {
    return on ? "" : "//";
}

}  // namespace

std::string_view pageMapType(int mapType) {
    switch (mapType) {
        case 0:
            return "G_NORMAL_MAP";
        case 1:
            return "G_SATELLITE_MAP";
        case 2:
            return "G_HYBRID_MAP";
        case 3:
            return "G_PHYSICAL_MAP";
        default:
            return {};
    }
}

std::string_view mapControl(int scaleCtrlType) {
    switch (scaleCtrlType) {
        case 0:
            return "GLargeMapControl()";
        case 1:
            return "GSmallMapControl()";
        case 2:
            return "GSmallZoomControl()";
        default:
            return {};
    }
}

AssembledPage assemblePage(TemplateFolder& templates, const MapConfiguration& config,
                           const MarkerOptions& options, std::span<const MarkerRecord> markers) {
    AssembledPage page;
    const auto failed = [&] {
        page.text.clear();
        page.error = templates.error();
        return std::move(page);
    };
    std::string& text = page.text;
    if (!templates.read(kMainTemplate, text)) return failed();

    const bool localSearch = config.USE_LOCALSEARCH;
    const bool routePanel = config.SHOW_WAYPOINTS && config.SHOW_ROUTINGPANEL;

    replaceAll(text, "$TITLE", config.TITLE);
    replaceAll(text, "$API_KEY", config.APIKEY);
    replaceAll(text, "$WIDTH", std::to_string(config.WIDTH));
    replaceAll(text, "$HEIGHT", std::to_string(config.HEIGHT));
    replaceAll(text, "$ZOOM", std::to_string(std::int64_t{config.ZOOM} + 1));

    std::string value;
    if (localSearch) {
        if (!templates.read(kLocalSearchControlTemplate, value)) return failed();
        if (config.LOCALSEARCH_SHOW_LATLNG_ONCLICK)
            value +=
                "\r\nGEvent.addListener(map, 'click', function(overlay, latlng) { if(latlng!=null) "
                "showLatLng(latlng); });";
    }
    replaceAll(text, "$SHOW_LOCALSEARCH_CTRL", value);
    replaceAll(text, "$LS_RESULTS", localSearch ? "<div id='results'></div>" : "");
    replaceAll(text, "$LS_SHOWLATLNG",
               localSearch && config.LOCALSEARCH_SHOW_LATLNG ? "<div id='show_latlng'></div>" : "");
    value.clear();
    if (localSearch && !config.LOCALSEARCH_INFOTEXT.empty())
        value = "<div id='ls_description'>" + config.LOCALSEARCH_INFOTEXT + "</div>";
    replaceAll(text, "$LS_DESCRIPTION", value);
    value.clear();
    if (localSearch) {
        if (!templates.read(kLocalSearchTemplate, value)) return failed();
        replaceAll(value, "$API_KEY", config.APIKEY);
    }
    replaceAll(text, "$SHOW_LOCALSEARCH", value);
    replaceAll(text, "$LANGUAGE_CODE", config.LANGUAGE_CODE);
    replaceAll(text, "$TABLE_STYLE", config.USE_BORDER ? "border:1px solid black;" : "");

    // An invalid map type or control kind leaves its variable in the page, as the page always did.
    const std::string_view mapType = pageMapType(config.MAPTYPE);
    if (!mapType.empty()) replaceAll(text, "$MAP_STYLE", mapType);
    replaceAll(text, "$SHOW_MAPTYPE_CTRL", commentedOutUnless(config.SHOW_MAPTYPE_CTRL));
    const std::string_view control = mapControl(config.SCALE_CTRL_TYPE);
    if (!control.empty()) replaceAll(text, "$MAP_CTRL", control);
    replaceAll(text, "$SHOW_MAP_CTRL", commentedOutUnless(config.SHOW_MAP_CTRL));
    replaceAll(text, "$SHOW_SCALE_CTRL", commentedOutUnless(config.SHOW_SCALE_CTRL));
    replaceAll(text, "$SHOW_OVERVIEWMAP_CTRL", commentedOutUnless(config.SHOW_OVERVIEWMAP_CTRL));
    replaceAll(text, "$SHOW_TRAFFIC_OVERLAY", commentedOutUnless(config.SHOW_TRAFFIC_OVERLAY));
    replaceAll(text, "$SHOW_WAYPOINTS", commentedOutUnless(config.SHOW_WAYPOINTS));
    replaceAll(text, "$ROUTEPANEL_VALUE", routePanel ? "document.getElementById('route')" : "null");
    replaceAll(text, "$ROUTINGPANEL", routePanel ? "<td valign='top'><div id='route'></div></td>" : "");

    MarkerPassResult pass = runMarkerPass(config, options, markers, mapType, config.LANGUAGE_CODE);

    replaceAll(text, "$HEADERTEXT",
               replaceCharacter(removeCharacters(config.HEADERTEXT, "\t\r\n"), '"', '\''));
    replaceAll(text, "$LEGEND", pass.legendHtml);
    replaceAll(text, "$CENTER_POINT", pass.centerPoint);
    value.clear();
    if (pass.labelsUsed || (localSearch && config.LOCALSEARCH_SHOW_LATLNG)) {
        if (!templates.read(kUserLabelTemplate, value)) return failed();
    }
    replaceAll(text, "$SHOW_USERLABEL", value);
    value.clear();
    if (config.ENCRYPT) {
        if (!templates.read(kFinalTemplate, value)) return failed();
    }
    replaceAll(text, "$SHOW_FINAL", value);
    replaceAll(text, "$SHOW_EXTRA", "");
    if (config.ENCRYPT) {
        replaceAll(text, "$MARKER_DATA", "eval(final('" + encodeBase64(pass.markerScript) + "'));");
    } else {
        replaceAll(text, "$MARKER_DATA", pass.markerScript);
    }
    page.ok = true;
    return page;
}

}  // namespace pinforge
