#include "places/CurlLibrary.h"

#include <dlfcn.h>

#include "platform/Cp1252Literal.h"

namespace pinforge {
namespace {

constexpr std::string_view kLibraryNamed = "Die Übertragungsbibliothek libcurl "_cp1252;

template <typename Function>
bool resolve(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    return function != nullptr;
}

}  // namespace

CurlLoad loadCurlFrom(std::initializer_list<const char*> fileNames) {
    CurlLoad load;
    void* handle = nullptr;
    std::string reason;
    for (const char* name : fileNames) {
        if ((handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
        if (const char* why = ::dlerror(); why && reason.empty()) reason = why;
    }
    const std::string start(kLibraryNamed);
    if (!handle) {
        load.error = start + "konnte nicht geladen werden (" + reason + ").";
        return load;
    }
    // The library stays loaded for the rest of the run, like a linked one.
    auto library = std::make_unique<CurlLibrary>();
    const bool complete = resolve(handle, "curl_global_init", library->global_init) &&
                          resolve(handle, "curl_easy_init", library->easy_init) &&
                          resolve(handle, "curl_easy_setopt", library->easy_setopt) &&
                          resolve(handle, "curl_easy_perform", library->easy_perform) &&
                          resolve(handle, "curl_easy_cleanup", library->easy_cleanup) &&
                          resolve(handle, "curl_easy_reset", library->easy_reset) &&
                          resolve(handle, "curl_easy_getinfo", library->easy_getinfo) &&
                          resolve(handle, "curl_easy_strerror", library->easy_strerror) &&
                          resolve(handle, "curl_easy_escape", library->easy_escape) &&
                          resolve(handle, "curl_free", library->free) &&
                          resolve(handle, "curl_slist_append", library->slist_append) &&
                          resolve(handle, "curl_slist_free_all", library->slist_free_all);
    if (!complete) {
        ::dlclose(handle);
        load.error = start + std::string("ist zu alt oder unvollständig."_cp1252);
        return load;
    }
    if (library->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        ::dlclose(handle);
        load.error = start + "konnte nicht gestartet werden.";
        return load;
    }
    load.library = std::move(library);
    return load;
}

const CurlLoad& loadCurl() {
    static const CurlLoad load = loadCurlFrom({"libcurl.so.4", "libcurl.so"});
    return load;
}

}  // namespace pinforge
