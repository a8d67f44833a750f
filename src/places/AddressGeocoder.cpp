#include "places/AddressGeocoder.h"

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <thread>
#include <utility>

#include "places/HttpGet.h"
#include "platform/AsciiFold.h"
#include "platform/Cp1252.h"
#include "platform/Version.h"

namespace pinforge {
namespace {

constexpr std::chrono::milliseconds kWaitSlice{50};
constexpr std::chrono::milliseconds kFileTimeLag{50};

// The ISO 3166 codes of the city indexes' country codes.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kCountryCodes = {
    {{"A", "at"}, {"B", "be"}, {"CH", "ch"}, {"D", "de"}, {"LI", "li"}}};

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The ISO code of a country text: an index code, or two letters taken as an ISO code; else empty.
std::string isoCountryCode(std::string_view country) {
    for (const auto& [code, iso] : kCountryCodes)
        if (equalsIgnoreAsciiCase(country, code)) return std::string(iso);
    if (country.size() == 2 && isAsciiLetter(country[0]) && isAsciiLetter(country[1]))
        return foldedAscii(country);
    return std::string();
}

std::string utf8(std::string_view cp1252) {
    return cp1252ToUtf8(cp1252);
}

void addParameter(std::string& url, std::string_view name, std::string_view cp1252Value) {
    if (cp1252Value.empty()) return;
    url += '&';
    url += name;
    url += '=';
    url += percentEncoded(utf8(cp1252Value));
}

// A number or a numeric text of the answer as text; empty for anything else.
std::string numberText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return std::string();
}

// The first hit of an answer: Nominatim's list of places (lat, lon) or Photon's GeoJSON features.
// nullopt when the answer is not of either form.
std::optional<std::string> firstHit(const std::string& body) {
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (answer.is_discarded()) return std::nullopt;
    if (answer.is_array()) {
        if (answer.empty()) return std::string();
        const nlohmann::json& place = answer.front();
        if (!place.is_object() || !place.contains("lat") || !place.contains("lon")) return std::nullopt;
        return numberText(place["lat"]) + "," + numberText(place["lon"]);
    }
    if (answer.is_object() && answer.contains("features") && answer["features"].is_array()) {
        const nlohmann::json& features = answer["features"];
        if (features.empty()) return std::string();
        const nlohmann::json* coordinates = nullptr;
        if (features.front().is_object() && features.front().contains("geometry") &&
            features.front()["geometry"].is_object() && features.front()["geometry"].contains("coordinates"))
            coordinates = &features.front()["geometry"]["coordinates"];
        if (!coordinates || !coordinates->is_array() || coordinates->size() < 2) return std::nullopt;
        return numberText((*coordinates)[1]) + "," + numberText((*coordinates)[0]);
    }
    return std::nullopt;
}

GeocodeResult unavailable(std::string reason) {
    return GeocodeResult{GeocodeResult::Status::Unavailable, {}, std::move(reason)};
}

}  // namespace

std::string geocoderUserAgent() {
    return "velquist-Pinforge/" + std::string(kVersion) + " (Kartenseiten mit Markierungen)";
}

AddressGeocoder::AddressGeocoder(GeocoderOptions options)
    : m_options(std::move(options)), m_cache(m_options.cacheFile) {
    std::string_view path = m_options.server;
    if (const std::size_t query = path.find('?'); query != std::string_view::npos)
        path = path.substr(0, query);
    while (path.ends_with('/')) path.remove_suffix(1);
    m_photon = path.ends_with("/api");
}

std::string AddressGeocoder::requestUrl(const StreetAddress& address) const {
    std::string url = m_options.server;
    const bool hasQuery = url.find('?') != std::string::npos;
    if (m_photon) {
        // Photon takes one free text.
        std::string text = address.street;
        const std::string town = address.postcode.empty() ? address.city
                                 : address.city.empty()   ? address.postcode
                                                          : address.postcode + " " + address.city;
        if (!town.empty()) text += (text.empty() ? "" : ", ") + town;
        if (!address.country.empty() && isoCountryCode(address.country).empty())
            text += (text.empty() ? "" : ", ") + address.country;
        url += hasQuery ? "&" : "?";
        url += "limit=1";
        addParameter(url, "q", text);
        return url;
    }
    url += hasQuery ? "&" : "?";
    url += "format=jsonv2&limit=1";
    addParameter(url, "street", address.street);
    addParameter(url, "postalcode", address.postcode);
    addParameter(url, "city", address.city);
    const std::string iso = isoCountryCode(address.country);
    if (!iso.empty())
        addParameter(url, "countrycodes", iso);
    else
        addParameter(url, "country", address.country);
    return url;
}

bool AddressGeocoder::waitForTurn(const std::function<bool()>& keepGoing) {
    if (!m_askedBefore) {
        // A program that asked just before (the previous import, or one running beside this one) wrote
        // the cache file at its last answer: the first request keeps the interval to that one too.
        std::error_code error;
        const auto written = std::filesystem::last_write_time(m_options.cacheFile, error);
        if (error || m_options.cacheFile.empty()) return true;
        // File times come from a coarse clock that may lag a few milliseconds: the age is taken as less.
        const auto age = std::filesystem::file_time_type::clock::now() - written - kFileTimeLag;
        if (age >= m_options.minInterval) return true;
        m_lastRequest = std::chrono::steady_clock::now() -
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::max<std::filesystem::file_time_type::duration>(age, {}));
    }
    const auto due = m_lastRequest + m_options.minInterval;
    for (auto now = std::chrono::steady_clock::now(); now < due; now = std::chrono::steady_clock::now()) {
        if (keepGoing && !keepGoing()) return false;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kWaitSlice, due - now));
    }
    return true;
}

GeocodeResult AddressGeocoder::geocode(const StreetAddress& address, const std::function<bool()>& keepGoing) {
    const std::string url = requestUrl(address);
    if (const std::optional<std::string> cached = m_cache.find(url)) {
        if (cached->empty()) return GeocodeResult{GeocodeResult::Status::NotFound, {}, {}};
        return GeocodeResult{GeocodeResult::Status::Found, *cached, {}};
    }
    if (!waitForTurn(keepGoing)) return GeocodeResult{GeocodeResult::Status::Cancelled, {}, {}};

    HttpRequest request{url, geocoderUserAgent(), m_options.timeout};
    m_askedBefore = true;
    ++m_requestsSent;
    const HttpResponse response = httpGet(request, keepGoing);
    // The interval counts from the end of a request, so a slow answer never makes the next one early.
    m_lastRequest = std::chrono::steady_clock::now();
    if (response.status == HttpResponse::Status::Cancelled)
        return GeocodeResult{GeocodeResult::Status::Cancelled, {}, {}};
    if (response.status == HttpResponse::Status::Failed) return unavailable(response.error);
    if (response.httpCode != 200)
        return unavailable("Der Server antwortet mit dem HTTP-Status " + std::to_string(response.httpCode) +
                           ".");
    const std::optional<std::string> hit = firstHit(response.body);
    if (!hit || (!hit->empty() && !isGeocodedCoordinate(*hit)))
        return unavailable("Die Antwort des Servers ist keine Antwort einer Adresssuche.");
    m_cache.remember(url, *hit);
    if (hit->empty()) return GeocodeResult{GeocodeResult::Status::NotFound, {}, {}};
    return GeocodeResult{GeocodeResult::Status::Found, *hit, {}};
}

}  // namespace pinforge
