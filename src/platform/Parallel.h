#pragma once
// Work over a range of items, cut into consecutive stretches that run side by side: one on the calling
// thread, the others on threads of their own that are joined before the call returns. For work whose
// result is put together in stretch order, so that it does not depend on how many stretches there were.

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace pinforge {

// How many stretches `count` items make when a stretch is worth a thread only from `perStretch` items on:
// at least 1, at most the machine's threads.
inline std::size_t stretchCount(std::size_t count, std::size_t perStretch) {
    const std::size_t hardware = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(count / std::max<std::size_t>(1, perStretch), 1, hardware);
}

// Calls work(stretch, begin, end) for `stretches` consecutive stretches of [0, count), each once.
template <typename Work>
void forEachStretch(std::size_t count, std::size_t stretches, Work&& work) {
    stretches = std::max<std::size_t>(1, std::min(stretches, count));
    const auto bounds = [&](std::size_t s) { return count * s / stretches; };
    {
        std::vector<std::jthread> others;
        others.reserve(stretches - 1);
        for (std::size_t s = 1; s < stretches; ++s)
            others.emplace_back([&work, &bounds, s] { work(s, bounds(s), bounds(s + 1)); });
        work(std::size_t{0}, bounds(0), bounds(1));
    }  // joined here
}

}  // namespace pinforge
