#pragma once
// Places a street address through a geocoding server that speaks Nominatim's search interface (the
// public Nominatim service by default, or a company's own Nominatim; a server whose address ends in
// "/api" is asked as Photon is). The public service's usage policy is kept: at most one request a
// second (GeocoderOptions::minInterval; geocoderChoice gives a server of one's own no pause), a
// User-Agent that names the program, and every answer cached (GeocoderCache), so the same question is
// never asked twice.
//
// Text in and out is Windows-1252; on the wire it is UTF-8. Not thread-safe: one import uses one
// geocoder.

#include <chrono>
#include <functional>
#include <string>

#include "places/GeocoderCache.h"

namespace pinforge {

// The public service, used when no other server is set.
inline constexpr const char* kPublicNominatimServer = "https://nominatim.openstreetmap.org/search";

struct GeocoderOptions {
    std::string server = kPublicNominatimServer;  // http:// or https:// address of the search
    std::string cacheFile;                        // empty: answers are kept for this run only
    std::chrono::milliseconds minInterval{1000};  // between two requests to the server
    std::chrono::milliseconds timeout{10000};     // of one request, connection included
};

struct StreetAddress {
    std::string street;
    std::string postcode;
    std::string city;
    std::string country;  // a code as the city indexes use it (A, B, CH, D, LI), an ISO code or a name
};

struct GeocodeResult {
    enum class Status {
        Found,        // coordinate holds "latitude,longitude"
        NotFound,     // the server knows no such address
        Unavailable,  // no answer (no network, refused, time-out, an error status): error says why
        Cancelled,    // keepGoing said stop
    };
    Status status = Status::NotFound;
    std::string coordinate;
    std::string error;  // German, Windows-1252
};

class AddressGeocoder {
public:
    explicit AddressGeocoder(GeocoderOptions options);

    // Asks the cache, else the server (waiting first as long as the interval asks). keepGoing is asked
    // several times a second while waiting or asking; false ends the wait or the request.
    GeocodeResult geocode(const StreetAddress& address, const std::function<bool()>& keepGoing = {});

    // How many requests went to the server (not answered from the cache).
    std::size_t requestsSent() const { return m_requestsSent; }

    // The request address for an address (the cache's key).
    std::string requestUrl(const StreetAddress& address) const;

private:
    bool waitForTurn(const std::function<bool()>& keepGoing);

    GeocoderOptions m_options;
    GeocoderCache m_cache;
    bool m_photon = false;
    std::size_t m_requestsSent = 0;
    std::chrono::steady_clock::time_point m_lastRequest{};
    bool m_askedBefore = false;
};

// The User-Agent the program sends: its name and version.
std::string geocoderUserAgent();

}  // namespace pinforge
