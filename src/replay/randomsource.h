#pragma once

#include <cstdint>

// The one generator of the viewer's random choices (demo race, horse numbers, positions, gait
// frames, the commentary's picks), seeded once per run. Tests hand in a scripted source.
namespace kv::replay {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // The next draw, 0 .. 2^31 - 1. A coin toss is its lowest bit.
    [[nodiscard]] virtual int next() = 0;
};

// A linear congruential generator whose draws are the upper 31 bits of its 64-bit state, so the
// low bit used as a coin is as random as the others.
class LcgRandom : public RandomSource {
public:
    explicit LcgRandom(std::uint64_t seed) : m_state(seed) {}
    [[nodiscard]] int next() override
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>(m_state >> 33);
    }

private:
    std::uint64_t m_state;
};

} // namespace kv::replay
