// Reads JSON files for the level loader.
#include "game/data/json_document.hpp"

#include <fstream>
#include <iostream>

#include <rapidjson/error/error.h>
#include <rapidjson/istreamwrapper.h>

namespace DY {

rapidjson::Document LoadJsonDocument(std::istream& in, const std::string& name) {
    try {
        rapidjson::IStreamWrapper stream(in);
        rapidjson::Document document;
        // The iterative parser keeps a deeply nested file from overflowing
        // the call stack; the recursive one would recurse once per bracket.
        document.ParseStream<rapidjson::kParseIterativeFlag>(stream);
        if (document.HasParseError()) {
            std::cerr << "Error: " << static_cast<int>(document.GetParseError()) << '\n';
            return rapidjson::Document();
        }
        return document;
    } catch (...) {
        std::cerr << "Could not read JSON file: " << name << '\n';
        return rapidjson::Document();
    }
}

rapidjson::Document LoadJsonDocument(const std::string& path) {
    try {
        std::ifstream file(path, std::ios::binary);
        return LoadJsonDocument(file, path);
    } catch (...) {
        std::cerr << "Could not read JSON file: " << path << '\n';
        return rapidjson::Document();
    }
}

} // namespace DY
