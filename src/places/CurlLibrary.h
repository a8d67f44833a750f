#pragma once
// libcurl, loaded the first time a transfer needs it instead of with the program. Linked, it and the
// thirty libraries it pulls in cost every start of the program a few milliseconds (most of a short
// command's run), while most runs transfer nothing. The header is used for its types and constants only;
// the functions are the libcurl:: ones below, which require loadCurl() to have succeeded.

#include <curl/curl.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace pinforge {

struct CurlLibrary {
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL* handle, CURLoption option, ...);
    CURLcode (*easy_perform)(CURL* handle);
    void (*easy_cleanup)(CURL* handle);
    void (*easy_reset)(CURL* handle);
    CURLcode (*easy_getinfo)(CURL* handle, CURLINFO info, ...);
    const char* (*easy_strerror)(CURLcode code);
    char* (*easy_escape)(CURL* handle, const char* text, int length);
    void (*free)(void* text);
    curl_slist* (*slist_append)(curl_slist* list, const char* text);
    void (*slist_free_all)(curl_slist* list);
};

struct CurlLoad {
    std::unique_ptr<const CurlLibrary> library;  // null when it could not be loaded
    std::string error;                           // why not, German (Windows-1252)
};

// The library of this run, loaded (and globally initialised) on the first call; thread-safe.
const CurlLoad& loadCurl();
// Loads the library from the file names given, first found wins (for the program: the system's libcurl).
CurlLoad loadCurlFrom(std::initializer_list<const char*> fileNames);

}  // namespace pinforge

// The library's functions under their own names; only after loadCurl() succeeded.
namespace libcurl {

inline const pinforge::CurlLibrary& loaded() {
    return *pinforge::loadCurl().library;
}
inline CURL* easy_init() {
    return loaded().easy_init();
}
template <typename Value>
CURLcode easy_setopt(CURL* handle, CURLoption option, Value value) {
    return loaded().easy_setopt(handle, option, value);
}
inline CURLcode easy_perform(CURL* handle) {
    return loaded().easy_perform(handle);
}
inline void easy_cleanup(CURL* handle) {
    loaded().easy_cleanup(handle);
}
inline void easy_reset(CURL* handle) {
    loaded().easy_reset(handle);
}
template <typename Out>
CURLcode easy_getinfo(CURL* handle, CURLINFO info, Out* out) {
    return loaded().easy_getinfo(handle, info, out);
}
inline const char* easy_strerror(CURLcode code) {
    return loaded().easy_strerror(code);
}
inline char* easy_escape(CURL* handle, const char* text, int length) {
    return loaded().easy_escape(handle, text, length);
}
inline void free(void* text) {
    loaded().free(text);
}
inline curl_slist* slist_append(curl_slist* list, const char* text) {
    return loaded().slist_append(list, text);
}
inline void slist_free_all(curl_slist* list) {
    loaded().slist_free_all(list);
}

}  // namespace libcurl
