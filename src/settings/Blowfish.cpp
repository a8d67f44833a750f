#include "settings/Blowfish.h"

#include <cstring>
#include <utility>

#include "settings/BlockWords.h"

namespace pinforge {
namespace {
#include "settings/BlowfishTables.inc"

// Bits 16-23 of a word, the index into the second S-box. Of the four bytes it is the one a processor
// without a bit-field instruction needs two steps for (a shift and a mask), and it feeds the first
// addition of the round function, so that step lies on the chain of every round.
struct ShiftAndMask {
    std::uint32_t operator()(std::uint32_t x) const { return (x >> 16) & 0xFF; }
};

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The same in one step, with the bit-field extract of x86's BMI1 (start 16, length 8). Written as assembly
// so that it can stand in code built for every x86-64 processor; it only runs where the processor has it.
struct FieldExtract {
    // A 64-bit result, so that no zero extension follows: writing the 32-bit register clears the rest.
    std::uint64_t operator()(std::uint32_t x) const {
        std::uint64_t byte;
        asm("bextr %k2, %k1, %k0" : "=r"(byte) : "r"(x), "r"(0x0810u));
        return byte;
    }
};
#endif

// CBC encipherment as one chain: each round waits for the one before, and each block for the block
// before, so the time is the length of the chain, not the work beside it. On the chain a round is the
// index of its first two lookups, the lookups, add, xor, add and the xor into the other half; the key's
// words are xored into the halves beside it, while the lookups are under way, and the chaining with the
// block before is one xor. The block's halves stay in registers from reading to writing.
template <typename SecondByte>
void encipherChain(const std::uint32_t (&p)[18], const std::uint32_t (&s)[4][256], SecondByte secondByte,
                   const std::uint8_t* in, std::size_t blocks, std::uint8_t* out, std::uint32_t& chainL,
                   std::uint32_t& chainR) {
    const std::uint32_t *s0 = s[0], *s1 = s[1], *s2 = s[2], *s3 = s[3];
    const auto f = [=](std::uint32_t x) {
        return ((s0[x >> 24] + s1[secondByte(x)]) ^ s2[(x >> 8) & 0xFF]) + s3[x & 0xFF];
    };
    std::uint32_t cl = chainL, cr = chainR;
    for (std::size_t i = 0; i < blocks; ++i, in += 8, out += 8) {
        std::uint32_t l = readWord(in) ^ cl ^ p[0], r = readWord(in + 4) ^ cr ^ p[1];
        // The empty assembly keeps r's three words together: left to itself, the compiler moves the
        // chaining xor after the first lookups, onto the chain.
        asm("" : "+r"(r));
        r ^= f(l);
#pragma GCC unroll 8
        for (int k = 2; k < 16; k += 2) {
            l = (l ^ p[k]) ^ f(r);
            r = (r ^ p[k + 1]) ^ f(l);
        }
        l = (l ^ p[16]) ^ f(r);
        cl = r ^ p[17];
        cr = l;
        writeWord(out, cl);
        writeWord(out + 4, cr);
    }
    chainL = cl;
    chainR = cr;
}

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

void Blowfish::encipherCbc(const std::uint8_t* in, std::size_t blocks, std::uint8_t* out,
                           std::uint32_t& chainL, std::uint32_t& chainR) const {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (__builtin_cpu_supports("bmi")) {
        encipherChain(m_p, m_s, FieldExtract{}, in, blocks, out, chainL, chainR);
        return;
    }
#endif
    encipherChain(m_p, m_s, ShiftAndMask{}, in, blocks, out, chainL, chainR);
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
