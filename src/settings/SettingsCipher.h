#pragma once
// Blowfish in CBC mode with the framing of the settings file. For a plain stream of n bytes, q = n / 8 and
// r = n % 8, the enciphered stream is 8q + 24 bytes, q + 3 blocks:
//
//   block     plain content before chaining                               chained with
//   0         L = time in seconds, R = random (the IV; only enciphered)   nothing
//   1 .. q    the q full plain blocks                                     the ciphertext before
//   q + 1     the last r plain bytes, then 8 - r random bytes (always)     ciphertext of block q
//   q + 2     L = random, R = random with bits 0..3 cleared, plus r       ciphertext of block q + 1
//
// A block maps to its halves (L, R) as two little-endian words: L is bytes 0..3, R bytes 4..7.
// Random parts carry no meaning and are never checked.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace pinforge {

// Nullopt for an empty key.
std::optional<std::vector<std::uint8_t>> encipher(const std::uint8_t* plain, std::size_t length,
                                                  std::string_view key);

// The length of the enciphered stream of `length` plain bytes.
constexpr std::size_t encipheredLength(std::size_t length) {
    return (length / 8 + 3) * 8;
}

// encipher() into out, which holds encipheredLength(length) bytes. Every few hundred kilobytes, and once
// at the end, `done` (when set) is told how many leading bytes of out are final, so that a caller can
// write them out on another thread while the rest is enciphered (CBC enciphering is one chain and runs
// on one thread). False for an empty key.
bool encipherInto(const std::uint8_t* plain, std::size_t length, std::string_view key, std::uint8_t* out,
                  const std::function<void(std::size_t)>& done = {});

// The plain stream (8 * (m / 8 - 3) + r bytes). Nullopt for an empty key or a stream shorter than the 24
// bytes of the smallest enciphered stream. Bytes after the last whole block are ignored. Large streams are
// deciphered on several threads: CBC deciphering needs no chaining between blocks.
std::optional<std::vector<std::uint8_t>> decipher(const std::uint8_t* cipher, std::size_t length,
                                                  std::string_view key);

// The room decipherInto needs for an enciphered stream of `length` bytes: every block but the first.
constexpr std::size_t decipherBufferLength(std::size_t length) {
    return length < 24 ? 0 : (length / 8 - 1) * 8;
}

// decipher() into out, which holds decipherBufferLength(length) bytes; the plain stream is its start and
// the result its length. For a buffer the caller has not filled: the threads that decipher are the first
// to touch its pages, so a fresh buffer of a large file is made ready on all of them, not zeroed first.
std::optional<std::size_t> decipherInto(const std::uint8_t* cipher, std::size_t length, std::string_view key,
                                        std::uint8_t* out);

// Reads and deciphers an enciphered stream of `length` bytes in one buffer of that size: each deciphering
// thread first has `fill(offset, size)` put its part of the stream into buffer[offset, offset + size), so
// reading runs on all threads too; the plain stream then starts at buffer[0] and the result is its
// length. Nullopt for an empty key, a stream shorter than 24 bytes, or a fill that failed.
std::optional<std::size_t> readAndDecipherInPlace(
    std::uint8_t* buffer, std::size_t length, std::string_view key,
    const std::function<bool(std::size_t offset, std::size_t size)>& fill);

}  // namespace pinforge
