// The balloon list: its record's own parts (the circle besides the label's
// leader and text), and the operations over the leader-element store and
// sections it shares with the label list.
#include "balloonset/balloonset.h"

#include "labelset/labelset.h"
#include "labelset/leader_list.h"

BALLOON* CBalloonList::data = nullptr;
int32_t CBalloonList::No = 0;
BALLOON* CBalloonList::block = nullptr;
long CBalloonList::no_block = 0;
int32_t CBalloonList::seed_sum = 0;
long CBalloonList::seeded = 0;

namespace {

#pragma pack(push, 1)

// What follows the leader points of a balloon in a 5.0 section.
struct BalloonTail50 {
    CIRL circle;
    uint8_t flag;
    S_WORD text;
    ARROW arrow;
};
static_assert(sizeof(BalloonTail50) == 2299, "BalloonTail50 is 2299 bytes");

// The same in a 4.0 section.
struct BalloonTail40 {
    CIRL40 circle;
    uint8_t flag;
    WORD40 text;
    leader::Arrow40 arrow;
};
static_assert(sizeof(BalloonTail40) == 2267, "BalloonTail40 is 2267 bytes");

#pragma pack(pop)

struct BalloonTraits {
    using Record = BALLOON;
    using Tail50 = BalloonTail50;
    using Tail40 = BalloonTail40;
    static constexpr uint8_t kKindCode = CBalloonList::kKindCode;
    static constexpr int32_t kOwnFigures = 3;  // the leader, the circle, the text

    static void NumberOwn(BALLOON* r, int32_t first) {
        r->header.id = first;
        r->header.flag = kKindCode;
        r->circle.header.id = listcommon::WrapAdd(first, 1);
        r->circle.header.flag = kKindCode;
        r->text.header.id = listcommon::WrapAdd(first, 2);
        r->text.header.kind = kKindCode;
    }
    static void ColourOwn(BALLOON* r, COLORREF colour) {
        r->header.colour = static_cast<int32_t>(colour);
        r->circle.header.colour = static_cast<int32_t>(colour);
        r->text.header.colour = static_cast<int32_t>(colour);
    }
    static int ToDisplay(CZemInfo& zem, const BALLOON* from, BALLOON* to) { return zem.BasToDspBalloon(from, to); }
    static void Paint(CDraw& draw, const BALLOON* r) { draw.Balloon(r); }
    static bool OwnTouches(const leader::Probe& probe, const BALLOON& r) {
        return probe.Touches(r.circle) || probe.Touches(r.text);
    }
    static void WidenByOwn(const BALLOON& r, DPT* lo, DPT* hi) {
        leader::WidenByCircle(r.circle, lo, hi);
        leader::WidenByText(r.text, lo, hi);
    }
    static void OwnTo50(const BALLOON& r, Tail50* tail) { tail->circle = r.circle; }
    static void OwnFrom50(const Tail50& tail, BALLOON* r) { r->circle = tail.circle; }
    static void OwnTo40(const listcommon::OldForms& forms, const BALLOON& r, Tail40* tail) {
        tail->circle = forms.ToCircle40(r.circle);
    }
    static void OwnFrom40(const listcommon::OldForms& forms, const Tail40& tail, BALLOON* r) {
        r->circle = forms.FromCircle40(tail.circle);
    }
};

}  // namespace

struct BalloonListAccess {
    static leader::LeaderStore<BalloonTraits> Store() {
        return {CBalloonList::data,     CBalloonList::No,       CBalloonList::block,
                CBalloonList::no_block, CBalloonList::seed_sum, CBalloonList::seeded};
    }
};

namespace {
leader::LeaderStore<BalloonTraits> Store() { return BalloonListAccess::Store(); }
}  // namespace

int CBalloonList::FreeMemory() { return Store().Free(); }

int CBalloonList::MakeBalloon(BALLOON* balloon) { return Store().Make(balloon); }

int CBalloonList::Delete(long i) { return Store().Delete(i); }

int CBalloonList::Modify(const S_WORD* text) { return Store().ModifyText(text); }

int CBalloonList::Modify(int i, int id, const S_WORD* text) { return Store().ModifyText(i, id, text); }

int CBalloonList::IsRectData(long i, const DPT* c1, const DPT* c2) { return Store().IsRectData(i, c1, c2); }

int CBalloonList::Selected(const DPT* c1, const DPT* c2, const BALLOON* balloon) {
    return balloon != nullptr && leader::LeaderStore<BalloonTraits>::Touches(*balloon, c1, c2) ? 1 : 0;
}

int CBalloonList::PrtFilledArrow(int i) { return Store().FilledArrow(i); }

int CBalloonList::PrtFilledArrow(const BALLOON* balloon) {
    return balloon == nullptr ? 0 : leader::LeaderStore<BalloonTraits>::FilledArrow(*balloon);
}

int CBalloonList::GetOutsideRect(const BALLOON* balloon, DPT* min, DPT* max) {
    if (balloon == nullptr || min == nullptr || max == nullptr) return 0;
    leader::LeaderStore<BalloonTraits>::Box(*balloon, min, max);
    return 1;
}

int CBalloonList::GetOutsideRect(long i, DPT* min, DPT* max) { return Store().OutsideRect(i, min, max); }

int CBalloonList::GetOutsideRect(DPT* min, DPT* max) { return Store().OutsideRectOfAll(min, max); }

ULONGLONG CBalloonList::SeekToTop(const char* path) {
    CLabelList labels;
    return labels.SeekToEnd(path);
}

ULONGLONG CBalloonList::SeekToEnd(const char* path) { return SectionEnd(path, SeekToTop(path)); }

ULONGLONG CBalloonList::SectionEnd(const char* path, ULONGLONG start) {
    return leader::SectionEnd<BalloonTraits>(path, start);
}

int CBalloonList::ReadZemformat(CFile* f) { return leader::ReadSection(Store(), f); }

int CBalloonList::WriteZemformat(CFile* f) { return leader::WriteSection(Store(), data, No, f); }
