// Fuzzes the level reader: any bytes must either give well-formed waves or
// the documented rejection, never a crash, an assertion or another exception.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "game/data/json_document.hpp"
#include "game/data/level_file.hpp"

namespace {

// Swallows the reader's "Error: <code>" lines so the fuzzer's own log stays readable.
class NullBuffer : public std::streambuf {
protected:
    // Handing the character back reports it as written. The base class returns end-of-file here,
    // which would put cerr into a failed state.
    int overflow(int c) override { return c; }
};

bool Finite(float v) { return std::isfinite(v); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Static because cerr keeps this pointer after the function returns and writes through it
    // during each later input.
    static NullBuffer sink;
    std::cerr.rdbuf(&sink);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The explicit size keeps zero bytes inside the input instead of ending the text at the first
    // one.
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const rapidjson::Document document = DY::LoadJsonDocument(in, "fuzz.json");
    // A marker no wave count can equal, so a count the reader left untouched can be told from one
    // it set.
    std::int32_t waveCount = -7;
    std::vector<DY::DYWave> waves;
    try {
        waves = DY::ReadLevelDocument(document, "fuzz.json", waveCount);
    } catch (const DY::DYLevelFileError&) {
        // A documented rejection is a good outcome. An exception of another type is not caught
        // here and ends the run as a finding.
        return 0;
    }

    // With no waves the count may be untouched (-7) or 0; otherwise it must match, so 3 waves with
    // a count of 2 abort.
    if (waves.empty() ? (waveCount != -7 && waveCount != 0) : waveCount != static_cast<std::int32_t>(waves.size()))
        std::abort();
    for (const DY::DYWave& wave : waves) {
        if (!Finite(wave.duration) || !Finite(wave.entryDuration) || !Finite(wave.exitDuration) ||
            !Finite(wave.timeBeforeEntry) || !Finite(wave.timeBeforeNextWave))
            std::abort();
        if (wave.setCount != static_cast<std::int32_t>(wave.sets.size())) std::abort();
        for (const DY::DYEnemySet& set : wave.sets) {
            if (!Finite(set.speed) || !Finite(set.coefficients[0]) || !Finite(set.coefficients[1]) ||
                !Finite(set.coefficients[2]))
                std::abort();
            // The count may exceed the enemies listed but not fall short: 5 with 3 listed passes,
            // 2 with 3 aborts.
            if (set.enemyCount < static_cast<std::int32_t>(set.enemies.size())) std::abort();
            if (!set.waypointPath.empty() && set.waypointPath.find('\0') != std::string::npos) std::abort();
            for (const DY::DYEnemySpawn& enemy : set.enemies) {
                if (!Finite(enemy.initialPosition.x) || !Finite(enemy.initialPosition.y)) std::abort();
                if (enemy.polarity != 0 && enemy.polarity != 1) std::abort();
                // NaN compares unequal to 0, so this also catches a velocity that is not finite.
                if (enemy.initialVelocity.x != 0.0f || enemy.initialVelocity.y != 0.0f) std::abort();
            }
        }
    }
    return 0;
}
