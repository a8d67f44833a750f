#include "places/HttpGet.h"

#include <memory>

#include "places/CurlLibrary.h"
#include "places/TransferErrorText.h"
#include "platform/Cp1252Literal.h"

namespace pinforge {
namespace {

struct Transfer {
    const HttpRequest& request;
    const std::function<bool()>& keepGoing;
    std::string body;
    bool tooLong = false;
    bool cancelled = false;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* context) {
    auto* transfer = static_cast<Transfer*>(context);
    const std::size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->request.maxBodyBytes) {
        transfer->tooLong = true;
        return 0;  // ends the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

int progress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(context);
    if (transfer->keepGoing && !transfer->keepGoing()) {
        transfer->cancelled = true;
        return 1;
    }
    return 0;
}

struct EasyCleanup {
    void operator()(CURL* curl) const { libcurl::easy_cleanup(curl); }
};

std::string failure(CURLcode code) {
    if (code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_URL_MALFORMAT)
        return std::string("Die Adresse des Servers ist ungültig (nur http:// und https://)."_cp1252);
    const std::string_view german = transferErrorText(code);
    if (!german.empty()) return std::string(german) + ".";
    return std::string("Die Verbindung zum Server ist fehlgeschlagen (") + libcurl::easy_strerror(code) +
           ").";
}

}  // namespace

HttpResponse httpGet(const HttpRequest& request, const std::function<bool()>& keepGoing) {
    HttpResponse response;
    if (const CurlLoad& loaded = loadCurl(); !loaded.library) {
        response.error = loaded.error;
        return response;
    }
    const std::unique_ptr<CURL, EasyCleanup> curl(libcurl::easy_init());
    if (!curl) {
        response.error = "Nicht genügend Arbeitsspeicher."_cp1252;
        return response;
    }
    Transfer transfer{request, keepGoing, {}, false, false};
    CURL* handle = curl.get();
    libcurl::easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    libcurl::easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    libcurl::easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    libcurl::easy_setopt(handle, CURLOPT_USERAGENT, request.userAgent.c_str());
    libcurl::easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    libcurl::easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    libcurl::easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeout.count()));
    libcurl::easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    libcurl::easy_setopt(handle, CURLOPT_WRITEFUNCTION, &collect);
    libcurl::easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    libcurl::easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &progress);
    libcurl::easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    libcurl::easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    struct curl_slist* headers = libcurl::slist_append(nullptr, "Accept-Language: de");
    libcurl::easy_setopt(handle, CURLOPT_HTTPHEADER, headers);

    const CURLcode code = libcurl::easy_perform(handle);
    libcurl::slist_free_all(headers);
    if (transfer.cancelled) {
        response.status = HttpResponse::Status::Cancelled;
        return response;
    }
    if (transfer.tooLong) {
        response.error = "Die Antwort des Servers ist zu lang.";
        return response;
    }
    if (code != CURLE_OK) {
        response.error = failure(code);
        return response;
    }
    libcurl::easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.httpCode);
    response.status = HttpResponse::Status::Answered;
    response.body = std::move(transfer.body);
    return response;
}

std::string percentEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                           byte == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace pinforge
