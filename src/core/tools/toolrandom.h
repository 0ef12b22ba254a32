#pragma once

#include <cstdint>
#include <random>

namespace vns {

// Where the mosaic tool draws its random numbers from; tests substitute a scripted source.
class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    // A uniform integer in 0 … n − 1; 0 when n ≤ 1.
    virtual int Random(int n) = 0;
};

// Mersenne twister with unbiased reduction, so a seed gives the same spots on every platform.
class TToolRandom : public IRandomSource {
public:
    TToolRandom();                            // seeded from the clock
    explicit TToolRandom(std::uint32_t seed); // reproducible
    int Random(int n) override;

private:
    std::mt19937 m_engine;
};

} // namespace vns
