#pragma once

#include "model/sealparams.h"

#include <QImage>

#include <cstdint>
#include <optional>

namespace vns {

// Slider ranges and neutral positions of the effects.
inline constexpr int kBlurMax = 20;
inline constexpr int kBrightnessMax = 255;
inline constexpr int kContrastMin = -500;
inline constexpr int kContrastMax = 500;
inline constexpr int kSaturationMin = -256;
inline constexpr int kSaturationMax = 254;
inline constexpr int kNeutralSaturation = -1;
inline constexpr int kSpongeMax = 20;

// True when every effect sits at its neutral position (0, saturation -1).
bool EffectsAreNeutral(const TEffectParams &effects);

// The effects stage of a generation. Applies, in this order and each only away from its
// neutral position: lightness (channels move toward white by amount/256 of their distance
// from 255), sponge (each pixel taken from a random neighbour within a radius that grows
// with the amount), saturation (distance from the pixel's grey scaled by amount/256, so 0
// is grey and negative values pass through grey), Gaussian blur (amount binomial passes)
// and contrast (distance from 128 scaled by 1 + amount/256, never past 128). Values are
// clamped to the slider ranges; the result has the captured image's size, and with every
// effect neutral it is the captured image itself. The sponge's random source is seeded
// from spongeSeed when given, else anew on every call. `transparent` only concerns how
// the picture would be displayed; the pixels do not depend on it.
// A picture drawn `scale` times larger than the design gets the same look: the sponge moves
// blocks of scale x scale pixels by scaled distances, and the blur is a Gaussian whose radius
// is scaled (at scale 1 every effect is exactly the one above).
QImage ApplyEffects(const QImage &captured, const TEffectParams &effects, bool transparent,
                    std::optional<std::uint32_t> spongeSeed = std::nullopt, double scale = 1.0);

} // namespace vns
