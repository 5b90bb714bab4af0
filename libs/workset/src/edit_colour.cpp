// Giving a block of the buffer one colour. The value is written as it comes,
// all 32 bits, into every colour field reached.
#include "edit_headers.h"

using namespace workset_attr;

namespace {

struct Colour {
    uint32_t colour;

    void operator()(H_FIG& h, const Where& at) const {
        if (!Passed(at)) h.colour = static_cast<int32_t>(colour);
    }
    void operator()(H_WRD& h, const Where& at) const {
        if (!Passed(at)) h.colour = static_cast<int32_t>(colour);
    }
    // A sign's texts, a hatching's boundary, a body's outline frames and a
    // rebar's own frame keep their colours, and so do the dimensions and
    // hatchings inside a placed block.
    static bool Passed(const Where& at) {
        switch (at.role) {
            case Role::kSignText:
            case Role::kBoundary:
            case Role::kOutline:
            case Role::kBarFrame:
                return true;
            default:
                return at.in_block && (at.kind == kObjMeasure || at.kind == kObjHatch);
        }
    }

    // The colours an element keeps in its own head.
    void Head(int kind, char* record) const {
        const int32_t c = static_cast<int32_t>(colour);
        switch (kind) {
            case kObjLink:
                As<LINK>(record).head.colour = c;
                break;
            case kObjObject:
                As<OBJECT>(record).head.colour = c;
                break;
            case kObjSurvey: {
                SURVEY_HEAD& h = As<SURVEY>(record).head;
                h.text_colour = c;
                h.figure_colour = c;
                break;
            }
            case kObjSection:
                As<SECTION>(record).head.pens[0].colour = c;
                break;
            case kObjFrame:
                As<PAPER_FRAME>(record).colour = c;
                break;
            default:
                break;
        }
    }
};

}  // namespace

int CWorkList::SetSngColor(int block, uint32_t colour) {
    const Colour put{colour};
    return Edit::Change(*this, block, [&](auto& r) { put(r.header, Where{}); });
}

void CWorkList::SetObjColor(int block, uint32_t colour) {
    const Colour put{colour};
    Edit::Objects(
        block,
        [&](int kind, char* record) {
            put.Head(kind, record);
            Headers(kind, record, put);
        },
        Edit::kWithLinks | Edit::kWithoutBitmaps);
}

int CWorkList::SetColorToList1(unsigned long colour) {
    if (SetSngColor(1, static_cast<uint32_t>(colour)) == kPagingFailed) return kPagingFailed;
    SetObjColor(1, static_cast<uint32_t>(colour));
    return 1;
}

int CWorkList::SetColorToList2(unsigned long colour) {
    if (SetSngColor(2, static_cast<uint32_t>(colour)) == kPagingFailed) return kPagingFailed;
    SetObjColor(2, static_cast<uint32_t>(colour));
    return 1;
}
