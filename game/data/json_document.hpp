// Reads a whole JSON file into a RapidJSON document. Never fails outward: a
// file that cannot be read or parsed gives an empty (null) document and one
// line on standard error.
#pragma once

#include <istream>
#include <string>

#include <rapidjson/document.h>

namespace DY {

// Parses the file at path. Prints "Error: <RapidJSON parse-error code>" when
// the text is not JSON (a missing file counts as an empty document), and
// "Could not read JSON file: <path>" when reading throws.
rapidjson::Document LoadJsonDocument(const std::string& path);

// The same, from an already opened stream; name is used in messages only.
rapidjson::Document LoadJsonDocument(std::istream& in, const std::string& name);

} // namespace DY
