// Repaint of an inactive window from its compact copy, with the view state
// kept in its window record.
#include <algorithm>
#include <cstring>

#include "compact_store_internal.h"
#include "compactset/compactlist.h"
#include "draw/draw.h"
#include "platform/dc.h"
#include "platform/window.h"
#include "zeminfo/zeminfo.h"

namespace {

// Groups whose values a record's arrays and the group table can both hold.
int GroupsHeld(int groups, const BMDI_WND& record) {
    if (record.group_flags == nullptr || record.origin == nullptr || record.angle == nullptr ||
        record.x_rate == nullptr || record.y_rate == nullptr || record.scale_x == nullptr ||
        record.scale_y == nullptr) {
        return 0;
    }
    const int room = std::min(CZemInfo::TableCapacity(0), CZemInfo::GroupCapacity());
    return std::max(0, std::min(groups, room));
}

// Puts a record's view state into the drawing state: per group its rates,
// scales, flag byte, angle and origin, then the paper size, the scroll
// offset, the centring and the window rectangle.
void InstallView(const BMDI_WND& record, int groups) {
    _TABLE* table = CZemInfo::_tbl;
    for (int g = 0; g < groups; ++g) {
        CZemInfo::xRate[g] = record.x_rate[g];
        CZemInfo::yRate[g] = record.y_rate[g];
        GROUP_REC& group = table->group[g];
        group.scale_x = record.scale_x[g];
        group.scale_y = record.scale_y[g];
        group.flags = record.group_flags[g];
        group.angle = record.angle[g];
        group.origin_x = record.origin[g].x;
        group.origin_y = record.origin[g].y;
    }
    table->head.drawing.paper_width = record.paper_width;
    table->head.drawing.paper_height = record.paper_height;
    CZemInfo::Move = record.move;
    CZemInfo::f_dsp = record.f_dsp;
    CZemInfo::WndRect = record.wnd_rect;
}

}  // namespace

int CCompactList::Redraw(CDC* dc) {
    // Only a window's DC tells which window is painted.
    const CClientDC* client = dynamic_cast<const CClientDC*>(dc);
    if (client == nullptr || CZemInfo::_tbl == nullptr) return 0;
    const HWND window = client->Window();
    BMDI& mdi = CZemInfo::b_mdi;
    const int records = std::clamp(mdi.count, 0, kWindowRecordCount - 1);
    BMDI_WND* record = nullptr;
    for (int i = 1; i <= records && record == nullptr; ++i) {
        if (mdi.wnd[i].window == window) record = &mdi.wnd[i];
    }
    if (record == nullptr) return 0;

    CDraw draw(dc);
    RECT client_rect{};
    GetClientRect(window, &client_rect);
    CZemInfo::WndRect = client_rect;
    record->wnd_rect = client_rect;

    // The inactive drawing may have more groups than the live one: the
    // table counts them for the paint, so that its figures convert.
    _TABLE* table = CZemInfo::_tbl;
    const int16_t live_groups = table->head.groups;
    const int groups = GroupsHeld(record->groups, *record);
    InstallView(*record, groups);
    table->head.groups = static_cast<int16_t>(groups);
    const HWND live_window = table->head.drawing.window;
    table->head.drawing.window = window;
    set_bmv(window);

    // The copy is the record's own, whatever buffer the object was made with.
    std::memset(&data, 0, sizeof data);
    int32_t counts[5];
    std::memcpy(counts, record->compact_header, sizeof counts);
    data.n_pt = counts[0];
    data.n_ln = counts[1];
    data.n_cl = counts[2];
    data.n_dn = counts[3];
    data.n_wd = counts[4];
    PtrCMP = static_cast<char*>(record->compact);
    SetSwapName(*record);

    DrawBorder(dc);

    // One kind: its records by the reading protocol, each drawn figure
    // rebuilt in display coordinates and painted, the background colour
    // shown in the accent colour. A window that cannot be read ends the
    // kind, whose remaining records could not be read either.
    const auto paint = [&](auto figure_tag, int32_t count, auto* window_buffer, auto next,
                           auto rebuild, auto paint_figure) {
        using Figure = decltype(figure_tag);
        if (PtrCMP == nullptr) return;
        int p = 100;
        for (int32_t i = 0; i < count; ++i) {
            if (p > 99) {
                const unsigned failures = compactset_internal::CopyFailures();
                p = next();
                if (compactset_internal::CopyFailures() != failures) return;
            }
            const auto& compact = window_buffer[p++];
            if (compact.head.drawn != 1) continue;
            Figure figure{};
            if (rebuild(&compact, &figure) != 1) continue;
            if (static_cast<COLORREF>(figure.header.colour) == CDraw::BkColor) {
                figure.header.colour = static_cast<int32_t>(CDraw::AgColor);
            }
            paint_figure(&figure);
        }
    };
    paint(S_WORD{}, counts[4], data.wd, [this] { return NextCmpWord(); },
          [this](const CMPFT* r, S_WORD* f) { return CmpToDspWord(r, f); },
          [&draw](const S_WORD* f) { draw.Word(f); });
    paint(PTDT{}, counts[0], data.pt, [this] { return NextCmpPoint(); },
          [this](const CMPPT* r, PTDT* f) { return CmpToDspPoint(r, f); },
          [&draw](const PTDT* f) { draw.Point(f); });
    paint(LINE{}, counts[1], data.ln, [this] { return NextCmpLine(); },
          [this](const CMPLN* r, LINE* f) { return CmpToDspLine(r, f); },
          [&draw](const LINE* f) { draw.Line(f); });
    paint(CIRL{}, counts[2], data.cl, [this] { return NextCmpCircle(); },
          [this](const CMPCL* r, CIRL* f) { return CmpToDspCircle(r, f); },
          [&draw](const CIRL* f) { draw.Circle(f); });
    paint(DAEN{}, counts[3], data.dn, [this] { return NextCmpEllipse(); },
          [this](const CMPDN* r, DAEN* f) { return CmpToDspEllipse(r, f); },
          [&draw](const DAEN* f) { draw.Ellipse(f); });

    // The live drawing's view state comes back from the active record.
    table->head.groups = live_groups;
    InstallView(mdi.wnd[0], GroupsHeld(live_groups, mdi.wnd[0]));
    table->head.drawing.window = live_window;
    set_bmv(live_window);
    return 1;
}
