// Loading sounds by name, files that are missing or broken, and the audio
// sources of entities.
#include "audio_fixture.hpp"

// libsndfile does not free libvorbis's header state when it gives up on a
// broken Ogg file (about 6 KB a time, once per failed load). That is not ours
// to fix; tell the leak checker of the sanitizer build. Weak, so a suppression
// list defined elsewhere in the test program takes precedence.
// The name is the leak checker's own.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() { return "leak:vorbis_info_init\n"; }

namespace audiotest {
namespace {

using VOREN::GetComponent;
using VOREN::VNAudioSourceComponent;
using VOREN::VNSoundMode;

class AudioLoadingTest : public AudioSystemTest {};

TEST_F(AudioLoadingTest, OneFileGivesOneIdAndTheFirstLoopModeStands) {
    const std::string path = WriteTone("half.wav", {.seconds = 0.5});
    const auto first = audio.LoadSound(path.c_str(), false);
    const auto again = audio.LoadSound(path.c_str(), true);
    const std::string roundabout = (TestDir() / "." / "sub" / ".." / "half.wav").string();
    std::filesystem::create_directories(TestDir() / "sub");
    const auto spelledOtherwise = audio.LoadSound(roundabout.c_str(), true);
    const auto other =
        audio.LoadSound(WriteTone("other.ogg", {.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS}).c_str(), true);

    EXPECT_EQ(again, first);
    EXPECT_EQ(spelledOtherwise, first);
    EXPECT_NE(other, first);
    EXPECT_EQ(audio.sounds.size(), 2u);
    EXPECT_EQ(audio.sounds[first]->Mode(), VNSoundMode::OneShot);

    // And it plays as the one-shot it was first loaded as.
    audio.PlayMusic(again);
    Render(0.7);
    EXPECT_EQ(ChannelsPlaying(first), 0);
}

// Leaving a scene frees the sounds the next one does not load, except what
// still plays (menu music running on); their memory goes with them.
TEST_F(AudioLoadingTest, ASceneSwitchFreesTheSoundsTheNewSceneDoesNotLoad) {
    const std::string stageMusic = WriteTone("stage.wav", {.seconds = 2.0});
    const std::string blast = WriteTone("blast.wav", {.seconds = 1.0});
    const std::string menuMusic = WriteTone("menu.wav", {.seconds = 2.0});

    // The menu: its music plays on into the next scene.
    audio.BeginSceneSounds();
    const auto menu = audio.LoadSound(menuMusic.c_str(), true);
    audio.ReleaseSoundsNotLoaded();
    audio.PlayMusic(menu);
    // A stage loads its music, and an effect the first time an enemy comes.
    audio.BeginSceneSounds();
    const auto music = audio.LoadSound(stageMusic.c_str(), true);
    audio.ReleaseSoundsNotLoaded();
    EXPECT_NE(audio.sounds[menu], nullptr) << "still playing";
    audio.StopSound(menu);
    const auto effect = audio.LoadSound(blast.c_str(), false);
    const std::size_t stageBytes = audio.system.SoundMemoryBytes();

    // Back to the menu, which loads its music again.
    audio.BeginSceneSounds();
    EXPECT_EQ(audio.LoadSound(menuMusic.c_str(), true), menu) << "kept, so loaded once";
    audio.ReleaseSoundsNotLoaded();
    EXPECT_EQ(audio.sounds[music], nullptr);
    EXPECT_EQ(audio.sounds[effect], nullptr);
    EXPECT_NE(audio.sounds[menu], nullptr);
    EXPECT_LT(audio.system.SoundMemoryBytes(), stageBytes / 2);

    // A freed id plays nothing; loading the file again gives a fresh one.
    audio.PlayEffect(effect);
    Render(0.1);
    EXPECT_EQ(ChannelsPlaying(effect), 0);
    const auto again = audio.LoadSound(blast.c_str(), false);
    EXPECT_NE(again, effect);
    audio.PlayEffect(again);
    Render(0.1);
    EXPECT_EQ(ChannelsPlaying(again), 1);
}

TEST_F(AudioLoadingTest, MissingOrBrokenFilesGiveNullEntriesAndOneLineEach) {
    const std::string valid = WriteTone("valid.wav", {.seconds = 0.5});
    std::string truncatedOgg;
    {
        std::ifstream in(WriteTone("whole.ogg", {.seconds = 1.0, .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS}),
                         std::ios::binary);
        truncatedOgg.assign(std::istreambuf_iterator<char>(in), {});
        truncatedOgg.resize(60); // inside the first header page
    }
    std::string wavHeaderOnly;
    {
        std::ifstream in(valid, std::ios::binary);
        wavHeaderOnly.assign(std::istreambuf_iterator<char>(in), {});
        wavHeaderOnly.resize(44);
    }
    const std::string cases[] = {
        (TestDir() / "nowhere.wav").string(),
        WriteBytes("noise.wav", std::string(4000, '\x5a')),
        WriteBytes("empty.ogg", ""),
        WriteBytes("truncated.ogg", truncatedOgg),
        WriteBytes("header_only.wav", wavHeaderOnly),
        TestDir().string(), // a folder
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        testing::internal::CaptureStderr();
        const auto id = audio.LoadSound(path.c_str(), true);
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(audio.sounds.at(id), nullptr);
        EXPECT_NE(audio.lastResult, VOREN::VNAudioResult::Ok);
        EXPECT_EQ(printed.rfind("Audio system error: ", 0), 0u) << printed;
        EXPECT_NE(printed.find(path), std::string::npos) << "names the file: " << printed;
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;

        // A failed load never matches a later one, and plays nothing.
        const auto retry = audio.LoadSound(path.c_str(), true);
        EXPECT_NE(retry, id);
        audio.PlayMusic(id);
        audio.PlayEffect(id);
        audio.StopSound(id);
        EXPECT_EQ(audio.FindFreeChannel(), 0);
    }
    // The good file still loads and plays after all that.
    const auto good = audio.LoadSound(valid.c_str(), false);
    ASSERT_NE(audio.sounds[good], nullptr);
    audio.PlayEffect(good);
    EXPECT_EQ(ChannelsPlaying(good), 1);
    // Ids that were never handed out play nothing either.
    audio.PlayMusic(good + 1000);
    audio.StopSound(~std::uint64_t{0});
    EXPECT_EQ(ChannelsPlaying(good), 1);
}

TEST_F(AudioLoadingTest, StreamedFileGoneBeforePlayIsReportedAndPlaysNothing) {
    const std::string path = (TestDir() / "gone.wav").string();
    std::filesystem::copy_file(WriteTone("long_440.wav", {.seconds = 12.0, .channels = 2}), path,
                               std::filesystem::copy_options::overwrite_existing);
    const auto music = audio.LoadSound(path.c_str(), true);
    ASSERT_TRUE(audio.sounds[music]->IsStreamed());
    std::filesystem::remove(path);

    testing::internal::CaptureStderr();
    audio.PlayMusic(music);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("Audio system error: File not found."), std::string::npos) << printed;
    EXPECT_NE(printed.find("gone.wav"), std::string::npos) << printed;
    EXPECT_EQ(ChannelsPlaying(music), 0);
    EXPECT_EQ(audio.FindFreeChannel(), 0);
    EXPECT_LT(Peak(Render(0.2)), 1e-6);
}

TEST_F(AudioLoadingTest, AudioSourcePlaysItsSoundsByPosition) {
    const std::string a = WriteTone("src_a.wav", {.seconds = 1.0, .freqs = {300.0}});
    const std::string b = WriteTone("src_b.wav", {.seconds = 1.0, .freqs = {1000.0}});
    audio.AddAudioSource(3, {{a, false}, {b, false}, {a, true}});
    const auto* source = GetComponent<VNAudioSourceComponent>(3);
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->sounds.size(), 3u);
    EXPECT_EQ(source->sounds[0], source->sounds[2]) << "the same file is the same sound";
    EXPECT_NE(source->sounds[0], source->sounds[1]);

    source->Play(1);
    source->Play(7); // no such position: nothing
    const auto mix = Render(0.3);
    EXPECT_GT(ToneLevel(mix, 0, 1000.0, kSettleFrames, kRate / 10 * 2), 0.2);
    EXPECT_LT(ToneLevel(mix, 0, 300.0, kSettleFrames, kRate / 10 * 2), 1e-3);
    EXPECT_EQ(ChannelsPlaying(source->sounds[1]), 1);

    // On the effects group: the music volume does not touch it.
    audio.SetBgmVolume(0.0f);
    EXPECT_GT(ToneLevel(Render(0.3), 0, 1000.0, kSettleFrames, kRate / 10 * 2), 0.2);

    // A second source for the same entity changes nothing.
    audio.AddAudioSource(3, {{b, false}});
    EXPECT_EQ(GetComponent<VNAudioSourceComponent>(3)->sounds.size(), 3u);
    // Entity indices past the pools' capacity get none.
    audio.AddAudioSource(5000, {{a, false}});
    EXPECT_EQ(GetComponent<VNAudioSourceComponent>(5000), nullptr);
}

} // namespace
} // namespace audiotest
