// The renumbering after an insert or a delete in the layer edit's table:
// one pass over the element lists in file order, then the single figures.
#include "layer/layer_renumber.h"

#include <cstdint>
#include <cstring>

#include "layer/layer_list_edit_walk.h"
#include "singleset/singleset.h"

namespace {

using namespace layer_walk;

// The rule for one layer number: after a delete (direction 0) those above
// the position fall by one, after an insert (direction 1) those at or
// above it rise by one. Written back in the field's own width.
struct Renumber {
    int step;      // -1, +1, or 0 for a direction that changes nothing
    int64_t from;  // the lowest number that moves

    static Renumber For(int position, int direction) {
        if (direction == 0) return Renumber{-1, int64_t{position} + 1};
        if (direction == 1) return Renumber{1, position};
        return Renumber{0, position};
    }
    // The new number of `layer`, in its own width.
    template <typename T>
    T Renumbered(T layer) const {
        return step != 0 && layer >= from ? static_cast<T>(int64_t{layer} + step) : layer;
    }
    void Figure(H_FIG& h, unsigned runs, Form) {
        if ((runs & kRenumbered) != 0) h.layer = Renumbered(h.layer);
    }
    void Text(H_WRD& h, unsigned runs) {
        if ((runs & kRenumbered) != 0) h.layer = Renumbered(h.layer);
    }
    int16_t Own(int16_t layer, unsigned runs) const { return (runs & kRenumbered) != 0 ? Renumbered(layer) : layer; }
    int32_t Setting(int32_t layer, unsigned runs) const {
        return (runs & kRenumbered) != 0 ? Renumbered(layer) : layer;
    }
};

// The single figures, renumbered where they lie in the store's page
// buffers: each full page goes back as the walk leaves it, the last one
// through an append at the page it came from, as the store's in-place walk
// runs. A page whose figures keep their numbers goes back as it came, so no
// figure but those renumbered changes, and none gets a new id. A paging
// failure ends the walk where it is, reported by PagingFailed(): a first
// page that did not come in leaves stale bytes in its buffer, so nothing is
// written back then, and after a page that could not be written or read the
// kinds behind it are left as they are. No page is written over another.
class Store : public CSingleList {
public:
    void RenumberAll(const Renumber& rule) {
        ClearPagingFailed();
        TopSingleList();
        if (PagingFailed()) return;
        int32_t counts[kSingleKinds];
        std::memcpy(counts, data.pos.count, sizeof counts);
        SetZeroPointer(&data.pos);
        if (!Kind(kSinglePoints, data.points, counts[kSinglePoints], rule)) return;
        if (!Kind(kSingleLines, data.lines, counts[kSingleLines], rule)) return;
        if (!Kind(kSingleCircles, data.circles, counts[kSingleCircles], rule)) return;
        if (!Kind(kSingleEllipses, data.ellipses, counts[kSingleEllipses], rule)) return;
        Kind(kSingleTexts, data.words, counts[kSingleTexts], rule);
    }

private:
    // False when the store failed to page the kind.
    template <typename R>
    bool Kind(int kind, R* page, int32_t count, const Renumber& rule) {
        if (count <= 0) return true;  // nothing paged, nothing to finish
        int k = 0;
        bool paged = true;
        for (int32_t j = 0; j < count; ++j) {
            if (k == kPageRecords) {
                k = ReadWrite(kind);
                paged = PagingFailed() == 0;
                if (!paged) break;
            }
            page[k].header.layer = rule.Renumbered(page[k].header.layer);
            ++k;
        }
        if (paged && k > 0) {
            // The append writes the k figures at the page's place and no
            // slot past them; it counts from 0 within the page.
            data.pos.count[kind] = 0;
            Save(kind, k, page);
        }
        data.pos.count[kind] = count;
        // A spilled kind's window goes back to its file.
        Eof(kind);
        return PagingFailed() == 0;
    }
    int ReadWrite(int kind) {
        switch (kind) {
            case kSinglePoints: return ReadWritePoint();
            case kSingleLines: return ReadWriteLine();
            case kSingleCircles: return ReadWriteCircle();
            case kSingleEllipses: return ReadWriteEllipse();
            default: return ReadWriteWord();
        }
    }
    void Save(int kind, int n, void* page) {
        switch (kind) {
            case kSinglePoints: SavePoint(n, static_cast<PTDT*>(page)); break;
            case kSingleLines: SaveLine(n, static_cast<LINE*>(page)); break;
            case kSingleCircles: SaveCircle(n, static_cast<CIRL*>(page)); break;
            case kSingleEllipses: SaveEllipse(n, static_cast<DAEN*>(page)); break;
            default: SaveWord(n, static_cast<S_WORD*>(page));
        }
    }
    void Eof(int kind) {
        switch (kind) {
            case kSinglePoints: EofPoint(); break;
            case kSingleLines: EofLine(); break;
            case kSingleCircles: EofCircle(); break;
            case kSingleEllipses: EofEllipse(); break;
            default: EofWord();
        }
    }
};

}  // namespace

int CLayerRenumber::RenumberLayers(int direction) {
    Renumber rule = Renumber::For(a, direction);
    if (rule.step == 0) return 1;
    WalkElementLists(rule);
    Store().RenumberAll(rule);
    return 1;
}
