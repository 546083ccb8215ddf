// Writing sounds to disk with libsndfile: effects as 16-bit mono WAV, music as
// stereo Ogg Vorbis. Both return false after printing a message that names the
// file and what went wrong.
#pragma once
#include "sound/dsp.hpp"

#include <cstdint>
#include <filesystem>

namespace assetgen::synth {

bool WriteWav(const std::filesystem::path& path, const Mono& samples);
// `quality` is libsndfile's VBR quality, 0 (smallest) .. 1 (best).
// `serial` becomes the Ogg stream serial number, so the same music always
// gives byte-identical files. A `loop` is encoded so that its end joins its
// start as closely as the codec allows.
bool WriteOgg(const std::filesystem::path& path, const Stereo& samples, double quality, uint32_t serial,
              bool loop = false);

} // namespace assetgen::synth
