// Blowfish CBC on 64 MiB, both directions: our settings cipher against OpenSSL's BF_cbc_encrypt with the
// same key. Both sides produce their output in a newly allocated buffer, as our cipher's interface does.
// OpenSSL maps bytes to halves big-endian, we little-endian; the work per block is the same.

#define OPENSSL_SUPPRESS_DEPRECATED  // the BF_* interface is deprecated in OpenSSL 3; it is what we compare
#include <benchmark/benchmark.h>
#include <openssl/blowfish.h>

#include <cstring>
#include <numeric>
#include <vector>

#include "settings/SettingsCipher.h"

namespace {

constexpr std::string_view kKey = "qvZk7wJx2bYf9tLm4nRp8sWd3H";
constexpr std::size_t kBytes = std::size_t{64} << 20;

const std::vector<std::uint8_t>& plainBytes() {
    static const std::vector<std::uint8_t> plain = [] {
        std::vector<std::uint8_t> bytes(kBytes);
        std::iota(bytes.begin(), bytes.end(), std::uint8_t{7});
        return bytes;
    }();
    return plain;
}

BF_KEY opensslKey() {
    BF_KEY key;
    BF_set_key(&key, static_cast<int>(kKey.size()), reinterpret_cast<const unsigned char*>(kKey.data()));
    return key;
}

std::vector<std::uint8_t> opensslCbc(const std::vector<std::uint8_t>& in, int direction) {
    const BF_KEY key = opensslKey();
    unsigned char iv[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<std::uint8_t> out(in.size());
    BF_cbc_encrypt(in.data(), out.data(), static_cast<long>(in.size()), &key, iv, direction);
    return out;
}

void setBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

void BM_EncipherOurs(benchmark::State& state) {
    const auto& plain = plainBytes();
    for (auto _ : state) benchmark::DoNotOptimize(pinforge::encipher(plain.data(), plain.size(), kKey));
    setBytes(state);
}

void BM_EncipherOpenSsl(benchmark::State& state) {
    const auto& plain = plainBytes();
    for (auto _ : state) benchmark::DoNotOptimize(opensslCbc(plain, BF_ENCRYPT));
    setBytes(state);
}

void BM_DecipherOurs(benchmark::State& state) {
    const auto& plain = plainBytes();
    const std::vector<std::uint8_t> cipher = *pinforge::encipher(plain.data(), plain.size(), kKey);
    for (auto _ : state) benchmark::DoNotOptimize(pinforge::decipher(cipher.data(), cipher.size(), kKey));
    setBytes(state);
}

void BM_DecipherOpenSsl(benchmark::State& state) {
    const std::vector<std::uint8_t> cipher = opensslCbc(plainBytes(), BF_ENCRYPT);
    for (auto _ : state) benchmark::DoNotOptimize(opensslCbc(cipher, BF_DECRYPT));
    setBytes(state);
}

BENCHMARK(BM_EncipherOurs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EncipherOpenSsl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecipherOurs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecipherOpenSsl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
