#pragma once
// The Blowfish block cipher: 16 rounds, the standard initial tables from the digits of pi and the standard
// key schedule. Works on the two 32-bit halves of a block; how bytes map to halves is the caller's business,
// except in encipherCbc, which reads and writes them as the settings file holds them.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pinforge {

class Blowfish {
public:
    // Requires: 1 <= key.size() <= 56 is the cipher's range; longer keys are cycled like shorter ones.
    explicit Blowfish(std::string_view key);

    void encipher(std::uint32_t& left, std::uint32_t& right) const;
    // Enciphers `blocks` blocks of 8 bytes from `in` to `out` in CBC mode, each block as two little-endian
    // halves (L from bytes 0-3, R from bytes 4-7): a block is chained with the ciphertext before it, the
    // first with (chainL, chainR), which are left holding the last ciphertext. Every block waits for the one
    // before, so the time is that of one long chain of dependent table lookups (see the .cpp).
    void encipherCbc(const std::uint8_t* in, std::size_t blocks, std::uint8_t* out, std::uint32_t& chainL,
                     std::uint32_t& chainR) const;
    void decipher(std::uint32_t& left, std::uint32_t& right) const;
    // Deciphers four independent blocks. Each block's rounds form one long chain of dependent table
    // lookups; running four chains side by side lets the processor overlap them (over twice the rate).
    void decipherFour(std::uint32_t (&left)[4], std::uint32_t (&right)[4]) const;

private:
    std::uint32_t f(std::uint32_t x) const {
        return ((m_s[0][x >> 24] + m_s[1][(x >> 16) & 0xFF]) ^ m_s[2][(x >> 8) & 0xFF]) + m_s[3][x & 0xFF];
    }

    std::uint32_t m_p[18];
    std::uint32_t m_s[4][256];
};

}  // namespace pinforge
