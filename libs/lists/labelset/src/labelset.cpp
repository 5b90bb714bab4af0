// The label list: its record's own parts, and the operations over the
// leader-element store and sections.
#include "labelset/labelset.h"

#include "labelset/leader_list.h"
#include "polyset/polyset.h"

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

}  // namespace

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

template class CLeaderElementList<CLabelList, LABEL, LabelTraits>;

ULONGLONG CLabelList::SeekToTop(const char* path) {
    CPolyList polylines;
    return polylines.SeekToEnd(path);
}
