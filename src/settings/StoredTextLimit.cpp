#include "settings/StoredTextLimit.h"

#include <utility>

#include "platform/Cp1252Literal.h"

namespace pinforge {

std::string textTooLongMessage(std::string_view name) {
    std::string text = "Der Wert von ";
    text += name;
    text +=
        " ist zu lang: Die Einstellungsdatei fasst höchstens 2147483647 Zeichen (2 GiB) je Wert. Es wurde "
        "nichts übernommen."_cp1252;
    return text;
}

std::optional<std::string> checkEntryLengths(std::string_view section, std::string_view key,
                                             std::string_view value, std::size_t limit) {
    if (section.size() > limit) return textTooLongMessage("einem Abschnittsnamen");
    if (key.size() > limit)
        return textTooLongMessage(std::string("einem Schlüsselnamen in "_cp1252) += section);
    if (value.size() > limit) return textTooLongMessage(std::string(key) + " in " + std::string(section));
    return std::nullopt;
}

std::optional<std::string> checkMarkerLengths(const MarkerRecord& marker, std::size_t number,
                                              std::size_t limit) {
    const std::pair<std::string_view, const std::string*> texts[] = {
        {"KOORD", &marker.KOORD},
        {"INTERNAL_DESCRIPTION", &marker.INTERNAL_DESCRIPTION},
        {"CLICK_DESCRIPTION", &marker.CLICK_DESCRIPTION},
        {"OVER_DESCRIPTION", &marker.OVER_DESCRIPTION},
        {"ICON", &marker.ICON},
        {"LABEL_CONTENT", &marker.LABEL_CONTENT},
        {"CATEGORY", &marker.CATEGORY},
    };
    for (const auto& [suffix, text] : texts)
        if (text->size() > limit)
            return textTooLongMessage("ITEM" + std::to_string(number) + "_" + std::string(suffix));
    return std::nullopt;
}

std::optional<std::string> checkConfigurationLengths(const MapConfiguration& map,
                                                     std::span<const MarkerRecord> markers,
                                                     std::size_t limit) {
    const std::pair<std::string_view, const std::string*> texts[] = {
        {"TITLE", &map.TITLE},
        {"APIKEY", &map.APIKEY},
        {"LOCALSEARCH_INFOTEXT", &map.LOCALSEARCH_INFOTEXT},
        {"HEADERTEXT", &map.HEADERTEXT},
        {"LANGUAGE_CODE", &map.LANGUAGE_CODE},
        {"SERVER", &map.SERVER},
        {"DIR", &map.DIR},
        {"USER", &map.USER},
        {"PWD", &map.PWD},
        {"FILENAME", &map.FILENAME},
        {"WWW_URL", &map.WWW_URL},
        {"IFRAME_TEMPLATE", &map.IFRAME_TEMPLATE},
    };
    for (const auto& [key, text] : texts)
        if (text->size() > limit) return textTooLongMessage(key);
    for (std::size_t i = 0; i < markers.size(); ++i)
        if (auto message = checkMarkerLengths(markers[i], i + 1, limit)) return message;
    return std::nullopt;
}

}  // namespace pinforge
