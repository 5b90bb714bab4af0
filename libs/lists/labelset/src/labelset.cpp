// The label list: its record's own parts, and the operations over the
// leader-element store and sections.
#include "labelset/labelset.h"

#include "labelset/leader_list.h"
#include "polyset/polyset.h"

LABEL* CLabelList::data = nullptr;
int32_t CLabelList::No = 0;
LABEL* CLabelList::block = nullptr;
long CLabelList::no_block = 0;
int32_t CLabelList::seed_sum = 0;
long CLabelList::seeded = 0;

namespace {

#pragma pack(push, 1)

// What follows the leader points of a label in a 5.0 section.
struct LabelTail50 {
    uint8_t flag;
    S_WORD text;
    ARROW arrow;
};
static_assert(sizeof(LabelTail50) == 2244, "LabelTail50 is 2244 bytes");

// The same in a 4.0 section.
struct LabelTail40 {
    uint8_t flag;
    WORD40 text;
    leader::Arrow40 arrow;
};
static_assert(sizeof(LabelTail40) == 2213, "LabelTail40 is 2213 bytes");

#pragma pack(pop)

struct LabelTraits {
    using Record = LABEL;
    using Tail50 = LabelTail50;
    using Tail40 = LabelTail40;
    static constexpr uint8_t kKindCode = CLabelList::kKindCode;
    static constexpr int32_t kOwnFigures = 2;  // the leader, the text

    static void NumberOwn(LABEL* r, int32_t first) {
        r->header.id = first;
        r->header.flag = kKindCode;
        r->text.header.id = listcommon::WrapAdd(first, 1);
        r->text.header.kind = kKindCode;
    }
    static void ColourOwn(LABEL* r, COLORREF colour) {
        r->header.colour = static_cast<int32_t>(colour);
        r->text.header.colour = static_cast<int32_t>(colour);
    }
    static int ToDisplay(CZemInfo& zem, const LABEL* from, LABEL* to) { return zem.BasToDspLabel(from, to); }
    static void Paint(CDraw& draw, const LABEL* r) { draw.Label(r); }
    static bool OwnTouches(const leader::Probe&, const LABEL&) { return false; }
    static void WidenByOwn(const LABEL& r, DPT* lo, DPT* hi) { leader::WidenByText(r.text, lo, hi); }
    static void OwnTo50(const LABEL&, Tail50*) {}
    static void OwnFrom50(const Tail50&, LABEL*) {}
    static void OwnTo40(const listcommon::OldForms&, const LABEL&, Tail40*) {}
    static void OwnFrom40(const listcommon::OldForms&, const Tail40&, LABEL*) {}
};

}  // namespace

struct LabelListAccess {
    static leader::LeaderStore<LabelTraits> Store() {
        return {CLabelList::data, CLabelList::No, CLabelList::block, CLabelList::no_block, CLabelList::seed_sum,
                CLabelList::seeded};
    }
};

namespace {
leader::LeaderStore<LabelTraits> Store() { return LabelListAccess::Store(); }
}  // namespace

int CLabelList::FreeMemory() { return Store().Free(); }

int CLabelList::MakeLabel(LABEL* label) { return Store().Make(label); }

int CLabelList::Delete(long i) { return Store().Delete(i); }

int CLabelList::Modify(const S_WORD* text) { return Store().ModifyText(text); }

int CLabelList::Modify(int i, int id, const S_WORD* text) { return Store().ModifyText(i, id, text); }

int CLabelList::IsRectData(long i, const DPT* c1, const DPT* c2) { return Store().IsRectData(i, c1, c2); }

int CLabelList::Selected(const DPT* c1, const DPT* c2, const LABEL* label) {
    return label != nullptr && leader::LeaderStore<LabelTraits>::Touches(*label, c1, c2) ? 1 : 0;
}

int CLabelList::PrtFilledArrow(int i) { return Store().FilledArrow(i); }

int CLabelList::PrtFilledArrow(const LABEL* label) {
    return label == nullptr ? 0 : leader::LeaderStore<LabelTraits>::FilledArrow(*label);
}

int CLabelList::GetOutsideRect(const LABEL* label, DPT* min, DPT* max) {
    if (label == nullptr || min == nullptr || max == nullptr) return 0;
    leader::LeaderStore<LabelTraits>::Box(*label, min, max);
    return 1;
}

int CLabelList::GetOutsideRect(long i, DPT* min, DPT* max) { return Store().OutsideRect(i, min, max); }

int CLabelList::GetOutsideRect(DPT* min, DPT* max) { return Store().OutsideRectOfAll(min, max); }

ULONGLONG CLabelList::SeekToTop(const char* path) {
    CPolyList polylines;
    return polylines.SeekToEnd(path);
}

ULONGLONG CLabelList::SeekToEnd(const char* path) { return SectionEnd(path, SeekToTop(path)); }

ULONGLONG CLabelList::SectionEnd(const char* path, ULONGLONG start) {
    return leader::SectionEnd<LabelTraits>(path, start);
}

int CLabelList::ReadZemformat(CFile* f) { return leader::ReadSection(Store(), f); }

int CLabelList::WriteZemformat(CFile* f) { return leader::WriteSection(Store(), data, No, f); }
