// How the frame is drawn: which bloom blurs the glow and at what fraction of
// the logical screen size the scene and its glow are drawn before the
// composite scales them up. One process-wide choice, read by the renderer at
// the start of each frame.
#pragma once

namespace VOREN {

// Full: the 20-pass full-resolution Gaussian blur. Chain: the glow is halved
// down a chain of targets and blurred back up with small filters, at a small
// fraction of the cost.
enum class VNBloomKind { Full, Chain };

struct VNRenderQuality {
    VNBloomKind bloom = VNBloomKind::Full;
    // Fraction of the logical size the scene targets have, 0.25..1.
    float scale = 1.0f;
};

bool operator==(const VNRenderQuality& a, const VNRenderQuality& b);

// Takes effect from the next frame; targets are remade once when it changes.
// A scale outside 0.25..1 (or not a number) is clamped (1 for NaN).
void SetRenderQuality(const VNRenderQuality& quality);
VNRenderQuality CurrentRenderQuality();

} // namespace VOREN
