// The pictures and sounds of the stages and cutscenes: each batch's image
// list in layer order (the layer numbers entities put into textureIndex come
// from these orders), the backgrounds, the music and the level files.
#pragma once

#include <string>
#include <vector>

namespace DY::StageAssets {

using Images = std::vector<std::string>;

// Lists the pictures by batch, where a picture's position is its layer number, so inserting or
// reordering one shifts every layer after it. Here the ships are 0 and 1, the enemies 2 to 7 and
// the projectiles 8 to 10. The enemies run circle then square, each as straight, spread, radial:
// square spread is 2 + 3 + 1 = 6.
inline const Images kCharacterImages{
    "resources/Player_Sprite_Circle.png", "resources/Player_Sprite_Square.png", "resources/Enemy_Circle_Straight.png",
    "resources/Enemy_Circle_Spread.png",  "resources/Enemy_Circle_Radial.png",  "resources/Enemy_Square_Straight.png",
    "resources/Enemy_Square_Spread.png",  "resources/Enemy_Square_Radial.png",  "resources/Projectile.png",
    "resources/Projectile_Homing.png",    "resources/Projectile_Square.png",
};

// Layer 3 is the black hole itself, set between the pickups, so the pickups' numbers are not
// contiguous.
inline const Images kPowerupObjectImages{
    "resources/powerup_radial.png",   "resources/Powerup_Homing.png", "resources/Powerup_Blackhole.png",
    "resources/Blackhole_Sprite.png", "resources/Powerup_Spread.png", "resources/Powerup_Heal.png",
};

// The wrecked list below keeps this order of circle, square, shield, so a layer number means the
// same part in both.
inline const Images kPlayerImages{
    "resources/Player_Sprite_Circle.png",
    "resources/Player_Sprite_Square.png",
    "resources/Shield_Sprite.png",
};

// The wrecked ship of the second cutscene ("Shiled" is the file's name).
inline const Images kWreckedPlayerImages{
    "resources/Player_Sprite_Circle_Rekt.png",
    "resources/Player_Sprite_Square_Rekt.png",
    "resources/Shiled_Sprite_Rekt.png",
};

// Buttons are 0 to 2, the cursor 3, and the yes and no of the confirmation 4 and 5.
inline const Images kPauseButtonImages{
    "resources/ResumeButton.png", "resources/OptionsButton.png", "resources/MainMenuButton.png",
    "resources/Cursor.png",       "resources/YesButton.png",     "resources/NoButton.png",
};

// The stage's Load gives the first slot layer 0 and its Init gives the second layer 1, so the two
// icons must stay ahead of the key prompts.
inline const Images kPowerupSlotImages{
    "resources/powerup_radial.png",
    "resources/Powerup_Blackhole.png",
    "resources/Prompt_Q.png",
    "resources/Prompt_W.png",
};

inline const Images kBossImages{"resources/Boss_Sprite.png"};
inline const Images kDarkOverlayImages{"resources/Dark_Overlay.png"};
inline const Images kBannerImages{
    "resources/Stage_Complete.png",
    "resources/Wave_Incoming.png",
    "resources/Pause_Panel.png",
};
inline const Images kBlankPanelImages{"resources/Blank_Panel.png"};
inline const Images kConfirmLabelImages{"resources/Confirm_Exit_Label.png"};
inline const Images kQuitLabelImages{"resources/Confirm_Quit_Label.png"};
// The screen-wide layers: the pause dim (0) and the hit flash at the edges (1).
inline const Images kScreenOverlayImages{"resources/Dark_Overlay.png", "resources/Hit_Vignette.png"};
// White is layer 0, black layer 1.
inline const Images kWhiteSquareImages{"resources/WhiteSquare.png", "resources/BlackSquare.png"};

// Backgrounds, back to front.
inline const Images kStage1Backgrounds{
    "resources/BG_S1_Sky.png",
    "resources/BG_S1_MG01.png",
    "resources/BG_S1_FG.png",
};
// Four layers, against three for stage 1 and five for stage 3. A stage hands its background count
// to the constructor apart from the list, so the two must be changed together.
inline const Images kStage2Backgrounds{
    "resources/BG_S2_Sky.png",
    "resources/BG_S2_MG02.png",
    "resources/BG_S2_MG01.png",
    "resources/BG_S2_FG.png",
};
inline const Images kStage3Backgrounds{
    "resources/BG_S3_Sky.png",  "resources/BG_S3_MG03.png", "resources/BG_S3_MG02.png",
    "resources/BG_S3_MG01.png", "resources/BG_S3_FG.png",
};

// The second cutscene's foreground layers and closing picture.
inline const Images kForegroundFrontImages{"resources/BG_S3_FG_Front.png"};
inline const Images kForegroundBackImages{"resources/BG_S3_FG_Back.png"};
inline const Images kToBeContinuedImages{"resources/ToBeContinued.png"};

// These paths are compile-time constants, unlike the image lists, which are vectors built at run
// time. DYStageSettings keeps bare pointers to both kinds, so what it points at must outlive the
// scene, as these globals do.
inline constexpr const char* kStage1Music = "resources/Audio/BGM/LATIN FUTURA - NewAge MSCNEW1_57.ogg";
inline constexpr const char* kStage2Music = "resources/Audio/BGM/KEEPING UP - DanceTechno MSCDNT1_33.ogg";
inline constexpr const char* kStage3Music = "resources/Audio/BGM/SUMO ROMP - DanceTechno MSCDNT2_41.ogg";
inline constexpr const char* kBossMusic = "resources/Audio/BGM/SOLE GROOVE - DanceTechno MSCDNT2_45.ogg";
// Also loaded by every stage that uses the shared Load, as the sound of the ship's loss; replacing
// it changes more than the cutscene.
inline constexpr const char* kCutsceneExplosionSound = "resources/Audio/SFX/SCI-FI-EXPLOSION_GEN-HDF-20660.wav";

inline constexpr const char* kLevel1 = "resources/Levels/Level01.json";
inline constexpr const char* kLevel2 = "resources/Levels/Level02.json";
inline constexpr const char* kLevel3 = "resources/Levels/Level03.json";
inline constexpr const char* kCutsceneLevel = "resources/Levels/Cutscene.json";

} // namespace DY::StageAssets
