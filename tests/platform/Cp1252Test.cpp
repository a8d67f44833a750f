#include "platform/Cp1252.h"

#include <gtest/gtest.h>

#include "platform/Cp1252Literal.h"

namespace pinforge {
namespace {

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = cp1252ToUtf8(all);
    EXPECT_EQ(utf8ToCp1252(utf8), all);
}

TEST(Cp1252, KnownCharacters) {
    EXPECT_EQ(cp1252ToUtf8("\x80\xE4\xDF\x81"), "\u20AC\u00E4\u00DF\u0081");
    EXPECT_EQ(utf8ToCp1252("Gr\u00FC\u00DFe \u201Cx\u201D"),
              "Gr\xFC\xDF"
              "e \x93x\x94");
    EXPECT_EQ("Übertragung ®€"_cp1252,
              "\xDC"
              "bertragung \xAE\x80");
}

TEST(Cp1252, RefusesWhatItCannotHold) {
    for (const char* bad : {"\u4E2D", "\xC3", "\xC3\x28", "\xED\xA0\x80", "\xF0\x9F\x98\x80", "\xC0\xAF"})
        EXPECT_FALSE(utf8ToCp1252(bad)) << bad;
    EXPECT_EQ(utf8ToCp1252Lossy("a\u4E2Db"), "a?b");
}

}  // namespace
}  // namespace pinforge
