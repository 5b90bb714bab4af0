/*
 * Tests displayed texts against the cursor and carries block 1's texts in and out of the paged
 * work buffer. FirstShown walks the display windows and leaves the choice to its `take` test, for
 * which Hits fits; there the group, layer and box checks come first and spare the exact test by
 * IsWord. The reader and the writer of block 1 work through the static CWorkList::data, so they
 * use the same counts and page cursors as a running command.
 */
#include "text/shown_texts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "draw/draw.h"
#include "zeminfo/zeminfo.h"

namespace shown_texts {

namespace {

constexpr int kTextKind = 4;

// False when the cursor lies farther than `margin` from the text's box:
// such a text cannot be hit, and the hit test is spared.
bool NearBox(POINT at, const S_WORD& t, double margin) {
    // A turned text has no fixed lowest corner, so the extent of all four is taken. Corners from
    // (10, 10) to (30, 20) with margin 5 accept x from 5 to 35 and y from 5 to 25.
    const double xs[4] = {t.c1.x, t.c2.x, t.c3.x, t.c4.x};
    const double ys[4] = {t.c1.y, t.c2.y, t.c3.y, t.c4.y};
    return *std::min_element(xs, xs + 4) - margin <= at.x && at.x <= *std::max_element(xs, xs + 4) + margin &&
           *std::min_element(ys, ys + 4) - margin <= at.y && at.y <= *std::max_element(ys, ys + 4) + margin;
}

}  // namespace

bool LayerEditable(int layer) {
    // No table, or a number outside it, counts as not editable, so a record's layer may be passed
    // unchecked.
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->layer == nullptr || layer < 0 || layer >= t->head.layers) return false;
    return t->layer[layer].state == 1;
}

bool GroupActive(int group) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->group == nullptr || group < 0 || group >= t->head.groups) return false;
    return (t->group[group].flags & 0x0F) == 1;
}

bool ScaleUsable(int group) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->group == nullptr || group < 0 || group >= t->head.groups) return false;
    const double sx = t->group[group].scale_x;
    const double sy = t->group[group].scale_y;
    return std::isfinite(sx) && std::isfinite(sy) && sx != 0 && sy != 0;
}

bool Hits(POINT at, const S_WORD& shown, bool store_only) {
    if (store_only && shown.header.kind != 0) return false;
    if (!GroupActive(shown.header.group) || !LayerEditable(shown.header.layer)) return false;
    CZemInfo zem;
    if (!NearBox(at, shown, zem.aperture + 3.0)) return false;
    return zem.IsWord(at, &shown) != 0;
}

bool StoreTextUnder(POINT at, const S_WORD& shown) {
    if (shown.header.kind != 0) return false;
    CZemInfo zem;
    if (!NearBox(at, shown, zem.aperture + 3.0)) return false;
    return zem.IsWord(at, &shown) != 0;
}

bool FirstShown(int32_t count, const S_WORD* window, const std::function<int()>& next,
                const std::function<bool(const S_WORD&)>& take, S_WORD* out) {
    int j = 0;
    for (int32_t i = 0; i < count; ++i, ++j) {
        // `j` runs within the window and `i` over all texts: after 100 texts `next` gives the
        // index to go on from. An index outside 0 to 99 ends the search as not found.
        if (j == 100) j = next();
        if (j < 0 || j >= 100) return false;
        if (take(window[j])) {
            *out = window[j];
            return true;
        }
    }
    return false;
}

S_WORD ToWindow(const S_WORD& base) {
    S_WORD shown = base;
    CZemInfo().BasToDspWord(&base, &shown);
    return shown;
}

S_WORD ToBase(const S_WORD& shown) {
    S_WORD base = shown;
    CZemInfo().DspToBasWord(&shown, &base);
    return base;
}

namespace {

// The buffer's paging, which only its modules may call.
struct BlockPages : CDrawData {
    using CWorkList::EofWord;
    using CWorkList::GetWord;
    using CWorkList::SaveWord;
};

}  // namespace

std::vector<S_WORD> BlockOneTexts() {
    BlockPages buffer;
    std::vector<S_WORD> out;
    const int32_t n = CWorkList::data.pos.count[kTextKind];
    out.reserve(n > 0 ? static_cast<size_t>(n) : 0);
    for (int32_t i = 0; i < n; ++i) {
        S_WORD w{};
        if (buffer.GetWord(i, &w) != 1) break;
        out.push_back(w);
    }
    return out;
}

bool SetBlockOneTexts(const std::vector<S_WORD>& texts) {
    BlockPages buffer;
    POS& pos = CWorkList::data.pos;
    pos.count[kTextKind] = 0;
    pos.page[kTextKind] = 0;
    pos.window[kTextKind] = 0;
    int j = 0;
    const auto store = [&]() {
        // The count grows only after its page is stored, so after a failure it covers just the
        // pages written.
        if (buffer.SaveWord() != 0) return false;
        pos.count[kTextKind] += j;
        return true;
    };
    for (const S_WORD& t : texts) {
        // 250 texts go out as pages of 100, 100 and 50: a full page is stored when the next text
        // comes, the last one after the loop.
        if (j == 100) {
            if (!store()) return false;
            pos.page[kTextKind] += 1;
            j = 0;
        }
        CWorkList::data.word[j] = t;
        CWorkList::data.word[100 + j] = S_WORD{};
        ++j;
    }
    if (j > 0 && !store()) return false;
    return buffer.EofWord() != CWorkList::kPagingFailed;
}

S_WORD Visible(S_WORD text) {
    if (static_cast<COLORREF>(text.header.colour) == CDraw::BkColor) {
        text.header.colour = static_cast<int32_t>(CDraw::AgColor);
    }
    return text;
}

}  // namespace shown_texts
