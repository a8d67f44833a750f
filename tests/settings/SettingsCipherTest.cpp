#include "settings/SettingsCipher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <numeric>

#include "settings/Blowfish.h"

namespace pinforge {
namespace {

constexpr std::string_view kKey = "qvZk7wJx2bYf9tLm4nRp8sWd3H";

std::vector<std::uint8_t> stream(std::size_t length) {
    std::vector<std::uint8_t> bytes(length);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{1});
    return bytes;
}

std::uint32_t littleEndian(const std::uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
}

// Deciphers block `index` of a file by hand, with the file's little-endian halves, and unchains it.
std::array<std::uint32_t, 2> plainBlock(const std::vector<std::uint8_t>& file, std::size_t index) {
    const Blowfish cipher(kKey);
    std::uint32_t l = littleEndian(&file[index * 8]), r = littleEndian(&file[index * 8 + 4]);
    cipher.decipher(l, r);
    return {l ^ littleEndian(&file[(index - 1) * 8]), r ^ littleEndian(&file[(index - 1) * 8 + 4])};
}

TEST(SettingsCipher, FileSizeAndTrailerForEveryRemainder) {
    struct Case {
        std::size_t plain, file, trailerR;
    };
    // 12 bytes: an empty store; 16: the tail block is all random; 7: no full block, tail chained with block
    // 0.
    for (const Case c : {Case{12, 32, 4}, Case{16, 40, 0}, Case{7, 24, 7}, Case{0, 24, 0}, Case{8, 32, 0}}) {
        const auto plain = stream(c.plain);
        const auto file = encipher(plain.data(), plain.size(), kKey);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->size(), c.file) << c.plain;
        const std::size_t blocks = file->size() / 8;
        EXPECT_EQ(plainBlock(*file, blocks - 1)[1] & 0xF, c.trailerR) << c.plain;
        const auto back = decipher(file->data(), file->size(), kKey);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, plain) << c.plain;
    }
}

TEST(SettingsCipher, BlocksAreLittleEndianHalves) {
    const std::vector<std::uint8_t> plain = {0x9B, 0xEC, 0x99, 0x02, 0x01, 0x00, 0x00, 0x00, 0xAA};
    const auto file = encipher(plain.data(), plain.size(), kKey);
    ASSERT_TRUE(file);
    const auto first = plainBlock(*file, 1);
    EXPECT_EQ(first[0], 0x0299EC9Bu);
    EXPECT_EQ(first[1], 1u);
    EXPECT_EQ(plainBlock(*file, 2)[0] & 0xFF, 0xAAu);  // the tail's one byte, chained with block 1
}

TEST(SettingsCipher, SameStreamTwiceGivesDifferentFiles) {
    const auto plain = stream(100);
    const auto a = encipher(plain.data(), plain.size(), kKey), b = encipher(plain.data(), plain.size(), kKey);
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    EXPECT_EQ(*decipher(a->data(), a->size(), kKey), *decipher(b->data(), b->size(), kKey));
}

TEST(SettingsCipher, EmptyKeyAndShortInputProduceNothing) {
    const auto plain = stream(10);
    EXPECT_FALSE(encipher(plain.data(), plain.size(), ""));
    const auto file = encipher(plain.data(), plain.size(), kKey);
    EXPECT_FALSE(decipher(file->data(), file->size(), ""));
    for (std::size_t shortLength : {0, 1, 8, 23}) EXPECT_FALSE(decipher(file->data(), shortLength, kKey));
}

TEST(SettingsCipher, BytesAfterTheLastWholeBlockAreIgnored) {
    const auto plain = stream(20);
    auto file = *encipher(plain.data(), plain.size(), kKey);
    file.insert(file.end(), {1, 2, 3, 4, 5});
    EXPECT_EQ(*decipher(file.data(), file.size(), kKey), plain);
}

TEST(SettingsCipher, LargeStreamsDecipherOnThreadsToTheSameBytes) {
    const auto plain = stream(3 * 1024 * 1024 + 5);  // several threads' worth of blocks
    const auto file = encipher(plain.data(), plain.size(), kKey);
    EXPECT_EQ(*decipher(file->data(), file->size(), kKey), plain);
}

// In place, each thread reads its own part of the file first; the blocks where parts meet are the risk.
TEST(SettingsCipher, ReadingAndDecipheringInPlaceGivesTheSameBytes) {
    for (const std::size_t length : {std::size_t{0}, std::size_t{13}, std::size_t{3} * 1024 * 1024 + 5,
                                     std::size_t{7} * 512 * 1024 + 8}) {
        const auto plain = stream(length);
        auto file = *encipher(plain.data(), plain.size(), kKey);
        file.insert(file.end(), {9, 9, 9});  // after the last whole block: never read
        std::vector<std::uint8_t> buffer(file.size());
        std::atomic<std::size_t> filled{0};  // the parts are read on several threads
        const auto got =
            readAndDecipherInPlace(buffer.data(), file.size(), kKey, [&](std::size_t at, std::size_t n) {
                std::copy(file.begin() + at, file.begin() + at + n, buffer.begin() + at);
                filled += n;
                return true;
            });
        ASSERT_TRUE(got) << length;
        EXPECT_EQ(filled, file.size() - 3) << length;
        EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + *got), plain) << length;
    }
    const auto file = *encipher(stream(4096).data(), 4096, kKey);
    std::vector<std::uint8_t> buffer(file.size());
    EXPECT_FALSE(readAndDecipherInPlace(buffer.data(), file.size(), kKey,
                                        [](std::size_t, std::size_t) { return false; }));
}

TEST(SettingsCipher, WrongKeyGivesOtherBytes) {
    const auto plain = stream(64);
    const auto file = encipher(plain.data(), plain.size(), kKey);
    const auto other = decipher(file->data(), file->size(), "another key");
    ASSERT_TRUE(other);
    EXPECT_NE(
        std::vector<std::uint8_t>(other->begin(), other->begin() + std::min<std::size_t>(other->size(), 56)),
        std::vector<std::uint8_t>(plain.begin(), plain.begin() + std::min<std::size_t>(other->size(), 56)));
}

}  // namespace
}  // namespace pinforge
