// Packing the visible parts of background layers into pages.
#include "game/batches/background_pack.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace DY {

namespace {

// A rectangle's texels in a picture of width × height.
DYPackedPiece PieceOf(const DYCoverRect& rect, int width, int height) {
    const auto at = [](float f, int size) { return std::clamp(static_cast<int>(std::lround(f * size)), 0, size); };
    DYPackedPiece piece;
    piece.x = at(rect.u0, width);
    piece.y = at(rect.v0, height);
    piece.width = std::max(0, at(rect.u1, width) - piece.x);
    piece.height = std::max(0, at(rect.v1, height) - piece.y);
    return piece;
}

// The piece with its border into its page, every texel from the picture
// at the wrapped position.
void CopyPiece(const DYPackedPiece& piece, const DYLayerPicture& picture, std::vector<std::uint8_t>& page,
               int pageWidth) {
    const auto c = static_cast<std::size_t>(picture.channels);
    for (int j = -1; j <= piece.height; ++j) {
        const int sy = ((piece.y + j) % picture.height + picture.height) % picture.height;
        const std::uint8_t* row = picture.pixels + static_cast<std::size_t>(sy) * picture.width * c;
        std::uint8_t* out = page.data() + (static_cast<std::size_t>(piece.pageY + j) * pageWidth + piece.pageX) * c;
        for (int i = -1; i <= piece.width; ++i) {
            const int sx = ((piece.x + i) % picture.width + picture.width) % picture.width;
            std::memcpy(out + static_cast<std::ptrdiff_t>(i) * static_cast<std::ptrdiff_t>(c),
                        row + static_cast<std::size_t>(sx) * c, c);
        }
    }
}

// Where pieces (tallest first) land on shelves in pages `pageHeight` texels
// tall: each shelf as tall as its first piece with its border; a piece takes
// the first shelf with room, else a new shelf in the first page with room,
// else a new page. False when a piece with its border does not fit a page.
struct Placing {
    struct Shelf {
        std::uint32_t page;
        int y, height, x;
    };
    std::vector<Shelf> shelves;
    std::vector<int> pageUsed;          // height taken by the shelves of each page
    std::vector<std::array<int, 3>> at; // page, x, y of each piece's first texel
};
bool PlaceOnShelves(const std::vector<const DYPackedPiece*>& pieces, int pageWidth, int pageHeight, Placing& out) {
    out.shelves.clear();
    out.pageUsed.clear();
    out.at.clear();
    for (const DYPackedPiece* p : pieces) {
        const int w = p->width + 2, h = p->height + 2;
        if (h > pageHeight || w > pageWidth) return false;
        auto shelf = std::find_if(out.shelves.begin(), out.shelves.end(),
                                  [&](const Placing::Shelf& s) { return s.height >= h && s.x + w <= pageWidth; });
        if (shelf == out.shelves.end()) {
            auto page = std::find_if(out.pageUsed.begin(), out.pageUsed.end(),
                                     [&](int used) { return used + h <= pageHeight; });
            if (page == out.pageUsed.end()) {
                out.pageUsed.push_back(0);
                page = out.pageUsed.end() - 1;
            }
            out.shelves.push_back({static_cast<std::uint32_t>(page - out.pageUsed.begin()), *page, h, 0});
            *page += h;
            shelf = out.shelves.end() - 1;
        }
        out.at.push_back({static_cast<int>(shelf->page), shelf->x + 1, shelf->y + 1});
        shelf->x += w;
    }
    return true;
}

} // namespace

DYPackedLayers PackLayers(const std::vector<DYLayerPicture>& pictures, const std::vector<DYLayerCover>& covers) {
    DYPackedLayers packed;
    if (pictures.empty() || covers.size() != pictures.size()) return packed;
    const DYLayerPicture& first = pictures.front();
    if (first.width <= 0 || first.height <= 0 || first.channels <= 0) return packed;
    for (const DYLayerPicture& p : pictures)
        if (!p.pixels || p.width != first.width || p.height != first.height || p.channels != first.channels)
            return packed;
    packed.pageWidth = first.width + 2;
    packed.pageHeight = first.height + 2;
    packed.channels = first.channels;

    struct Item {
        std::size_t layer, index;
    };
    std::vector<Item> items;
    packed.pieces.resize(pictures.size());
    for (std::size_t layer = 0; layer < pictures.size(); ++layer)
        for (const DYCoverRect& rect : covers[layer].rects) {
            packed.pieces[layer].push_back(PieceOf(rect, first.width, first.height));
            if (packed.pieces[layer].back().width > 0 && packed.pieces[layer].back().height > 0)
                items.push_back({layer, packed.pieces[layer].size() - 1});
        }
    const auto piece = [&](const Item& item) -> DYPackedPiece& { return packed.pieces[item.layer][item.index]; };
    std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        return piece(a).height != piece(b).height ? piece(a).height > piece(b).height : piece(a).width > piece(b).width;
    });

    // Pages as tall as the picture (and its border) hold any piece; lower
    // pages may hold the same pieces in fewer texels all told. Of the
    // heights from the tallest piece's up, in steps of 4 texels, the one
    // taking the least memory is kept, each page then cut down to the
    // tallest page's shelves.
    if (items.empty()) return packed;
    std::vector<const DYPackedPiece*> tallestFirst;
    for (const Item& item : items) tallestFirst.push_back(&piece(item));
    const int full = first.height + 2, tallest = std::min(tallestFirst.front()->height + 2, full);
    Placing best, trial;
    std::size_t bestTexels = 0;
    for (int pageHeight = tallest;; pageHeight = std::min(pageHeight + 4, full)) {
        if (PlaceOnShelves(tallestFirst, packed.pageWidth, pageHeight, trial)) {
            const int usedHeight = *std::max_element(trial.pageUsed.begin(), trial.pageUsed.end());
            const std::size_t texels = trial.pageUsed.size() * static_cast<std::size_t>(usedHeight);
            if (best.at.empty() || texels < bestTexels) {
                std::swap(best, trial);
                bestTexels = texels;
                packed.pageHeight = usedHeight;
            }
        }
        if (pageHeight == full) break;
    }
    const std::size_t pageBytes = static_cast<std::size_t>(packed.pageWidth) * packed.pageHeight * packed.channels;
    packed.pages.assign(best.pageUsed.size(), std::vector<std::uint8_t>(pageBytes, std::uint8_t{0}));
    for (std::size_t i = 0; i < items.size(); ++i) {
        DYPackedPiece& p = piece(items[i]);
        p.page = static_cast<std::uint32_t>(best.at[i][0]);
        p.pageX = best.at[i][1];
        p.pageY = best.at[i][2];
        CopyPiece(p, pictures[items[i].layer], packed.pages[p.page], packed.pageWidth);
    }
    return packed;
}

} // namespace DY
