// The fitting and opening marks of 639: built once about the base origin in
// block 1, dragged as block 2 (lined up on the opening or fitting under the
// cursor), and stored as a sign at every click, block 1 kept for the next.
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "BundleObj/BundleObj.h"
#include "arcset/arcset.h"
#include "draw/draw.h"
#include "openset/openset.h"
#include "shared/command_shared.h"
#include "shared/dialog_fonts.h"
#include "shared/work_block.h"
#include "structure/arch_symbol_command.h"
#include "structure/arch_symbol_figures.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

using namespace command_shared;
namespace fig = arch_symbol_figures;

namespace {

constexpr double kPi = korvo_math::kPiExact;

// True once the mark built last has been dragged: block 2 holds a copy.
bool g_dragged = false;

// The index of the drawing's font named `name`; 0 when none is.
int16_t FontIndex(const char* name, size_t field) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->font == nullptr) return 0;
    const std::string wanted = dialog_fonts::FieldName(name, field);
    for (int i = 0; i < t->head.fonts; ++i) {
        if (dialog_fonts::FieldName(t->font[i].name, sizeof t->font[i].name) == wanted) return static_cast<int16_t>(i);
    }
    return 0;
}

// The point B lined up on the frame of faces l[0], l[1] (caps l[2], l[3]):
// true with the point on its cross axis when the foot of B on its centre
// line lies inside it.
bool AlignOn(const LINE l[4], const DPT& b, DPT* out) {
    FRAME1 frame{};
    for (int k = 0; k < 4; ++k) frame.sides[0].lines[k] = l[k];
    const DPT foot = fig::FootOn(fig::CentreLine(l[0], l[1]), b);
    if (CBundleObject().PtInsideFrame(&foot, &frame) != 1) return false;
    *out = fig::CrossAxisFoot(l[0], l[1], b);
    return true;
}

}  // namespace

DPT CArchSymbolCommand::AlignedPoint(const DPT& b) {
    DPT at = b;
    // Openings first, in list order; one with an arc frame is passed over:
    // its faces are arcs, not the straight lines the line-up reads.
    for (int32_t i = 0; i < COpenwallList::No; ++i) {
        const OPEN& o = COpenwallList::data[i];
        if (o.circle_count != 0) continue;
        LINE l[4];
        std::memcpy(l, &o.frame[0].straight, sizeof l);
        if (AlignOn(l, b, &at)) return at;
    }
    for (int32_t i = 0; i < CArcObjList::No; ++i) {
        DPT corners[4];
        std::memcpy(corners, CArcObjList::data[i].param.corners, sizeof corners);
        LINE l[4];
        fig::FittingFrame(corners, l);
        if (AlignOn(l, b, &at)) return at;
    }
    return b;
}

int CArchSymbolCommand::BuildMark() {
    const int kind = sym_param.type;
    if (kind != fig::kFittingMark && kind != fig::kOpeningMark) return 0;
    work_block::ClearPages();
    const double angle = sym_param.angle / 180 * kPi - GroupAngle(sym_pen.group);
    sym_param.angle = angle;
    fig::SymbolFigures f;
    fig::BuildMark(kind, sym_param, sym_param.sizes[0], angle, sym_pen, FontIndex(sym_font, sizeof sym_font), &f);
    WRK_LST& d = CWorkList::data;
    for (int k = 0; k < f.line_count; ++k) d.line[k] = f.lines[k];
    for (int k = 0; k < f.circle_count; ++k) d.cirl[k] = f.circles[k];
    for (int k = 0; k < f.text_count; ++k) d.word[k] = f.texts[k];
    d.pos.count[kSingleLines] = f.line_count;
    d.pos.count[kSingleCircles] = f.circle_count;
    d.pos.count[kSingleTexts] = f.text_count;
    RecordMemoryFile();
    sym_step = kStepPlace;
    CZemInfo::f_dsp.repainted = 1;
    CZemInfo::ms.pt[0] = DPT{0, 0};
    g_dragged = false;
    return 1;
}

int CArchSymbolCommand::DragMark() {
    if (CZemInfo::ms.state == 0) return 0;
    const DPT at = AlignedPoint(CursorBase());
    DPT shown = ToWindow(at, sym_pen.group);
    // The last step's image comes off through the feedback set, so the
    // drag's step only draws the new one, which the set then records.
    Feedback().TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 1;
    DragWrkList(&shown);
    Feedback().DragImage();
    g_dragged = true;
    return 1;
}

int CArchSymbolCommand::CommitMark() {
    // A click before any move places the mark where the cursor is.
    if (!g_dragged) DragMark();
    // The drag image taken off (which gives back what lay under it), then
    // the mark drawn as stored.
    Feedback().TakeOff(CFeedback::kBand);
    WRK_LST& d = CWorkList::data;
    const int lines = work_block::Count(kSingleLines), circles = work_block::Count(kSingleCircles);
    const int32_t held = d.pos.count[kSingleTexts];
    const int texts = held < 0 ? 0 : held > fig::kMaxTexts ? fig::kMaxTexts : held;
    TEXT items[fig::kMaxTexts] = {};
    {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        CZemInfo zem;
        for (int k = 0; k < texts; ++k) {
            const S_WORD& w = d.word[kWorkHalfPage + k];
            S_WORD shown{};
            if (zem.BasToDspWord(&w, &shown) == 1) {
                const S_WORD drawn = InCommittedColour(shown);
                draw.Word(&drawn);
            }
            // The stored item is the text's head and as much of the text as
            // its field holds, cut on a whole character.
            std::memcpy(&items[k], &w, offsetof(TEXT, text));
            const std::string_view text(w.text, strnlen(w.text, sizeof w.text));
            std::memcpy(items[k].text, text.data(), dialog_fonts::WholeCharacters(text, kStoredTextBytes));
        }
        for (int k = 0; k < lines; ++k) {
            const LINE shown = InCommittedColour(ToWindow(d.line[kWorkHalfPage + k]));
            draw.Line(&shown);
        }
        for (int k = 0; k < circles; ++k) {
            const CIRL shown = InCommittedColour(ToWindow(d.cirl[kWorkHalfPage + k]));
            draw.Circle(&shown);
        }
    }
    StoreSymbol(lines, &d.line[kWorkHalfPage], circles, &d.cirl[kWorkHalfPage], texts, items);
    // Block 1 keeps the mark: the next click places another copy.
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}
