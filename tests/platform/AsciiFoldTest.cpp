#include "platform/AsciiFold.h"

#include <gtest/gtest.h>

namespace pinforge {
namespace {

TEST(AsciiFold, EightAtOnceAgreesWithOneAtATimeForEveryByte) {
    for (int b = 0; b < 256; ++b) {
        std::uint64_t word = 0, expected = 0;
        for (int i = 0; i < 8; ++i) {
            const auto byte = static_cast<unsigned char>(b ^ (i * 37));
            word |= std::uint64_t(byte) << (8 * i);
            expected |= std::uint64_t(foldAscii(byte)) << (8 * i);
        }
        ASSERT_EQ(foldAscii8(word), expected) << b;
    }
}

TEST(AsciiFold, OnlyAsciiLettersFold) {
    EXPECT_TRUE(equalsIgnoreAsciiCase("MAIN_Neue Einstellung 12", "main_neue einstellung 12"));
    EXPECT_FALSE(equalsIgnoreAsciiCase("MAIN_\xC4rger_long_name", "MAIN_\xE4rger_long_name"));
    EXPECT_FALSE(equalsIgnoreAsciiCase("@[`{", "`{@["));  // neighbours of the letter ranges stay apart
    EXPECT_LT(compareIgnoreAsciiCase("abc", "ABD"), 0);
    EXPECT_TRUE(startsWithIgnoreAsciiCase("Berlin", "ber"));
}

}  // namespace
}  // namespace pinforge
