#pragma once
// The answers of the geocoder, kept in a file of the settings folder so that an import run twice asks
// the server nothing twice. One line per question: the request address (ASCII, percent-encoded), a
// TAB, then the coordinate "latitude,longitude" or nothing for "no hit". New answers are appended as
// they come, so an import that ends early keeps what it learnt; a later line for the same question wins.
// Lines that are not of this form (a damaged or foreign file) are ignored.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pinforge {

class GeocoderCache {
public:
    // filePath: the cache file (the file system's bytes); empty: a cache in memory only.
    explicit GeocoderCache(std::string filePath);

    // The answer kept for a request: a coordinate, or "" for a question without a hit; nullopt when the
    // question was never answered.
    std::optional<std::string> find(const std::string& request);
    // Keeps an answer and appends it to the file; a failed write leaves the answer in memory only.
    void remember(const std::string& request, const std::string& coordinate);

private:
    void load();

    std::string m_filePath;
    bool m_loaded = false;
    std::unordered_map<std::string, std::string> m_answers;
};

// Whether text is "latitude,longitude" in decimal degrees within range (-90..90, -180..180).
bool isGeocodedCoordinate(std::string_view text);

}  // namespace pinforge
