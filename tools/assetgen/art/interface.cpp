// Menu and HUD pictures: buttons and the cursor, the setting labels, the
// prompts and confirm label, the banners, the blank panel, the overlays and
// flat squares, and the title logo. Buttons are drawn in their idle look; the
// menu shader shows which one is selected.
#include "art/registry.hpp"
#include "art/logo.hpp"
#include "art/paint.hpp"
#include "art/ui_kit.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace assetgen::art {
namespace {

Drawer Button(std::string label) {
    return [label = std::move(label)](CanvasSize canvas) {
        auto p = std::make_unique<Picture>(canvas, 256, 256);
        ButtonPlate(*p, label);
        return p;
    };
}

std::unique_ptr<Picture> Cursor(CanvasSize canvas) {
    // Sits to the right of the selected item and points back at it.
    auto p = std::make_unique<Picture>(canvas, 256, 256);
    PathFn big = [](cairo_t* c) { Polygon(c, {{44, 128}, {132, 76}, {114, 128}, {132, 180}}); };
    PathFn small = [](cairo_t* c) { Polygon(c, {{142, 128}, {196, 96}, {184, 128}, {196, 160}}); };
    GlowFill(*p, big, Rgba{0.6, 0.85, 1.0}, 30, 0.8);
    GlowFill(*p, small, Rgba{0.9, 0.6, 1.0}, 24, 0.6);
    cairo_t* cr = p->Cr();
    cairo_save(cr);
    big(cr);
    UsePattern(cr, Linear(44, 0, 132, 0, {{0, palette::kWhite}, {1, Rgba{0.75, 0.92, 1.0}}}));
    cairo_fill(cr);
    small(cr);
    SetColour(cr, Rgba{0.95, 0.85, 1.0, 0.8});
    cairo_fill(cr);
    cairo_restore(cr);
    return p;
}

// Setting labels sit left of their sliders: right-aligned so every label
// ends the same distance before its slider. The fullscreen label is drawn on
// a larger quad, so its text is drawn smaller and further in.
Drawer Label(std::string text, bool large) {
    return [text = std::move(text), large](CanvasSize canvas) {
        auto p = std::make_unique<Picture>(canvas, 320, 320);
        const double k = large ? 0.35 / 0.55 : 1.0;
        const double right = large ? 320 * (0.5 + 0.293) : 320 * (0.5 + 0.46);
        TextStyle ts = Fit(p->Cr(), {Font::Bold, 40 * k, 3 * k}, text, right - 8);
        const double baseline = 160 + CapHeight(ts) / 2;
        GlowText(*p, ts, text, right, baseline, Align::Right, palette::kText, Rgba{0.5, 0.8, 1.0}, 10 * k, 0.55);
        // A short dyad tick under the word's end.
        cairo_t* cr = p->Cr();
        cairo_rectangle(cr, right - 46 * k, baseline + 10 * k, 46 * k, 3 * k);
        UsePattern(cr, Linear(right - 46 * k, 0, right, 0,
                              {{0, palette::kCircle.WithAlpha(0)}, {0.4, palette::kCircle}, {1, palette::kSquare}}));
        cairo_fill(cr);
        return p;
    };
}

// A prompt: its own small panel with a question and a hint line.
Drawer Prompt(double logicalW, double logicalH, std::string title, std::string hint, double hintSize = 0.11) {
    return [=, title = std::move(title), hint = std::move(hint)](CanvasSize canvas) {
        auto p = std::make_unique<Picture>(canvas, logicalW, logicalH);
        const double m = 12;
        GlassPanel(*p, m, m, logicalW - 2 * m, logicalH - 2 * m, {16, 2.5, 10, 0.7, 0.92, true, false});
        cairo_t* cr = p->Cr();
        TextStyle t = Fit(cr, {Font::Bold, logicalH * 0.2, 2}, title, logicalW - 80);
        TextStyle s = Fit(cr, {Font::Regular, logicalH * hintSize, 0.5}, hint, logicalW - 80);
        const double gap = logicalH * 0.09;
        const double block = CapHeight(t) + gap + CapHeight(s);
        const double top = (logicalH - block) / 2;
        Title(*p, title, logicalW / 2, top + CapHeight(t), t.size, Rgba{0.55, 0.8, 1.0}, t.tracking);
        Text(cr, s, hint, logicalW / 2, top + CapHeight(t) + gap + CapHeight(s), Align::Centre, palette::kTextDim);
        return p;
    };
}

std::unique_ptr<Picture> StageComplete(CanvasSize canvas) {
    // 1.0 x 0.75 on screen.
    auto p = std::make_unique<Picture>(canvas, 400, 300);
    Emblem(*p, 200, 86, 64);
    Title(*p, "STAGE", 200, 150, 30, palette::kCircle, 14, Font::Bold);
    TextStyle big = Fit(p->Cr(), {Font::Bold, 60, 4}, "COMPLETE", 360);
    p->Glow(40, 0.6, [&](cairo_t* g) {
        TextPath(g, big, "COMPLETE", 200, 222, Align::Centre);
        UsePattern(g, Linear(40, 0, 360, 0, {{0, palette::kCircle}, {1, palette::kSquare}}));
        cairo_fill(g);
    });
    GlowText(*p, big, "COMPLETE", 200, 222, Align::Centre, palette::kText, Rgba{0.7, 0.6, 1.0}, 14, 0.8);
    Ornament(*p, 200, 250, 150);
    return p;
}

std::unique_ptr<Picture> WaveIncoming(CanvasSize canvas) {
    // 0.6 x 0.35 at the top of the screen; pulses while a wave is on its way.
    auto p = std::make_unique<Picture>(canvas, 480, 280);
    const Rgba warn = palette::kAmber;
    cairo_t* cr = p->Cr();
    // Hazard bars above and below.
    for (double y : {70.0, 204.0}) {
        cairo_save(cr);
        cairo_rectangle(cr, 60, y, 360, 10);
        cairo_clip(cr);
        for (double x = 40; x < 440; x += 20) Polygon(cr, {{x, y + 10}, {x + 10, y}, {x + 20, y}, {x + 10, y + 10}});
        SetColour(cr, warn.WithAlpha(0.9));
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_rectangle(cr, 60, y, 360, 10);
        UsePattern(
            cr,
            Linear(
                60, 0, 420, 0,
                {{0, Rgba{0, 0, 0, 0.9}}, {0.2, Rgba{0, 0, 0, 0}}, {0.8, Rgba{0, 0, 0, 0}}, {1, Rgba{0, 0, 0, 0.9}}}));
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    p->Glow(12, 0.7, [&](cairo_t* g) {
        cairo_rectangle(g, 60, 70, 360, 10);
        cairo_rectangle(g, 60, 204, 360, 10);
        SetColour(g, warn.WithAlpha(0.6));
        cairo_fill(g);
    });
    TextStyle ts = Fit(cr, {Font::Bold, 54, 5}, "WAVE INCOMING", 370);
    GlowText(*p, ts, "WAVE INCOMING", 240, 140 + CapHeight(ts) / 2, Align::Centre, Rgba{1.0, 0.95, 0.85}, warn, 16,
             1.0);
    // Chevrons on both sides, pointing in.
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 2; ++i) {
            const double x = 240 + side * (222 + i * 16);
            PathFn chev = [=](cairo_t* c) {
                cairo_move_to(c, x + side * 6, 126);
                cairo_line_to(c, x - side * 6, 140);
                cairo_line_to(c, x + side * 6, 154);
            };
            NeonStroke(*p, chev, {warn.WithAlpha(1.0 - i * 0.4), 4, 8, 0.8, 0.4});
        }
    }
    return p;
}

std::unique_ptr<Picture> PauseTitle(CanvasSize canvas) {
    // 0.8 x 0.35.
    auto p = std::make_unique<Picture>(canvas, 560, 245);
    TextStyle ts{Font::Bold, 86, 18};
    Title(*p, "PAUSED", 280, 122 + CapHeight(ts) / 2, ts.size, Rgba{0.6, 0.75, 1.0}, ts.tracking);
    Ornament(*p, 280, 196, 200);
    Ornament(*p, 280, 48, 120, 0.6);
    return p;
}

std::unique_ptr<Picture> BlankPanel(CanvasSize canvas) {
    // Stretched by each scene (0.5 x 0.7, 0.8 x 1.2, 0.8 x 0.5): composed
    // near the middle of those aspects, with no detail that stretching spoils.
    auto p = std::make_unique<Picture>(canvas, 448, 512);
    GlassPanel(*p, 16, 16, 416, 480, {26, 3, 14, 0.8, 0.9, true, true});
    return p;
}

Drawer Flat(Rgba colour) {
    return [colour](CanvasSize canvas) {
        auto p = std::make_unique<Picture>(canvas, canvas.width, canvas.height);
        p->SetEdgeFade(false); // flashes and letterbox bars keep a crisp edge
        SetColour(p->Cr(), colour);
        cairo_paint(p->Cr());
        return p;
    };
}

// The flash at the screen's edge when the ship is hit: red along all four
// edges, fading to nothing a quarter of the way in. It is stretched over the
// whole screen, so the gradients are smooth at any size.
std::unique_ptr<Picture> HitVignette(CanvasSize canvas) {
    auto p = std::make_unique<Picture>(canvas, canvas.width, canvas.height);
    p->SetEdgeFade(false);
    cairo_t* cr = p->Cr();
    const double w = canvas.width, h = canvas.height, band = 0.25;
    const Rgba red{1.0, 0.12, 0.08, 1.0}, clear{1.0, 0.12, 0.08, 0.0};
    const double edges[4][4] = {
        {0, 0, w * band, 0}, {w, 0, w * (1 - band), 0}, {0, 0, 0, h * band}, {0, h, 0, h * (1 - band)}};
    for (const auto& e : edges) {
        UsePattern(cr, Linear(e[0], e[1], e[2], e[3], {{0, red}, {1, clear}}));
        cairo_paint_with_alpha(cr, 0.6);
    }
    return p;
}

std::unique_ptr<Picture> LogoReal(CanvasSize canvas) {
    // 1.5 x 0.3 on screen.
    auto p = std::make_unique<Picture>(canvas, 1000, 200);
    DrawLogo(*p, 500, 92, 92, 0.8);
    Ornament(*p, 500, 168, 290, 0.9);
    return p;
}

std::unique_ptr<Picture> LogoGhost(CanvasSize canvas) {
    // The second pass of the logo: a white silhouette the sweep lights up.
    auto p = std::make_unique<Picture>(canvas, 1000, 200);
    const double cap = 92, w = LogoWidth(cap);
    auto path = [&](cairo_t* c) { LogoPath(c, 500 - w / 2, 92 - cap / 2, cap); };
    p->Glow(20, 0.7, [&](cairo_t* g) {
        cairo_set_line_cap(g, CAIRO_LINE_CAP_SQUARE);
        path(g);
        SetColour(g, palette::kWhite);
        cairo_set_line_width(g, cap * 0.22);
        cairo_stroke(g);
    });
    cairo_t* cr = p->Cr();
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    path(cr);
    SetColour(cr, palette::kWhite);
    cairo_set_line_width(cr, cap * 0.13);
    cairo_stroke(cr);
    cairo_restore(cr);
    return p;
}

} // namespace

void RegisterInterface(Registry& r) {
    r.push_back({"PlayButton.png", Button("PLAY")});
    r.push_back({"HowToPlayButton.png", Button("HOW TO PLAY")});
    r.push_back({"OptionsButton.png", Button("OPTIONS")});
    r.push_back({"CreditsButton.png", Button("CREDITS")});
    r.push_back({"ExitButton.png", Button("EXIT")});
    r.push_back({"HighScoresButton.png", Button("HIGH SCORES")});
    r.push_back({"ReplaysButton.png", Button("REPLAYS")});
    r.push_back({"PracticeButton.png", Button("PRACTICE")});
    r.push_back({"EasyButton.png", Button("EASY")});
    r.push_back({"NormalButton.png", Button("NORMAL")});
    r.push_back({"HardButton.png", Button("HARD")});
    r.push_back({"Stage1Button.png", Button("STAGE 1")});
    r.push_back({"Stage2Button.png", Button("STAGE 2")});
    r.push_back({"Stage3Button.png", Button("STAGE 3")});
    r.push_back({"ResumeButton.png", Button("RESUME")});
    r.push_back({"MainMenuButton.png", Button("MAIN MENU")});
    r.push_back({"YesButton.png", Button("YES")});
    r.push_back({"NoButton.png", Button("NO")});
    r.push_back({"ApplyButton.png", Button("APPLY")});
    r.push_back({"BackButton.png", Button("BACK")});
    r.push_back({"ControlsButton.png", Button("CONTROLS")});
    r.push_back({"RetryButton.png", Button("RETRY")});
    r.push_back({"Cursor.png", Cursor});
    r.push_back({"Master_Label.png", Label("MASTER", false)});
    r.push_back({"BGM_Label.png", Label("MUSIC", false)});
    r.push_back({"SFX_Label.png", Label("EFFECTS", false)});
    r.push_back({"Fullscreen_Label.png", Label("FULLSCREEN", true)});
    r.push_back({"Graphics_Label.png", Label("GRAPHICS", false)});
    r.push_back({"Frame_Rate_Label.png", Label("FRAME RATE", true)});
    // The prompts are shown at 3.0 and 2.6 (apply), 1.7 and 2.4 (unsaved)
    // wide-to-high; each is composed between its two.
    r.push_back({"Apply_Settings_Label.png", Prompt(560, 200, "APPLY SETTINGS?", "They will be saved for next time")});
    r.push_back({"Unsaved_Changes_Label.png", Prompt(400, 200, "UNSAVED CHANGES", "Discard them and go back?")});
    // Shown in the apply prompt's place when the settings file could not be
    // written; the game says why on its standard output.
    r.push_back(
        {"Settings_Not_Saved_Label.png", Prompt(560, 200, "NOT SAVED", "The settings file could not be written")});
    // The quit prompts stand at 0.8 x 0.29 over their panels, their hint
    // lines large enough to read at a glance.
    r.push_back(
        {"Confirm_Exit_Label.png", Prompt(550, 200, "LEAVE THE STAGE?", "This stage's progress will be lost", 0.14)});
    r.push_back({"Confirm_Quit_Label.png", Prompt(550, 200, "QUIT DYADRA?", "Back to the desktop", 0.14)});
    r.push_back({"Stage_Complete.png", StageComplete});
    r.push_back({"Wave_Incoming.png", WaveIncoming});
    r.push_back({"Pause_Panel.png", PauseTitle});
    r.push_back({"Blank_Panel.png", BlankPanel});
    r.push_back({"Dark_Overlay.png", Flat(Rgba{0.008, 0.01, 0.025, 1})});
    r.push_back({"Hit_Vignette.png", HitVignette});
    r.push_back({"WhiteSquare.png", Flat(palette::kWhite)});
    r.push_back({"BlackSquare.png", Flat(palette::kBlack)});
    r.push_back({"logo_transparent.png", LogoGhost});
    r.push_back({"logo_real.png", LogoReal});
}

} // namespace assetgen::art
