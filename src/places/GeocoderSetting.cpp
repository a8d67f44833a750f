#include "places/GeocoderSetting.h"

#include "platform/AsciiFold.h"

namespace pinforge {

std::string storedGeocoderServer(const SettingsStore& store) {
    const SettingsEntry* entry = store.find(kGeocoderSection, kGeocoderServerKey);
    return entry ? std::string(entry->value()) : std::string();
}

GeocoderChoice geocoderChoice(std::string_view server, const std::string& settingsFolder) {
    while (!server.empty() && (server.front() == ' ' || server.front() == '\t')) server.remove_prefix(1);
    while (!server.empty() && (server.back() == ' ' || server.back() == '\t')) server.remove_suffix(1);
    GeocoderChoice choice;
    if (equalsIgnoreAsciiCase(server, kGeocoderOff)) return choice;
    GeocoderOptions options;
    if (!server.empty()) {
        const std::string scheme = foldedAscii(server.substr(0, server.find("://") + 3));
        const bool control = server.find_first_of("\r\n\t ") != std::string_view::npos;
        if ((scheme != "http://" && scheme != "https://") || server.size() <= scheme.size() || control) {
            choice.error = "Die Adresse des Geocoders '" + std::string(server) +
                           "' ist keine http://- oder https://-Adresse.";
            return choice;
        }
        options.server = std::string(server);
        if (options.server != kPublicNominatimServer) options.minInterval = std::chrono::milliseconds(0);
    }
    if (!settingsFolder.empty()) options.cacheFile = settingsFolder + std::string(kGeocoderCacheFile);
    choice.options = std::move(options);
    return choice;
}

}  // namespace pinforge
