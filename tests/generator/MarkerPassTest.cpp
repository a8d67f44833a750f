// The marker pass: statements byte for byte, numbering, centre, legend, lines and the text rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/MarkerPass.h"
#include "generator/StandardIcons.h"
#include "markers/IconCatalogue.h"

namespace pinforge {
namespace {

MarkerRecord at(std::string koord) {
    MarkerRecord marker;
    marker.KOORD = std::move(koord);
    marker.USE_IN_CONTENTTABLE = 0;
    marker.ICON_SHADOW = 0;
    return marker;
}

MarkerPassResult pass(const std::vector<MarkerRecord>& markers, const MapConfiguration& config = {},
                      const MarkerOptions& options = {}, std::string_view mapType = "G_NORMAL_MAP",
                      std::string_view language = "de") {
    return runMarkerPass(config, options, markers, mapType, language);
}

std::size_t count(const std::string& text, std::string_view piece) {
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

TEST(MarkerPass, EmptyListGivesDefaultCentreAndNothingElse) {
    MapConfiguration config;
    config.USE_LEGEND = 1;
    const MarkerPassResult result = pass({}, config);
    EXPECT_EQ(result.centerPoint, "49.388447,8.856104");
    EXPECT_EQ(result.markerScript(), "");
    EXPECT_EQ(result.legendHtml(), "");
    EXPECT_FALSE(result.labelsUsed);
}

TEST(MarkerPass, EveryStatementOfOneMarkerByteForByte) {
    MarkerRecord marker = at("49.1,8.2");
    marker.ICON = "school";
    marker.ICON_SHADOW = 1;
    marker.CLICK_DESCRIPTION = "Klick";
    marker.OVER_DESCRIPTION = "Over";
    marker.LABEL_CONTENT = "Lbl";
    marker.LABEL_SHOWTOP = 1;
    marker.LABEL_ALIGN_X = 2;
    marker.LABEL_ALIGN_Y = 0;
    marker.LABEL_OFFSET_X = -5;
    marker.LABEL_OFFSET_Y = 7;
    marker.CONNECT_WITH_NEXT = 1;
    marker.CONNECT_COLOR = 255;
    marker.CONNECT_LINEWIDTH = 3;
    marker.CONNECT_OPACITY = 0.5;
    const MarkerPassResult result = pass({marker, at("50,9")});
    const std::string expected =
        "map.addOverlay(new GPolyline([new GLatLng(49.1,8.2),new GLatLng(50,9)], '#ff0000', 3, 0.5));\r\n"
        "var icon1 = new GIcon();\r\n"
        "icon1.image = 'https://maps.gstatic.com/mapfiles/ms/micons/school.png';\r\n"
        "icon1.shadow = 'https://maps.gstatic.com/mapfiles/ms/micons/school.shadow.png';\r\n"
        "icon1.iconSize = new GSize(32, 32);\r\n"
        "icon1.shadowSize = new GSize(59, 32);\r\n"
        "icon1.iconAnchor = new GPoint(16, 32);\r\n"
        "icon1.infoWindowAnchor = new GPoint(16, 0);\r\n"
        "icon1.infoShadowAnchor = new GPoint(18, 25);\r\n"
        "var marker1=new GMarker(new GLatLng(49.1,8.2), icon1);\r\n"
        "map.addOverlay(marker1);\r\n"
        "GEvent.addListener(marker1, \"click\", "
        "function(){\r\nmarker1.openInfoWindowHtml(\"Klick\");\r\n});\r\n"
        "GEvent.addListener(marker1, \"mouseover\", function(){marker1.openInfoWindowHtml(\"Over\");});\r\n"
        "GEvent.addListener(marker1, \"mouseout\", function(){marker1.closeInfoWindow()});\r\n"
        "new UserLabel(map, true, new GLatLng(49.1,8.2), \"Lbl\", 2, 0, -5, 7);\n\n"
        "var marker2=new GMarker(new GLatLng(50,9));\r\n"
        "map.addOverlay(marker2);\r\n";
    EXPECT_EQ(result.markerScript(), expected);
    EXPECT_TRUE(result.labelsUsed);
}

TEST(MarkerPass, RouteFormCaptionsByLanguageCode) {
    MarkerRecord marker = at("49.1,8.2");
    marker.CLICK_INSERT_ROUTE = 1;
    const std::string form =
        "<form name='search_route' method='get' action='https://maps.google.com/' target='_blank' "
        "style='margin: 0pt'><input name='saddr' type='text' id='saddr' value='%P'><input name='daddr' "
        "type='hidden' id='daddr' value='49.1,8.2'><input type='submit' name='Submit' value='%C'></form>";
    const struct {
        std::string_view language, prompt, caption;
    } cases[] = {{"de", "Ihre Adresse", "Route berechnen"},
                 {"DE", "Your address", "Show route"},
                 {"", "Your address", "Show route"},
                 {"en", "Your address", "Show route"}};
    for (const auto& c : cases) {
        std::string expected = form;
        expected.replace(expected.find("%P"), 2, c.prompt);
        expected.replace(expected.find("%C"), 2, c.caption);
        const std::string script = pass({marker}, {}, {}, "G_NORMAL_MAP", c.language).markerScript();
        EXPECT_NE(script.find("marker1.openInfoWindowHtml(\"" + expected + "\");\r\n"), std::string::npos)
            << c.language;
    }
}

TEST(MarkerPass, RouteFormFollowsTheOverTextAndNeedsNoText) {
    MarkerRecord marker = at("1,2");
    marker.OVER_DESCRIPTION = "Hallo";
    marker.OVER_INSERT_ROUTE = 1;
    const std::string script = pass({marker}).markerScript();
    EXPECT_NE(script.find("openInfoWindowHtml(\"Hallo<form name='search_route'"), std::string::npos);
    EXPECT_NE(script.find("</form>\");});\r\n"), std::string::npos);
    EXPECT_EQ(count(script, "\"click\""), 0u);
}

TEST(MarkerPass, InvalidCoordinatesAreSkippedWithoutUsingANumber) {
    MapConfiguration config;
    config.USE_LEGEND = 1;
    std::vector<MarkerRecord> markers = {at("1,2"), at(",5"), at("48 11"), at("N48,E11"), at("3,4")};
    for (MarkerRecord& marker : markers) marker.USE_IN_CONTENTTABLE = 1;
    const MarkerPassResult result = pass(markers, config);
    EXPECT_EQ(result.markerScript(),
              "var marker1=new GMarker(new GLatLng(1,2));\r\nmap.addOverlay(marker1);\r\n"
              "var marker2=new GMarker(new GLatLng(3,4));\r\nmap.addOverlay(marker2);\r\n");
    EXPECT_EQ(count(result.legendHtml(), "centerpoint("), 2u);
}

TEST(MarkerPass, CentreRules) {
    const auto withCentre = [](std::string koord, bool show) {
        MarkerRecord marker = at(std::move(koord));
        marker.CENTERVALUE = 1;
        marker.SHOW = show;
        return marker;
    };
    const struct {
        const char* what;
        std::vector<MarkerRecord> markers;
        std::string centre;
    } cases[] = {
        {"first marker without a centre flag", {at("1,1"), at("2,2")}, "1,1"},
        {"first marker's flags do not matter", {withCentre("1,1", false), at("2,2")}, "1,1"},
        {"a shown centre marker", {at("1,1"), withCentre("2,2", true)}, "2,2"},
        {"the last shown centre marker wins",
         {at("1,1"), withCentre("2,2", true), withCentre("3,3", true), at("4,4")},
         "3,3"},
        {"a hidden centre marker does not count", {at("1,1"), withCentre("2,2", false)}, "1,1"},
        // A coordinate that would break the page never becomes the centre.
        {"an invalid centre marker does not count", {at("1,1"), withCentre("N2,2", true)}, "1,1"},
        {"an invalid first marker gives way to the first valid one", {at("x"), at("2,2")}, "2,2"},
        {"no valid marker at all", {at("x"), at("1;2")}, "49.388447,8.856104"},
    };
    for (const auto& c : cases) EXPECT_EQ(pass(c.markers).centerPoint, c.centre) << c.what;
}

TEST(MarkerPass, ConnectingLines) {
    const auto connected = [](std::string koord) {
        MarkerRecord marker = at(std::move(koord));
        marker.CONNECT_WITH_NEXT = 1;
        return marker;
    };
    MarkerRecord hidden = at("5,5");
    hidden.SHOW = 0;
    const struct {
        const char* what;
        std::vector<MarkerRecord> markers;
        std::vector<std::string> lines;  // "from|to"
    } cases[] = {
        {"the last marker draws no line", {at("1,1"), connected("2,2")}, {}},
        {"to a hidden next marker", {connected("1,1"), hidden}, {"1,1|5,5"}},
        {"not to an invalid next marker", {connected("1,1"), at("N48,11"), at("3,3")}, {}},
        {"not to a next marker that would inject script", {connected("1,1"), at("1,2));alert(1);//")}, {}},
        {"a chain", {connected("1,1"), connected("2,2"), at("3,3")}, {"1,1|2,2", "2,2|3,3"}},
        {"no line from a hidden marker",
         {[&] {
              MarkerRecord m = connected("1,1");
              m.SHOW = 0;
              return m;
          }(),
          at("2,2")},
         {}},
    };
    for (const auto& c : cases) {
        std::string expected;
        for (const std::string& line : c.lines) {
            const std::size_t bar = line.find('|');
            expected += "map.addOverlay(new GPolyline([new GLatLng(" + line.substr(0, bar) +
                        "),new GLatLng(" + line.substr(bar + 1) + ")], '#ff0000', 4, 0.5));\r\n";
        }
        std::string lines;
        const std::string script = pass(c.markers).markerScript();
        for (std::size_t at = script.find("map.addOverlay(new GPolyline"); at != std::string::npos;
             at = script.find("map.addOverlay(new GPolyline", at + 1))
            lines += script.substr(at, script.find("\r\n", at) + 2 - at);
        EXPECT_EQ(lines, expected) << c.what;
    }
}

TEST(MarkerPass, LineColourWidthAndOpacity) {
    MarkerRecord marker = at("1,1");
    marker.CONNECT_WITH_NEXT = 1;
    marker.CONNECT_COLOR = 0xFF8000;  // blue 255, green 128, red 0
    marker.CONNECT_LINEWIDTH = 100;
    marker.CONNECT_OPACITY = 1.0;
    EXPECT_NE(pass({marker, at("2,2")}).markerScript().find("], '#0080ff', 100, 1.0));\r\n"),
              std::string::npos);
}

TEST(MarkerPass, IconsAndShadows) {
    const auto withIcon = [](std::string icon, bool shadow) {
        MarkerRecord marker = at("1,1");
        marker.ICON = std::move(icon);
        marker.ICON_SHADOW = shadow;
        return marker;
    };
    const struct {
        MarkerRecord marker;
        std::string shadow;
    } cases[] = {
        {withIcon("red-dot", true), "https://maps.gstatic.com/mapfiles/ms/micons/msmarker.shadow.png"},
        {withIcon("Blue-PushPin", true), "https://maps.gstatic.com/mapfiles/ms/micons/msmarker.shadow.png"},
        {withIcon("yellow", true), "https://maps.gstatic.com/mapfiles/ms/micons/msmarker.shadow.png"},
        {withIcon("school", true), "https://maps.gstatic.com/mapfiles/ms/micons/school.shadow.png"},
        {withIcon("red-dots", true), "https://maps.gstatic.com/mapfiles/ms/micons/red-dots.shadow.png"},
        {withIcon("red-dot", false), ""},
    };
    for (const auto& c : cases)
        EXPECT_NE(pass({c.marker}).markerScript().find("icon1.shadow = '" + c.shadow + "';\r\n"),
                  std::string::npos)
            << c.marker.ICON;
}

// Icon names come from settings files and imports: one that could leave the script string or the legend's
// attribute is taken as unknown, and the marker gets the standard symbol, on the map and in the legend.
TEST(MarkerPass, IconNamesThatCouldLeaveTheirQuotesGetTheStandardSymbol) {
    MapConfiguration config;
    config.USE_LEGEND = 1;
    config.LEGEND_SHOW_ICONS = 1;
    const struct {
        std::string icon;
        bool used;
    } cases[] = {
        {"o'brien", false},  {"x'+alert(1)+'", false}, {"a\\", false},           {"<b>", false},
        {"a\"b", false},     {"zwei worte", false},    {"../x/y", false},        {"a\nb", false},
        {"\xE4rger", false}, {"ltblu-pushpin", true},  {"Info_Circle.v2", true},
    };
    for (const auto& c : cases) {
        MarkerRecord marker = at("1,1");
        marker.ICON = c.icon;
        marker.ICON_SHADOW = 1;
        marker.USE_IN_CONTENTTABLE = 1;
        const MarkerPassResult result = pass({marker}, config);
        if (c.used) {
            EXPECT_NE(result.markerScript().find(
                          "icon1.image = 'https://maps.gstatic.com/mapfiles/ms/micons/" + c.icon + ".png';"),
                      std::string::npos)
                << c.icon;
            EXPECT_NE(result.legendHtml().find("/micons/" + c.icon + ".png'"), std::string::npos) << c.icon;
        } else {
            EXPECT_EQ(result.markerScript(),
                      "var marker1=new GMarker(new GLatLng(1,1));\r\nmap.addOverlay(marker1);\r\n")
                << c.icon;
            EXPECT_NE(result.legendHtml().find("/micons/red-dot.png'"), std::string::npos) << c.icon;
        }
    }
}

TEST(MarkerPass, EverySymbolOfTheEditorReachesThePage) {
    for (const IconEntry& entry : iconCatalogue())
        EXPECT_TRUE(entry.id.empty() || isUsableIconName(entry.id)) << entry.id;
}

TEST(MarkerPass, MarkerDeclarationForms) {
    MapConfiguration waypoints;
    waypoints.SHOW_WAYPOINTS = 1;
    MarkerRecord icon = at("1,1");
    icon.ICON = "red";
    MarkerRecord undrawn = icon;
    undrawn.SHOWICON = 0;
    undrawn.CLICK_DESCRIPTION = "x";
    undrawn.LABEL_CONTENT = "l";

    // No icon block with waypoints shown; waypoint indexes follow the marker numbers.
    const std::string withWaypoints = pass({icon, at("x"), icon}, waypoints).markerScript();
    EXPECT_EQ(count(withWaypoints, "GIcon"), 0u);
    EXPECT_NE(withWaypoints.find("var marker1=new GMarker(new GLatLng(1,1));\r\nmap.addOverlay(marker1);\r\n"
                                 "osWaypoints[0]=new GLatLng(1,1);\n\n"),
              std::string::npos);
    EXPECT_NE(withWaypoints.find("osWaypoints[1]=new GLatLng(1,1);\n\n"), std::string::npos);
    EXPECT_EQ(count(withWaypoints, "osWaypoints["), 2u);

    // A marker whose symbol is not drawn is declared plainly once and never placed, but keeps its events.
    const std::string notDrawn = pass({undrawn}).markerScript();
    EXPECT_EQ(count(notDrawn, "var marker1=new GMarker(new GLatLng(1,1));\r\n"), 1u);
    EXPECT_EQ(count(notDrawn, "map.addOverlay"), 0u);
    EXPECT_EQ(count(notDrawn, "GIcon"), 0u);
    EXPECT_EQ(count(notDrawn, "\"click\""), 1u);
    EXPECT_EQ(count(notDrawn, "new UserLabel"), 1u);

    // A hidden marker gives no statement at all.
    MarkerRecord hidden = icon;
    hidden.SHOW = 0;
    hidden.LABEL_CONTENT = "l";
    const MarkerPassResult result = pass({hidden});
    EXPECT_EQ(result.markerScript(), "");
    EXPECT_FALSE(result.labelsUsed);
}

TEST(MarkerPass, MouseOutOnlyDirectlyAfterAMouseOver) {
    MarkerOptions closing;
    closing.CLOSE_WINDOW_ON_MOUSEOUT = 1;
    MarkerOptions open;
    open.CLOSE_WINDOW_ON_MOUSEOUT = 0;
    MarkerRecord clickOnly = at("1,1");
    clickOnly.CLICK_DESCRIPTION = "c";
    MarkerRecord over = at("1,1");
    over.OVER_DESCRIPTION = "o";
    EXPECT_EQ(count(pass({clickOnly}, {}, closing).markerScript(), "mouseout"), 0u);
    EXPECT_EQ(count(pass({over}, {}, closing).markerScript(), "mouseout"), 1u);
    EXPECT_EQ(count(pass({over}, {}, open).markerScript(), "mouseout"), 0u);
}

// The text rules of the info windows and labels, with backslashes and "</" escaped for the string
// literal so that the page shows what was typed.
TEST(MarkerPass, TextsInScriptStrings) {
    const struct {
        const char* what;
        std::string text;
        bool html;
        std::string click;  // what stands between the quotes of openInfoWindowHtml
        std::string label;  // what stands between the quotes of UserLabel
    } cases[] = {
        {"plain quote", "Er sagte \"Hallo\"", false, "Er sagte &quot;Hallo&quot;", "Er sagte 'Hallo'"},
        {"html quote", "<b class=\"x\">B</b>", true, "<b class='x'>B<\\/b>", "<b class='x'>B<\\/b>"},
        {"plain lines", "a\r\nb\tc\n", false, "a<br>bc<br>", "abc"},
        {"html lines", "a\r\nb\tc\n", true, "abc", "abc"},
        {"umlaut and euro", "M\xFCller \x80", false, "M&uuml;ller \x80", "M\xFCller \x80"},
        {"html umlaut", "M\xFCller", true, "M\xFCller", "M\xFCller"},
        {"apostrophe", "it's", false, "it's", "it's"},
        {"backslash", "C:\\Temp\\", false, "C:\\\\Temp\\\\", "C:\\\\Temp\\\\"},
        {"html backslash", "a\\b", true, "a\\\\b", "a\\\\b"},
        {"end of script", "</script><script>alert(1)</script>", true,
         "<\\/script><script>alert(1)<\\/script>", "<\\/script><script>alert(1)<\\/script>"},
        {"plain end of script", "</script>", false, "&lt;/script&gt;", "<\\/script>"},
    };
    for (const auto& c : cases) {
        MarkerRecord marker = at("1,1");
        marker.CLICK_DESCRIPTION = c.text;
        marker.LABEL_CONTENT = c.text;
        MarkerOptions options;
        options.CLICKTEXT_IS_HTML = c.html;
        const std::string script = pass({marker}, {}, options).markerScript();
        EXPECT_NE(script.find("marker1.openInfoWindowHtml(\"" + c.click + "\");\r\n"), std::string::npos)
            << c.what;
        EXPECT_NE(script.find("new GLatLng(1,1), \"" + c.label + "\", 1, 1, 0, 0);\n\n"), std::string::npos)
            << c.what;
    }
}

TEST(MarkerPass, OverTextFollowsItsOwnHtmlOption) {
    MarkerRecord marker = at("1,1");
    marker.CLICK_DESCRIPTION = "<i>";
    marker.OVER_DESCRIPTION = "<i>";
    MarkerOptions options;
    options.OVERTEXT_IS_HTML = 1;
    const std::string script = pass({marker}, {}, options).markerScript();
    EXPECT_NE(script.find("marker1.openInfoWindowHtml(\"&lt;i&gt;\");\r\n});"), std::string::npos);
    EXPECT_NE(script.find("marker1.openInfoWindowHtml(\"<i>\");});"), std::string::npos);
}

TEST(MarkerPass, LongTextsPassWhole) {
    MarkerRecord marker = at("1,1");
    marker.CLICK_DESCRIPTION = std::string(300000, 'x');
    marker.LABEL_CONTENT = std::string(200000, 'y');
    const std::string script = pass({marker}).markerScript();
    EXPECT_NE(script.find("(\"" + marker.CLICK_DESCRIPTION + "\")"), std::string::npos);
    EXPECT_NE(script.find("\"" + marker.LABEL_CONTENT + "\""), std::string::npos);
}

class Legend : public ::testing::Test {
protected:
    Legend() {
        config.USE_LEGEND = 1;
        config.LEGEND_SHOW_ICONS = 1;
        config.LEGEND_SHOWBORDER = 1;
    }
    static MarkerRecord entry(std::string koord, std::string name, std::string category = {}) {
        MarkerRecord marker = at(std::move(koord));
        marker.USE_IN_CONTENTTABLE = 1;
        marker.INTERNAL_DESCRIPTION = std::move(name);
        marker.CATEGORY = std::move(category);
        return marker;
    }
    MapConfiguration config;
};

TEST_F(Legend, WithIconsTitlesAndBorderByteForByte) {
    MarkerRecord school = entry("1,2", "Schule \"A\"", "Orte");
    school.ICON = "school";
    school.CONTENTTABLE_ZOOM = 5;
    school.CONTENTTABLE_MAPTYPE = 2;
    MarkerRecord hidden = entry("3,4", "Versteckt", "Orte");
    hidden.SHOW = 0;
    const MarkerPassResult result = pass({school, hidden}, config);
    const std::string expected =
        "<td valign='top' style='background-color:rgb(238,238,238); border:1px solid black;'>\r\n"
        "<table cellspacing='2px' cellpadding='0px'>\r\n"
        "\r\n<tr>\r\n<td colspan='2'><div id='legende_title'>Orte</div></td>\r\n</tr>\r\n"
        "<tr>\r\n<td valign='middle' style='padding-left:6px;'><img "
        "src='https://maps.gstatic.com/mapfiles/ms/micons/school.png' alt='' style='vertical-align:middle; "
        "padding-right:0px;'></td>\r\n"
        "<td valign='middle' style='padding-left:6px;'><div id='legende'>&nbsp;<a "
        "href='javascript:centerpoint(1,2,5,G_SATELLITE_MAP)'>Schule &quot;A&quot;</a>&nbsp;</div></td>\r\n"
        "</tr>\r\n"
        "<tr><td></td><td></td></tr>\r\n<tr>\r\n<td colspan='2'><div id='legende_title'>Orte</div></td>\r\n"
        "</tr>\r\n"
        "<tr>\r\n<td valign='middle' style='padding-left:6px;'><img "
        "src='https://maps.gstatic.com/mapfiles/ms/micons/red-dot.png' alt='' style='vertical-align:middle; "
        "padding-right:0px;'></td>\r\n"
        "<td valign='middle' style='padding-left:6px;'><div id='legende'>&nbsp;<a "
        "href='javascript:centerpoint(3,4,14,G_NORMAL_MAP)'>Versteckt</a>&nbsp;</div></td>\r\n"
        "</tr>\r\n"
        "</table>\r\n</td>\r\n";
    EXPECT_EQ(result.legendHtml(), expected);
    EXPECT_EQ(count(result.markerScript(), "GMarker"), 1u);  // the hidden marker only has its legend row
}

TEST_F(Legend, WithoutIconsTitlesOrBorderByteForByte) {
    config.LEGEND_SHOW_ICONS = 0;
    config.LEGEND_SHOWBORDER = 0;
    config.ZOOM = -1;
    const MarkerPassResult result = pass({entry("1,2", "Eins"), entry("3,4", "Zwei")}, config, {}, "");
    EXPECT_EQ(result.legendHtml(),
              "<td valign='top' style='background-color:rgb(238,238,238); '>\r\n"
              "<table cellspacing='2px' cellpadding='0px'>\r\n"
              "<tr>\r\n<td valign='middle' ><div id='legende'>&nbsp;<a "
              "href='javascript:centerpoint(1,2,0,)'>Eins</a>&nbsp;</div></td>\r\n</tr>\r\n"
              "<tr>\r\n<td valign='middle' ><div id='legende'>&nbsp;<a "
              "href='javascript:centerpoint(3,4,0,)'>Zwei</a>&nbsp;</div></td>\r\n</tr>\r\n"
              "</table>\r\n</td>\r\n");
}

TEST_F(Legend, TitleRowWithoutIconsSeparatesFromEarlierRows) {
    config.LEGEND_SHOW_ICONS = 0;
    const std::string legend = pass({entry("1,2", "Eins"), entry("3,4", "Zwei", "Neu")}, config).legendHtml();
    EXPECT_NE(
        legend.find("</tr>\r\n<tr><td></td></tr>\r\n<tr>\r\n<td><div id='legende_title'>Neu</div></td>\r\n"),
        std::string::npos);
}

TEST_F(Legend, TitleAndNameTextRules) {
    const struct {
        std::string category, title;
    } cases[] = {
        {"Zeile 1<br>Zeile 2", "Zeile 1<br>Zeile 2"},
        {"A<BR>B", "A&lt;BR&gt;B"},
        {"A xSWEQAZ4432 B", "A <br> B"},
        {"S\xFC\x64\tost\r", "S&uuml;dost"},
        {"<b>", "&lt;b&gt;"},
    };
    for (const auto& c : cases) {
        const std::string legend = pass({entry("1,2", "N\xE4he\t\r", c.category)}, config).legendHtml();
        EXPECT_NE(legend.find("<div id='legende_title'>" + c.title + "</div>"), std::string::npos)
            << c.category;
        EXPECT_NE(legend.find(">N&auml;he</a>"), std::string::npos);
    }
}

TEST_F(Legend, ZoomAndMapTypeOfAnEntry) {
    const struct {
        int zoom, mapType;
        std::string_view pageMapType;
        std::string arguments;
    } cases[] = {
        {0, 0, "G_HYBRID_MAP", "14,G_HYBRID_MAP"},
        {5, 1, "", "5,G_NORMAL_MAP"},
        {19, 3, "", "19,G_HYBRID_MAP"},
        {0, 4, "", "14,G_PHYSICAL_MAP"},
        {0, 7, "G_NORMAL_MAP", "14,"},
    };
    for (const auto& c : cases) {
        MarkerRecord marker = entry("1,2", "n");
        marker.CONTENTTABLE_ZOOM = c.zoom;
        marker.CONTENTTABLE_MAPTYPE = c.mapType;
        const std::string legend = pass({marker}, config, {}, c.pageMapType).legendHtml();
        EXPECT_NE(legend.find("centerpoint(1,2," + c.arguments + ")"), std::string::npos) << c.arguments;
    }
}

TEST_F(Legend, NoLegendWithoutTheOptionOrAnyEntry) {
    MapConfiguration off = config;
    off.USE_LEGEND = 0;
    EXPECT_EQ(pass({entry("1,2", "n")}, off).legendHtml(), "");
    EXPECT_EQ(pass({at("1,2")}, config).legendHtml(), "");
    // An entry with an unusable coordinate still opens the (empty) table: the flags see every marker.
    EXPECT_EQ(pass({entry("x", "n")}, config).legendHtml(),
              "<td valign='top' style='background-color:rgb(238,238,238); border:1px solid black;'>\r\n"
              "<table cellspacing='2px' cellpadding='0px'>\r\n</table>\r\n</td>\r\n");
}

TEST_F(Legend, IndentFollowsATitleAnywhereInTheList) {
    MarkerRecord titled = entry("3,4", "b", "T");
    const std::string legend = pass({entry("1,2", "a"), titled}, config).legendHtml();
    EXPECT_EQ(count(legend, "style='padding-left:6px;'"), 4u);
    MarkerRecord outside = titled;
    outside.USE_IN_CONTENTTABLE = 0;  // a heading of a marker that is not listed does not indent
    EXPECT_EQ(count(pass({entry("1,2", "a"), outside}, config).legendHtml(), "padding-left"), 0u);
}

// The list cut into stretches that run side by side: numbers, legend rows, headings, lines to the next
// marker, the centre and the label flag all carry across the cuts, wherever they fall.
TEST_F(Legend, TheSameTextsHoweverTheListIsCut) {
    std::vector<MarkerRecord> markers;
    for (int i = 0; i < 23; ++i) {
        MarkerRecord marker = entry(i % 7 == 3 ? "kaputt" : std::to_string(i) + ",8", "n" + std::to_string(i),
                                    i % 5 == 1 ? "Kapitel " + std::to_string(i) : "");
        marker.USE_IN_CONTENTTABLE = i % 4 != 2;
        marker.SHOW = i % 6 != 5;
        marker.CENTERVALUE = i == 9 || i == 17;
        marker.CONNECT_WITH_NEXT = i % 3 == 0;
        marker.CLICK_DESCRIPTION = i % 2 ? "Text " + std::to_string(i) : "";
        marker.LABEL_CONTENT = i == 20 ? "Beschriftung" : "";
        marker.ICON = i % 2 ? "blue-dot" : "";
        markers.push_back(std::move(marker));
    }
    const MarkerPassResult whole = runMarkerPass(config, {}, markers, "G_NORMAL_MAP", "de", 1);
    ASSERT_TRUE(whole.labelsUsed);
    for (std::size_t stretches = 2; stretches <= markers.size() + 1; ++stretches) {
        const MarkerPassResult cut = runMarkerPass(config, {}, markers, "G_NORMAL_MAP", "de", stretches);
        EXPECT_EQ(cut.markerScript(), whole.markerScript()) << stretches;
        EXPECT_EQ(cut.legendHtml(), whole.legendHtml()) << stretches;
        EXPECT_EQ(cut.centerPoint, whole.centerPoint) << stretches;
        EXPECT_EQ(cut.labelsUsed, whole.labelsUsed) << stretches;
    }
}

}  // namespace
}  // namespace pinforge
