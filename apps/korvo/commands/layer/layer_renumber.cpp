// The renumbering after an insert or a delete in the layer edit's table:
// one pass over the element lists in file order, then the single figures.
#include "layer/layer_renumber.h"

#include <cstdint>
#include <cstring>
#include <vector>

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
    // The new number of `layer`; `moved` tells whether it changed.
    template <typename T>
    T Renumbered(T layer, bool* moved = nullptr) const {
        const bool moves = step != 0 && layer >= from;
        if (moved != nullptr) *moved = moves;
        return moves ? static_cast<T>(int64_t{layer} + step) : layer;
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

// The single figures, read page by page. A figure whose number changes is
// written back into its own slot, many at a time; the others are not
// written. A slot write keeps the figure's id, as a write-back by id
// does, without a search of the store for each figure.
class Store : public CSingleList {
public:
    static constexpr int32_t kBatch = 4096;

    template <typename R>
    void RenumberKind(int kind, const R* page, const Renumber& rule) {
        const int32_t n = data.pos.count[kind];
        int k = 0;
        for (int32_t j = 0; j < n; ++j) {
            if (k >= kPageRecords || k < 0) {
                k = Next(kind);
                if (k >= kPageRecords || k < 0) k = 0;
            }
            const R& figure = page[k++];
            bool moved = false;
            const int16_t layer = rule.Renumbered(figure.header.layer, &moved);
            if (!moved) continue;
            Keep(j, figure, layer);
            if (static_cast<int32_t>(slots_.size()) == kBatch) Flush(kind);
        }
        Flush(kind);
    }

    using CSingleList::TopSingleList;

private:
    int Next(int kind) {
        switch (kind) {
            case kSinglePoints: return NextPoint();
            case kSingleLines: return NextLine();
            case kSingleCircles: return NextCircle();
            case kSingleEllipses: return NextEllipse();
            default: return NextWord();
        }
    }
    template <typename R>
    void Keep(int32_t slot, const R& figure, int16_t layer) {
        const size_t at = bytes_.size();
        bytes_.resize(at + sizeof(R));
        std::memcpy(bytes_.data() + at, &figure, sizeof(R));
        reinterpret_cast<R*>(bytes_.data() + at)->header.layer = layer;
        slots_.push_back(slot);
        size_ = sizeof(R);
    }
    void Flush(int kind) {
        if (slots_.empty()) return;
        records_.clear();
        for (size_t k = 0; k < slots_.size(); ++k) records_.push_back(bytes_.data() + k * size_);
        PutRecords(kind, static_cast<int32_t>(slots_.size()), slots_.data(), records_.data(), data.pos.count[kind]);
        slots_.clear();
        bytes_.clear();
    }

    std::vector<int32_t> slots_;
    std::vector<char> bytes_;
    std::vector<const void*> records_;
    size_t size_ = 0;
};

}  // namespace

int CLayerRenumber::RenumberLayers(int direction) {
    Renumber rule = Renumber::For(a, direction);
    if (rule.step == 0) return 1;
    WalkElementLists(rule);
    Store store;
    store.TopSingleList();
    store.RenumberKind(kSinglePoints, CSingleList::data.points, rule);
    store.RenumberKind(kSingleLines, CSingleList::data.lines, rule);
    store.RenumberKind(kSingleCircles, CSingleList::data.circles, rule);
    store.RenumberKind(kSingleEllipses, CSingleList::data.ellipses, rule);
    store.RenumberKind(kSingleTexts, CSingleList::data.words, rule);
    return 1;
}
