// Whole-file text reading for shader sources, gamepad mappings and the
// settings file.
#pragma once

#include <string>

namespace VOREN {

// Reads the whole file as text. A file that cannot be opened or read writes
// "File was not successfully read: " and the path to standard error and gives
// back what was read so far (an empty string).
std::string ReadFileToString(const std::string& path);

} // namespace VOREN
