// Pictures are not drawn yet.
#include "art/art.hpp"

namespace assetgen {
bool GenerateArt(const std::filesystem::path&, unsigned) { return true; }
}
