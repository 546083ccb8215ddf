// Finding the parts of a background picture that have something to draw.
#include "game/batches/background_cover.hpp"

#include <algorithm>

namespace DY {

namespace {

// The whole picture, in bands of at most `tallest` texels when that is set.
void WholeInBands(DYLayerCover& cover, int height, int block, int tallest) {
    const int rows = (height + block - 1) / block;
    const int band = tallest > 0 ? std::max(1, tallest / block) : rows;
    for (int by = 0; by < rows; by += band) {
        const auto v = [&](int b) { return static_cast<float>(std::min(b * block, height)) / height; };
        cover.rects.push_back({0.0f, v(by), 1.0f, v(std::min(by + band, rows))});
    }
}

} // namespace

DYLayerCover MeasureLayerCover(const std::uint8_t* pixels, int width, int height, int channels, int block, int margin,
                               int tallest) {
    DYLayerCover cover;
    if (!pixels || width <= 0 || height <= 0 || block <= 0 || margin < 0) return cover;
    const bool hasAlpha = channels == 2 || channels == 4;
    if (!hasAlpha) {
        cover.opaque = true;
        WholeInBands(cover, height, block, tallest);
        return cover;
    }
    const int columns = (width + block - 1) / block, rows = (height + block - 1) / block;
    // Per block, the bounds of its texels with any alpha; and whether every
    // texel is opaque.
    struct Bounds {
        int x0 = 0, x1 = -1, y0 = 0, y1 = -1; // x1 < x0: nothing shows
    };
    std::vector<Bounds> used(static_cast<std::size_t>(columns) * rows);
    bool opaque = true;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * width * channels;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t alpha = row[static_cast<std::size_t>(x) * channels + channels - 1];
            if (alpha != 255) opaque = false;
            if (alpha == 0) continue;
            Bounds& b = used[static_cast<std::size_t>(y / block) * columns + x / block];
            if (b.x1 < b.x0) b = {x, x, y, y};
            b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
            b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
        }
    }
    cover.opaque = opaque;
    if (opaque) {
        WholeInBands(cover, height, block, tallest);
        return cover;
    }

    // A block is needed when a texel with alpha lies within the margin of it
    // (texels counted each way, wrapping around the picture's edges).
    std::vector<std::uint8_t> needed(used.size(), 0);
    std::vector<int> blockColumns, blockRows;
    const auto blocksAlong = [&](int from, int to, int size, std::vector<int>& out) {
        out.clear();
        if (to - from + 1 >= size) from = 0, to = size - 1;
        for (int t = from; t <= to; ++t) {
            const int b = ((t % size) + size) % size / block;
            if (out.empty() || out.back() != b) out.push_back(b);
        }
    };
    for (const Bounds& b : used) {
        if (b.x1 < b.x0) continue;
        blocksAlong(b.x0 - margin, b.x1 + margin, width, blockColumns);
        blocksAlong(b.y0 - margin, b.y1 + margin, height, blockRows);
        for (int by : blockRows)
            for (int bx : blockColumns) needed[static_cast<std::size_t>(by) * columns + bx] = 1;
    }

    // Runs along each row of blocks; a run equal to one in the row above
    // extends that rectangle downwards.
    struct Run {
        int x0, x1, y0, y1; // in blocks, ends exclusive
    };
    std::vector<Run> done, open;
    const int band = std::max(1, tallest / block);
    for (int by = 0; by < rows; ++by) {
        std::vector<Run> current;
        for (int bx = 0; bx < columns;) {
            if (!needed[static_cast<std::size_t>(by) * columns + bx]) {
                ++bx;
                continue;
            }
            int end = bx;
            while (end < columns && needed[static_cast<std::size_t>(by) * columns + end]) ++end;
            current.push_back({bx, end, by, by + 1});
            bx = end;
        }
        for (Run& run : current) {
            auto same = std::find_if(open.begin(), open.end(), [&](const Run& o) {
                return o.x0 == run.x0 && o.x1 == run.x1 && (tallest <= 0 || by + 1 - o.y0 <= band);
            });
            if (same != open.end()) {
                run.y0 = same->y0;
                open.erase(same);
            }
        }
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(current);
    }
    done.insert(done.end(), open.begin(), open.end());
    std::sort(done.begin(), done.end(),
              [](const Run& a, const Run& b) { return a.y0 != b.y0 ? a.y0 < b.y0 : a.x0 < b.x0; });

    for (const Run& run : done) {
        const auto u = [&](int bx) { return static_cast<float>(std::min(bx * block, width)) / width; };
        const auto v = [&](int by) { return static_cast<float>(std::min(by * block, height)) / height; };
        cover.rects.push_back({u(run.x0), v(run.y0), u(run.x1), v(run.y1)});
    }
    return cover;
}

} // namespace DY
