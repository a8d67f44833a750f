#include "generator/MarkerPass.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "generator/ColourFormat.h"
#include "generator/HtmlEscape.h"
#include "generator/MapServiceAddresses.h"
#include "generator/ScriptString.h"
#include "generator/StandardIcons.h"
#include "generator/TextEdits.h"
#include "markers/CoordinateRule.h"
#include "platform/Parallel.h"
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

std::string joined(const std::vector<std::string>& parts) {
    std::size_t size = 0;
    for (const std::string& part : parts) size += part.size();
    std::string text;
    text.reserve(size);
    for (const std::string& part : parts) text += part;
    return text;
}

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

// What the pass carries from one marker to the next, counted over a stretch of the list: the numbers and
// legend rows a stretch starts from are the sums over the stretches before it.
struct StretchCounts {
    std::int64_t shown = 0;       // markers that get a statement (and a number)
    std::int64_t legendRows = 0;  // rows of the table of contents
    std::size_t scriptBytes = 0;  // what its texts take, at most, so that a stretch appends without regrowing
    std::size_t legendBytes = 0;
    bool legendMarker = false;  // some marker is meant for the table of contents
    bool legendTitle = false;   // one of them has a heading
    bool labels = false;        // some shown marker has a label
};

// Below this many markers, a stretch costs more to start on a thread of its own than it saves.
constexpr std::size_t kMarkersPerStretch = 2048;

class MarkerPass {
public:
    MarkerPass(const MapConfiguration& configuration, const MarkerOptions& options,
               std::span<const MarkerRecord> markers, std::string_view pageMapType,
               std::string_view languageCode)
        : m_configuration(configuration),
          m_options(options),
          m_markers(markers),
          m_pageMapType(pageMapType),
          m_german(languageCode == "de"),
          m_valid(markers.size()) {}

    MarkerPassResult run(std::size_t stretches) {
        stretches = std::max<std::size_t>(1, std::min(stretches, m_markers.size()));
        std::vector<StretchCounts> counts(stretches);
        forEachStretch(m_markers.size(), stretches, [&](std::size_t s, std::size_t begin, std::size_t end) {
            counts[s] = preScan(begin, end);
        });
        for (const StretchCounts& c : counts) {
            m_legendMarkerFlag = m_legendMarkerFlag || c.legendMarker;
            m_legendTitleFlag = m_legendTitleFlag || c.legendTitle;
            m_result.labelsUsed = m_result.labelsUsed || c.labels;
        }
        m_result.centerPoint = centerPoint();
        const bool legend = m_configuration.USE_LEGEND && m_legendMarkerFlag;

        std::vector<std::string> script(stretches), legendRows(stretches);
        forEachStretch(m_markers.size(), stretches, [&](std::size_t s, std::size_t begin, std::size_t end) {
            StretchCounts start;
            for (std::size_t before = 0; before < s; ++before) {
                start.shown += counts[before].shown;
                start.legendRows += counts[before].legendRows;
            }
            Stretch stretch{*this, script[s], legendRows[s], 1 + start.shown, start.legendRows};
            stretch.out.reserve(counts[s].scriptBytes);
            if (legend) stretch.legend.reserve(counts[s].legendBytes);
            for (std::size_t i = begin; i < end; ++i) stretch.visit(i);
        });

        if (legend) {
            std::string head;
            Appender{head} << "<td valign='top' style='background-color:rgb(238,238,238); "
                           << (m_configuration.LEGEND_SHOWBORDER ? "border:1px solid black;" : "")
                           << "'>\r\n<table cellspacing='2px' cellpadding='0px'>\r\n";
            m_result.legendParts.push_back(std::move(head));
            for (std::string& rows : legendRows) m_result.legendParts.push_back(std::move(rows));
            m_result.legendParts.emplace_back("</table>\r\n</td>\r\n");
        }
        m_result.scriptParts = std::move(script);
        return std::move(m_result);
    }

private:
    // Marks the valid coordinates of the stretch and counts what it adds.
    StretchCounts preScan(std::size_t begin, std::size_t end) {
        StretchCounts counts;
        for (std::size_t i = begin; i < end; ++i) {
            const MarkerRecord& marker = m_markers[i];
            if (marker.USE_IN_CONTENTTABLE) {
                counts.legendMarker = true;
                if (!marker.CATEGORY.empty()) counts.legendTitle = true;
            }
            m_valid[i] = isValidCoordinate(marker.KOORD);
            if (!m_valid[i]) continue;
            if (m_configuration.USE_LEGEND && marker.USE_IN_CONTENTTABLE) {
                ++counts.legendRows;
                counts.legendBytes += 400 + marker.KOORD.size() + marker.INTERNAL_DESCRIPTION.size() +
                                      marker.ICON.size() +
                                      (marker.CATEGORY.empty() ? 0 : 120 + marker.CATEGORY.size());
            }
            if (!marker.SHOW) continue;
            ++counts.shown;
            if (!marker.LABEL_CONTENT.empty()) counts.labels = true;
            counts.scriptBytes += 160 + 3 * marker.KOORD.size() + marker.CLICK_DESCRIPTION.size() +
                                  marker.OVER_DESCRIPTION.size() + marker.LABEL_CONTENT.size();
            if (marker.CONNECT_WITH_NEXT) counts.scriptBytes += 100 + 2 * marker.KOORD.size();
            if (marker.CLICK_DESCRIPTION.size() + marker.CLICK_INSERT_ROUTE) counts.scriptBytes += 120;
            if (marker.OVER_DESCRIPTION.size() + marker.OVER_INSERT_ROUTE) counts.scriptBytes += 200;
            if (marker.CLICK_INSERT_ROUTE + marker.OVER_INSERT_ROUTE) counts.scriptBytes += 300;
            if (!m_configuration.SHOW_WAYPOINTS && !marker.ICON.empty() && marker.SHOWICON)
                counts.scriptBytes += 420 + 3 * marker.ICON.size();
        }
        return counts;
    }

    // The last shown marker that centres the map; else the first usable coordinate of the list, so that a
    // page whose first marker holds a typing error still opens over its markers. A coordinate that is not
    // valid never reaches the page.
    std::string centerPoint() const {
        for (std::size_t i = m_markers.size(); i-- > 0;)
            if (m_valid[i] && m_markers[i].SHOW && m_markers[i].CENTERVALUE) return m_markers[i].KOORD;
        for (std::size_t i = 0; i < m_markers.size(); ++i)
            if (m_valid[i]) return m_markers[i].KOORD;
        return std::string(kDefaultCenterPoint);
    }

    // One stretch of the list, written into texts of its own from the numbers it starts at.
    struct Stretch {
        const MarkerPass& pass;
        std::string& out;
        std::string& legend;
        std::int64_t number;
        std::int64_t legendRows;

        void visit(std::size_t index) {
            const MarkerRecord& marker = pass.m_markers[index];
            if (!pass.m_valid[index]) return;
            const MapConfiguration& configuration = pass.m_configuration;
            if (configuration.USE_LEGEND && marker.USE_IN_CONTENTTABLE) appendLegendEntry(marker);
            if (!marker.SHOW) return;

            Appender script{out};
            const std::int64_t n = number;
            if (marker.CONNECT_WITH_NEXT && index + 1 < pass.m_markers.size() && pass.m_valid[index + 1])
                appendLine(marker, pass.m_markers[index + 1].KOORD);

            if (!configuration.SHOW_WAYPOINTS && !pageIcon(marker).empty() && marker.SHOWICON) {
                appendIconBlock(marker);
                script << "var marker" << n << "=new GMarker(new GLatLng(" << marker.KOORD << "), icon" << n
                       << ");\r\n";
            } else {
                script << "var marker" << n << "=new GMarker(new GLatLng(" << marker.KOORD << "));\r\n";
            }
            if (marker.SHOWICON) script << "map.addOverlay(marker" << n << ");\r\n";

            const MarkerOptions& options = pass.m_options;
            if (!marker.CLICK_DESCRIPTION.empty() || marker.CLICK_INSERT_ROUTE) {
                script << "GEvent.addListener(marker" << n << ", \"click\", function(){\r\nmarker" << n
                       << ".openInfoWindowHtml(\""
                       << windowText(marker.CLICK_DESCRIPTION, options.CLICKTEXT_IS_HTML);
                if (marker.CLICK_INSERT_ROUTE) appendRouteForm(marker.KOORD);
                script << "\");\r\n});\r\n";
            }
            if (!marker.OVER_DESCRIPTION.empty() || marker.OVER_INSERT_ROUTE) {
                script << "GEvent.addListener(marker" << n << ", \"mouseover\", function(){marker" << n
                       << ".openInfoWindowHtml(\""
                       << windowText(marker.OVER_DESCRIPTION, options.OVERTEXT_IS_HTML);
                if (marker.OVER_INSERT_ROUTE) appendRouteForm(marker.KOORD);
                script << "\");});\r\n";
                if (options.CLOSE_WINDOW_ON_MOUSEOUT)
                    script << "GEvent.addListener(marker" << n << ", \"mouseout\", function(){marker" << n
                           << ".closeInfoWindow()});\r\n";
            }
            if (configuration.SHOW_WAYPOINTS)
                script << "osWaypoints[" << n - 1 << "]=new GLatLng(" << marker.KOORD << ");\n\n";
            if (!marker.LABEL_CONTENT.empty()) {
                script << "new UserLabel(map, " << (marker.LABEL_SHOWTOP ? "true" : "false")
                       << ", new GLatLng(" << marker.KOORD << "), \"" << labelText(marker.LABEL_CONTENT)
                       << "\", " << std::int64_t{marker.LABEL_ALIGN_X} << ", "
                       << std::int64_t{marker.LABEL_ALIGN_Y} << ", " << std::int64_t{marker.LABEL_OFFSET_X}
                       << ", " << std::int64_t{marker.LABEL_OFFSET_Y} << ");\n\n";
            }
            ++number;
        }

        void appendLegendEntry(const MarkerRecord& marker) {
            Appender rows{legend};
            const MapConfiguration& configuration = pass.m_configuration;
            const bool icons = configuration.LEGEND_SHOW_ICONS;
            const std::string title = legendTitle(marker.CATEGORY);
            if (!title.empty()) {
                if (icons) {
                    rows << (legendRows > 0 ? "<tr><td></td><td></td></tr>" : "")
                         << "\r\n<tr>\r\n<td colspan='2'><div id='legende_title'>" << title
                         << "</div></td>\r\n</tr>\r\n";
                } else {
                    rows << (legendRows > 0 ? "<tr><td></td></tr>" : "")
                         << "\r\n<tr>\r\n<td><div id='legende_title'>" << title << "</div></td>\r\n</tr>\r\n";
                }
            }
            const std::string_view indent = pass.m_legendTitleFlag ? "style='padding-left:6px;'" : "";
            const std::int64_t zoom = marker.CONTENTTABLE_ZOOM != 0 ? marker.CONTENTTABLE_ZOOM
                                                                    : std::int64_t{configuration.ZOOM} + 1;
            rows << "<tr>\r\n";
            if (icons) {
                rows << "<td valign='middle' " << indent << "><img src='" << kIconBaseAddress << kIconFolder
                     << (pageIcon(marker).empty() ? std::string_view("red-dot") : pageIcon(marker))
                     << ".png' alt='' style='vertical-align:middle; padding-right:0px;'></td>\r\n";
            }
            rows << "<td valign='middle' " << indent
                 << "><div id='legende'>&nbsp;<a href='javascript:centerpoint(" << marker.KOORD << "," << zoom
                 << "," << legendMapType(marker.CONTENTTABLE_MAPTYPE, pass.m_pageMapType) << ")'>"
                 << escapeHtml(removeCharacters(marker.INTERNAL_DESCRIPTION, "\t\r"))
                 << "</a>&nbsp;</div></td>\r\n</tr>\r\n";
            ++legendRows;
        }

        void appendLine(const MarkerRecord& marker, std::string_view nextCoordinate) {
            Appender{out} << "map.addOverlay(new GPolyline([new GLatLng(" << marker.KOORD << "),new GLatLng("
                          << nextCoordinate << ")], '" << formatColour(marker.CONNECT_COLOR, kColourHash)
                          << "', " << std::int64_t{marker.CONNECT_LINEWIDTH} << ", "
                          << formatFixed(marker.CONNECT_OPACITY, 1) << "));\r\n";
        }

        void appendIconBlock(const MarkerRecord& marker) {
            const std::int64_t n = number;
            Appender{out} << "var icon" << n << " = new GIcon();\r\n"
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
            Appender{out}
                << "<form name='search_route' method='get' action='" << kRoutePlannerAddress
                << "' target='_blank' style='margin: 0pt'><input name='saddr' type='text' id='saddr' "
                   "value='"
                << (pass.m_german ? "Ihre Adresse" : "Your address")
                << "'><input name='daddr' type='hidden' id='daddr' value='" << coordinate
                << "'><input type='submit' name='Submit' value='"
                << (pass.m_german ? "Route berechnen" : "Show route") << "'></form>";
        }
    };

    const MapConfiguration& m_configuration;
    const MarkerOptions& m_options;
    std::span<const MarkerRecord> m_markers;
    std::string_view m_pageMapType;
    bool m_german;
    std::vector<std::uint8_t> m_valid;  // per marker: its coordinate is valid

    MarkerPassResult m_result;
    bool m_legendMarkerFlag = false;
    bool m_legendTitleFlag = false;
};

}  // namespace

std::string MarkerPassResult::legendHtml() const {
    return joined(legendParts);
}

std::string MarkerPassResult::markerScript() const {
    return joined(scriptParts);
}

MarkerPassResult runMarkerPass(const MapConfiguration& configuration, const MarkerOptions& options,
                               std::span<const MarkerRecord> markers, std::string_view pageMapType,
                               std::string_view languageCode, std::optional<std::size_t> stretches) {
    return MarkerPass(configuration, options, markers, pageMapType, languageCode)
        .run(stretches ? *stretches : stretchCount(markers.size(), kMarkersPerStretch));
}

}  // namespace pinforge
