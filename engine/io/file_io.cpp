// Whole-file text reading for shader sources and the settings file.
#include "engine/io/file_io.hpp"

#include <fstream>
#include <iostream>
#include <sstream>

namespace VOREN {

std::string ReadFileToString(const std::string& path) {
    std::ifstream file;
    file.exceptions(std::ifstream::failbit | std::ifstream::badbit);
    std::string text;
    try {
        file.open(path);
        std::stringstream stream;
        stream << file.rdbuf();
        file.close();
        text = stream.str();
    } catch (const std::ios_base::failure&) {
        // The designed line, with the path set off so it can be read.
        std::cerr << "File was not successfully read: " << path << '\n';
    }
    return text;
}

} // namespace VOREN
