# The robustness matrix: one broken file (or one odd machine) per case.
#
#   case_file ID FILE BREAK EXPECT [NOTE]
#     FILE    path under resources/
#     BREAK   missing | empty | truncated (first half kept) | corrupt (64 bytes
#             in the middle overwritten) | garbage (the whole file random bytes)
#             | wrongsize (a picture: a valid PNG of another size than the
#             rest of its array, so only for arrays of several) | wrongtype
#             (a level: a number made a string) | values:TEXT (config.ini
#             holds TEXT) | readonly (config.ini and its folder read-only,
#             the game run as an ordinary user) | readonly-missing |
#             unreadable (config.ini root's, mode 600, in a folder the
#             ordinary user running the game owns) | fifo | devzero (a link
#             to /dev/zero) | oversize (over 64 KiB) | symlink (a link to the
#             player's file elsewhere) | hdr (a picture: a truncated Radiance
#             HDR file under its name) | pattern (a level: a ShootingPattern
#             made 7)
#     EXPECT  says      runs on, and one line names the file
#             says-or-plays  runs on; a line naming the file is optional (a
#                       sound that still decodes in part plays what it can)
#             runs      runs on (the documented fallback needs no message)
#             exits     stops by itself with a failure status and a line
#                       naming the file (no crash)
#             defaults  runs on and config.ini holds the four default lines
#             kept      runs on and config.ini is exactly as it was
#   case_machine ID SETUP EXPECT NOTE   an odd machine, the resources whole
#
# Where each case is reached (the scene that reads the file) is not written
# here: an unbroken run of each tour records which files every step opens,
# and a case is driven to the first step that opens its file. A file no step
# opens yet is "not yet reachable" (its scene is not in this build).
#
# Pictures: one of each texture array (a picture that is in that array only,
# where there is one), the ways of breaking one taken in turn.

# ---- pictures, one per texture array ----
case_file pic-splash        Splash_fmod_Logo.png          missing    says "splash pages"
case_file pic-menu-bg       BG_S1_MG01.png                empty      says "stage 1 and menu backdrop"
case_file pic-menu-buttons  PlayButton.png                truncated  says "main menu buttons"
case_file pic-logo          logo_real.png                 corrupt    says "title logo"
case_file pic-confirm       Confirm_Exit_Label.png        garbage    says "exit confirmation label"
case_file pic-opt-labels    Master_Label.png              missing    says "options labels"
case_file pic-opt-prompts   Unsaved_Changes_Label.png     empty      says "options prompts"
case_file pic-opt-buttons   ApplyButton.png               truncated  says "options buttons"
case_file pic-howto         HowToPlay.png                 corrupt    says "how-to-play page"
case_file pic-credits       Credits-03.png                wrongsize  says "credits pages"
case_file pic-characters    Enemy_Square_Spread.png       missing    says "ships and bullets"
case_file pic-powerups      Powerup_Heal.png              empty      says "power-up pick-ups"
case_file pic-player        Shield_Sprite.png             truncated  says "player and shield"
case_file pic-pause-buttons ResumeButton.png              corrupt    says "pause menu buttons"
case_file pic-slots         Prompt_Q.png                  wrongsize  says "power-up slots"
case_file pic-overlay       Dark_Overlay.png              missing    says "pause overlay"
case_file pic-banners       Wave_Incoming.png             empty      says "stage banners"
case_file pic-panel         Blank_Panel.png               truncated  says "options overlay panel"
case_file pic-overlay-btns  BackButton.png                corrupt    says "options overlay buttons"
case_file pic-stage2-bg     BG_S2_MG02.png                missing    says "stage 2 backdrop"
case_file pic-stage3-bg     BG_S3_MG03.png                wrongsize  says "stage 3 backdrop"
case_file pic-boss          Boss_Sprite.png               corrupt    says "boss"
case_file pic-fade          BlackSquare.png               empty      says "stage 3 fade squares"
case_file pic-wreck         Player_Sprite_Circle_Rekt.png truncated  says "the wreck of the second cutscene"
case_file pic-continued     ToBeContinued.png             missing    says "second cutscene"
case_file pic-lose          LoseScreen.png                missing    says "lose page"
case_file pic-lose-buttons  RetryButton.png               corrupt    says "lose buttons"
case_file pic-hdr           BG_S1_Sky.png                 hdr        says "not a PNG: the decoder hung on it"

# ---- shaders: the bloom blur (every start) and the game's own ----
case_file shader-missing    Shaders/gaussianblur_fs.glsl  missing    says
case_file shader-empty      Shaders/gaussianblur_fs.glsl  empty      says
case_file shader-truncated  Shaders/gaussianblur_fs.glsl  truncated  says
case_file shader-corrupt    Shaders/gaussianblur_fs.glsl  corrupt    says
case_file shader-dialog     Shaders/dialogUI_vs.glsl      garbage    says "the first scene's own"
case_file shader-box        Shaders/box_compute.glsl      truncated  says "menu sparks (compute)"
case_file shader-exhaust    Shaders/exhaust_compute.glsl  missing    says "ship exhaust (compute)"

# ---- sounds: the menu music (OGG) and an effect (WAV) ----
case_file bgm-missing       "Audio/BGM/Menu.ogg"          missing    says
case_file bgm-empty         "Audio/BGM/Menu.ogg"          empty      says
case_file bgm-truncated     "Audio/BGM/Menu.ogg"          truncated  says-or-plays
case_file bgm-corrupt       "Audio/BGM/Menu.ogg"          corrupt    says-or-plays
case_file bgm-garbage       "Audio/BGM/Menu.ogg"          garbage    says
case_file sfx-missing       "Audio/SFX/SCI-FI-HIT_GEN-HDF-20685.wav" missing   says
case_file sfx-truncated     "Audio/SFX/SCI-FI-HIT_GEN-HDF-20685.wav" truncated says-or-plays
case_file sfx-garbage       "Audio/SFX/SCI-FI-HIT_GEN-HDF-20685.wav" garbage   says
case_file sfx-stage-empty   "Audio/SFX/SciFiBeep CTE02_34.2.wav"     empty     says "an effect of the stages"

# ---- level files ----
case_file level1-missing    Levels/Level01.json           missing    exits
case_file level1-empty      Levels/Level01.json           empty      exits
case_file level1-truncated  Levels/Level01.json           truncated  exits
case_file level1-corrupt    Levels/Level01.json           corrupt    exits
case_file level1-wrongtype  Levels/Level01.json           wrongtype  exits
case_file level2-garbage    Levels/Level02.json           garbage    exits
case_file level3-truncated  Levels/Level03.json           truncated  exits
case_file cutscene-missing  Levels/Cutscene.json          missing    exits
case_file level1-pattern    Levels/Level01.json           pattern    exits "an enemy that would never fire"

# ---- a waypoint file (one the first wave of stage 1 follows) ----
case_file waypoints-missing   @first-waypoints            missing    exits
case_file waypoints-empty     @first-waypoints            empty      runs "an empty path holds the enemy at home"
case_file waypoints-truncated @first-waypoints            truncated  runs
case_file waypoints-corrupt   @first-waypoints            corrupt    exits "a line that is not two numbers"
case_file waypoints-sheet     @first-waypoints            "values:0,000;0,060\r0,120;0,040\r" exits "from a spreadsheet: decimal commas, CR line ends"

# ---- the settings file ----
case_file config-missing    config.ini  missing    defaults "first run"
case_file config-empty      config.ini  empty      defaults
case_file config-garbage    config.ini  garbage    kept
case_file config-truncated  config.ini  truncated  kept
case_file config-huge       config.ini  "values:Master: 1e30\nBGM: 3.4e38\nSFX: 99999999999\nFullscreen: 123456789\n" kept "huge numbers"
case_file config-overflow   config.ini  "values:Master: 1e999\nBGM: -1e999\nSFX: nan\nFullscreen: 1e999\n" kept "beyond a float"
case_file config-negative   config.ini  "values:Master: -5\nBGM: -0.5\nSFX: -1e30\nFullscreen: -1\n" kept "negative volumes"
case_file config-readonly   config.ini  readonly          kept "the player's copy keeps it"
case_file config-ro-missing config.ini  readonly-missing  defaults "no file, the install read-only: the player's copy"
case_file config-unreadable config.ini  unreadable says "left by a run under sudo"
case_file config-fifo       config.ini  fifo       says "a pipe: never opened"
case_file config-devzero    config.ini  devzero    says "a link to /dev/zero: never read"
case_file config-oversize   config.ini  oversize   says "over 64 KiB"
case_file config-symlink    config.ini  symlink    kept "read through the link"
case_file config-comma      config.ini  "values:Master: 0,8\nBGM: 0.3\nSFX: 0.6\nFullscreen: 0\n" says "a decimal comma"

# ---- odd machines ----
case_machine no-sound-device  no-device   runs "no sound device at all"
case_machine sound-device     null-device runs "a sound device (OpenAL's null output)"
case_machine gl45-only        gl45        runs "only OpenGL 4.5 core"
case_machine small-desktop    small       runs "a 1280 x 720 desktop shrinks the window"
