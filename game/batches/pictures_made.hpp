// When a batch makes its pictures: at once, or only while something shows
// them (the batches of an overlay that is seldom open; see DYBatchPictures).
#pragma once

#include <cstdint>

namespace DY {

enum class DYPicturesMade : std::uint8_t { AtOnce, WhenShown };

} // namespace DY
