// Storing a symbol as a sign, and deleting symbols by click and by window.
// Every change is one undo step; a click or a window that removed nothing
// records none.
#include <algorithm>
#include <cstring>
#include <vector>

#include "draw/draw.h"
#include "geomkit/recttests.h"
#include "shared/command_shared.h"
#include "shared/figure_state.h"
#include "shared/lent_records.h"
#include "shared/work_block.h"
#include "signset/signset.h"
#include "structure/arch_symbol_command.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

int Count(int32_t n, int room) { return std::clamp<int32_t>(n, 0, room); }

// The signs in `records` recorded as one undo step of `mark` (1 made, 2
// removed). The work buffer's counts are set aside meanwhile, so that the
// step holds the signs alone and the buffer keeps what it shows.
void RecordSigns(const SIGN* records, int n, int mark) {
    lent_records::Record(kObjSign, records, n, mark, false);
}

// A figure can be seen and picked: its group and layer shown.
bool Visible(int group, int layer) {
    return figure_state::Shown(group, layer);
}
bool Visible(const H_FIG& h) { return Visible(h.group, h.layer); }
bool Visible(const H_WRD& h) { return Visible(h.group, h.layer); }

// A sign's text in window pixels, as the text tests take it.
bool ShownText(const TEXT& t, S_WORD* out) {
    TEXT shown{};
    if (CZemInfo().BasToDspWord(&t, &shown) != 1) return false;
    *out = S_WORD{};
    std::memcpy(out, &shown, offsetof(TEXT, text));
    std::memcpy(out->text, shown.text, sizeof shown.text);
    out->text[sizeof shown.text - 1] = '\0';
    return true;
}

bool Hit(POINT at, const SIGN& s) {
    CZemInfo zem;
    for (int k = 0; k < Count(s.counts.line_count, kSignLines); ++k) {
        if (!Visible(s.lines[k].header)) continue;
        const LINE shown = ToWindow(s.lines[k]);
        DPT end{};
        if (zem.IsLine(at, &shown, &end) != 0) return true;
    }
    for (int k = 0; k < Count(s.counts.circle_count, kSignCircles); ++k) {
        if (!Visible(s.circles[k].header)) continue;
        const CIRL shown = ToWindow(s.circles[k]);
        if (zem.IsCircle(at, &shown) != 0) return true;
    }
    for (int k = 0; k < Count(s.counts.text_count, kSignTexts); ++k) {
        if (!Visible(s.texts[k].header)) continue;
        TEXT shown{};
        if (zem.BasToDspWord(&s.texts[k], &shown) == 1 && zem.IsWord(at, &shown) != 0) return true;
    }
    return false;
}

// 1 when a shown figure of `s` touches the window between window points
// c1 and c2.
bool InWindow(const SIGN& s, const DPT& c1, const DPT& c2) {
    for (int k = 0; k < Count(s.counts.line_count, kSignLines); ++k) {
        if (!Visible(s.lines[k].header)) continue;
        const LINE shown = ToWindow(s.lines[k]);
        if (IsRectLine(&c1, &c2, &shown) != 0) return true;
    }
    for (int k = 0; k < Count(s.counts.circle_count, kSignCircles); ++k) {
        if (!Visible(s.circles[k].header)) continue;
        const CIRL shown = ToWindow(s.circles[k]);
        if (IsRectCircle(&c1, &c2, &shown) != 0) return true;
    }
    for (int k = 0; k < Count(s.counts.text_count, kSignTexts); ++k) {
        if (!Visible(s.texts[k].header)) continue;
        S_WORD shown;
        if (ShownText(s.texts[k], &shown) && IsRectWord(&c1, &c2, &shown) != 0) return true;
    }
    return false;
}

// The hover marks of block 1's texts, lines and circles: 1 shows, 2 takes
// them off.
void MarkBlock1(int mode) {
    const WRK_LST& d = CWorkList::data;
    const int texts = Count(d.pos.count[kSingleTexts], kWorkHalfPage);
    const int lines = work_block::Count(kSingleLines), circles = work_block::Count(kSingleCircles);
    if (texts + lines + circles == 0) return;
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    CZemInfo zem;
    for (int k = 0; k < texts; ++k) {
        S_WORD shown{};
        if (zem.BasToDspWord(&d.word[k], &shown) == 1) draw.MarkWord(mode, &shown);
    }
    for (int k = 0; k < lines; ++k) {
        const LINE shown = ToWindow(d.line[k]);
        draw.MarkLine(mode, &shown);
    }
    for (int k = 0; k < circles; ++k) {
        const CIRL shown = ToWindow(d.cirl[k]);
        draw.MarkCircle(mode, &shown);
    }
}

}  // namespace

int CArchSymbolCommand::StoreSymbol(int lines, const LINE* line, int circles, const CIRL* circle, int texts,
                                    const TEXT* text) {
    lines = Count(lines, kSignLines);
    circles = Count(circles, kSignCircles);
    texts = Count(texts, kSignTexts);
    std::vector<LINE> l(line, line + (line != nullptr ? lines : 0));
    std::vector<CIRL> c(circle, circle + (circle != nullptr ? circles : 0));
    std::vector<TEXT> t(text, text + (text != nullptr ? texts : 0));
    B_SIGN param = sym_param;
    if (CSignList().MakeArcSign(&param, static_cast<int>(l.size()), l.data(), static_cast<int>(c.size()), c.data(),
                                static_cast<int>(t.size()), t.data()) != 1) {
        RefuseBeep();
        return 0;
    }
    GetDataFromList();
    const SIGN made = CSignList::data[CSignList::No - 1];
    RecordSigns(&made, 1, 1);
    return 1;
}

int CArchSymbolCommand::SymbolUnderCursor() const {
    for (int32_t i = 0; i < CSignList::No; ++i) {
        if (Hit(mouse_pt, CSignList::data[i])) return i;
    }
    return -1;
}

int CArchSymbolCommand::HighlightUnderCursor() {
    const WRK_LST& d = CWorkList::data;
    const bool held = work_block::Count(kSingleLines) + work_block::Count(kSingleCircles) +
                          Count(d.pos.count[kSingleTexts], kWorkHalfPage) > 0;
    const int marked = held ? sym_hover : -1;
    const int hit = SymbolUnderCursor();
    if (hit < 0 || hit != marked) MarkBlock1(2);
    if (hit < 0) {
        work_block::ClearPages();
        sym_hover = -1;
        return 0;
    }
    if (hit != marked) {
        work_block::ClearPages();
        WRK_LST& w = CWorkList::data;
        const SIGN& s = CSignList::data[hit];
        const int lines = Count(s.counts.line_count, kSignLines), circles = Count(s.counts.circle_count, kSignCircles);
        const int texts = Count(s.counts.text_count, kSignTexts);
        for (int k = 0; k < lines; ++k) w.line[k] = s.lines[k];
        for (int k = 0; k < circles; ++k) w.cirl[k] = s.circles[k];
        for (int k = 0; k < texts; ++k) {
            w.word[k] = S_WORD{};
            std::memcpy(&w.word[k], &s.texts[k], sizeof(TEXT));
        }
        w.pos.count[kSingleLines] = lines;
        w.pos.count[kSingleCircles] = circles;
        w.pos.count[kSingleTexts] = texts;
        MarkBlock1(1);
        RecordMemoryFile();
        sym_hover = hit;
    }
    return 1;
}

int CArchSymbolCommand::DeleteClick() {
    if (DeleteAtPoint() == 0) DeleteWindowClick();
    return 1;
}

int CArchSymbolCommand::DeleteAtPoint() {
    if (sym_window.open == 1) return 0;
    MarkBlock1(2);
    work_block::ClearPages();
    sym_hover = -1;
    const int hit = SymbolUnderCursor();
    if (hit < 0) return 0;
    const SIGN removed = CSignList::data[hit];
    CSignList().Delete(hit);
    GetDataFromList();
    RecordSigns(&removed, 1, 2);
    return 1;
}

int CArchSymbolCommand::DeleteWindowClick() {
    if (sym_window.open != 1) {
        structure_frame::BeginWindow(sym_window, mouse_pt, sym_pen.group);
        return 1;
    }
    structure_frame::EndWindow(sym_window);
    return DeleteInWindow();
}

int CArchSymbolCommand::DeleteInWindow() {
    // The corners as the window showed them: every figure is tested as
    // shown, in its own group.
    const DPT first = ToWindow(sym_window.first, sym_pen.group, true);
    const DPT second = ToWindow(structure_frame::WindowCorner(mouse_pt, sym_pen.group), sym_pen.group, true);
    std::vector<SIGN> removed;
    for (int32_t i = 0; i < CSignList::No;) {
        if (!InWindow(CSignList::data[i], first, second)) {
            ++i;
            continue;
        }
        removed.push_back(CSignList::data[i]);
        // The last sign moves into slot i and is looked at next.
        CSignList().Delete(i);
    }
    work_block::ClearPages();
    if (!removed.empty()) {
        RecordSigns(removed.data(), static_cast<int>(removed.size()), 2);
        GetDataFromList();
    }
    sym_step = kStepParameters;
    CZemInfo::ms.state = 0;
    return 1;
}
