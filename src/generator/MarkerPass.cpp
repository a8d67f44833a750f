#include "generator/MarkerPass.h"

#include <charconv>
#include <cstdint>

#include "generator/ColourFormat.h"
#include "generator/HtmlEscape.h"
#include "generator/MapServiceAddresses.h"
#include "generator/ScriptString.h"
#include "generator/StandardIcons.h"
#include "generator/TextEdits.h"
#include "markers/CoordinateRule.h"
#include "settings/SettingsStore.h"

namespace pinforge {
namespace {

// Stands in for "<br>" while a legend title is escaped, so that this one tag survives.
constexpr std::string_view kBreakSentinel = "xSWEQAZ4432";
constexpr std::string_view kIconFolder = "/mapfiles/ms/micons/";

void appendInt(std::string& out, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// Appends each piece in turn; integers are written in decimal.
struct Appender {
    std::string& out;
    Appender& operator<<(std::string_view text) {
        out.append(text);
        return *this;
    }
    Appender& operator<<(const char* text) { return *this << std::string_view(text); }
    Appender& operator<<(std::int64_t value) {
        appendInt(out, value);
        return *this;
    }
};

std::string legendTitle(std::string_view category) {
    std::string title = removeCharacters(category, "\t\r");
    replaceAll(title, "<br>", kBreakSentinel);
    title = escapeHtml(title);
    replaceAll(title, kBreakSentinel, "<br>");
    return title;
}

std::string_view legendMapType(std::int32_t contentTableMapType, std::string_view pageMapType) {
    switch (contentTableMapType) {
        case 0:
            return pageMapType;
        case 1:
            return "G_NORMAL_MAP";
        case 2:
            return "G_SATELLITE_MAP";
        case 3:
            return "G_HYBRID_MAP";
        case 4:
            return "G_PHYSICAL_MAP";
        default:
            return {};
    }
}

// The text of an info window as it goes between the double quotes of the statement.
std::string windowText(std::string_view description, bool isHtml) {
    std::string text = removeCharacters(description, "\t\r");
    if (isHtml) {
        text = replaceCharacter(removeCharacters(text, "\n"), '"', '\'');
    } else {
        text = escapeHtml(text);
        replaceAll(text, "\n", "<br>");
    }
    return escapeForScriptString(text);
}

std::string labelText(std::string_view content) {
    return escapeForScriptString(replaceCharacter(removeCharacters(content, "\t\r\n"), '"', '\''));
}

// The marker's icon as the page may name it; empty (the standard symbol) for an icon name that could leave
// the script string or the attribute it is written into.
std::string_view pageIcon(const MarkerRecord& marker) {
    return isUsableIconName(marker.ICON) ? std::string_view(marker.ICON) : std::string_view();
}

std::string shadowAddress(const MarkerRecord& marker) {
    if (!marker.ICON_SHADOW) return {};
    std::string address(kIconBaseAddress);
    address += kIconFolder;
    if (isStandardIconName(marker.ICON)) {
        address += "msmarker.shadow.png";
    } else {
        address += pageIcon(marker);
        address += ".shadow.png";
    }
    return address;
}

class MarkerPass {
public:
    MarkerPass(const MapConfiguration& configuration, const MarkerOptions& options,
               std::span<const MarkerRecord> markers, std::string_view pageMapType,
               std::string_view languageCode)
        : m_configuration(configuration),
          m_options(options),
          m_markers(markers),
          m_pageMapType(pageMapType),
          m_german(languageCode == "de") {}

    MarkerPassResult run() {
        preScan();
        m_result.centerPoint = startCenter();
        const bool legend = m_configuration.USE_LEGEND && m_legendMarkerFlag;
        if (legend) {
            Appender{m_result.legendHtml}
                << "<td valign='top' style='background-color:rgb(238,238,238); "
                << (m_configuration.LEGEND_SHOWBORDER ? "border:1px solid black;" : "")
                << "'>\r\n<table cellspacing='2px' cellpadding='0px'>\r\n";
        }
        for (std::size_t i = 0; i < m_markers.size(); ++i) visit(i);
        if (legend) m_result.legendHtml += "</table>\r\n</td>\r\n";
        return std::move(m_result);
    }

private:
    // Sets the two legend flags over all markers and reserves the output once, from the sizes of the
    // texts that go into it, so that the pass appends without regrowing.
    void preScan() {
        std::size_t script = 0;
        std::size_t legend = 256;
        for (const MarkerRecord& marker : m_markers) {
            if (marker.USE_IN_CONTENTTABLE) {
                m_legendMarkerFlag = true;
                if (!marker.CATEGORY.empty()) m_legendTitleFlag = true;
            }
            script += 160 + 3 * marker.KOORD.size() + marker.CLICK_DESCRIPTION.size() +
                      marker.OVER_DESCRIPTION.size() + marker.LABEL_CONTENT.size();
            if (marker.CONNECT_WITH_NEXT) script += 100 + 2 * marker.KOORD.size();
            if (marker.CLICK_DESCRIPTION.size() + marker.CLICK_INSERT_ROUTE) script += 120;
            if (marker.OVER_DESCRIPTION.size() + marker.OVER_INSERT_ROUTE) script += 200;
            if (marker.CLICK_INSERT_ROUTE + marker.OVER_INSERT_ROUTE) script += 300;
            if (!m_configuration.SHOW_WAYPOINTS && !marker.ICON.empty() && marker.SHOWICON)
                script += 420 + 3 * marker.ICON.size();
            if (m_configuration.USE_LEGEND && marker.USE_IN_CONTENTTABLE)
                legend += 400 + marker.KOORD.size() + marker.INTERNAL_DESCRIPTION.size() +
                          marker.ICON.size() + (marker.CATEGORY.empty() ? 0 : 120 + marker.CATEGORY.size());
        }
        m_result.markerScript.reserve(script);
        if (m_configuration.USE_LEGEND && m_legendMarkerFlag) m_result.legendHtml.reserve(legend);
    }

    // The first usable coordinate of the list, so that a page whose first marker holds a typing error
    // still opens over its markers; a coordinate that is not valid never reaches the page.
    std::string startCenter() const {
        for (const MarkerRecord& marker : m_markers)
            if (isValidCoordinate(marker.KOORD)) return marker.KOORD;
        return std::string(kDefaultCenterPoint);
    }

    void visit(std::size_t index) {
        const MarkerRecord& marker = m_markers[index];
        if (!isValidCoordinate(marker.KOORD)) return;
        if (marker.SHOW && marker.CENTERVALUE) m_result.centerPoint = marker.KOORD;
        if (m_configuration.USE_LEGEND && marker.USE_IN_CONTENTTABLE) appendLegendEntry(marker);
        if (!marker.SHOW) return;

        Appender script{m_result.markerScript};
        const std::int64_t n = m_number;
        if (marker.CONNECT_WITH_NEXT && index + 1 < m_markers.size() &&
            isValidCoordinate(m_markers[index + 1].KOORD))
            appendLine(marker, m_markers[index + 1].KOORD);

        if (!m_configuration.SHOW_WAYPOINTS && !pageIcon(marker).empty() && marker.SHOWICON) {
            appendIconBlock(marker);
            script << "var marker" << n << "=new GMarker(new GLatLng(" << marker.KOORD << "), icon" << n
                   << ");\r\n";
        } else {
            script << "var marker" << n << "=new GMarker(new GLatLng(" << marker.KOORD << "));\r\n";
        }
        if (marker.SHOWICON) script << "map.addOverlay(marker" << n << ");\r\n";

        if (!marker.CLICK_DESCRIPTION.empty() || marker.CLICK_INSERT_ROUTE) {
            script << "GEvent.addListener(marker" << n << ", \"click\", function(){\r\nmarker" << n
                   << ".openInfoWindowHtml(\""
                   << windowText(marker.CLICK_DESCRIPTION, m_options.CLICKTEXT_IS_HTML);
            if (marker.CLICK_INSERT_ROUTE) appendRouteForm(marker.KOORD);
            script << "\");\r\n});\r\n";
        }
        if (!marker.OVER_DESCRIPTION.empty() || marker.OVER_INSERT_ROUTE) {
            script << "GEvent.addListener(marker" << n << ", \"mouseover\", function(){marker" << n
                   << ".openInfoWindowHtml(\""
                   << windowText(marker.OVER_DESCRIPTION, m_options.OVERTEXT_IS_HTML);
            if (marker.OVER_INSERT_ROUTE) appendRouteForm(marker.KOORD);
            script << "\");});\r\n";
            if (m_options.CLOSE_WINDOW_ON_MOUSEOUT)
                script << "GEvent.addListener(marker" << n << ", \"mouseout\", function(){marker" << n
                       << ".closeInfoWindow()});\r\n";
        }
        if (m_configuration.SHOW_WAYPOINTS)
            script << "osWaypoints[" << n - 1 << "]=new GLatLng(" << marker.KOORD << ");\n\n";
        if (!marker.LABEL_CONTENT.empty()) {
            script << "new UserLabel(map, " << (marker.LABEL_SHOWTOP ? "true" : "false") << ", new GLatLng("
                   << marker.KOORD << "), \"" << labelText(marker.LABEL_CONTENT) << "\", "
                   << std::int64_t{marker.LABEL_ALIGN_X} << ", " << std::int64_t{marker.LABEL_ALIGN_Y} << ", "
                   << std::int64_t{marker.LABEL_OFFSET_X} << ", " << std::int64_t{marker.LABEL_OFFSET_Y}
                   << ");\n\n";
            m_result.labelsUsed = true;
        }
        ++m_number;
    }

    void appendLegendEntry(const MarkerRecord& marker) {
        Appender legend{m_result.legendHtml};
        const bool icons = m_configuration.LEGEND_SHOW_ICONS;
        const std::string title = legendTitle(marker.CATEGORY);
        if (!title.empty()) {
            if (icons) {
                legend << (m_legendRows > 0 ? "<tr><td></td><td></td></tr>" : "")
                       << "\r\n<tr>\r\n<td colspan='2'><div id='legende_title'>" << title
                       << "</div></td>\r\n</tr>\r\n";
            } else {
                legend << (m_legendRows > 0 ? "<tr><td></td></tr>" : "")
                       << "\r\n<tr>\r\n<td><div id='legende_title'>" << title << "</div></td>\r\n</tr>\r\n";
            }
        }
        const std::string_view indent = m_legendTitleFlag ? "style='padding-left:6px;'" : "";
        const std::int64_t zoom =
            marker.CONTENTTABLE_ZOOM != 0 ? marker.CONTENTTABLE_ZOOM : std::int64_t{m_configuration.ZOOM} + 1;
        legend << "<tr>\r\n";
        if (icons) {
            legend << "<td valign='middle' " << indent << "><img src='" << kIconBaseAddress << kIconFolder
                   << (pageIcon(marker).empty() ? std::string_view("red-dot") : pageIcon(marker))
                   << ".png' alt='' style='vertical-align:middle; padding-right:0px;'></td>\r\n";
        }
        legend << "<td valign='middle' " << indent
               << "><div id='legende'>&nbsp;<a href='javascript:centerpoint(" << marker.KOORD << "," << zoom
               << "," << legendMapType(marker.CONTENTTABLE_MAPTYPE, m_pageMapType) << ")'>"
               << escapeHtml(removeCharacters(marker.INTERNAL_DESCRIPTION, "\t\r"))
               << "</a>&nbsp;</div></td>\r\n</tr>\r\n";
        ++m_legendRows;
    }

    void appendLine(const MarkerRecord& marker, std::string_view nextCoordinate) {
        Appender{m_result.markerScript}
            << "map.addOverlay(new GPolyline([new GLatLng(" << marker.KOORD << "),new GLatLng("
            << nextCoordinate << ")], '" << formatColour(marker.CONNECT_COLOR, kColourHash) << "', "
            << std::int64_t{marker.CONNECT_LINEWIDTH} << ", " << formatFixed(marker.CONNECT_OPACITY, 1)
            << "));\r\n";
    }

    void appendIconBlock(const MarkerRecord& marker) {
        const std::int64_t n = m_number;
        Appender{m_result.markerScript} << "var icon" << n << " = new GIcon();\r\n"
                                        << "icon" << n << ".image = '" << kIconBaseAddress << kIconFolder
                                        << pageIcon(marker) << ".png';\r\n"
                                        << "icon" << n << ".shadow = '" << shadowAddress(marker) << "';\r\n"
                                        << "icon" << n << ".iconSize = new GSize(32, 32);\r\n"
                                        << "icon" << n << ".shadowSize = new GSize(59, 32);\r\n"
                                        << "icon" << n << ".iconAnchor = new GPoint(16, 32);\r\n"
                                        << "icon" << n << ".infoWindowAnchor = new GPoint(16, 0);\r\n"
                                        << "icon" << n << ".infoShadowAnchor = new GPoint(18, 25);\r\n";
    }

    void appendRouteForm(std::string_view coordinate) {
        Appender{m_result.markerScript}
            << "<form name='search_route' method='get' action='" << kRoutePlannerAddress
            << "' target='_blank' style='margin: 0pt'><input name='saddr' type='text' id='saddr' value='"
            << (m_german ? "Ihre Adresse" : "Your address")
            << "'><input name='daddr' type='hidden' id='daddr' value='" << coordinate
            << "'><input type='submit' name='Submit' value='" << (m_german ? "Route berechnen" : "Show route")
            << "'></form>";
    }

    const MapConfiguration& m_configuration;
    const MarkerOptions& m_options;
    std::span<const MarkerRecord> m_markers;
    std::string_view m_pageMapType;
    bool m_german;

    MarkerPassResult m_result;
    bool m_legendMarkerFlag = false;
    bool m_legendTitleFlag = false;
    std::int64_t m_number = 1;
    std::int64_t m_legendRows = 0;
};

}  // namespace

MarkerPassResult runMarkerPass(const MapConfiguration& configuration, const MarkerOptions& options,
                               std::span<const MarkerRecord> markers, std::string_view pageMapType,
                               std::string_view languageCode) {
    return MarkerPass(configuration, options, markers, pageMapType, languageCode).run();
}

}  // namespace pinforge
