// What the interface tests share: the engine as the program starts it (no
// scene, empty pools, clock at zero, volumes 0.5, windowed), the audio system
// on its silent output, a working folder of the test's own whose resources/
// links to the build's resources but keeps its own config.ini, and the
// headless frame driver running the real frame loop.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "game/data/settings.hpp"
#include "engine/app/clock.hpp"
#include "engine/app/scene_manager.hpp"
#include "engine/app/window.hpp"
#include "engine/audio/audio_system.hpp"
#include "support/engine_state.hpp"
#include "support/frame_driver.hpp"
#include "support/play_harness.hpp"

namespace DYTest {

class DYUITest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        previous = fs::current_path();
        folder = fs::temp_directory_path() / ("dyadra_ui_test_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "resources");
        const fs::path real = DYADRA_RESOURCE_DIR;
        for (const auto& entry : fs::directory_iterator(real))
            if (entry.path().filename() != "config.ini")
                fs::create_symlink(entry.path(), folder / "resources" / entry.path().filename());
        fs::current_path(folder);

        VOREN::testing::ResetEngineState();
        VOREN::audioSystem.masterVolume = VOREN::audioSystem.bgmVolume = VOREN::audioSystem.sfxVolume = 0.5f;
        StartSilentAudio();
        VOREN::audioSystem.SetMasterVolume(0.5f);
        VOREN::audioSystem.SetBgmVolume(0.5f);
        VOREN::audioSystem.SetSfxVolume(0.5f);
        VOREN::audioSystem.SetPaused(false);
        VOREN::audioSystem.StopAllChannels();
        DY::EngineLiveSettings().SetExtras({}); // the settings after the four, as at start-up
        frames = std::make_unique<DYFrameDriver>();
    }

    void TearDown() override {
        // Scene and widgets go before the folder their sounds came from.
        VOREN::VNSceneManager::DestroyCurrentScene();
        frames.reset();
        VOREN::testing::ResetEngineState();
        VOREN::audioSystem.Shutdown(); // the next test starts its own output
        std::error_code ec;
        std::filesystem::current_path(previous, ec);
        std::filesystem::remove_all(folder, ec);
    }

    std::filesystem::path ConfigFile() const { return folder / "resources" / "config.ini"; }
    bool ConfigExists() const { return std::filesystem::exists(ConfigFile()); }
    std::string ReadConfig() const {
        std::ifstream in(ConfigFile());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteConfig(const std::string& text) const { std::ofstream(ConfigFile()) << text; }

    // Requests scene T and runs the frame that switches to it.
    template <class T>
    T& Enter() {
        VOREN::ChangeScene<T>();
        frames->Frame();
        T* scene = Current<T>();
        EXPECT_NE(scene, nullptr);
        return *scene;
    }

    template <class T>
    static T* Current() {
        return dynamic_cast<T*>(VOREN::VNSceneManager::currentScene.get());
    }

    // Scene T was requested and is switched to at the next frame.
    template <class T>
    static bool Requested() {
        return VOREN::VNSceneManager::sceneChangePending && VOREN::VNSceneManager::nextSceneID == VOREN::SceneID<T>();
    }

    std::unique_ptr<DYFrameDriver> frames;
    std::filesystem::path previous;
    std::filesystem::path folder;
};

} // namespace DYTest
