#include "toolrandom.h"

#include <chrono>

namespace vns {

TToolRandom::TToolRandom()
    : m_engine(std::uint32_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()) ^
               std::random_device{}())
{
}

TToolRandom::TToolRandom(std::uint32_t seed) : m_engine(seed)
{
}

int TToolRandom::Random(int n)
{
    if (n <= 1)
        return 0;
    // Reject the top partial range so every residue is equally likely.
    const std::uint64_t range = std::uint64_t(std::mt19937::max()) + 1;
    const std::uint64_t limit = range - range % std::uint64_t(n);
    std::uint64_t v = 0;
    do {
        v = m_engine();
    } while (v >= limit);
    return int(v % std::uint64_t(n));
}

} // namespace vns
