#include "settings/Blowfish.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace pinforge {
namespace {

std::string bytesFromHex(const char* hex) {
    std::string out;
    for (int i = 0; hex[i] && hex[i + 1]; i += 2)
        out += static_cast<char>(std::stoi(std::string(hex + i, 2), nullptr, 16));
    return out;
}

std::uint32_t word(const char* hex) {
    return static_cast<std::uint32_t>(std::stoul(std::string(hex, 8), nullptr, 16));
}

// Published test vectors; they write a block's halves big-endian, so the hex splits into (L, R) directly.
struct Vector {
    const char* key;
    const char* plain;
    const char* cipher;
};
constexpr Vector kVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
};

TEST(Blowfish, PublishedVectorsBothWays) {
    for (const Vector& v : kVectors) {
        const Blowfish cipher(bytesFromHex(v.key));
        std::uint32_t l = word(v.plain), r = word(v.plain + 8);
        cipher.encipher(l, r);
        EXPECT_EQ(l, word(v.cipher)) << v.key << " " << v.plain;
        EXPECT_EQ(r, word(v.cipher + 8)) << v.key << " " << v.plain;
        cipher.decipher(l, r);
        EXPECT_EQ(l, word(v.plain));
        EXPECT_EQ(r, word(v.plain + 8));
    }
}

TEST(Blowfish, LongTextKeyVector) {
    // The variable-key vector: 26 letters of key, the eight bytes "BLOWFISH".
    const Blowfish cipher("abcdefghijklmnopqrstuvwxyz");
    std::uint32_t l = 0x424C4F57, r = 0x46495348;
    cipher.encipher(l, r);
    EXPECT_EQ(l, 0x324ED0FEu);
    EXPECT_EQ(r, 0xF413A203u);
}

}  // namespace
}  // namespace pinforge
