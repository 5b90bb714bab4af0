// The layer edit's operations on the single figures. The store is paged:
// the exchange, the move and the attribute change read it page by page and
// write figures back by index (which gives each a new id); the delete
// reads and removes by index. A paging failure ends a page walk where it
// is, reported by PagingFailed(): a page that did not come in leaves stale
// bytes in its buffer, and those are never written back over the figures
// whose slots they would take.
#include "layer/layer_list_edit.h"

#include "layer/layer_list_edit_changes.h"
#include "singleset/singleset.h"

namespace {

using namespace layer_walk;

// The store's members the operations use, one overload per figure kind.
class Store : public CSingleList {
public:
    using CSingleList::TopSingleList;

    static int32_t Count(int kind) { return data.pos.count[kind]; }

    static int KindOf(const PTDT*) { return kSinglePoints; }
    static int KindOf(const LINE*) { return kSingleLines; }
    static int KindOf(const CIRL*) { return kSingleCircles; }
    static int KindOf(const DAEN*) { return kSingleEllipses; }
    static int KindOf(const S_WORD*) { return kSingleTexts; }

    static const PTDT* Page(const PTDT*) { return data.points; }
    static const LINE* Page(const LINE*) { return data.lines; }
    static const CIRL* Page(const CIRL*) { return data.circles; }
    static const DAEN* Page(const DAEN*) { return data.ellipses; }
    static const S_WORD* Page(const S_WORD*) { return data.words; }

    int Next(const PTDT*) { return NextPoint(); }
    int Next(const LINE*) { return NextLine(); }
    int Next(const CIRL*) { return NextCircle(); }
    int Next(const DAEN*) { return NextEllipse(); }
    int Next(const S_WORD*) { return NextWord(); }

    int Get(int32_t i, PTDT* r) { return GetPoint(i, r); }
    int Get(int32_t i, LINE* r) { return GetLine(i, r); }
    int Get(int32_t i, CIRL* r) { return GetCircle(i, r); }
    int Get(int32_t i, DAEN* r) { return GetEllipse(i, r); }
    int Get(int32_t i, S_WORD* r) { return GetWord(i, r); }

    int Remove(int32_t i, const PTDT*) { return RemovePoint(i); }
    int Remove(int32_t i, const LINE*) { return RemoveLine(i); }
    int Remove(int32_t i, const CIRL*) { return RemoveCircle(i); }
    int Remove(int32_t i, const DAEN*) { return RemoveEllipse(i); }
    int Remove(int32_t i, const S_WORD*) { return RemoveWord(i); }

    int Renew(int32_t i, PTDT* r) { return RenewPoint(i, r); }
    int Renew(int32_t i, LINE* r) { return RenewLine(i, r); }
    int Renew(int32_t i, CIRL* r) { return RenewCircle(i, r); }
    int Renew(int32_t i, DAEN* r) { return RenewEllipse(i, r); }
    int Renew(int32_t i, S_WORD* r) { return RenewWord(i, r); }
};

// A single figure handed to a change: a point as a point, a text by its
// text header.
template <typename V>
void Visit(PTDT& r, V& v) {
    v.Figure(r.header, kEvery, Form::kPoint);
}
template <typename V>
void Visit(S_WORD& r, V& v) {
    v.Text(r.header, kEvery);
}
template <typename V, typename R>
void Visit(R& r, V& v) {
    v.Figure(r.header, kEvery, Form::kFigure);
}

// Removes every figure of the kind on layer a; the kind's last figure
// takes the slot, which is therefore tested again.
template <typename R>
void DeleteKind(Store& store, int a) {
    int32_t i = 0;
    while (i < Store::Count(Store::KindOf(static_cast<R*>(nullptr)))) {
        R copy{};
        const int32_t before = Store::Count(Store::KindOf(&copy));
        // A figure that could not be read is not judged.
        if (store.Get(i, &copy) != 1 || copy.header.layer != a) {
            ++i;
            continue;
        }
        store.Remove(i, &copy);
        if (Store::Count(Store::KindOf(&copy)) >= before) ++i;
    }
}

// The kind read page by page after TopSingleList: a copy of each figure on
// layer a is changed and written back by index; with `every`, every
// figure is written back, changed or not. False when the store failed.
template <typename R, typename V>
bool ChangeKind(Store& store, V visitor, int a, bool every) {
    const R* const page = Store::Page(static_cast<R*>(nullptr));
    const int32_t n = Store::Count(Store::KindOf(page));
    int k = 0;
    for (int32_t j = 0; j < n; ++j) {
        if (k >= kPageRecords || k < 0) {
            k = store.Next(page);
            if (k >= kPageRecords || k < 0) k = 0;
            if (Store::PagingFailed() != 0) return false;
        }
        R copy = page[k++];
        const bool on_a = copy.header.layer == a;
        if (!on_a && !every) continue;
        Visit(copy, visitor);
        store.Renew(j, &copy);
        if (Store::PagingFailed() != 0) return false;
    }
    return true;
}

template <typename V>
void ChangeAll(V visitor, int a, bool every) {
    Store store;
    Store::ClearPagingFailed();
    store.TopSingleList();
    if (Store::PagingFailed() != 0) return;
    if (!ChangeKind<PTDT>(store, visitor, a, every)) return;
    if (!ChangeKind<LINE>(store, visitor, a, every)) return;
    if (!ChangeKind<CIRL>(store, visitor, a, every)) return;
    if (!ChangeKind<DAEN>(store, visitor, a, every)) return;
    ChangeKind<S_WORD>(store, visitor, a, every);
}

}  // namespace

int CLayerListEdit::DeleteLayerSingle() {
    Store store;
    DeleteKind<PTDT>(store, a);
    DeleteKind<LINE>(store, a);
    DeleteKind<CIRL>(store, a);
    DeleteKind<DAEN>(store, a);
    DeleteKind<S_WORD>(store, a);
    return 1;
}

int CLayerListEdit::ChangeLayerAttrSingle() {
    ChangeAll(Attributes{*this}, a, false);
    return 1;
}

int CLayerListEdit::ExchangeLayerSingle() {
    ChangeAll(Exchange{a, b}, a, true);
    return 1;
}

int CLayerListEdit::MoveLayerSingle() {
    ChangeAll(Move{a, b}, a, false);
    return 1;
}
