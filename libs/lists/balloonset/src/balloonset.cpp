// The balloon list: its record's own parts (the circle besides the label's
// leader and text), and the operations over the leader-element store and
// sections it shares with the label list.
#include "balloonset/balloonset.h"

#include "labelset/labelset.h"
#include "labelset/leader_list.h"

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

}  // namespace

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

template class CLeaderElementList<CBalloonList, BALLOON, BalloonTraits>;

ULONGLONG CBalloonList::SeekToTop(const char* path) {
    CLabelList labels;
    return labels.SeekToEnd(path);
}
