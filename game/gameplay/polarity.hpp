// The two polarities every ship and enemy bullet carries, the neutral one of
// the player's own projectiles, and the colour each is drawn and tinted with.
#pragma once

#include <cstdint>

#include "engine/math/math.hpp"

namespace DY {

enum Polarity : std::int32_t {
    Circle = 0,
    Square = 1,
    Neutral = 2,
};

// Circle cyan, Square magenta; Neutral and any value outside the table white.
constexpr VOREN::vec4 PolarityColor(std::int32_t polarity) {
    switch (polarity) {
    case Circle: return {0.0f, 1.0f, 1.0f, 1.0f};
    case Square: return {1.0f, 0.0f, 0.6f, 1.0f};
    default: return {1.0f, 1.0f, 1.0f, 1.0f};
    }
}

// Circle <-> Square; anything else is left as it is.
constexpr Polarity OtherPolarity(Polarity polarity) {
    if (polarity == Circle) return Square;
    if (polarity == Square) return Circle;
    return polarity;
}

} // namespace DY
