#include "settings/HeadlessControls.h"

#include <array>
#include <string>

#include "settings/MapSizeField.h"
#include "settings/PageLists.h"

namespace pinforge {
namespace {

using CheckField = std::int32_t MapConfiguration::*;

// The exchanged check boxes in exchange order.
constexpr std::array<CheckField, 20> kCheckFields = {
    &MapConfiguration::SHOW_MAPTYPE_CTRL,
    &MapConfiguration::SHOW_MAP_CTRL,
    &MapConfiguration::SHOW_SCALE_CTRL,
    &MapConfiguration::SHOW_OVERVIEWMAP_CTRL,
    &MapConfiguration::USE,
    &MapConfiguration::SHOW_TRAFFIC_OVERLAY,
    &MapConfiguration::SHOW_WAYPOINTS,
    &MapConfiguration::SHOW_ROUTINGPANEL,
    &MapConfiguration::USE_BORDER,
    &MapConfiguration::USE_CLIPBOARD,
    &MapConfiguration::OPEN_WEBSITE,
    &MapConfiguration::USE_LOCALSEARCH,
    &MapConfiguration::LOCALSEARCH_SHOW_LATLNG,
    &MapConfiguration::LOCALSEARCH_SHOW_LATLNG_ONCLICK,
    &MapConfiguration::USE_LEGEND,
    &MapConfiguration::LEGEND_SHOW_ICONS,
    &MapConfiguration::LEGEND_SHOWBORDER,
    &MapConfiguration::CREATE_IFRAME,
    &MapConfiguration::USE_DIRECT_INTERNETACCESS,
    &MapConfiguration::ENCRYPT,
};

// A check box holds 0, 1 or 2 (unchecked, checked, indeterminate); anything else shows unchecked.
std::int32_t checkState(std::int32_t value) {
    return value >= 0 && value <= 2 ? value : 0;
}

std::int32_t zoomSelection(std::int32_t value) {
    return value >= 0 && value < static_cast<std::int32_t>(kZoomEntries.size()) ? value : -1;
}

std::optional<int> radioSelection(int value, int buttons) {
    return value >= 0 && value < buttons ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

void HeadlessControls::showPageSettings(const MapConfiguration& config) {
    MapConfiguration& shown = m_state.fields;
    shown = config;
    for (const CheckField field : kCheckFields) shown.*field = checkState(config.*field);
    shown.ZOOM = zoomSelection(config.ZOOM);
    m_state.widthText = std::to_string(config.WIDTH);
    m_state.heightText = std::to_string(config.HEIGHT);
}

void HeadlessControls::showIframeTemplate(std::string_view path) {
    m_state.fields.IFRAME_TEMPLATE = path;
}

void HeadlessControls::showLanguage(std::string_view code) {
    // The rebuilt list selects its empty entry unless an entry carries the code.
    m_state.languageCode = isListedLanguageCode(code) ? std::string(code) : std::string();
}

void HeadlessControls::showRadioButtons(int mapType, int scaleCtrlType) {
    m_state.mapType = radioSelection(mapType, 4);
    m_state.scaleCtrlType = radioSelection(scaleCtrlType, 3);
}

bool HeadlessControls::takePageSettings(MapConfiguration& config) {
    const MapConfiguration& shown = m_state.fields;
    config.TITLE = shown.TITLE;
    config.APIKEY = shown.APIKEY;

    // Width and height stand before every other field of the exchange, so a failure there leaves all
    // later fields at their values too.
    const std::optional<std::uint32_t> width = takeMapSize(m_state.widthText, m_desktop);
    if (!width) return false;
    config.WIDTH = *width;
    const std::optional<std::uint32_t> height = takeMapSize(m_state.heightText, m_desktop);
    if (!height) return false;
    config.HEIGHT = *height;

    for (const CheckField field : kCheckFields) config.*field = checkState(shown.*field);
    config.SERVER = shown.SERVER;
    config.DIR = shown.DIR;
    config.USER = shown.USER;
    config.PWD = shown.PWD;
    config.FILENAME = shown.FILENAME;
    config.WWW_URL = shown.WWW_URL;
    config.ZOOM = zoomSelection(shown.ZOOM);
    config.LOCALSEARCH_INFOTEXT = shown.LOCALSEARCH_INFOTEXT;
    config.IFRAME_TEMPLATE = shown.IFRAME_TEMPLATE;
    config.HEADERTEXT = shown.HEADERTEXT;
    return true;
}

}  // namespace pinforge
