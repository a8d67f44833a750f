// The transfer library is loaded on first use: the system's copy works, and a missing one is a German
// message instead of a program that cannot start.

#include "places/CurlLibrary.h"

#include <gtest/gtest.h>

#include "platform/Cp1252Literal.h"

namespace pinforge {
namespace {

TEST(CurlLibrary, TheSystemLibraryLoadsOnceAndAMissingOneIsSaid) {
    const CurlLoad& loaded = loadCurl();
    ASSERT_NE(loaded.library, nullptr) << loaded.error;
    EXPECT_EQ(&loadCurl(), &loaded);
    EXPECT_STREQ(libcurl::easy_strerror(CURLE_OK), "No error");
    CURL* handle = libcurl::easy_init();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(libcurl::easy_setopt(handle, CURLOPT_URL, "http://127.0.0.1:1/"), CURLE_OK);
    libcurl::easy_cleanup(handle);

    const CurlLoad missing = loadCurlFrom({"libpinforge-gibt-es-nicht.so.4"});
    EXPECT_EQ(missing.library, nullptr);
    EXPECT_EQ(
        missing.error.rfind("Die Übertragungsbibliothek libcurl konnte nicht geladen werden ("_cp1252, 0), 0u)
        << missing.error;
}

}  // namespace
}  // namespace pinforge
