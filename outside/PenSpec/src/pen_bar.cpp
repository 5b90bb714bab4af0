// The pen bar: six drop-down lists on a host bar of the frame, showing the
// current pen and taking the user's choices into it.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "PenSpec/PenSpec.h"
#include "draw/draw.h"
#include "geomkit/texts.h"
#include "platform/bars.h"
#include "platform/controls.h"
#include "zeminfo/zeminfo.h"

// The position of a colour here is its row in the colour list, and SelectColor turns the chosen
// row back into a colour by that position. RGB(0, 255, 0), for instance, is row 2.
const COLORREF CPenSpec::kBarColours[kBarColourCount] = {
    RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(0, 255, 0),   RGB(0, 255, 255),
    RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(192, 0, 128), RGB(192, 128, 64),
    RGB(255, 128, 0),   RGB(128, 192, 128), RGB(0, 128, 255), RGB(128, 64, 255),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(192, 192, 192), RGB(128, 128, 128),
};

namespace {

constexpr int kLists = 6;
constexpr int kLineKinds = 16;
constexpr int kWidths = 10;

// The index of a name is the line kind stored in the pen: SelectLkind writes the chosen row
// straight into `hfig.line_kind`. Reordering the names would therefore change what existing pens
// are shown as.
const char* const kLineKindNames[kLineKinds] = {
    "実線",          "点線（１）",     "点線（２）",     "点線（３）",     "破線（１）",     "破線（２）",
    "破線（３）",    "一点鎖線（１）", "一点鎖線（２）", "一点鎖線（３）", "二点鎖線（１）", "二点鎖線（２）",
    "二点鎖線（３）", "三点鎖線（１）", "三点鎖線（２）", "三点鎖線（３）",
};

// Widths of the lists in pixels, in the order of their ids.
const int kListWidths[kLists] = {170, 150, 150, 120, 80, 100};

// The bar: its children's selection changes go on to the frame, as the
// frame's own controls' would.
class CPenBar : public CHostBar {
protected:
    // SendMessage returns only after the frame has handled the command, so the frame's Select
    // operation has already updated `hfig` when this returns. Without a parent the command falls
    // back to the base class.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        CWnd* frame = GetParent();
        if (frame == nullptr) return CHostBar::OnCommand(wParam, lParam);
        frame->SendMessage(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
};

// `lists` is indexed by list id minus 957. `colours` repeats the rows of the colour list, with one
// place beyond the palette for a current colour that is none of the 16; `colour_count` is 16 or 17
// once the list is filled.
struct PenBarState {
    CPenBar bar;
    CComboBox lists[kLists];
    COLORREF colours[CPenSpec::kBarColourCount + 1] = {};
    int colour_count = 0;
};

// Never destroyed: the window layer's own statics may be gone by the time
// static destructors run.
PenBarState& State() {
    static PenBarState* state = new PenBarState;
    return *state;
}

// The state object outlives the window, so the stored handle alone proves nothing; IsWindow tells
// whether the bar still exists.
bool BarAlive() {
    const HWND bar = State().bar.m_hWnd;
    return bar != kNoWindow && IsWindow(bar);
}

// `id` must lie in 957 .. 962, as it becomes the array index directly: 962 gives list 5.
CComboBox& List(UINT id) { return State().lists[id - CPenSpec::kPenList]; }

// The count in the table head is clamped to the table's capacity, so loops bounded by this
// function stay inside the group array even when the head holds a wrong count. No table counts as
// no groups.
int Groups() {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->group == nullptr) return 0;
    return std::clamp<int>(t->head.groups, 0, CZemInfo::TableCapacity(0));
}

int Layers() {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->layer == nullptr) return 0;
    return std::clamp<int>(t->head.layers, 0, CZemInfo::TableCapacity(1));
}

// The selection of a list within `count` items, else -1.
int Selected(UINT id, int count) {
    if (!BarAlive()) return -1;
    const int k = List(id).GetCurSel();
    return k >= 0 && k < count ? k : -1;
}

// An index outside the rows clears the selection: group 5 in a table of two groups shows nothing
// selected.
void Select(UINT id, int index, int count) { List(id).SetCurSel(index >= 0 && index < count ? index : -1); }

// A text field of a record, which need not be terminated.
std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void FillGroups() {
    CComboBox& list = List(CPenSpec::kGroupList);
    list.ResetContent();
    const _TABLE* t = CZemInfo::_tbl;
    for (int g = 0; g < Groups(); ++g) {
        char x[50], y[50], item[160];
        // The table keeps 1/n; the list shows the n.
        set_sform(1, x, GroupScaleDenominator(t->group[g].scale_x));
        set_sform(1, y, GroupScaleDenominator(t->group[g].scale_y));
        std::snprintf(item, sizeof item, "%d  1/%s  1/%s", g, x, y);
        list.AddString(item);
    }
    // Emptying the list also lost its selection, so it is set again from the current pen.
    Select(CPenSpec::kGroupList, CPenSpec::hfig.group, Groups());
}

void FillLayers() {
    CComboBox& list = List(CPenSpec::kLayerList);
    list.ResetContent();
    for (int l = 0; l < Layers(); ++l) {
        const std::string item = std::to_string(l) + "  " + Field(CZemInfo::_tbl->layer[l].name, sizeof(LAYER_REC::name));
        list.AddString(item.c_str());
    }
    Select(CPenSpec::kLayerList, CPenSpec::hfig.layer, Layers());
}

// Row w - 1 shows width number w, because width numbers start at 1. Without a drawing table all
// ten rows show a width of zero.
void FillWidths() {
    CComboBox& list = List(CPenSpec::kWideList);
    list.ResetContent();
    const _TABLE* t = CZemInfo::_tbl;
    for (int w = 1; w <= kWidths; ++w) {
        char number[50] = "";
        set_sform(CZemInfo::b_mode.scale_decimals, number, t != nullptr ? t->line_width[w - 1] : 0.0);
        list.AddString((std::string(number) + "mm").c_str());
    }
    Select(CPenSpec::kWideList, CPenSpec::hfig.line_width - 1, kWidths);
}

void FillColours() {
    PenBarState& s = State();
    CComboBox& list = List(CPenSpec::kColorList);
    list.ResetContent();
    // Only the three colour bytes are compared and shown; anything in the top byte is dropped.
    const COLORREF current = static_cast<COLORREF>(CPenSpec::hfig.colour) & 0xFFFFFF;
    s.colour_count = 0;
    int selected = -1;
    auto add = [&](COLORREF c) {
        char item[32];
        std::snprintf(item, sizeof item, "%u,%u,%u", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        // This must be read before the count grows, since the count is still the row that this
        // colour is about to get.
        if (c == current) selected = s.colour_count;
        s.colours[s.colour_count++] = c;
        list.AddString(item);
    };
    for (COLORREF c : CPenSpec::kBarColours) add(c);
    // A current colour off the palette becomes row 16, and adding it also sets `selected`, so the
    // call below always has a valid row.
    if (selected < 0) add(current);
    list.SetCurSel(selected);
}

void FillPens() {
    CComboBox& list = List(CPenSpec::kPenList);
    list.ResetContent();
    const PEN_TABLE* pens = CPenSpec::CurrentPens();
    // With no settings made current the count is 0, so the null `pens` is never read.
    for (int k = 0; k < CPenSpec::CurrentPenCount(); ++k) {
        list.AddString(Field(pens->pen[k].name, sizeof(SXFPEN_REC::name)).c_str());
    }
    // `hfig` holds only the values taken from a pen, not which pen they came from, so no row can
    // be selected here.
    list.SetCurSel(-1);
}

void FillAll() {
    if (!BarAlive()) return;
    FillPens();
    FillGroups();
    FillLayers();
    CComboBox& kinds = List(CPenSpec::kLkindList);
    kinds.ResetContent();
    for (const char* name : kLineKindNames) kinds.AddString(name);
    Select(CPenSpec::kLkindList, CPenSpec::hfig.line_kind, kLineKinds);
    FillWidths();
    FillColours();
}

}  // namespace

CWnd* CPenSpec::InfoBar() { return BarAlive() ? &State().bar : nullptr; }

// The bar's window is created first because it is the parent of the lists.
int CPenSpec::CreateInfoBar(CWnd* frame) {
    if (frame == nullptr || frame->m_hWnd == kNoWindow || !IsWindow(frame->m_hWnd) || BarAlive()) return 0;
    PenBarState& s = State();
    if (!s.bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, kHostBarId)) return 0;
    for (int k = 0; k < kLists; ++k) {
        const RECT r{0, 0, kListWidths[k], 240};
        // The loop index fixes both the id and the place in `lists`, which is the pairing that
        // List() relies on.
        if (!s.lists[k].Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, r, &s.bar, kPenList + k)) {
            // A half-built bar is taken down again, so that BarAlive does not report it and a
            // later call can start over.
            s.bar.DestroyWindow();
            return 0;
        }
    }
    s.bar.LayoutChildren();
    FillAll();
    return 1;
}

// This makes `_pen` current again even if another table was handed to the other overload before.
int CPenSpec::RenewInfo() { return RenewInfo(&_pen); }

void CPenSpec::ShowInfo() { FillAll(); }

int CPenSpec::SetGrpInfo() {
    if (!BarAlive()) return 0;
    FillGroups();
    return 1;
}

int CPenSpec::SetLayInfo() {
    if (!BarAlive()) return 0;
    FillLayers();
    return 1;
}

int CPenSpec::SetWideInfo() {
    if (!BarAlive()) return 0;
    FillWidths();
    return 1;
}

int CPenSpec::RenewInfobar() { return RenewInfo(); }

// The pen is taken from the current settings, which need not be `_pen`; SetPen, in contrast,
// searches `_pen`.
int CPenSpec::SelectPen() {
    const int k = Selected(kPenList, CurrentPenCount());
    if (k < 0) return 0;
    const SXFPEN_REC& pen = CurrentPens()->pen[k];
    // A layer the drawing table does not hold never enters the pen.
    const int layer = static_cast<int16_t>(pen.layer_index & 0xFFFF);
    // The low 16 bits are read as a signed number: 0x00070001 gives layer 1, while 40 in a table
    // of two layers leaves the current layer alone.
    if (layer >= 0 && layer < Layers()) hfig.layer = static_cast<int16_t>(layer);
    hfig.line_kind = pen.line_kind;
    hfig.line_width = pen.line_width;
    hfig.colour = pen.colour;
    FillAll();
    // FillAll leaves the pen list without a selection, so the chosen row is restored after it.
    List(kPenList).SetCurSel(k);
    return 1;
}

int CPenSpec::AssignedTo(const SXFPEN_REC& pen, const char* name) {
    // A null or empty name matches nothing; otherwise it would match every pen that has no command
    // assigned.
    if (name == nullptr || name[0] == 0) return 0;
    // The assigned command is the zero-ended text behind the layer name.
    const char* assigned = reinterpret_cast<const char*>(pen.dialog_data);
    return std::strncmp(assigned, name, sizeof pen.dialog_data) == 0 ? 1 : 0;
}

// The lowest index wins when several pens carry the same command. The refill leaves the pen list
// without a selection.
int CPenSpec::SetPen(const char* name) {
    const int n = std::clamp<int32_t>(_pen.count, 0, kPenTableCapacity);
    for (int k = 0; k < n; ++k) {
        const SXFPEN_REC& pen = _pen.pen[k];
        if (AssignedTo(pen, name) == 0) continue;
        const int layer = static_cast<int16_t>(pen.layer_index & 0xFFFF);
        if (layer >= 0 && layer < Layers()) hfig.layer = static_cast<int16_t>(layer);
        hfig.line_kind = pen.line_kind;
        hfig.line_width = pen.line_width;
        hfig.colour = pen.colour;
        ShowInfo();
        return 1;
    }
    return 0;
}

int CPenSpec::SelectGroup() {
    const int k = Selected(kGroupList, Groups());
    if (k < 0) return 0;
    hfig.group = static_cast<int16_t>(k);
    return 1;
}

int CPenSpec::SelectLayer() {
    const int k = Selected(kLayerList, Layers());
    if (k < 0) return 0;
    hfig.layer = static_cast<int16_t>(k);
    return 1;
}

int CPenSpec::SelectLkind() {
    const int k = Selected(kLkindList, kLineKinds);
    if (k < 0) return 0;
    hfig.line_kind = static_cast<uint8_t>(k);
    return 1;
}

int CPenSpec::SelectWide() {
    const int k = Selected(kWideList, kWidths);
    if (k < 0) return 0;
    // Row 0 is width 1, so row 9 stores 10.
    hfig.line_width = static_cast<uint8_t>(k + 1);
    return 1;
}

int CPenSpec::SelectColor() {
    const int k = Selected(kColorList, State().colour_count);
    if (k < 0) return 0;
    hfig.colour = static_cast<int32_t>(State().colours[k]);
    // The refill drops the extra row once a palette colour is chosen, taking the list from 17 rows
    // back to 16.
    FillColours();
    return 1;
}

int CPenSpec::SetVariableColor() {
    // The old background has to be kept before it is overwritten, as it is the colour searched for
    // below. With white before and background byte 1, white pens become black.
    const COLORREF old_background = CDraw::BkColor;
    const bool white = CZemInfo::_tbl != nullptr && CZemInfo::_tbl->head.drawing.background == 1;
    CDraw::BkColor = white ? RGB(255, 255, 255) : RGB(0, 0, 0);
    CDraw::AgColor = white ? RGB(0, 0, 0) : RGB(255, 255, 255);
    const int32_t from = static_cast<int32_t>(old_background);
    const int32_t to = static_cast<int32_t>(CDraw::AgColor);
    if (hfig.colour == from) hfig.colour = to;
    const int pens = std::clamp<int32_t>(_pen.count, 0, kPenTableCapacity);
    for (int k = 0; k < pens; ++k) {
        if (_pen.pen[k].colour == from) _pen.pen[k].colour = to;
    }
    // Only the colour list depends on what changed here; the pen list shows names alone.
    if (BarAlive()) FillColours();
    return 1;
}
