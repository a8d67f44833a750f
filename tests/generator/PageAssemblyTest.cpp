// Page assembly on a synthetic template that holds every page variable, pinning the order rules.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "generator/Base64.h"
#include "generator/PageAssembly.h"

namespace pinforge {
namespace {

using testing::TempFolder;
using testing::writeFile;

const std::string kAllVariables = std::string(PINFORGE_TEST_DATA) + "/generator/all_variables/";

AssembledPage assemble(const MapConfiguration& config, const std::vector<MarkerRecord>& markers = {},
                       const std::string& folder = kAllVariables) {
    TemplateFolder templates(folder);
    return assemblePage(templates, config, MarkerOptions{}, markers);
}

MarkerRecord labelled(std::string koord) {
    MarkerRecord marker;
    marker.KOORD = std::move(koord);
    marker.ICON_SHADOW = 0;
    marker.INTERNAL_DESCRIPTION = "Eins";
    marker.LABEL_CONTENT = "L";
    return marker;
}

TEST(PageAssembly, EveryVariableInItsPlaceAndOrder) {
    MapConfiguration config;
    config.TITLE = "Karte $API_KEY";  // inserted first, so later steps fill it
    config.APIKEY = "KEY";
    config.WIDTH = 640;
    config.HEIGHT = 480;
    config.ZOOM = 13;
    config.USE_LOCALSEARCH = 1;
    config.LOCALSEARCH_SHOW_LATLNG = 1;
    config.LOCALSEARCH_SHOW_LATLNG_ONCLICK = 1;
    config.LOCALSEARCH_INFOTEXT = "<b>Hilfe</b>";
    config.LANGUAGE_CODE = "de";
    config.USE_BORDER = 1;
    config.MAPTYPE = 2;
    config.SCALE_CTRL_TYPE = 0;
    config.SHOW_MAPTYPE_CTRL = 0;
    config.SHOW_MAP_CTRL = 1;
    config.SHOW_SCALE_CTRL = 1;
    config.SHOW_OVERVIEWMAP_CTRL = 0;
    config.SHOW_TRAFFIC_OVERLAY = 0;
    config.SHOW_WAYPOINTS = 1;
    config.SHOW_ROUTINGPANEL = 1;
    config.HEADERTEXT = "<div class=\"h\">\r\nMitte: $CENTER_POINT\t</div>\n";
    config.USE_LEGEND = 1;
    config.LEGEND_SHOW_ICONS = 0;
    config.LEGEND_SHOWBORDER = 0;

    const AssembledPage page = assemble(config, {labelled("1,2")});
    ASSERT_TRUE(page.ok);
    const std::string expected =
        "TITLE=Karte KEY\n"
        "API_KEY=KEY\n"
        "SIZE=640 x 480 ZOOM=14\n"
        "CTRL=[ls2 key=$API_KEY lang=de title=$TITLE]\r\nGEvent.addListener(map, 'click', function(overlay, "
        "latlng) { if(latlng!=null) showLatLng(latlng); });\n"
        "RESULTS=<div id='results'></div>\n"
        "SHOWLATLNG=<div id='show_latlng'></div>\n"
        "DESCRIPTION=<div id='ls_description'><b>Hilfe</b></div>\n"
        "SEARCH=[ls key=KEY lang=de]\n"
        "LANGUAGE=de\n"
        "TABLE=border:1px solid black;\n"
        "STYLE=G_HYBRID_MAP\n"
        "//maptype\n"
        "MAPCTRL=GLargeMapControl()\n"
        "mapctrl\n"
        "scale\n"
        "//overview\n"
        "//traffic\n"
        "waypoints\n"
        "PANEL=document.getElementById('route')\n"
        "ROUTING=<td valign='top'><div id='route'></div></td>\n"
        "HEADER=<div class='h'>Mitte: 1,2</div>\n"
        "LEGEND=<td valign='top' style='background-color:rgb(238,238,238); '>\r\n"
        "<table cellspacing='2px' cellpadding='0px'>\r\n"
        "<tr>\r\n<td valign='middle' ><div id='legende'>&nbsp;<a "
        "href='javascript:centerpoint(1,2,14,G_HYBRID_MAP)'>Eins</a>&nbsp;</div></td>\r\n</tr>\r\n"
        "</table>\r\n</td>\r\n\n"
        "CENTER=1,2\n"
        "USERLABEL=[label legend=$LEGEND extra=]\n"
        "FINAL=\n"
        "EXTRA=\n"
        "DATA=var marker1=new GMarker(new GLatLng(1,2));\r\nmap.addOverlay(marker1);\r\n"
        "osWaypoints[0]=new GLatLng(1,2);\n\nnew UserLabel(map, false, new GLatLng(1,2), \"L\", 1, 1, 0, "
        "0);\n\n\n"
        "AGAIN=14 14 G_HYBRID_MAP\n";
    EXPECT_EQ(page.text(), expected);
}

TEST(PageAssembly, SingleVariables) {
    const struct {
        const char* what;
        std::function<void(MapConfiguration&)> change;
        std::vector<std::string> lines;
    } cases[] = {
        {"zoom 0", [](MapConfiguration& c) { c.ZOOM = 0; }, {"SIZE=600 x 600 ZOOM=1"}},
        {"zoom 18", [](MapConfiguration& c) { c.ZOOM = 18; }, {"SIZE=600 x 600 ZOOM=19"}},
        {"no zoom",
         [](MapConfiguration& c) { c.ZOOM = -1; },
         {"SIZE=600 x 600 ZOOM=0", "AGAIN=0 0 G_NORMAL_MAP"}},
        {"no valid map type", [](MapConfiguration& c) { c.MAPTYPE = 4; }, {"STYLE=$MAP_STYLE"}},
        {"negative map type", [](MapConfiguration& c) { c.MAPTYPE = -1; }, {"AGAIN=14 14 $MAP_STYLE"}},
        {"terrain", [](MapConfiguration& c) { c.MAPTYPE = 3; }, {"STYLE=G_PHYSICAL_MAP"}},
        {"satellite", [](MapConfiguration& c) { c.MAPTYPE = 1; }, {"STYLE=G_SATELLITE_MAP"}},
        {"no valid control", [](MapConfiguration& c) { c.SCALE_CTRL_TYPE = 3; }, {"MAPCTRL=$MAP_CTRL"}},
        {"small control", [](MapConfiguration& c) { c.SCALE_CTRL_TYPE = 1; }, {"MAPCTRL=GSmallMapControl()"}},
        {"zoom control", [](MapConfiguration& c) { c.SCALE_CTRL_TYPE = 2; }, {"MAPCTRL=GSmallZoomControl()"}},
        {"route panel without waypoints",
         [](MapConfiguration& c) {
             c.SHOW_ROUTINGPANEL = 1;
             c.SHOW_WAYPOINTS = 0;
         },
         {"PANEL=null", "ROUTING=", "//waypoints"}},
        {"local search off",
         [](MapConfiguration& c) { c.USE_LOCALSEARCH = 0; },
         {"CTRL=", "RESULTS=", "SHOWLATLNG=", "DESCRIPTION=", "SEARCH=", "USERLABEL="}},
        {"local search with an empty help text",
         [](MapConfiguration& c) {
             c.USE_LOCALSEARCH = 1;
             c.LOCALSEARCH_INFOTEXT.clear();
             c.LOCALSEARCH_SHOW_LATLNG = 0;
         },
         {"DESCRIPTION=", "SHOWLATLNG=", "CTRL=[ls2 key=$API_KEY lang= title=$TITLE]", "USERLABEL="}},
        {"local search with coordinates needs the label support",
         [](MapConfiguration& c) {
             c.USE_LOCALSEARCH = 1;
             c.LOCALSEARCH_SHOW_LATLNG = 1;
         },
         {"USERLABEL=[label legend=$LEGEND extra=]", "SHOWLATLNG=<div id='show_latlng'></div>"}},
        {"no border, all controls",
         [](MapConfiguration& c) {
             c.USE_BORDER = 0;
             c.SHOW_MAPTYPE_CTRL = c.SHOW_OVERVIEWMAP_CTRL = c.SHOW_TRAFFIC_OVERLAY = 1;
         },
         {"TABLE=", "maptype", "overview", "traffic"}},
        {"switched off controls",
         [](MapConfiguration& c) { c.SHOW_MAP_CTRL = c.SHOW_SCALE_CTRL = 0; },
         {"//mapctrl", "//scale"}},
        {"a header of several lines",
         [](MapConfiguration& c) { c.HEADERTEXT = "<p id=\"a\">\r\n\tZeile 1\r\nZeile 2\n</p>"; },
         {"HEADER=<p id='a'>Zeile 1Zeile 2</p>"}},
        {"a title is not escaped",
         [](MapConfiguration& c) { c.TITLE = "A & <B> \xE4"; },
         {"TITLE=A & <B> \xE4"}},
        // The key has no use in the page any more; it stays text in an element, an attribute or a comment.
        {"a map key is only text",
         [](MapConfiguration& c) {
             c.USE_LOCALSEARCH = 1;
             c.APIKEY = "k--><script>x('1')</script>\"&";
         },
         {"API_KEY=k--&gt;&lt;script&gt;x(&#39;1&#39;)&lt;/script&gt;&quot;&amp;",
          "SEARCH=[ls key=k--&gt;&lt;script&gt;x(&#39;1&#39;)&lt;/script&gt;&quot;&amp; lang=]"}},
    };
    for (const auto& c : cases) {
        MapConfiguration config;
        c.change(config);
        const AssembledPage page = assemble(config);
        ASSERT_TRUE(page.ok) << c.what;
        const std::string text = "\n" + page.text();
        for (const std::string& line : c.lines)
            EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << c.what << ": " << line;
    }
}

TEST(PageAssembly, EncryptedMarkerScript) {
    MapConfiguration config;
    config.ENCRYPT = 1;
    const std::vector<MarkerRecord> markers = {labelled("1,2")};
    const AssembledPage plain = [&] {
        MapConfiguration open = config;
        open.ENCRYPT = 0;
        return assemble(open, markers);
    }();
    const std::string script =
        "var marker1=new GMarker(new GLatLng(1,2));\r\nmap.addOverlay(marker1);\r\n"
        "new UserLabel(map, false, new GLatLng(1,2), \"L\", 1, 1, 0, 0);\n\n";
    EXPECT_NE(plain.text().find("\nDATA=" + script + "\n"), std::string::npos);

    const AssembledPage page = assemble(config, markers);
    EXPECT_NE(page.text().find("\nFINAL=[final]\n"), std::string::npos);
    EXPECT_NE(page.text().find("\nDATA=eval(final('" + encodeBase64(script) + "'));\n"), std::string::npos);
    EXPECT_EQ(page.text().find("GMarker"), std::string::npos);

    MarkerRecord hidden = labelled("1,2");
    hidden.SHOW = 0;
    EXPECT_NE(assemble(config, {hidden}).text().find("\nDATA=eval(final(''));\n"), std::string::npos);
}

TEST(PageAssembly, MissingTemplatesAreEmpty) {
    TempFolder folder;
    MapConfiguration config;
    config.USE_LOCALSEARCH = 1;
    config.ENCRYPT = 1;
    AssembledPage page = assemble(config, {labelled("1,2")}, folder.path());
    EXPECT_TRUE(page.ok);
    EXPECT_EQ(page.text(), "");

    writeFile(folder.file("main.txt"),
              "[$SHOW_LOCALSEARCH_CTRL|$SHOW_LOCALSEARCH|$SHOW_USERLABEL|$SHOW_FINAL]");
    page = assemble(config, {labelled("1,2")}, folder.path());
    EXPECT_TRUE(page.ok);
    EXPECT_EQ(page.text(), "[|||]");
}

TEST(PageAssembly, ATemplateThatCannotBeReadEndsTheAssembly) {
    const struct {
        const char* unreadable;
        std::function<void(MapConfiguration&)> needs;
    } cases[] = {
        {"main.txt", [](MapConfiguration&) {}},
        {"localsearch2.txt", [](MapConfiguration& c) { c.USE_LOCALSEARCH = 1; }},
        {"localsearch.txt", [](MapConfiguration& c) { c.USE_LOCALSEARCH = 1; }},
        {"userlabel.txt", [](MapConfiguration&) {}},  // the marker has a label
        {"final.txt", [](MapConfiguration& c) { c.ENCRYPT = 1; }},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        writeFile(folder.file("main.txt"),
                  "$SHOW_LOCALSEARCH_CTRL $SHOW_LOCALSEARCH $SHOW_USERLABEL $SHOW_FINAL");
        std::filesystem::remove(folder.file(c.unreadable));
        std::filesystem::create_directory(folder.file(c.unreadable));
        MapConfiguration config;
        c.needs(config);
        const AssembledPage page = assemble(config, {labelled("1,2")}, folder.path());
        EXPECT_FALSE(page.ok) << c.unreadable;
        EXPECT_EQ(page.text(), "") << c.unreadable;
        EXPECT_EQ(page.error, "Die Datei '" + folder.file(c.unreadable) +
                                  "' konnte nicht gelesen werden: Es handelt sich um einen Ordner.");
    }

    // A template that the configuration does not need is never read.
    TempFolder folder;
    writeFile(folder.file("main.txt"), "x$SHOW_FINAL");
    std::filesystem::create_directory(folder.file("final.txt"));
    const AssembledPage page = assemble(MapConfiguration{}, {}, folder.path());
    EXPECT_TRUE(page.ok);
    EXPECT_EQ(page.text(), "x");
}

}  // namespace
}  // namespace pinforge
