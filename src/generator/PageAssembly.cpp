#include "generator/PageAssembly.h"

#include <cstdint>

#include "generator/Base64.h"
#include "generator/HtmlEscape.h"
#include "generator/MarkerPass.h"
#include "generator/TextEdits.h"

namespace pinforge {
namespace {

std::string_view commentedOutUnless(std::int32_t on) {
    return on ? "" : "//";
}

// The map key is no longer used by the page; it is written so that it stays text wherever a template puts
// it (element content, a quoted attribute, a comment), never markup that could end the element around it.
std::string apiKeyText(std::string_view key) {
    std::string text = escapeHtml(key);
    replaceAll(text, "'", "&#39;");
    return text;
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
        page.page = PageText();
        page.error = templates.error();
        return std::move(page);
    };
    std::string mainTemplate;
    if (!templates.read(kMainTemplate, mainTemplate)) return failed();
    PageText& text = page.page;
    text = PageText(std::move(mainTemplate));
    const auto replace = [&text](std::string_view variable, std::string_view value) {
        text.replace(variable, value);
    };

    const bool localSearch = config.USE_LOCALSEARCH;
    const bool routePanel = config.SHOW_WAYPOINTS && config.SHOW_ROUTINGPANEL;

    replace("$TITLE", config.TITLE);
    const std::string apiKey = apiKeyText(config.APIKEY);
    replace("$API_KEY", apiKey);
    replace("$WIDTH", std::to_string(config.WIDTH));
    replace("$HEIGHT", std::to_string(config.HEIGHT));
    replace("$ZOOM", std::to_string(std::int64_t{config.ZOOM} + 1));

    std::string value;
    if (localSearch) {
        if (!templates.read(kLocalSearchControlTemplate, value)) return failed();
        if (config.LOCALSEARCH_SHOW_LATLNG_ONCLICK)
            value +=
                "\r\nGEvent.addListener(map, 'click', function(overlay, latlng) { if(latlng!=null) "
                "showLatLng(latlng); });";
    }
    replace("$SHOW_LOCALSEARCH_CTRL", value);
    replace("$LS_RESULTS", localSearch ? "<div id='results'></div>" : "");
    replace("$LS_SHOWLATLNG",
            localSearch && config.LOCALSEARCH_SHOW_LATLNG ? "<div id='show_latlng'></div>" : "");
    value.clear();
    if (localSearch && !config.LOCALSEARCH_INFOTEXT.empty())
        value = "<div id='ls_description'>" + config.LOCALSEARCH_INFOTEXT + "</div>";
    replace("$LS_DESCRIPTION", value);
    value.clear();
    if (localSearch) {
        if (!templates.read(kLocalSearchTemplate, value)) return failed();
        replaceAll(value, "$API_KEY", apiKey);
    }
    replace("$SHOW_LOCALSEARCH", value);
    replace("$LANGUAGE_CODE", config.LANGUAGE_CODE);
    replace("$TABLE_STYLE", config.USE_BORDER ? "border:1px solid black;" : "");

    // An invalid map type or control kind leaves its variable in the page, as the page always did.
    const std::string_view mapType = pageMapType(config.MAPTYPE);
    if (!mapType.empty()) replace("$MAP_STYLE", mapType);
    replace("$SHOW_MAPTYPE_CTRL", commentedOutUnless(config.SHOW_MAPTYPE_CTRL));
    const std::string_view control = mapControl(config.SCALE_CTRL_TYPE);
    if (!control.empty()) replace("$MAP_CTRL", control);
    replace("$SHOW_MAP_CTRL", commentedOutUnless(config.SHOW_MAP_CTRL));
    replace("$SHOW_SCALE_CTRL", commentedOutUnless(config.SHOW_SCALE_CTRL));
    replace("$SHOW_OVERVIEWMAP_CTRL", commentedOutUnless(config.SHOW_OVERVIEWMAP_CTRL));
    replace("$SHOW_TRAFFIC_OVERLAY", commentedOutUnless(config.SHOW_TRAFFIC_OVERLAY));
    replace("$SHOW_WAYPOINTS", commentedOutUnless(config.SHOW_WAYPOINTS));
    replace("$ROUTEPANEL_VALUE", routePanel ? "document.getElementById('route')" : "null");
    replace("$ROUTINGPANEL", routePanel ? "<td valign='top'><div id='route'></div></td>" : "");

    MarkerPassResult pass = runMarkerPass(config, options, markers, mapType, config.LANGUAGE_CODE);

    replace("$HEADERTEXT", replaceCharacter(removeCharacters(config.HEADERTEXT, "\t\r\n"), '"', '\''));
    text.replaceWithParts("$LEGEND", std::move(pass.legendParts));
    replace("$CENTER_POINT", pass.centerPoint);
    value.clear();
    if (pass.labelsUsed || (localSearch && config.LOCALSEARCH_SHOW_LATLNG)) {
        if (!templates.read(kUserLabelTemplate, value)) return failed();
    }
    replace("$SHOW_USERLABEL", value);
    value.clear();
    if (config.ENCRYPT) {
        if (!templates.read(kFinalTemplate, value)) return failed();
    }
    replace("$SHOW_FINAL", value);
    replace("$SHOW_EXTRA", "");
    if (config.ENCRYPT) pass.scriptParts = {"eval(final('" + encodeBase64(pass.markerScript()) + "'));"};
    text.replaceWithParts("$MARKER_DATA", std::move(pass.scriptParts));
    page.ok = true;
    return page;
}

}  // namespace pinforge
