// Sounds are not synthesised yet.
#include "sound/sound.hpp"

namespace assetgen {
bool GenerateSounds(const std::filesystem::path&, unsigned) { return true; }
}
