#include "settings/SettingsCipher.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "settings/BlockWords.h"
#include "settings/Blowfish.h"

namespace pinforge {
namespace {

constexpr std::size_t kBlock = 8;

// Enciphers (l, r) chained with (chainL, chainR), writes it to out and makes it the next chaining value.
void encipherChained(const Blowfish& cipher, std::uint32_t l, std::uint32_t r, std::uint32_t& chainL,
                     std::uint32_t& chainR, std::uint8_t* out) {
    l ^= chainL;
    r ^= chainR;
    cipher.encipher(l, r);
    writeWord(out, l);
    writeWord(out + 4, r);
    chainL = l;
    chainR = r;
}

// Deciphers blocks [first, last) of `in` (block i chained with block i - 1) into out (block i to out[i - 1]).
// The chaining value of a block is the ciphertext before it, so blocks are independent: four at a time.
// out may be `in` itself: block i is read before out[i - 1] is written, and block i - 1 is no longer
// needed by then.
void decipherRange(const Blowfish& cipher, const std::uint8_t* in, std::size_t first, std::size_t last,
                   std::uint8_t* out) {
    const auto unchain = [in, out](std::size_t i, std::uint32_t l, std::uint32_t r) {
        writeWord(out + (i - 1) * kBlock, l ^ readWord(in + (i - 1) * kBlock));
        writeWord(out + (i - 1) * kBlock + 4, r ^ readWord(in + (i - 1) * kBlock + 4));
    };
    std::size_t i = first;
    for (; i + 4 <= last; i += 4) {
        std::uint32_t l[4], r[4];
        for (std::size_t k = 0; k < 4; ++k) {
            l[k] = readWord(in + (i + k) * kBlock);
            r[k] = readWord(in + (i + k) * kBlock + 4);
        }
        cipher.decipherFour(l, r);
        for (std::size_t k = 0; k < 4; ++k) unchain(i + k, l[k], r[k]);
    }
    for (; i < last; ++i) {
        std::uint32_t l = readWord(in + i * kBlock), r = readWord(in + i * kBlock + 4);
        cipher.decipher(l, r);
        unchain(i, l, r);
    }
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encipher(const std::uint8_t* plain, std::size_t length,
                                                  std::string_view key) {
    if (key.empty()) return std::nullopt;
    std::vector<std::uint8_t> out(encipheredLength(length));
    if (!encipherInto(plain, length, key, out.data())) return std::nullopt;
    return out;
}

bool encipherInto(const std::uint8_t* plain, std::size_t length, std::string_view key, std::uint8_t* out,
                  const std::function<void(std::size_t)>& done) {
    if (key.empty()) return false;
    const Blowfish cipher(key);
    const std::size_t q = length / kBlock, r = length % kBlock;
    std::mt19937 random(static_cast<std::uint32_t>(std::random_device{}()));

    std::uint32_t chainL = static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    std::uint32_t chainR = random();
    cipher.encipher(chainL, chainR);
    writeWord(out, chainL);
    writeWord(out + 4, chainR);

    constexpr std::size_t kBlocksPerReport = 1 << 15;  // 256 KiB
    std::uint8_t* dst = out + kBlock;
    for (std::size_t i = 0; i < q; i += kBlocksPerReport) {
        const std::size_t blocks = std::min(kBlocksPerReport, q - i);
        cipher.encipherCbc(plain + i * kBlock, blocks, dst + i * kBlock, chainL, chainR);
        if (done && blocks == kBlocksPerReport) done((i + blocks + 1) * kBlock);
    }
    dst += q * kBlock;

    std::uint8_t tail[kBlock];
    std::copy(plain + q * kBlock, plain + length, tail);
    for (std::size_t i = r; i < kBlock; ++i) tail[i] = static_cast<std::uint8_t>(random());
    encipherChained(cipher, readWord(tail), readWord(tail + 4), chainL, chainR, dst);
    dst += kBlock;

    const std::uint32_t trailerL = random();
    const std::uint32_t trailerR = (random() & ~std::uint32_t{0xF}) + static_cast<std::uint32_t>(r);
    encipherChained(cipher, trailerL, trailerR, chainL, chainR, dst);
    if (done) done(encipheredLength(length));
    return true;
}

std::optional<std::vector<std::uint8_t>> decipher(const std::uint8_t* in, std::size_t length,
                                                  std::string_view key) {
    if (key.empty() || length < 3 * kBlock) return std::nullopt;
    std::vector<std::uint8_t> out(decipherBufferLength(length));
    const std::optional<std::size_t> plainLength = decipherInto(in, length, key, out.data());
    out.resize(*plainLength);
    return out;
}

std::optional<std::size_t> decipherInto(const std::uint8_t* in, std::size_t length, std::string_view key,
                                        std::uint8_t* out) {
    if (key.empty() || length < 3 * kBlock) return std::nullopt;
    const Blowfish cipher(key);
    const std::size_t blocks = length / kBlock;  // bytes after the last whole block are ignored
    const std::size_t q = blocks - 3;
    // Blocks 1..q+2 are deciphered into 8(q+2) bytes: the full blocks, then the tail and the trailer.

    constexpr std::size_t kBlocksPerThread = 1
                                             << 16;  // 512 KiB: below that, threads cost more than they save
    const std::size_t hardware = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::min(hardware, (blocks - 1) / kBlocksPerThread + 1);
    if (threads <= 1) {
        decipherRange(cipher, in, 1, blocks, out);
    } else {
        // Joined before anything they read goes out of scope.
        const std::size_t per = (blocks - 1 + threads - 1) / threads;
        std::vector<std::jthread> workers;
        for (std::size_t first = 1; first < blocks; first += per) {
            const std::size_t last = std::min(blocks, first + per);
            workers.emplace_back(
                [&cipher, in, out, first, last] { decipherRange(cipher, in, first, last, out); });
        }
    }

    const std::size_t r = out[(q + 1) * kBlock + 4] & 7;  // low bits of the trailer's R
    return q * kBlock + r;
}

std::optional<std::size_t> readAndDecipherInPlace(
    std::uint8_t* buffer, std::size_t length, std::string_view key,
    const std::function<bool(std::size_t offset, std::size_t size)>& fill) {
    if (key.empty() || length < 3 * kBlock) return std::nullopt;
    const Blowfish cipher(key);
    const std::size_t blocks = length / kBlock;  // bytes after the last whole block are ignored
    const std::size_t q = blocks - 3;

    constexpr std::size_t kBlocksPerThread = 1 << 16;
    const std::size_t hardware = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::min(hardware, blocks / kBlocksPerThread + 1);
    const std::size_t per = (blocks + threads - 1) / threads;

    // Part t holds blocks [first, last). In place, block i becomes plain block i - 1, so the first block
    // of a part overwrites the last ciphertext of the part before, which that part still reads: each part
    // keeps its first ciphertext block aside and leaves that block to the end, when every thread is done.
    struct Part {
        std::size_t first, last;
        std::uint8_t firstBlock[kBlock];
        bool read;
    };
    std::vector<Part> parts;
    for (std::size_t first = 0; first < blocks; first += per)
        parts.push_back({first, std::min(blocks, first + per), {}, false});
    // A part is read and deciphered in pieces small enough to stay in the processor's cache between the
    // two, so that its bytes cross the memory bus once each way rather than three times. Deciphering in
    // place runs forwards and only ever overwrites the block before the one it reads, so a piece may start
    // as soon as the one before it is done.
    constexpr std::size_t kBlocksPerPiece = 1 << 15;  // 256 KiB
    const auto work = [&](Part& part) {
        for (std::size_t first = part.first; first < part.last; first += kBlocksPerPiece) {
            const std::size_t last = std::min(part.last, first + kBlocksPerPiece);
            part.read = fill(first * kBlock, (last - first) * kBlock);
            if (!part.read) return;
            if (first == part.first)
                std::copy(buffer + first * kBlock, buffer + (first + 1) * kBlock, part.firstBlock);
            decipherRange(cipher, buffer, std::max(first, part.first + 1), last, buffer);
        }
    };
    if (parts.size() == 1) {
        work(parts[0]);
    } else {
        std::vector<std::jthread> workers;
        workers.reserve(parts.size());
        for (Part& part : parts) workers.emplace_back([&work, &part] { work(part); });
    }
    for (const Part& part : parts)
        if (!part.read) return std::nullopt;
    // Block `first` of every part but the first (block 0 is only the chaining value): its ciphertext was
    // kept, and the block before it, the last of the part before, is still ciphertext.
    for (std::size_t p = 1; p < parts.size(); ++p) {
        const std::size_t i = parts[p].first;
        std::uint32_t l = readWord(parts[p].firstBlock), r = readWord(parts[p].firstBlock + 4);
        cipher.decipher(l, r);
        std::uint8_t* at = buffer + (i - 1) * kBlock;
        writeWord(at, l ^ readWord(at));
        writeWord(at + 4, r ^ readWord(at + 4));
    }

    const std::size_t r = buffer[(q + 1) * kBlock + 4] & 7;  // low bits of the trailer's R
    return q * kBlock + r;
}

}  // namespace pinforge
