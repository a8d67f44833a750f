#pragma once
// One HTTP(S) GET with libcurl, bounded in time and size: the geocoder's only way onto the network.
// No redirect is followed and only http and https are spoken, so an address given as a setting cannot
// reach a local file or another protocol.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace pinforge {

struct HttpRequest {
    std::string url;                           // ASCII (percent-encoded)
    std::string userAgent;                     // identifies the program, as public services ask
    std::chrono::milliseconds timeout{10000};  // for the whole exchange, connection included
    std::size_t maxBodyBytes = 1 << 20;        // a longer answer fails the request
};

struct HttpResponse {
    enum class Status { Answered, Failed, Cancelled };
    Status status = Status::Failed;
    long httpCode = 0;  // when answered
    std::string body;
    std::string error;  // German, Windows-1252, when failed
};

// keepGoing is asked several times a second while the request runs; false ends it (Cancelled).
HttpResponse httpGet(const HttpRequest& request, const std::function<bool()>& keepGoing = {});

// text with every byte outside A-Z a-z 0-9 - . _ ~ written as %XX (for a query value; text is UTF-8).
std::string percentEncoded(std::string_view text);

}  // namespace pinforge
