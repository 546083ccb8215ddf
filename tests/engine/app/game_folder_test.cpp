// Where the game finds its resources: beside the executable (a build, a
// copied folder), else in share/games/dyadra beside the prefix it was
// installed under, else in the data folder compiled in. A folder with no
// resources, or one holding only a settings file, is not a game folder.
#include "engine/app/game_folder.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace VOREN {
namespace {

namespace fs = std::filesystem;

class GameFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("dyadra_game_folder_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "prefix/games");
        fs::create_directories(root / "prefix/share/games/dyadra");
        fs::create_directories(root / "compiled");
    }
    void TearDown() override { fs::remove_all(root); }
    void Resources(const fs::path& folder, const char* file) {
        fs::create_directories(folder / "resources");
        if (file != nullptr) std::ofstream(folder / "resources" / file) << "x";
    }
    fs::path Found() {
        return FindGameFolder(GameFolderCandidates(root / "prefix/games", (root / "compiled").string()));
    }
    fs::path root;
};

TEST_F(GameFolderTest, BesideTheExecutableThenTheSharedDataThenTheCompiledFolder) {
    EXPECT_EQ(Found(), fs::path()) << "nothing anywhere";

    Resources(root / "compiled", "Cursor.png");
    EXPECT_EQ(Found(), root / "compiled");

    Resources(root / "prefix/share/games/dyadra", "Cursor.png");
    EXPECT_EQ(Found(), root / "prefix/share/games/dyadra") << "the prefix the game was installed under wins";

    Resources(root / "prefix/games", nullptr);
    EXPECT_EQ(Found(), root / "prefix/share/games/dyadra") << "an empty folder beside the game is passed over";
    Resources(root / "prefix/games", "config.ini");
    EXPECT_EQ(Found(), root / "prefix/share/games/dyadra") << "a settings file alone is not the game's resources";
    Resources(root / "prefix/games", "Cursor.png");
    EXPECT_EQ(Found(), root / "prefix/games");
}

TEST_F(GameFolderTest, TheCompiledFolderIsTriedOnceAndOnlyWhenGiven) {
    const auto some = GameFolderCandidates("/usr/games", "/usr/share/games/dyadra");
    ASSERT_EQ(some.size(), 2u) << "the compiled folder is the prefix's share folder already";
    EXPECT_EQ(some[1], fs::path("/usr/share/games/dyadra"));
    EXPECT_EQ(GameFolderCandidates("/usr/games", "").size(), 2u);
}

} // namespace
} // namespace VOREN
