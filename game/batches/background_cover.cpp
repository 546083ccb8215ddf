// Finding the parts of a background picture that have something to draw.
#include "game/batches/background_cover.hpp"

#include <algorithm>

namespace DY {

DYLayerCover MeasureLayerCover(const std::uint8_t* pixels, int width, int height, int channels, int block, int margin) {
    DYLayerCover cover;
    if (!pixels || width <= 0 || height <= 0 || block <= 0 || margin < 0) return cover;
    const bool hasAlpha = channels == 2 || channels == 4;
    if (!hasAlpha) {
        cover.opaque = true;
        cover.rects.push_back({});
        return cover;
    }
    const int columns = (width + block - 1) / block, rows = (height + block - 1) / block;
    // Texels with any alpha, per block; and whether every texel is opaque.
    std::vector<std::uint8_t> used(static_cast<std::size_t>(columns) * rows, 0);
    bool opaque = true;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * width * channels;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t alpha = row[static_cast<std::size_t>(x) * channels + channels - 1];
            if (alpha != 255) opaque = false;
            if (alpha != 0) used[static_cast<std::size_t>(y / block) * columns + x / block] = 1;
        }
    }
    cover.opaque = opaque;
    if (opaque) {
        cover.rects.push_back({});
        return cover;
    }

    // Grown by the margin in whole blocks, wrapping: a block is needed when a
    // used block lies within reach of it.
    const int reach = (margin + block - 1) / block;
    std::vector<std::uint8_t> needed(used.size(), 0);
    for (int by = 0; by < rows; ++by)
        for (int bx = 0; bx < columns; ++bx) {
            if (!used[static_cast<std::size_t>(by) * columns + bx]) continue;
            for (int dy = -std::min(reach, rows - 1); dy <= std::min(reach, rows - 1); ++dy)
                for (int dx = -std::min(reach, columns - 1); dx <= std::min(reach, columns - 1); ++dx) {
                    const int ny = ((by + dy) % rows + rows) % rows, nx = ((bx + dx) % columns + columns) % columns;
                    needed[static_cast<std::size_t>(ny) * columns + nx] = 1;
                }
        }

    // Runs along each row of blocks; a run equal to one in the row above
    // extends that rectangle downwards.
    struct Run {
        int x0, x1, y0, y1; // in blocks, ends exclusive
    };
    std::vector<Run> done, open;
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
            auto same =
                std::find_if(open.begin(), open.end(), [&](const Run& o) { return o.x0 == run.x0 && o.x1 == run.x1; });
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
