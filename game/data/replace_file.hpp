// Replacing a small file whole and safely: the new text is written beside
// it, put on the disk, and only then renamed over it, so a crash, a full disk
// or a folder that cannot be written leaves the previous file as it was. The
// settings, the high-score table and the replays are all saved this way.
#pragma once

#include <string>

namespace DY {

// Returns what went wrong ("its folder cannot be written (…)", "it could not
// be written (…)", "it could not be replaced (…)"), empty when path now holds
// text. The new file keeps the old one's permissions.
std::string ReplaceFileWhole(const std::string& path, const std::string& text);

} // namespace DY
