// The picture catalog: every PNG the game loads, the canvas each is drawn on,
// and the texture arrays that group them. The generator draws exactly these
// files and the content test checks the build against this same list, so a
// name is spelled in one place only. Header-only: the test includes it too.
#pragma once

#include <span>
#include <string_view>

namespace assetgen::art {

// Pixel size and channel count of a picture. Every image of one texture
// array shares one canvas (the loader refuses mixed sizes).
struct CanvasSize {
    int width;
    int height;
    // 4 for pictures with an alpha channel, 3 for the opaque full pages.
    int channels;
};

// Sprites are shown at 0.05..0.25 world units (27..135 px on a 1080-line
// screen); the full-screen pictures are composed at their quad's aspect.
inline constexpr CanvasSize kSpriteCanvas{128, 128, 4};       // ships, bullets, shield
// The three wreck pictures form an array of their own, so they can differ in size from the 128
// pixel sprites.
inline constexpr CanvasSize kWreckCanvas{160, 160, 4};        // the wrecked ship of the last cutscene
inline constexpr CanvasSize kBossCanvas{448, 448, 4};         // boss at 0.8 units
// The object batch and the slot display share two files, the radial and black hole power-ups. The
// key prompts sit in the same array as those two, so they need this size as well.
inline constexpr CanvasSize kPowerupCanvas{256, 256, 4};      // pick-ups, black hole, slot icons, key prompts
// Each of the button arrays also holds the cursor, so the cursor must have the size of the
// buttons. The value equals the power-up canvas, but no array mixes the two, so either can change
// alone.
inline constexpr CanvasSize kButtonCanvas{256, 256, 4};       // square button quads and the cursor
inline constexpr CanvasSize kLabelCanvas{320, 320, 4};        // square setting labels
inline constexpr CanvasSize kPromptCanvas{480, 240, 4};       // apply / unsaved prompts
// 660 / 240 is 2.75, close to the 2.76 of a quad of 0.8 by 0.29, so the text is hardly stretched.
inline constexpr CanvasSize kConfirmCanvas{660, 240, 4};      // quit prompts, 0.8 x 0.29
inline constexpr CanvasSize kBannerCanvas{544, 408, 4};       // stage complete, wave incoming, pause title
// The shape is 7 to 8, but as scenes stretch the panel, its proportions on screen depend on the
// scene.
inline constexpr CanvasSize kPanelCanvas{448, 512, 4};        // blank panel, stretched by each scene
inline constexpr CanvasSize kFlatCanvas{64, 64, 4};           // overlays and flat squares
// 800 / 160 is 5, the same as 1.5 / 0.3.
inline constexpr CanvasSize kLogoCanvas{800, 160, 4};         // title logo, 1.5 x 0.3
// The stage 3 painters use 1920 by 1010 as their design size too, so at this canvas one drawing
// unit corresponds to one pixel. A new size should keep the ratio of about 1.9, or the circles in
// the sky would come out as ovals.
inline constexpr CanvasSize kBackgroundCanvas{1920, 1010, 4}; // 3.8 x 2.0 layers
// Same width and height as the background layers but without alpha, so it needs its own constant
// and cannot share an array with them.
inline constexpr CanvasSize kLoseCanvas{1920, 1010, 3};       // 3.8 x 2.0, opaque
// 1800 / 1050 equals 3.6 / 2.1, about 1.71. Keep that ratio when changing the resolution.
inline constexpr CanvasSize kHowToPlayCanvas{1800, 1050, 3};  // 3.6 x 2.1, opaque
inline constexpr CanvasSize kPageCanvas{1536, 1024, 4};       // splash and credit pages, 3 x 2
// 648 / 108 is 6, matching 1.2 / 0.2.
inline constexpr CanvasSize kTickerCanvas{648, 108, 4};       // "to be continued", 1.2 x 0.2

// Ties a file name to its canvas. The name is the key that joins this table, the painters'
// registry and the layer lists, so it has to be spelled alike in all of them, including names with
// unusual spelling. The views refer to string literals, which live as long as the program.
struct CatalogImage {
    std::string_view file; // relative to the resources folder
    CanvasSize canvas;
};

// Each file has one entry here, even when several arrays use it, so its canvas is set in one
// place. A new picture needs an entry here, a painter registered under the same name, and a place
// in a layer list whose other files use the same canvas.
inline constexpr CatalogImage kImages[] = {
    // Character batch and player batch.
    {"Player_Sprite_Circle.png", kSpriteCanvas},
    {"Player_Sprite_Square.png", kSpriteCanvas},
    {"Enemy_Circle_Straight.png", kSpriteCanvas},
    {"Enemy_Circle_Spread.png", kSpriteCanvas},
    {"Enemy_Circle_Radial.png", kSpriteCanvas},
    {"Enemy_Square_Straight.png", kSpriteCanvas},
    {"Enemy_Square_Spread.png", kSpriteCanvas},
    {"Enemy_Square_Radial.png", kSpriteCanvas},
    {"Projectile.png", kSpriteCanvas},
    {"Projectile_Homing.png", kSpriteCanvas},
    {"Projectile_Square.png", kSpriteCanvas},
    {"Shield_Sprite.png", kSpriteCanvas},
    {"Player_Sprite_Circle_Rekt.png", kWreckCanvas},
    {"Player_Sprite_Square_Rekt.png", kWreckCanvas},
    {"Shiled_Sprite_Rekt.png", kWreckCanvas},
    {"Boss_Sprite.png", kBossCanvas},
    // Power-ups, the black hole and the slot display.
    {"powerup_radial.png", kPowerupCanvas},
    {"Powerup_Homing.png", kPowerupCanvas},
    {"Powerup_Blackhole.png", kPowerupCanvas},
    {"Blackhole_Sprite.png", kPowerupCanvas},
    {"Powerup_Spread.png", kPowerupCanvas},
    {"Powerup_Heal.png", kPowerupCanvas},
    {"Prompt_Q.png", kPowerupCanvas},
    {"Prompt_W.png", kPowerupCanvas},
    // Menu buttons and the cursor.
    {"PlayButton.png", kButtonCanvas},
    {"HowToPlayButton.png", kButtonCanvas},
    {"OptionsButton.png", kButtonCanvas},
    {"CreditsButton.png", kButtonCanvas},
    {"ExitButton.png", kButtonCanvas},
    {"HighScoresButton.png", kButtonCanvas},
    {"ReplaysButton.png", kButtonCanvas},
    {"PracticeButton.png", kButtonCanvas},
    {"EasyButton.png", kButtonCanvas},
    {"NormalButton.png", kButtonCanvas},
    {"HardButton.png", kButtonCanvas},
    {"Stage1Button.png", kButtonCanvas},
    {"Stage2Button.png", kButtonCanvas},
    {"Stage3Button.png", kButtonCanvas},
    {"ResumeButton.png", kButtonCanvas},
    {"MainMenuButton.png", kButtonCanvas},
    {"YesButton.png", kButtonCanvas},
    {"NoButton.png", kButtonCanvas},
    {"ApplyButton.png", kButtonCanvas},
    {"BackButton.png", kButtonCanvas},
    {"ControlsButton.png", kButtonCanvas},
    {"RetryButton.png", kButtonCanvas},
    {"Cursor.png", kButtonCanvas},
    // Labels, prompts, panels, banners, overlays.
    {"Master_Label.png", kLabelCanvas},
    {"BGM_Label.png", kLabelCanvas},
    {"SFX_Label.png", kLabelCanvas},
    {"Fullscreen_Label.png", kLabelCanvas},
    {"Graphics_Label.png", kLabelCanvas},
    {"Frame_Rate_Label.png", kLabelCanvas},
    {"Apply_Settings_Label.png", kPromptCanvas},
    {"Unsaved_Changes_Label.png", kPromptCanvas},
    {"Settings_Not_Saved_Label.png", kPromptCanvas},
    {"Confirm_Exit_Label.png", kConfirmCanvas},
    {"Confirm_Quit_Label.png", kConfirmCanvas},
    {"Stage_Complete.png", kBannerCanvas},
    {"Wave_Incoming.png", kBannerCanvas},
    {"Pause_Panel.png", kBannerCanvas},
    {"Blank_Panel.png", kPanelCanvas},
    {"Dark_Overlay.png", kFlatCanvas},
    {"Hit_Vignette.png", kFlatCanvas},
    {"WhiteSquare.png", kFlatCanvas},
    {"BlackSquare.png", kFlatCanvas},
    {"logo_transparent.png", kLogoCanvas},
    {"logo_real.png", kLogoCanvas},
    {"ToBeContinued.png", kTickerCanvas},
    // Backgrounds, back to front per stage, and the crash-site foregrounds.
    {"BG_S1_Sky.png", kBackgroundCanvas},
    {"BG_S1_MG01.png", kBackgroundCanvas},
    {"BG_S1_FG.png", kBackgroundCanvas},
    {"BG_S2_Sky.png", kBackgroundCanvas},
    {"BG_S2_MG02.png", kBackgroundCanvas},
    {"BG_S2_MG01.png", kBackgroundCanvas},
    {"BG_S2_FG.png", kBackgroundCanvas},
    {"BG_S3_Sky.png", kBackgroundCanvas},
    {"BG_S3_MG03.png", kBackgroundCanvas},
    {"BG_S3_MG02.png", kBackgroundCanvas},
    {"BG_S3_MG01.png", kBackgroundCanvas},
    {"BG_S3_FG.png", kBackgroundCanvas},
    {"BG_S3_FG_Back.png", kBackgroundCanvas},
    {"BG_S3_FG_Front.png", kBackgroundCanvas},
    // Full pages.
    {"HowToPlay.png", kHowToPlayCanvas},
    {"HowToPlay_Keyless.png", kHowToPlayCanvas},
    {"HowToPlay_Score.png", kHowToPlayCanvas},
    {"LoseScreen.png", kLoseCanvas},
    {"Splash_Corvane_Logo.png", kPageCanvas},
    {"Splash_fmod_Logo.png", kPageCanvas},
    {"Splash_Team_Logo.png", kPageCanvas},
    {"Credits-01.png", kPageCanvas},
    {"Credits-02.png", kPageCanvas},
    {"Credits-03.png", kPageCanvas},
    {"Credits-04.png", kPageCanvas},
    {"Credits-05.png", kPageCanvas},
    {"Credits-06.png", kPageCanvas},
    {"Credits-07.png", kPageCanvas},
};

// Texture arrays as the scenes build them, layer order as listed.
namespace layers {
// Position is the layer index, counted from 0. The circle enemies take 2 to 4 and the square ones
// 5 to 7, both in the order straight, spread, radial, so a square enemy is its circle counterpart
// plus 3. Inserting a name in the middle shifts all the later indices.
inline constexpr std::string_view kCharacter[] = {
    "Player_Sprite_Circle.png", "Player_Sprite_Square.png",  "Enemy_Circle_Straight.png", "Enemy_Circle_Spread.png",
    "Enemy_Circle_Radial.png",  "Enemy_Square_Straight.png", "Enemy_Square_Spread.png",   "Enemy_Square_Radial.png",
    "Projectile.png",           "Projectile_Homing.png",     "Projectile_Square.png"};
// The black hole appears twice on purpose: layer 2 is the pick-up and layer 3 the black hole
// itself.
inline constexpr std::string_view kPowerupObject[] = {"powerup_radial.png",    "Powerup_Homing.png",
                                                      "Powerup_Blackhole.png", "Blackhole_Sprite.png",
                                                      "Powerup_Spread.png",    "Powerup_Heal.png"};
// Layers 0 and 1 are the same two ships as in the character array, and the shield follows at 2.
inline constexpr std::string_view kPlayer[] = {"Player_Sprite_Circle.png", "Player_Sprite_Square.png",
                                               "Shield_Sprite.png"};
// Keeps the order of the player array, circle, square, shield, so an index means the same part in
// both.
inline constexpr std::string_view kPlayerWreck[] = {"Player_Sprite_Circle_Rekt.png", "Player_Sprite_Square_Rekt.png",
                                                    "Shiled_Sprite_Rekt.png"};
inline constexpr std::string_view kBoss[] = {"Boss_Sprite.png"};
// The black hole pick-up is layer 1 here but layer 2 in the object array, so an index from one
// array must not be used with the other.
inline constexpr std::string_view kPowerupUI[] = {"powerup_radial.png", "Powerup_Blackhole.png", "Prompt_Q.png",
                                                  "Prompt_W.png"};
// The cursor is layer 3 here, while in the overlay, options and lose arrays it is layer 2 and in
// the main menu layer 8. Code shared between menus cannot assume one fixed cursor index.
inline constexpr std::string_view kPauseButtons[] = {"ResumeButton.png", "OptionsButton.png", "MainMenuButton.png",
                                                     "Cursor.png",       "YesButton.png",     "NoButton.png"};
// Differs from the options menu array only in layer 1, which is the back button here and the main
// menu button there. Changing the order in one list breaks that match.
inline constexpr std::string_view kOverlayButtons[] = {"ApplyButton.png", "BackButton.png", "Cursor.png",
                                                       "YesButton.png",   "NoButton.png",   "ControlsButton.png"};
// Seventeen layers: the menu entries are 0 to 7, the cursor 8, yes and no 9 and 10, the
// difficulties 11 to 13 and the stages 14 to 16. The order differs from the image table above, so
// indices cannot be taken from there.
inline constexpr std::string_view kMainMenuButtons[] = {
    "PlayButton.png",       "HowToPlayButton.png", "OptionsButton.png", "CreditsButton.png", "ReplaysButton.png",
    "HighScoresButton.png", "PracticeButton.png",  "ExitButton.png",    "Cursor.png",        "YesButton.png",
    "NoButton.png",         "EasyButton.png",      "NormalButton.png",  "HardButton.png",    "Stage1Button.png",
    "Stage2Button.png",     "Stage3Button.png"};
inline constexpr std::string_view kOptionsButtons[] = {"ApplyButton.png", "MainMenuButton.png", "Cursor.png",
                                                       "YesButton.png",   "NoButton.png",       "ControlsButton.png"};
// Main menu, cursor, yes and no keep layers 1 to 4, as in the options menu array.
inline constexpr std::string_view kLoseButtons[] = {"RetryButton.png", "MainMenuButton.png", "Cursor.png",
                                                    "YesButton.png", "NoButton.png"};
inline constexpr std::string_view kLabels[] = {"Master_Label.png",     "BGM_Label.png",      "SFX_Label.png",
                                               "Fullscreen_Label.png", "Graphics_Label.png", "Frame_Rate_Label.png"};
inline constexpr std::string_view kPrompts[] = {"Apply_Settings_Label.png", "Unsaved_Changes_Label.png",
                                                "Settings_Not_Saved_Label.png"};
// The exit and quit labels share a canvas but stay in separate arrays of one layer, so each is
// layer 0 of its own array.
inline constexpr std::string_view kConfirmLabel[] = {"Confirm_Exit_Label.png"};
inline constexpr std::string_view kQuitLabel[] = {"Confirm_Quit_Label.png"};
inline constexpr std::string_view kBanners[] = {"Stage_Complete.png", "Wave_Incoming.png", "Pause_Panel.png"};
inline constexpr std::string_view kBlankPanel[] = {"Blank_Panel.png"};
// The same file is also layer 0 of the screen overlays below, so repainting it changes both users.
inline constexpr std::string_view kDarkOverlay[] = {"Dark_Overlay.png"};
// The dim is layer 0 and the hit flash layer 1, both on the small flat canvas.
inline constexpr std::string_view kScreenOverlays[] = {"Dark_Overlay.png", "Hit_Vignette.png"};
inline constexpr std::string_view kFlatSquares[] = {"WhiteSquare.png", "BlackSquare.png"};
inline constexpr std::string_view kLogo[] = {"logo_transparent.png", "logo_real.png"};
// The stage backgrounds run from back to front, so layer 0 is the sky and the last layer the
// foreground. The number of layers differs: three here, four for stage 2 and five for stage 3.
inline constexpr std::string_view kStage1Background[] = {"BG_S1_Sky.png", "BG_S1_MG01.png", "BG_S1_FG.png"};
inline constexpr std::string_view kStage2Background[] = {"BG_S2_Sky.png", "BG_S2_MG02.png", "BG_S2_MG01.png",
                                                         "BG_S2_FG.png"};
// The MG numbers fall as the layers come nearer, so MG03, the far spires, is layer 1 and MG01, the
// machinery, is layer 3.
inline constexpr std::string_view kStage3Background[] = {"BG_S3_Sky.png", "BG_S3_MG03.png", "BG_S3_MG02.png",
                                                         "BG_S3_MG01.png", "BG_S3_FG.png"};
// Front and back are separate arrays because the wreck lies between them: the ground is behind it
// and the rubble in front.
inline constexpr std::string_view kCrashFront[] = {"BG_S3_FG_Front.png"};
inline constexpr std::string_view kCrashBack[] = {"BG_S3_FG_Back.png"};
inline constexpr std::string_view kToBeContinued[] = {"ToBeContinued.png"};
inline constexpr std::string_view kSplash[] = {"Splash_Corvane_Logo.png", "Splash_fmod_Logo.png",
                                               "Splash_Team_Logo.png"};
// Page order is layer order, so page 1 is layer 0 and page 7 is layer 6.
inline constexpr std::string_view kCredits[] = {"Credits-01.png", "Credits-02.png", "Credits-03.png", "Credits-04.png",
                                                "Credits-05.png", "Credits-06.png", "Credits-07.png"};
inline constexpr std::string_view kHowToPlay[] = {"HowToPlay.png", "HowToPlay_Keyless.png", "HowToPlay_Score.png"};
inline constexpr std::string_view kLose[] = {"LoseScreen.png"};
} // namespace layers

// Pairs a readable label with a view of one layer list. The span does not own the names, so it
// must point at an array that outlives the entry, as the constants in layers do, and not at a
// temporary list.
struct TextureArrayEntry {
    std::string_view user; // the batch and scene that build it
    std::span<const std::string_view> files;
};

// Holds one entry for each list in layers. The arrays convert to spans that carry their own
// length, so adding a file to a list needs no change here, but a new list has to be added by hand
// or code that walks this table will not see it.
inline constexpr TextureArrayEntry kTextureArrays[] = {
    {"character batch (stages, cutscenes)", layers::kCharacter},
    {"power-up object batch", layers::kPowerupObject},
    {"player batch", layers::kPlayer},
    {"player batch (second cutscene)", layers::kPlayerWreck},
    {"boss batch", layers::kBoss},
    {"power-up UI batch", layers::kPowerupUI},
    {"pause menu buttons", layers::kPauseButtons},
    {"options overlay buttons", layers::kOverlayButtons},
    {"main menu buttons", layers::kMainMenuButtons},
    {"options menu buttons", layers::kOptionsButtons},
    {"lose screen buttons", layers::kLoseButtons},
    {"setting labels", layers::kLabels},
    {"settings prompts", layers::kPrompts},
    {"confirm label", layers::kConfirmLabel},
    {"pause dim and hit flash", layers::kScreenOverlays},
    {"main menu quit label", layers::kQuitLabel},
    {"banners", layers::kBanners},
    {"blank panel", layers::kBlankPanel},
    {"dark overlay", layers::kDarkOverlay},
    {"white and black squares", layers::kFlatSquares},
    {"menu logo", layers::kLogo},
    {"stage 1 and menu background", layers::kStage1Background},
    {"stage 2 background", layers::kStage2Background},
    {"stage 3 and cutscene background", layers::kStage3Background},
    {"crash site, front", layers::kCrashFront},
    {"crash site, back", layers::kCrashBack},
    {"to be continued", layers::kToBeContinued},
    {"splash pages", layers::kSplash},
    {"credit pages", layers::kCredits},
    {"how-to-play page", layers::kHowToPlay},
    {"lose page", layers::kLose},
};

} // namespace assetgen::art
