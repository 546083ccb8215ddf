// A working folder for tests that listen for the game's sound effects: it
// mirrors the build's resources (levels, waypoints, everything else) and
// holds a short tone under each effect path the gameplay plays, so the
// sounds load and play whatever the build generated. While one lives it is
// the working directory.
#pragma once

#include <filesystem>

#include "engine/ecs/entity.hpp"

namespace DYTest {

class DYSoundSandbox {
public:
    DYSoundSandbox();
    ~DYSoundSandbox();
    DYSoundSandbox(const DYSoundSandbox&) = delete;
    DYSoundSandbox& operator=(const DYSoundSandbox&) = delete;

private:
    std::filesystem::path previous;
    std::filesystem::path folder;
};

// How many channels play sound `slot` of the entity's audio source now.
int ChannelsPlaying(VOREN::EntityID entity, std::size_t slot);

} // namespace DYTest
