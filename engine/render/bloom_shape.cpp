// The bloom's settings that need no GPU: the pass count a run asks for, the
// chain's shape and where the picture lands in a frame buffer of another size.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/render/bloom.hpp"

namespace VOREN {

int BloomPassCount(const char* value) {
    if (value == nullptr || *value == '\0') return kBloomPasses;
    char* end = nullptr;
    errno = 0;
    const long passes = std::strtol(value, &end, 10);
    // Even counts only: the composite reads the last pass's target, and only
    // an even count ends in it.
    if (errno != 0 || *end != '\0' || passes < 0 || passes > kBloomPasses || passes % 2 != 0) return kBloomPasses;
    return static_cast<int>(passes);
}

namespace {
VNBloomChainShape chainShapeForNewBlooms;
}

void SetBloomChainShape(const VNBloomChainShape& shape) { chainShapeForNewBlooms = shape; }
const VNBloomChainShape& BloomChainShape() { return chainShapeForNewBlooms; }

VNViewportRect LetterboxRect(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight) {
    VNViewportRect rect;
    if (sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0 || targetHeight <= 0) return rect;
    const double scale =
        std::min(static_cast<double>(targetWidth) / sourceWidth, static_cast<double>(targetHeight) / sourceHeight);
    rect.width = std::clamp(static_cast<int>(std::lround(sourceWidth * scale)), 1, targetWidth);
    rect.height = std::clamp(static_cast<int>(std::lround(sourceHeight * scale)), 1, targetHeight);
    rect.x = (targetWidth - rect.width) / 2;
    rect.y = (targetHeight - rect.height) / 2;
    return rect;
}

} // namespace VOREN
