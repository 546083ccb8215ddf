// Scenery helpers for the parallax backgrounds: everything wraps around
// horizontally (a layer scrolls and repeats every picture width), so each
// element is drawn at its place and one picture width to either side.
#pragma once

#include "art/noise.hpp"
#include "art/paint.hpp"

#include <functional>

namespace assetgen::art::scenery {

// Calls draw three times, shifted by -W, 0 and +W.
void Wrapped(cairo_t* cr, double width, const std::function<void(cairo_t*)>& draw);

// A full-picture vertical gradient.
void Sky(Picture& p, std::initializer_list<std::pair<double, Rgba>> stops);

// Tileable clouds: colour where the noise passes `threshold`, added on top.
struct Nebula {
    uint64_t seed = 1;
    int cells = 6; // noise cells across the picture width
    int octaves = 5;
    double threshold = 0.45;
    double gain = 1.6; // contrast above the threshold
    Rgba inner;        // colour of dense parts
    Rgba outer;        // colour of thin parts
    double alpha = 0.6;
    double yFrom = 0, yTo = 1; // vertical band (share of height) it fills, soft-edged
};
void DrawNebula(Picture& p, const Nebula& n);

// Stars: small dots with a few bright ones that carry a cross glint.
void Stars(Picture& p, uint64_t seed, int count, double minR, double maxR, double alpha, double yFrom = 0,
           double yTo = 1, const Rgba& tint = palette::kWhite);

// A ridge line y(x) made of noise, periodic in x. Returns heights (logical
// units from the top) for n + 1 evenly spaced samples across the width.
std::vector<double> Ridge(uint64_t seed, int samples, int cells, double base, double amplitude, int octaves = 4);

// Closes a ridge down to the bottom of the picture (or up to its top).
void RidgePath(cairo_t* cr, const std::vector<double>& ys, double width, double height, bool down = true);

} // namespace assetgen::art::scenery

namespace assetgen::art::scenery {
// Fine grain over the picture: breaks up banding in dark gradients.
void Grain(Picture& p, uint64_t seed, int amount = 2);
} // namespace assetgen::art::scenery
