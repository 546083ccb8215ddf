// The process-wide render quality.
#include "engine/render/render_quality.hpp"

#include <algorithm>
#include <cmath>

namespace VOREN {

namespace {
// Holds the one quality setting, corrected as it is stored so that readers get a scale in range
// and a known bloom kind.
VNRenderQuality currentQuality;
}

bool operator==(const VNRenderQuality& a, const VNRenderQuality& b) { return a.bloom == b.bloom && a.scale == b.scale; }

void SetRenderQuality(const VNRenderQuality& quality) {
    VNRenderQuality q = quality;
    // NaN is tested first because its comparisons are false and clamp would let it through.
    q.scale = std::isnan(q.scale) ? 1.0f : std::clamp(q.scale, 0.25f, 1.0f);
    if (q.bloom != VNBloomKind::Full && q.bloom != VNBloomKind::Chain) q.bloom = VNBloomKind::Full;
    currentQuality = q;
}

VNRenderQuality CurrentRenderQuality() { return currentQuality; }

} // namespace VOREN
