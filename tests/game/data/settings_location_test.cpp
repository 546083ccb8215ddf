// Where the settings live: beside the executable when the game folder can be
// written, a per-user copy when it cannot (an installed package), and the
// per-user folder taken from the environment.
#include "game/data/settings_location.hpp"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "data_test_files.hpp"
#include "game/data/settings.hpp"

namespace DY {
namespace {

using test::ReadText;
using test::ScratchFolder;

// Root may write anywhere, so what an ordinary player meets is run in a
// child that gives up root; the answer comes back through a pipe.
std::optional<std::string> AsOrdinaryUser(const std::function<std::string()>& run) {
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == -1) return std::nullopt;
    if (child == 0) {
        ::close(fds[0]);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        const std::string answer = run();
        const bool written = ::write(fds[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(fds[1]);
    std::string answer;
    char buffer[512];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return answer;
}

// A game folder and a home folder an ordinary user can reach; the game
// folder read-only, as a system-wide install is.
class InstalledGame : public testing::Test {
protected:
    ScratchFolder folder;
    std::string game = folder.Path("game");
    std::string user = folder.Path("home/.config/dyadra");

    void SetUp() override {
        std::filesystem::create_directories(game);
        std::filesystem::create_directories(folder.Path("home"));
        ::chmod(folder.Root().c_str(), 0755);
        ::chmod(folder.Path("home").c_str(), 0777);
        ::chmod(game.c_str(), 0777); // the player's own copy of the game
    }
    void ReadOnlyGame() { ASSERT_EQ(::chmod(game.c_str(), 0555), 0); }
    std::optional<std::string> Location(const std::string& userFolder) {
        return AsOrdinaryUser([&] { return SettingsFileLocation(game, userFolder); });
    }
};

TEST_F(InstalledGame, WritableFolderKeepsTheFileBesideTheGame) {
    EXPECT_EQ(Location(user), game + "/config.ini");
    EXPECT_FALSE(std::filesystem::exists(user)) << "no per-user folder is made for a game that can keep its own";
}

TEST_F(InstalledGame, ReadOnlyFolderGetsAPerUserCopyThatLaterRunsKeep) {
    folder.Write("game/config.ini", "Master: 0.25\nBGM: 1\nSFX: 0\nFullscreen: 1\n");
    ReadOnlyGame();
    EXPECT_EQ(Location(user), user + "/config.ini");
    EXPECT_EQ(ReadText(user + "/config.ini"), "Master: 0.25\nBGM: 1\nSFX: 0\nFullscreen: 1\n");

    // The player's own choice is never replaced by the shipped file again.
    folder.Write("home/.config/dyadra/config.ini", "Master: 0.75\nBGM: 0.5\nSFX: 0.5\nFullscreen: 0\n");
    EXPECT_EQ(Location(user), user + "/config.ini");
    EXPECT_EQ(ReadText(user + "/config.ini"), "Master: 0.75\nBGM: 0.5\nSFX: 0.5\nFullscreen: 0\n");
}

TEST_F(InstalledGame, APerUserCopyOfAReadOnlyFileCanBeSaved) {
    // An install whose own config.ini carries no write bits (unpacked from
    // a read-only medium, or Windows's read-only attribute): the player's copy
    // must still take the player's saves.
    folder.Write("game/config.ini", "Master: 0.25\nBGM: 1\nSFX: 0\nFullscreen: 1\n");
    ASSERT_EQ(::chmod(folder.Path("game/config.ini").c_str(), 0444), 0);
    ReadOnlyGame();
    EXPECT_EQ(Location(user), user + "/config.ini");
    const auto perms = std::filesystem::status(user + "/config.ini").permissions();
    EXPECT_NE(perms & std::filesystem::perms::owner_write, std::filesystem::perms::none);
}

TEST_F(InstalledGame, ReadOnlyFolderWithoutAFileStartsTheUserAtTheDefaults) {
    ReadOnlyGame();
    const auto written = AsOrdinaryUser([&] {
        std::string path = SettingsFileLocation(game, user);
        struct Defaults : DYLiveSettings {
            float MasterVolume() const override { return 0.5f; }
            float BgmVolume() const override { return 0.5f; }
            float SfxVolume() const override { return 0.5f; }
            bool Fullscreen() const override { return false; }
            void SetMasterVolume(float) override {}
            void SetBgmVolume(float) override {}
            void SetSfxVolume(float) override {}
            void SetFullscreen(bool) override {}
            void ResetCameraAspect() override {}
        } live;
        SettingsSnapshot out;
        LoadSettings(out, path, live);
        return path;
    });
    EXPECT_EQ(written, user + "/config.ini");
    EXPECT_EQ(ReadText(user + "/config.ini"), "Master: 0.5\nBGM: 0.5\nSFX: 0.5\nFullscreen: 0\n");
    EXPECT_FALSE(std::filesystem::exists(game + "/config.ini"));
}

TEST_F(InstalledGame, NoUsableUserFolderStillReadsTheShippedFile) {
    folder.Write("game/config.ini", "Master: 1\n");
    ReadOnlyGame();
    EXPECT_EQ(Location(""), game + "/config.ini");
    // A home the player cannot write either: nothing is made, nothing breaks.
    ASSERT_EQ(::chmod(folder.Path("home").c_str(), 0555), 0);
    EXPECT_EQ(Location(user), game + "/config.ini");
    EXPECT_FALSE(std::filesystem::exists(user));
}

// Sets or clears one environment variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) saved = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedVariable() { saved ? ::setenv(name, saved->c_str(), 1) : ::unsetenv(name); }

private:
    const char* name;
    std::optional<std::string> saved;
};

TEST(UserSettingsFolder, FollowsTheXdgRulesThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/cfg", "/home/p", "/cfg/dyadra"},
        {"relative/cfg", "/home/p", "/home/p/.config/dyadra"}, // a relative XDG path is ignored
        {"", "/home/p", "/home/p/.config/dyadra"},
        {nullptr, "/home/p", "/home/p/.config/dyadra"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("XDG_CONFIG_HOME=") + (c.xdg ? c.xdg : "(unset)") +
                     " HOME=" + (c.home ? c.home : "(unset)"));
        ScopedVariable xdg("XDG_CONFIG_HOME", c.xdg);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(UserSettingsFolder(), c.expected);
    }
}

} // namespace
} // namespace DY

namespace DY {
namespace {

TEST(UnderSystemPrefix, UsrAndOptButNotLookalikesOrHomes) {
    const struct {
        const char* folder;
        bool system;
    } cases[] = {
        {"/usr/share/games/dyadra/resources", true},
        {"/usr/local/share/games/dyadra/resources", true},
        {"/opt/dyadra/resources", true},
        {"/usr", true},
        {"/usr/share/games/../../../home/player/dyadra", false},
        {"/usr2/games/dyadra", false},
        {"/home/player/games/dyadra/resources", false},
        {"/tmp/dyadra", false},
    };
    for (const auto& c : cases) EXPECT_EQ(UnderSystemPrefix(c.folder), c.system) << c.folder;

    // Through a link: an install reached from a folder of the player's.
    ScratchFolder folder;
    std::filesystem::create_directory_symlink("/usr/share", folder.Path("share"));
    EXPECT_TRUE(UnderSystemPrefix(folder.Path("share")));
    EXPECT_FALSE(UnderSystemPrefix(folder.Root().string()));
}

} // namespace
} // namespace DY
