// When a batch makes its pictures: at once, or only while something shows
// them (the batches of an overlay that is seldom open; see DYBatchPictures).
// Such a batch makes its programs at its first draw.
#pragma once

#include <cstdint>

namespace DY {

enum class DYPicturesMade : std::uint8_t { AtOnce, WhenShown };

} // namespace DY
