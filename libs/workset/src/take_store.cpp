// Taking the figures, texts and multi-line texts of one group from the
// drawing's own store into block 1.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "pick_internal.h"
#include "platform/memory.h"
#include "platform/thread_pool.h"
#include "store_sweep.h"

using namespace workset_pick;

template <typename R>
int CWorkList::Pick::TakeStore(CWorkList& w, int g, const DPT* p1, const DPT* p2, bool inside) {
    BlockOneBuilder<R> out(w);
    const double angle = GroupAngle(g);
    const bool turns = std::cos(angle) != 1.0;
    const bool filtered = !FilterPassesAll();
    // Whether the take chooses a record; a turn that turns nothing is left
    // out, as it leaves the figure bit for bit.
    const auto chooses = [&](CZemInfo* zem, const R& r) {
        if (r.header.group != g || !Editable(r)) return false;
        if (filtered && w.EnabledAttribute(Figure<R>::code, &r.header) == 0) return false;
        if (!turns) return RectTest(p1, p2, &r, inside) == 1;
        const R turned = Turned(*zem, r);
        return RectTest(p1, p2, &turned, inside) == 1;
    };
    Sweep::Records<R> records;
    if (!records.Load(w)) {
        // A unit that cannot be had: the walk through the page buffers
        // meets it as every walk does.
        CZemInfo zem;
        WalkStore<R>(w, [&](const R& r, int32_t k) {
            if (chooses(&zem, r)) out.Add(r, &k);
        });
        return out.Finish();
    }
    // The store's records are tested in pieces on the pool's threads, each
    // piece with a converter of its own made here (making one sets
    // statics); block 1 is filled in the store's order on this thread.
    std::vector<std::unique_ptr<CZemInfo>> converters;
    if (turns) {
        for (size_t k = 0; k < records.Pieces(); ++k) converters.push_back(std::make_unique<CZemInfo>());
    }
    std::vector<int32_t> chosen;
    records.Chosen([&](const R& r, size_t piece) { return chooses(turns ? converters[piece].get() : nullptr, r); },
                   &chosen);
    for (int32_t k : chosen) {
        if (!out.Add(records.At(k), &k)) break;
    }
    return out.Finish();
}

namespace {

long mtext_shortfall = 0;

// Whether the lines of a multi-line text, each turned by its group's
// angle, meet the rectangle: one line touching it, or (inside) every line
// wholly inside it. A text without lines never does.
bool MtextMeets(CZemInfo& zem, const MTEXT& t, const DPT* p1, const DPT* p2, bool inside) {
    const CMtextList list;
    const int lines = list.GetLineno(&t);
    if (lines <= 0) return false;
    for (int l = 0; l < lines; ++l) {
        S_WORD word{};
        bool meets = list.GetStext(&t, l, &word) == 1;
        if (meets) {
            const S_WORD turned = Turned(zem, word);
            meets = RectTest(p1, p2, &turned, inside) == 1;
        }
        if (meets && !inside) return true;
        if (!meets && inside) return false;
    }
    return inside;
}

// Copies a multi-line text into a slot whose buffer holds the slot's
// text_bytes bytes; a buffer too short for the text is replaced. False
// when no buffer can be had (the slot then stays as it was).
bool CopyMtext(const MTEXT& t, MTEXT* slot) {
    const int32_t bytes = t.head.text_bytes;
    const int32_t need = bytes > 0 ? bytes : 0;
    char* buffer = slot->text;
    const int32_t have = slot->head.text_bytes;
    if (need > 0 && (buffer == nullptr || have < need)) {
        char* fresh = static_cast<char*>(
            VirtualAlloc(nullptr, static_cast<size_t>(need), MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        if (fresh == nullptr) return false;
        if (buffer != nullptr) VirtualFree(buffer, 0, MEM_RELEASE);
        buffer = fresh;
    }
    std::memcpy(&slot->head, &t.head, sizeof(MTEXT_HEAD));
    slot->head.text_bytes = need;
    slot->text = buffer;
    if (need > 0 && t.text != nullptr) std::memcpy(buffer, t.text, static_cast<size_t>(need));
    return true;
}

}  // namespace

long CWorkList::MtextShortfall() { return mtext_shortfall; }

int CWorkList::GetSngFigure(int g, DPT* p1, DPT* p2) {
    if (p1 == nullptr || p2 == nullptr) return 0;
    CSingleList::TopSingleList();
    int result = Pick::TakeStore<PTDT>(*this, g, p1, p2, false);
    result = Pick::Combine(result, Pick::TakeStore<LINE>(*this, g, p1, p2, false));
    result = Pick::Combine(result, Pick::TakeStore<CIRL>(*this, g, p1, p2, false));
    return Pick::Combine(result, Pick::TakeStore<DAEN>(*this, g, p1, p2, false));
}

int CWorkList::GetSngFigure2(int g, DPT* p1, DPT* p2) {
    if (p1 == nullptr || p2 == nullptr) return 0;
    CSingleList::TopSingleList();
    int result = Pick::TakeStore<PTDT>(*this, g, p1, p2, true);
    result = Pick::Combine(result, Pick::TakeStore<LINE>(*this, g, p1, p2, true));
    result = Pick::Combine(result, Pick::TakeStore<CIRL>(*this, g, p1, p2, true));
    return Pick::Combine(result, Pick::TakeStore<DAEN>(*this, g, p1, p2, true));
}

int CWorkList::GetSngWord(int g, DPT* p1, DPT* p2) {
    if (p1 == nullptr || p2 == nullptr) return 0;
    CSingleList::TopSingleList();
    return Pick::TakeStore<S_WORD>(*this, g, p1, p2, false);
}

int CWorkList::GetSngWord2(int g, DPT* p1, DPT* p2) {
    if (p1 == nullptr || p2 == nullptr) return 0;
    CSingleList::TopSingleList();
    return Pick::TakeStore<S_WORD>(*this, g, p1, p2, true);
}

int CWorkList::GetSngData(int g, DPT* p1, DPT* p2) {
    return Pick::Combine(GetSngFigure(g, p1, p2), GetSngWord(g, p1, p2));
}

int CWorkList::GetSngData2(int g, DPT* p1, DPT* p2) {
    return Pick::Combine(GetSngFigure2(g, p1, p2), GetSngWord2(g, p1, p2));
}

namespace {

// The multi-line texts of group g into the block-1 slots of kind 12.
// `room` is the number of slots the block-1 array of kind 12 has.
template <typename Filter>
void TakeMtexts(int g, const DPT* p1, const DPT* p2, bool inside, long room, Filter&& passes) {
    CWorkList::obj.num[kObjMtext] = 0;
    mtext_shortfall = 0;
    if (p1 == nullptr || p2 == nullptr || CMtextList::data == nullptr) return;
    auto* slots = static_cast<MTEXT*>(CWorkList::obj.blk1[kObjMtext]);
    if (slots == nullptr) room = 0;
    CZemInfo zem;
    for (int32_t i = 0; i < CMtextList::No; ++i) {
        const MTEXT& t = CMtextList::data[i];
        const H_WRD header = t.head.header;
        if (!Editable(header.group, header.layer) || header.group != g || !passes(header) ||
            !MtextMeets(zem, t, p1, p2, inside)) {
            continue;
        }
        const int32_t s = CWorkList::obj.num[kObjMtext];
        if (s >= room || !CopyMtext(t, &slots[s])) {
            ++mtext_shortfall;
            continue;
        }
        CWorkList::obj.num[kObjMtext] = s + 1;
    }
}

}  // namespace

int CWorkList::GetMtext(int g, DPT* p1, DPT* p2) {
    TakeMtexts(g, p1, p2, false, SlotsOf(kObjMtext, 1), [&](const H_WRD& h) { return EnabledAttribute(&h) != 0; });
    return 1;
}

int CWorkList::GetMtext2(int g, DPT* p1, DPT* p2) {
    TakeMtexts(g, p1, p2, true, SlotsOf(kObjMtext, 1), [&](const H_WRD& h) { return EnabledAttribute(&h) != 0; });
    return 1;
}

int CWorkList::GetWord(int g, DPT* p1, DPT* p2) {
    const int texts = GetSngWord(g, p1, p2);
    GetMtext(g, p1, p2);
    if (texts == kPagingFailed) return kPagingFailed;
    return data.pos.count[4] + obj.num[kObjMtext] > 0 ? 1 : 0;
}

int CWorkList::GetWord2(int g, DPT* p1, DPT* p2) {
    const int texts = GetSngWord2(g, p1, p2);
    GetMtext2(g, p1, p2);
    if (texts == kPagingFailed) return kPagingFailed;
    return data.pos.count[4] + obj.num[kObjMtext] > 0 ? 1 : 0;
}
