#include "markers/GermanOrder.h"

#include <array>
#include <cstdint>
#include <vector>

namespace pinforge {
namespace {

// Per byte: up to two base letters ('a'..'z'), or 0 for a byte that is not a letter.
struct Folding {
    char first = 0;
    char second = 0;
};

constexpr std::array<Folding, 256> makeFoldings() {
    std::array<Folding, 256> table{};
    for (int c = 'a'; c <= 'z'; ++c) table[c] = {static_cast<char>(c), 0};
    for (int c = 'A'; c <= 'Z'; ++c) table[c] = {static_cast<char>(c - 'A' + 'a'), 0};
    const auto range = [&table](int from, int to, char base) {
        for (int c = from; c <= to; ++c) table[c] = {base, 0};
    };
    range(0xC0, 0xC5, 'a');
    range(0xE0, 0xE5, 'a');
    range(0xC8, 0xCB, 'e');
    range(0xE8, 0xEB, 'e');
    range(0xCC, 0xCF, 'i');
    range(0xEC, 0xEF, 'i');
    range(0xD2, 0xD6, 'o');
    range(0xF2, 0xF6, 'o');
    range(0xD9, 0xDC, 'u');
    range(0xF9, 0xFC, 'u');
    table[0xC7] = table[0xE7] = {'c', 0};
    table[0xD0] = table[0xF0] = {'d', 0};
    table[0xD1] = table[0xF1] = {'n', 0};
    table[0xD8] = table[0xF8] = {'o', 0};
    table[0xDD] = table[0xFD] = table[0xFF] = table[0x9F] = {'y', 0};
    table[0x8A] = table[0x9A] = {'s', 0};
    table[0x8E] = table[0x9E] = {'z', 0};
    table[0xC6] = table[0xE6] = {'a', 'e'};
    table[0x8C] = table[0x9C] = {'o', 'e'};
    table[0xDE] = table[0xFE] = {'t', 'h'};
    table[0xDF] = {'s', 's'};
    return table;
}

constexpr std::array<Folding, 256> kFoldings = makeFoldings();

bool isUpper(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || c == 0x8A || c == 0x8C ||
           c == 0x8E || c == 0x9F;
}

// Primary weights: other bytes by value, then digits, then letters, so "Punkt (rot)" follows "Punkt"
// and "Neue Einstellung 2" precedes "Neue Einstellung A".
void primaryKey(std::string_view text, std::vector<std::uint16_t>& key) {
    key.clear();
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const Folding& f = kFoldings[c];
        if (f.first != 0) {
            key.push_back(static_cast<std::uint16_t>(0x200 + (f.first - 'a')));
            if (f.second != 0) key.push_back(static_cast<std::uint16_t>(0x200 + (f.second - 'a')));
        } else if (c >= '0' && c <= '9') {
            key.push_back(static_cast<std::uint16_t>(0x100 + (c - '0')));
        } else {
            key.push_back(c);
        }
    }
}

int compareKeys(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Accents, then case, character by character over texts whose primary keys are equal.
int compareAccentsThenCase(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        const bool accentedA = ca >= 0x80;
        const bool accentedB = cb >= 0x80;
        if (accentedA != accentedB) return accentedA ? 1 : -1;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const bool upperA = isUpper(static_cast<unsigned char>(a[i]));
        const bool upperB = isUpper(static_cast<unsigned char>(b[i]));
        if (upperA != upperB) return upperA ? 1 : -1;
    }
    return 0;
}

int compareBytes(std::string_view a, std::string_view b) {
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

int compareGerman(std::string_view a, std::string_view b) {
    std::vector<std::uint16_t> keyA;
    std::vector<std::uint16_t> keyB;
    primaryKey(a, keyA);
    primaryKey(b, keyB);
    if (const int c = compareKeys(keyA, keyB); c != 0) return c;
    if (const int c = compareAccentsThenCase(a, b); c != 0) return c;
    return compareBytes(a, b);
}

}  // namespace pinforge
