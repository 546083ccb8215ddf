// Two frames drawn at full size by the real batches, written to build/ for a
// look, with checks that their main pieces reached the picture:
//  - a busy moment of a stage (build/batches_showcase.png): scrolling
//    backdrop, the player with exhaust and shield, enemies of both
//    polarities, bullets, a hit flash, an explosion, a pick-up, the health
//    bar and the power-up slots;
//  - the main menu (build/batches_menu_showcase.png): backdrop, the logo as
//    its light sweep ends, the buttons in their states with the cursor, the
//    sparks rising from the selected button and the exit question.
#include <epoxy/gl.h>

#include <filesystem>
#include <memory>

#include "engine/app/clock.hpp"
#include "engine/ecs/registry.hpp"
#include "engine/render/particles.hpp"
#include "game/batches/background_batch.hpp"
#include "game/batches/character_batch.hpp"
#include "game/batches/health_bar_batch.hpp"
#include "game/batches/menu_button_batch.hpp"
#include "game/batches/menu_logo_batch.hpp"
#include "game/batches/particle_batches.hpp"
#include "game/batches/player_batch.hpp"
#include "game/batches/powerup_object_batch.hpp"
#include "game/batches/powerup_ui_batch.hpp"
#include "game/batches/box_emitter_component.hpp"
#include "game/batches/ui_dialog_batch.hpp"
#include "game/gameplay/character_components.hpp"
#include "game/gameplay/power_up_ui.hpp"
#include "game/batches/ui_components.hpp"
#include "gl/game/batches/batch_fixture.hpp"
#include "gl/game/batches/showcase_art.hpp"

using namespace VOREN;
using namespace DY;

namespace {

// Each test builds a whole scene by hand: FullSize swaps in a 1920 by 1080 renderer, batches are
// added to it, and entities are then tied to those batches by number. The order of the
// AddRenderBatch and AddComputeBatch calls therefore fixes the indices used further down, and
// texture layers are likewise positions in the path list a batch was given. StepParticles runs the
// simulation ahead, then a single renderer Update draws the picture. The PNG is written before the
// colour checks, which read the same framebuffer.
constexpr int kFullW = 1920, kFullH = 1080;

// Scene helpers for both tests. A test calls FullSize first: until then `full` is null and
// OutputAt has nothing to read. Afterwards `full` owns the framebuffer the renderer composes into,
// so it has to stay alive for as long as frames are drawn.
class ShowcaseTest : public BatchTest {
protected:
    // A renderer at the game's own size, composing into `full`.
    void FullSize() {
        // Replaces the fixture's renderer, so this has to come before any batch is added; batches
        // given to the earlier renderer do not carry over.
        renderer = std::make_unique<VNRendererSystem>();
        renderer->Init(kFullW, kFullH);
        full = std::make_unique<DYTest::TestTarget>(kFullW, kFullH);
        renderer->SetOutputTarget(full->framebuffer, kFullW, kFullH);
    }
    // Maps a world position to a pixel. One world unit is half the height, 540 px, on both axes,
    // with the origin at the centre: (-1.2, -0.05) lands at about x = -648 + 960 = 312, y = -27 +
    // 540 = 513. Visible x runs to about ±1.78 and y to ±1; there is no clamping, so callers stay
    // within that.
    DYTest::RGBA8 OutputAt(vec2 p) const {
        return DYTest::ReadPixel(full->framebuffer, static_cast<int>(p.x * kFullH / 2 + kFullW / 2),
                                 static_cast<int>(p.y * kFullH / 2 + kFullH / 2));
    }
    // Runs the particles ahead by one step without drawing a frame (a full
    // frame at this size costs llvmpipe a good half second).
    void StepParticles(float dt) {
        // Time moves on here because the simulation is called directly; a test that goes on to
        // renderer->Update advances gameTime itself.
        gameTime += dt;
        // A program made current with glUseProgram takes precedence over a bound pipeline, so it
        // is cleared first or the compute stages attached to the pipeline would not run.
        glUseProgram(0);
        glBindProgramPipeline(renderer->pipeline->id);
        // Signals are handled before the batches simulate, the order that lets an emitter's
        // request count in this same step.
        renderer->SignalParticles();
        for (auto& batch : renderer->computeBatches) batch->Simulate(renderer->pipeline->id, dt);
        // The compute shaders write particles to storage buffers; without the barrier the next
        // step or the draw could read them before those writes are visible.
        glMemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT);
        // Takes the compute programs off the shared pipeline, so the next user does not inherit
        // stages it did not attach.
        glUseProgramStages(renderer->pipeline->id, GL_ALL_SHADER_BITS, 0);
        glBindProgramPipeline(0);
    }
    std::unique_ptr<DYTest::TestTarget> full;

    // The generated art where the build has it, otherwise the stand-ins.
    std::string Art(const std::string& file, int w, int h, const std::function<vec4(float, float)>& paint) {
        // The size and painter matter only when the file is absent; a built file is used as it is.
        // The pixel checks below therefore have to hold for both kinds of art.
        std::string built = std::string(DYADRA_RESOURCE_DIR) + "/" + file;
        if (std::filesystem::exists(built)) return built;
        return Picture(std::filesystem::path(file).stem().string(), w, h, paint);
    }
    // `batch` is the position of the render batch in the order of adding, and `layer` the picture
    // within that batch's list.
    EntityID Sprite(vec2 at, float scale, std::uint32_t batch, float layer, float angle = 0.0f) {
        const EntityID e = NewEntity();
        auto* t = Place(e, at, {scale, scale});
        t->SetRotation(angle);
        // The rotation is set after Place, so the matrix has to be built again to include it.
        t->RebuildModelMatrix();
        Show(e, batch, layer);
        return e;
    }
    // A sprite for the character batch, which both polarity and hit pulse components are attached
    // to. The batch index is fixed at 1, so the character batch must be the second one added.
    EntityID Ship(vec2 at, Polarity polarity, float layer, float scale, float pulse = 0.0f) {
        const EntityID e = Sprite(at, scale, 1, layer);
        AddComponent<DYPolarityComponent>(e)->polarity = polarity;
        AddComponent<DYHitPulseComponent>(e)->pulse = pulse;
        return e;
    }
};

TEST_F(ShowcaseTest, BusyStageFrame) {
    using namespace showcase;
    FullSize();

    const int bgW = 640, bgH = 337;
    // Render batch 0. Its list runs from back to front, matching layers 0 to 2 of the backdrop
    // entities.
    renderer->AddRenderBatch(std::make_shared<DYBackgroundBatch>(
        std::vector<std::string>{Art("BG_S1_Sky.png", bgW, bgH, Sky), Art("BG_S1_MG01.png", bgW, bgH, Midground),
                                 Art("BG_S1_FG.png", bgW, bgH, Foreground)},
        true));
    auto ship = [](bool square) { return [square](float u, float v) { return PlayerShip(u, v, square); }; };
    auto enemy = [](bool square, int k) {
        return [square, k](float u, float v) { return EnemyShip(u, v, square, k); };
    };
    auto bullet = [](bool homing) { return [homing](float u, float v) { return Bullet(u, v, homing); }; };
    const std::string playerCircle = Art("Player_Sprite_Circle.png", 128, 128, ship(false));
    const std::string playerSquare = Art("Player_Sprite_Square.png", 128, 128, ship(true));
    // Render batch 1. Layers 0 and 1 are the player, 2 to 4 the circle enemies, 5 to 7 the square
    // enemies, 8 the bullet and 9 the homing missile; the Ship calls below count on this order.
    renderer->AddRenderBatch(std::make_shared<DYCharacterBatch>(std::vector<std::string>{
        playerCircle, playerSquare, Art("Enemy_Circle_Straight.png", 128, 128, enemy(false, 0)),
        Art("Enemy_Circle_Spread.png", 128, 128, enemy(false, 1)),
        Art("Enemy_Circle_Radial.png", 128, 128, enemy(false, 2)),
        Art("Enemy_Square_Straight.png", 128, 128, enemy(true, 0)),
        Art("Enemy_Square_Spread.png", 128, 128, enemy(true, 1)),
        Art("Enemy_Square_Radial.png", 128, 128, enemy(true, 2)), Art("Projectile.png", 128, 128, bullet(false)),
        Art("Projectile_Homing.png", 128, 128, bullet(true))}));
    std::vector<std::string> pickups;
    // The position in this list is also the `kind` handed to Pickup, so the names must keep the
    // order of its symbols: 4 is the spread fan, for instance.
    const char* pickupFiles[] = {"powerup_radial.png",   "Powerup_Homing.png", "Powerup_Blackhole.png",
                                 "Blackhole_Sprite.png", "Powerup_Spread.png", "Powerup_Heal.png"};
    for (int k = 0; k < 6; ++k)
        pickups.push_back(Art(pickupFiles[k], 256, 256, [k](float u, float v) { return Pickup(u, v, k); }));
    renderer->AddRenderBatch(std::make_shared<DYPowerupObjectBatch>(pickups));
    // Render batch 3, after the pick-ups at 2. The shield picture comes third, behind the two ship
    // shapes, as in the player batch's own tests.
    renderer->AddRenderBatch(std::make_shared<DYPlayerBatch>(
        std::vector<std::string>{playerCircle, playerSquare, Art("Shield_Sprite.png", 128, 128, showcase::Shield)}));
    renderer->AddRenderBatch(std::make_shared<DYHealthBarBatch>());
    renderer->AddRenderBatch(std::make_shared<DYPowerupUIBatch>(
        std::vector<std::string>{pickups[0], pickups[2],
                                 Art("Prompt_Q.png", 256, 256, [](float u, float v) { return KeyPrompt(u, v, false); }),
                                 Art("Prompt_W.png", 256, 256, [](float u, float v) { return KeyPrompt(u, v, true); })},
        std::uint8_t{2}));
    // Compute batches are numbered apart from render batches: exhaust is 0 and explosions are 1,
    // the numbers the signalers below use.
    renderer->AddComputeBatch(std::make_shared<DYExhaustComputeBatch>(16, 512));
    renderer->AddComputeBatch(std::make_shared<DYExplosionComputeBatch>(128, 32));

    for (int i = 0; i < 3; ++i) Sprite({0.0f, 0.0f}, 1.0f, 0, static_cast<float>(i));
    for (int i = 0; i < 3; ++i) {
        // The loop index serves as the entity id, so the three backdrop sprites must be the first
        // entities of the scene. Sprite only takes one scale for both axes, hence the 3.8 by 2.0
        // set here, and depths of -2.00, -1.99 and -1.98 keep the layers apart.
        auto* t = GetComponent<VNTransformComponent>(static_cast<EntityID>(i));
        t->SetPosition(0.0f, 0.0f, -2.0f + 0.01f * i);
        t->SetScale(3.8f, 2.0f);
        t->RebuildModelMatrix();
    }

    // The player, Circle polarity, shield at 80 %, exhaust on.
    const vec2 playerAt{-1.2f, -0.05f};
    const EntityID player = Sprite(playerAt, 0.17f, 3, 0.0f);
    auto* anim = AddComponent<DYPolarityAnimationComponent>(player);
    // At blend 0 only the current look shows, so the check on the player's pixel does not depend
    // on a half-finished cross-fade.
    anim->blend = 0.0f;
    anim->currentColor = anim->oldColor = vec4(0, 1, 1, 1);
    AddComponent<DYShieldComponent>(player)->energy = 80.0f;
    AddComponent<DYHitPulseComponent>(player);
    // The ship is 0.17 across and faces +x, so an offset of -0.07 puts the exhaust just inside its
    // tail, 0.085 from the centre.
    AddEmitter(player, {170, 190}, {0.05f, 1.3f}, {0.08f, 0.08f}, 4, vec4(0, 1, 1, 1))->offset = vec2(-0.07f, 0.0f);
    AddEmitterSignaler(player, 0)->signal = EmitEveryFrame;

    // Enemies of both polarities, one of them just hit.
    const vec2 circles[] = {{0.55f, 0.5f}, {1.05f, 0.1f}, {0.7f, -0.55f}};
    const vec2 squares[] = {{0.25f, -0.1f}, {1.35f, 0.6f}, {1.3f, -0.35f}};
    // Circle needs its namespace here, since showcase also has a function of that name. Adding i
    // gives each enemy a different picture, layers 2, 3 and 4.
    for (int i = 0; i < 3; ++i) Ship(circles[i], DY::Circle, 2.0f + i, 0.2f);
    // Only the first square enemy carries a hit pulse; the magenta check samples the second, whose
    // colour is not washed out.
    for (int i = 0; i < 3; ++i) Ship(squares[i], Square, 5.0f + i, 0.2f, i == 0 ? 0.7f : 0.0f);

    // Their bullets fly at the player; the player's own fly right.
    for (int i = 0; i < 3; ++i)
        for (int k = 1; k <= 4; ++k) {
            // Bullets sit on the line from enemy to player, 0.22 to 0.88 away from circles and 0.3
            // to 0.9 from squares. The nearest enemy is 1.45 from the player, so none reaches the
            // ship or covers an enemy's centre.
            const vec2 from = circles[i], dir = normalize(playerAt - from);
            Ship(from + dir * (0.22f * k), DY::Circle, 8.0f, 0.05f);
            const vec2 from2 = squares[i], dir2 = normalize(playerAt - from2);
            Ship(from2 + dir2 * (0.2f * k + 0.1f), Square, 8.0f, 0.05f);
        }
    for (int k = 0; k < 6; ++k) {
        // Six shots from x = -1.0 to 0.0, alternating between y = -0.09 and -0.01 to look like
        // twin guns.
        const EntityID b = Ship({-1.0f + 0.2f * k, -0.05f + ((k % 2) ? 0.04f : -0.04f)}, Neutral, 8.0f, 0.05f);
        (void)b;
    }
    // A homing missile curving up toward an enemy.
    const EntityID missile = Ship({-0.2f, 0.3f}, Neutral, 9.0f, 0.15f);
    // Ship takes no angle, so the turn is made afterwards and the matrix rebuilt, as Sprite does.
    GetComponent<VNTransformComponent>(missile)->SetRotation(0.6f);
    GetComponent<VNTransformComponent>(missile)->RebuildModelMatrix();

    // An enemy bursting (random colour) and a bullet's hit spark.
    const EntityID burst = NewEntity();
    Place(burst, {0.95f, -0.2f}, {0.2f, 0.2f});
    AddEmitter(burst, {1, 360}, {0.05f, 1.3f}, {0.2f, 0.2f}, 128, vec4(0, 0, 0, 1));
    AddEmitterSignaler(burst, 1)->signal = EmitOnce;
    const EntityID spark = NewEntity();
    // The same spot as the first square enemy, the one with the hit pulse, so flash and spark
    // belong together.
    Place(spark, {0.25f, -0.1f}, {0.05f, 0.05f});
    AddEmitter(spark, {1, 360}, {0.05f, 1.3f}, {0.1f, 0.1f}, 8, vec4(1, 1, 0.5f, 1));
    AddEmitterSignaler(spark, 1)->signal = EmitOnce;

    // A spread pick-up drifting in.
    Sprite({-0.45f, 0.45f}, 0.1f, 2, 4.0f);

    // HUD: the health bar at 70 and two slots, Q ready and W empty.
    const EntityID bar = NewEntity();
    Place(bar, {-1.4f, 0.85f}, {0.2f, 0.2f}, 0.0f);
    // Index 4 is the health bar batch, the fifth one added.
    AddComponent<VNRenderableComponent>(bar, 4u);
    auto* health = AddComponent<DYHealthBarComponent>(bar);
    // Both values are set alike so that the shown health has no distance left to travel to the
    // real one.
    health->health = health->displayedHealth = 70.0f;
    for (int i = 0; i < 2; ++i) {
        const EntityID slot = Sprite({-1.55f + 0.12f * i, 0.7f}, 0.08f, 5, static_cast<float>(i));
        auto* ui = AddComponent<DYPowerupUIComponent>(slot);
        ui->powerupAlpha = i == 0 ? 1.0f : 0.0f;
        ui->iconScale = ui->baseScale = 0.084f;
        ui->targetScale = 0.2f;
    }

    gameTime = 8.0f;
    // Three steps give the particles time to spread; the Update below is the only full frame
    // drawn.
    for (int f = 0; f < 3; ++f) StepParticles(1.0f / 60.0f);
    gameTime += 1.0f / 60.0f;
    renderer->Update(1.0f / 60.0f);
    const std::string shot = std::string(DYADRA_BUILD_DIR) + "/batches_showcase.png";
    // An assertion, so a failed write ends the test; once written, the picture is there to look at
    // even if a colour check fails.
    ASSERT_TRUE(DYTest::DumpFramebufferPNG(full->framebuffer, kFullW, kFullH, shot));
    auto world = [&](vec2 p) { return OutputAt(p); };
    const DYTest::RGBA8 playerPixel = world(playerAt);
    // Any grey or white fails, because there g + b equals 2r; pure cyan gives 510 against 150.
    EXPECT_GT(playerPixel.g + playerPixel.b, 2 * playerPixel.r + 150) << "a cyan ship " << playerPixel;
    const DYTest::RGBA8 squarePixel = world({1.35f, 0.6f});
    EXPECT_GT(squarePixel.r, squarePixel.g + 100) << "a magenta enemy " << squarePixel;
    // A quarter of the way along the 0.2-wide bar, well inside the 70 % that should be filled.
    const DYTest::RGBA8 barPixel = world({-1.45f, 0.85f});
    EXPECT_GT(barPixel.r, 200) << barPixel;
    EXPECT_GT(barPixel.g, 120) << barPixel;
}

TEST_F(ShowcaseTest, MainMenuFrame) {
    using namespace showcase;
    FullSize();
    const int bgW = 640, bgH = 337;
    renderer->AddRenderBatch(std::make_shared<DYBackgroundBatch>(
        std::vector<std::string>{Art("BG_S1_Sky.png", bgW, bgH, Sky), Art("BG_S1_MG01.png", bgW, bgH, Midground),
                                 Art("BG_S1_FG.png", bgW, bgH, Foreground)},
        true));
    // Stand-in buttons: a framed plate with a bar for its label.
    auto plate = [](float shade) {
        return [shade](float u, float v) {
            const vec2 p(u, v);
            vec4 c = OverColor(vec4(0, 0, 0, 0), vec4(0.12f, 0.12f, 0.25f, 0.9f),
                               Cover(Box(p, {0.5f, 0.5f}, {0.42f, 0.16f}), 1 / 256.0f));
            c = OverColor(c, vec4(0.8f, 0.85f, 1, 1),
                          Cover(std::fabs(Box(p, {0.5f, 0.5f}, {0.42f, 0.16f})) - 0.01f, 1 / 256.0f));
            return OverColor(c, vec4(shade, shade, 1, 1), Cover(Box(p, {0.5f, 0.5f}, {0.25f, 0.04f}), 1 / 256.0f));
        };
    };
    const char* buttonFiles[] = {"PlayButton.png", "HowToPlayButton.png", "OptionsButton.png", "CreditsButton.png",
                                 "ExitButton.png", "Cursor.png",          "YesButton.png",     "NoButton.png"};
    std::vector<std::string> buttons;
    // The shade only tints the label bar, from 0.5 for Play up to 0.92 for No.
    for (int i = 0; i < 8; ++i) buttons.push_back(Art(buttonFiles[i], 256, 256, plate(0.5f + 0.06f * i)));
    renderer->AddRenderBatch(std::make_shared<DYMenuButtonBatch>(buttons));
    // The unlit picture is just an outline, the lit one a filled box. They are passed in that
    // order, unlit first.
    auto logoArt = [](bool lit) {
        return [lit](float u, float v) {
            const float d = Box(vec2(u, v), {0.5f, 0.5f}, {0.4f, 0.2f});
            return lit ? vec4(0.9f, 0.3f, 1.0f, Cover(d, 1 / 800.0f))
                       : vec4(1, 1, 1, Cover(std::fabs(d) - 0.01f, 1 / 800.0f));
        };
    };
    renderer->AddRenderBatch(std::make_shared<DYMenuLogoBatch>(std::vector<std::string>{
        Art("logo_transparent.png", 800, 160, logoArt(false)), Art("logo_real.png", 800, 160, logoArt(true))}));
    renderer->AddRenderBatch(std::make_shared<DYUIDialogBatch>(
        std::vector<std::string>{Art("Confirm_Exit_Label.png", 330, 120, plate(0.9f))}, true));
    renderer->AddComputeBatch(std::make_shared<DYBoxComputeBatch>(2, 256));

    for (int i = 0; i < 3; ++i) {
        const EntityID e = NewEntity();
        Place(e, {0.0f, 0.0f}, {3.8f, 2.0f}, -2.0f + 0.01f * i);
        Show(e, 0, static_cast<float>(i));
    }
    // Play selected and sparking, Options being activated, the rest idle.
    for (int i = 0; i < 5; ++i) {
        // Button i shows picture i, at heights 0.3, 0.05, -0.2, -0.45 and -0.7; the brightness
        // check relies on the first two.
        const EntityID e = NewEntity();
        Place(e, {0.0f, 0.3f - 0.25f * i}, {0.35f, 0.35f});
        Show(e, 1, static_cast<float>(i));
        AddComponent<DYInteractiveUIComponent>(e)->state = i == 0 ? Selected : (i == 2 ? Activated : Idle);
        auto* box = AddComponent<DYBoxEmitterComponent>(e);
        box->boxMin = vec2(-0.18f, 0.06f);
        box->boxMax = vec2(0.18f, 0.07f);
        AddEmitterSignaler(e, 0)->signal = i == 0 ? EmitEveryFrame : EmitterIdle;
    }
    const EntityID cursor = NewEntity();
    // At 0.2 wide the cursor starts at x = 0.18, just right of the button and outside the area
    // averaged below.
    Place(cursor, {0.28f, 0.3f}, {0.2f, 0.2f});
    Show(cursor, 1, 5.0f);
    AddComponent<DYInteractiveUIComponent>(cursor)->state = Activated;

    const EntityID logo = NewEntity();
    Place(logo, {0.0f, 0.65f}, {1.5f, 0.3f}, 0.3f);
    AddComponent<VNRenderableComponent>(logo, 2u);
    auto* logoState = AddComponent<DYLogoComponent>(logo);
    logoState->sweep = 1.4f;
    logoState->glow = 0.7f;
    logoState->lit = 1.0f;

    const EntityID label = NewEntity();
    Place(label, {0.9f, -0.6f}, {0.55f, 0.2f}, 0.2f);
    Show(label, 3);
    AddComponent<DYUIDialogComponent>(label)->alpha = 0.7f;

    // Sparks need a moment to rise.
    gameTime = 3.0f;
    // Steps of 0.12 make 0.48 of simulated time in four cheap passes, and the drawn frame brings
    // it to 0.6.
    for (int f = 0; f < 4; ++f) StepParticles(0.12f);
    gameTime += 0.12f;
    renderer->Update(0.12f);
    const std::string shot = std::string(DYADRA_BUILD_DIR) + "/batches_menu_showcase.png";
    ASSERT_TRUE(DYTest::DumpFramebufferPNG(full->framebuffer, kFullW, kFullH, shot));
    const DYTest::RGBA8 logoPixel = OutputAt({-0.3f, 0.65f});
    EXPECT_GT(logoPixel.r + logoPixel.g + logoPixel.b, 250) << "the logo " << logoPixel;
    // The selected button reads brighter than an idle one.
    auto meanAround = [&](vec2 c) {
        // A window of 162 by 54 px around the point, small enough to stay within a button. The
        // result is the mean of r + g + b, from 0 to 765.
        const int w = static_cast<int>(0.3f * kFullH / 2), h = static_cast<int>(0.1f * kFullH / 2);
        const auto pixels =
            DYTest::ReadPixels(full->framebuffer, static_cast<int>(c.x * kFullH / 2 + kFullW / 2) - w / 2,
                               static_cast<int>(c.y * kFullH / 2 + kFullH / 2) - h / 2, w, h);
        double sum = 0;
        for (const auto& p : pixels) sum += p.r + p.g + p.b;
        return sum / pixels.size();
    };
    EXPECT_GT(meanAround({0.0f, 0.3f}), meanAround({0.0f, 0.05f}) + 20);
}

} // namespace
