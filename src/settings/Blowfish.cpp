#include "settings/Blowfish.h"

#include <cstring>
#include <utility>

namespace pinforge {
namespace {
#include "settings/BlowfishTables.inc"
}  // namespace

Blowfish::Blowfish(std::string_view key) {
    std::memcpy(m_p, kInitialP, sizeof m_p);
    std::memcpy(m_s[0], kInitialS0, sizeof m_s[0]);
    std::memcpy(m_s[1], kInitialS1, sizeof m_s[1]);
    std::memcpy(m_s[2], kInitialS2, sizeof m_s[2]);
    std::memcpy(m_s[3], kInitialS3, sizeof m_s[3]);
    if (key.empty()) return;

    // The key bytes, cycled, form 18 words with the first byte most significant.
    std::size_t position = 0;
    for (std::uint32_t& word : m_p) {
        std::uint32_t data = 0;
        for (int i = 0; i < 4; ++i) {
            data = (data << 8) | static_cast<unsigned char>(key[position]);
            position = (position + 1) % key.size();
        }
        word ^= data;
    }
    std::uint32_t left = 0, right = 0;
    for (int i = 0; i < 18; i += 2) {
        encipher(left, right);
        m_p[i] = left;
        m_p[i + 1] = right;
    }
    for (auto& box : m_s) {
        for (int i = 0; i < 256; i += 2) {
            encipher(left, right);
            box[i] = left;
            box[i + 1] = right;
        }
    }
}

void Blowfish::encipher(std::uint32_t& left, std::uint32_t& right) const {
    std::uint32_t l = left, r = right;
    for (int i = 0; i < 16; i += 2) {
        l ^= m_p[i];
        r ^= f(l);
        r ^= m_p[i + 1];
        l ^= f(r);
    }
    l ^= m_p[16];
    r ^= m_p[17];
    left = r;
    right = l;
}

void Blowfish::decipher(std::uint32_t& left, std::uint32_t& right) const {
    std::uint32_t l = left, r = right;
    for (int i = 17; i > 1; i -= 2) {
        l ^= m_p[i];
        r ^= f(l);
        r ^= m_p[i - 1];
        l ^= f(r);
    }
    l ^= m_p[1];
    r ^= m_p[0];
    left = r;
    right = l;
}

void Blowfish::decipherFour(std::uint32_t (&left)[4], std::uint32_t (&right)[4]) const {
    std::uint32_t l[4], r[4];
    for (int k = 0; k < 4; ++k) {
        l[k] = left[k];
        r[k] = right[k];
    }
    for (int i = 17; i > 1; i -= 2) {
        for (int k = 0; k < 4; ++k) {
            l[k] ^= m_p[i];
            r[k] ^= f(l[k]);
        }
        for (int k = 0; k < 4; ++k) {
            r[k] ^= m_p[i - 1];
            l[k] ^= f(r[k]);
        }
    }
    for (int k = 0; k < 4; ++k) {
        left[k] = r[k] ^ m_p[0];
        right[k] = l[k] ^ m_p[1];
    }
}

}  // namespace pinforge
