// A scratch folder per test for the data-file tests: real files on disk,
// removed again when the test ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace DY::test {

class ScratchFolder {
public:
    ScratchFolder() {
#ifdef _WIN32
        // No mkdtemp on Windows: try numbered names until one is new.
        const auto base = std::filesystem::temp_directory_path();
        for (unsigned n = static_cast<unsigned>(std::rand()); root.empty() && n != 0; ++n) {
            const auto candidate = base / ("dyadra-data-" + std::to_string(n));
            std::error_code error;
            if (std::filesystem::create_directory(candidate, error)) root = candidate;
            if (error) break;
        }
        if (root.empty()) ADD_FAILURE() << "cannot make a scratch folder";
#else
        std::string pattern = (std::filesystem::temp_directory_path() / "dyadra-data-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a scratch folder";
        root = pattern;
#endif
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::permissions(root, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(root, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string Path(const std::string& name) const { return (root / name).string(); }
    const std::filesystem::path& Root() const { return root; }

    // Writes text exactly as given (binary, no line-ending translation).
    std::string Write(const std::string& name, const std::string& text) const {
        std::string path = Path(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

private:
    std::filesystem::path root;
};

inline std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace DY::test
