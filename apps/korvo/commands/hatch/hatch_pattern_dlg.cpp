/*
 * Shows the hatch patterns as two pages of nine sample cells, lets one be picked, has its
 * parameters entered and sends the result on as a record. A pattern's name ties it together: it
 * gives the kind, the caption and the sample to draw. A click stores the cell's name; Decide turns
 * it into a kind, runs the parameter dialog on m_block and sends that block, while cancelling
 * sends a code alone. Painting takes another path: a cell's sample is read from its file, centred
 * in the cell, trimmed at the edges and drawn.
 */
#include "hatch/hatch_pattern_dlg.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "PenSpec/PenSpec.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "geomkit/recttests.h"
#include "hatch/hatch_param_dlgs.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/ui.h"
#include "math/pi.h"

namespace {

using korvo_math::kPi;
constexpr double kTwoPi = 2 * korvo_math::kPi;
constexpr double kHalfPi = korvo_math::kPi / 2;
constexpr double kThreeHalfPi = 3 * korvo_math::kPi / 2;
// Start and end angles this close (0.001 degree) make a whole circle.
constexpr double kWholeCircle = 0.001 * kPi / 180;

// The name is also the file name of the sample under DATA and must be unique over both pages,
// since FindPattern returns the first match.
struct Pattern {
    const char* name;
    const char* caption;
    int kind;
};

// Cells 956-964 of page 1, then of page 2.
const Pattern kPatterns[2][9] = {
    {{"single", "シングル", 100},
     {"cross", "クロス", 110},
     {"3line", "Ｎ本線", 120},
     {"imomezi", "イモメジ", 160},
     {"umamezi", "ウマメジ", 170},
     {"solid", "塗り潰し", 125},
     {"hch_sym1", "馬踏み", 130},
     {"hch_sym2", "４５度重ねあじろ", 140},
     {"hch_4line", "４本線", 271}},
    {{"cirl1", "円", 200},
     {"ten", "点", 210},
     {"hanen", "半円", 180},
     {"wariguri", "割栗", 260},
     {"tiban", "地盤", 250},
     {"mixed", "ミックス", 240},
     {"ziguzagu", "ジグザク", 270},
     {"dan1", "断熱材１", 220},
     {"dan2", "断熱材２", 230}},
};

const Pattern* FindPattern(const char* name) {
    if (name == nullptr || name[0] == '\0') return nullptr;
    for (const auto& page : kPatterns) {
        for (const Pattern& p : page) {
            if (std::strcmp(p.name, name) == 0) return &p;
        }
    }
    return nullptr;
}

}  // namespace

namespace hatch_sample {

namespace {

// Reads the records as raw bytes, so Record must have exactly the file's layout. left shrinks from
// list to list, so the four together cannot claim more than the file has: with 1000 bytes left and
// records of 64, a count of 15 (960 bytes) passes and 16 (1024) fails before any memory is taken.
template <typename Record>
bool ReadRecords(CFile& file, int32_t count, ULONGLONG* left, std::vector<Record>* out) {
    // Counts come from the file: each must fit in what the file still holds.
    if (count < 0 || static_cast<ULONGLONG>(count) * sizeof(Record) > *left) return false;
    out->resize(static_cast<size_t>(count));
    const UINT bytes = static_cast<UINT>(out->size() * sizeof(Record));
    if (bytes != 0 && file.Read(out->data(), bytes) != bytes) return false;
    *left -= bytes;
    return true;
}

}  // namespace

// Fills sample from the records that begin at the offset SeekToEnd gives, with 0 taken as a
// failure. On false some lists may already be filled, so the sample must be dropped.
bool Read(CZemInfo& info, const std::string& path, Figures* sample) {
    const ULONGLONG start = info.SeekToEnd(path.c_str());
    CFile file;
    if (start == 0 || !file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone)) {
        return false;
    }
    try {
        const ULONGLONG length = file.GetLength();
        // The 20 bytes are the five counts. start is compared first because the unsigned
        // difference would wrap to a huge number if it lay past the end.
        if (start > length || length - start < 20) return false;
        file.Seek(static_cast<LONGLONG>(start), CFile::begin);
        int32_t counts[5] = {};
        if (file.Read(counts, sizeof counts) != sizeof counts) return false;
        ULONGLONG left = length - start - sizeof counts;
        return ReadRecords(file, counts[0], &left, &sample->points) &&
               ReadRecords(file, counts[1], &left, &sample->lines) &&
               ReadRecords(file, counts[2], &left, &sample->circles) &&
               ReadRecords(file, counts[3], &left, &sample->ellipses);
    } catch (const CFileException&) {
        return false;
    }
}

namespace {

// any marks whether a point has come in yet; without it the starting zeros would count as a point,
// and a sample at x 50 to 60 would seem to start at 0.
struct Extent {
    bool any = false;
    double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
    void Add(double x, double y) {
        if (!any) {
            min_x = max_x = x;
            min_y = max_y = y;
            any = true;
            return;
        }
        min_x = std::min(min_x, x);
        max_x = std::max(max_x, x);
        min_y = std::min(min_y, y);
        max_y = std::max(max_y, y);
    }
};

// fmod keeps the sign of its argument, so a negative remainder is lifted by a turn: -90 degrees
// becomes 270.
double Reduce(double a) {
    a = std::fmod(a, kTwoPi);
    return a < 0 ? a + kTwoPi : a;
}

// Five points along the circle or arc, with the quadrant extremes it passes.
void AddCircle(const CIRL& c, Extent* e) {
    const double cs = c.start, ce = c.end;
    // The angles are brought into a sweep that starts above -180 and at most at 180 degrees, and
    // ends after its start. From 90 to 270, the end first becomes -90 and then, being below the
    // start, 270 again; a whole circle becomes 0 to 360.
    double s = Reduce(cs), t = Reduce(ce);
    if (std::fabs(cs - ce) <= kWholeCircle) s = t = 0;
    if (s > kPi) s -= kTwoPi;
    if (t > kPi) t -= kTwoPi;
    if (s >= t) t += kTwoPi;
    const double cx = c.x, cy = c.y, r = c.radius;
    double previous = s;
    for (int k = 0; k <= 4; ++k) {
        const double a = s + k * (t - s) / 4;
        // Angles turn counter-clockwise as the drawing showed them: upwards
        // on the window.
        double x = cx + r * std::cos(a), y = cy - r * std::sin(a);
        if (k > 0) {
            // When a step passes a quadrant, the extreme replaces the sampled coordinate. An arc
            // from 30 to 130 degrees is sampled at 30, 55, 80, 105 and 130; at 105 the top has
            // been passed, so y becomes cy - r and not about cy - 0.97 r.
            if (previous < 0 && a >= 0) x = cx + r;
            if (previous < kHalfPi && a >= kHalfPi) y = cy - r;
            if (previous < kPi && a >= kPi) x = cx - r;
            if (previous < kThreeHalfPi && a >= kThreeHalfPi) y = cy + r;
        }
        e->Add(x, y);
        previous = a;
    }
}

// The arcs keep the drawing's angles, counted counter-clockwise with y
// upwards, while the cell's coordinates run downwards: the cuts are found
// with the window's y turned up again (a point (x, y) at (x, -y)), where the
// angles and the crossings agree.
bool Inside(const RECT& r, const DPT& up) {
    return r.left <= up.x && up.x <= r.right && r.top <= -up.y && -up.y <= r.bottom;
}

// The cell's four edges as segments, y turned up: top left to right, right
// top to bottom, bottom right to left, left bottom to top.
void Edges(const RECT& r, LINE edges[4]) {
    // The order fixes the edge numbers: 0 top, 1 right, 2 bottom, 3 left. TrimCircle relies on 0
    // and 2 being the horizontal ones.
    const double l = r.left, t = -r.top, rr = r.right, b = -r.bottom;
    const double xs[5] = {l, rr, rr, l, l};
    const double ys[5] = {t, t, b, b, t};
    for (int i = 0; i < 4; ++i) {
        edges[i] = LINE{};
        edges[i].x1 = xs[i];
        edges[i].y1 = ys[i];
        edges[i].x2 = xs[i + 1];
        edges[i].y2 = ys[i + 1];
    }
}

struct Crossing {
    DPT at;
    int edge;
};

// Gathers the crossings edge by edge, so their order is that of the edges and not that along the
// arc; the trimming has to consider both ways round for this reason.
template <typename Figure, typename Cross>
std::vector<Crossing> Crossings(const RECT& r, const Figure& figure, Cross cross) {
    LINE edges[4];
    Edges(r, edges);
    std::vector<Crossing> found;
    for (int i = 0; i < 4; ++i) {
        DPT out[6];
        const int n = cross(&edges[i], &figure, out);
        for (int k = 0; k < n && k < 6; ++k) found.push_back({out[k], i});
    }
    return found;
}

}  // namespace

// Cuts the arc to the part inside the cell by trying one piece and testing its middle point; if
// that is outside, the other piece is taken. With no crossing or more than two the angles stay as
// they are. False tells the caller not to draw.
bool TrimCircle(const RECT& r, CIRL* circle) {
    CIRL up = *circle;
    up.y = -up.y;
    CIRL* c = &up;
    const std::vector<Crossing> found = Crossings(r, *c, PtCrsLineCircle);
    const double cx = c->x, cy = c->y;
    auto angle = [&](const DPT& p) { return std::atan2(p.y - cy, p.x - cx); };
    DPT mid{};
    if (found.size() == 1) {
        CIRL copy = *c;
        copy.end = angle(found[0].at);
        GetCircleMpt(&copy, &mid);
        if (Inside(r, mid)) {
            *c = copy;
        } else {
            c->start = angle(found[0].at);
        }
    } else if (found.size() == 2) {
        const auto horizontal = [](int edge) { return edge == 0 || edge == 2; };
        // Two crossings are trimmed just where both lie on the left or right edge; with either on
        // the top or bottom the circle is not drawn.
        if (horizontal(found[0].edge) || horizontal(found[1].edge)) return false;
        CIRL copy = *c;
        // With crossings at 30 degrees on the right and 150 on the left, this piece runs from 150
        // on to 390 with its middle at 270, straight down. If that point is outside the cell, the
        // piece from 30 to 150 is kept.
        copy.start = angle(found[1].at);
        copy.end = angle(found[0].at);
        GetCircleMpt(&copy, &mid);
        if (Inside(r, mid)) {
            *c = copy;
        } else {
            c->start = angle(found[0].at);
            c->end = angle(found[1].at);
        }
    }
    // Only the angles go back: they hold in both coordinate systems, while the centre in up has
    // its y turned.
    circle->start = up.start;
    circle->end = up.end;
    return true;
}

// Works as TrimCircle does, but two crossings are accepted on whichever edges they lie, and there
// is no result that keeps the ellipse from being drawn.
void TrimEllipse(const RECT& r, DAEN* ellipse) {
    DAEN up = *ellipse;
    up.y = -up.y;
    DAEN* e = &up;
    const std::vector<Crossing> found = Crossings(r, *e, PtCrsLineEllipse);
    const double cx = e->x, cy = e->y;
    auto angle = [&](const DPT& p) { return std::atan2(p.y - cy, p.x - cx); };
    DPT mid{};
    if (found.size() == 1) {
        DAEN copy = *e;
        copy.end = angle(found[0].at);
        GetEllipseMpt(&copy, &mid);
        if (Inside(r, mid)) {
            *e = copy;
        } else {
            e->start = angle(found[0].at);
        }
    } else if (found.size() == 2) {
        DAEN copy = *e;
        copy.start = angle(found[0].at);
        copy.end = angle(found[1].at);
        GetEllipseMpt(&copy, &mid);
        if (Inside(r, mid)) {
            *e = copy;
        } else {
            e->start = angle(found[1].at);
            e->end = angle(found[0].at);
        }
    }
    ellipse->start = up.start;
    ellipse->end = up.end;
}

// Centres the sample in the cell without scaling it. The y values are turned first, because the
// extent and the shift are both in window coordinates. With x from 10 to 30 in a cell from 0 to
// 100, the middle moves from 20 to 50, so dx is 30.
void PlaceInCell(Figures* s, const RECT& cell) {
    for (PTDT& p : s->points) p.y = -p.y;
    for (LINE& l : s->lines) {
        l.y1 = -l.y1;
        l.y2 = -l.y2;
    }
    for (CIRL& c : s->circles) c.y = -c.y;
    for (DAEN& e : s->ellipses) e.y = -e.y;
    Extent extent;
    for (const PTDT& p : s->points) extent.Add(p.x, p.y);
    for (const LINE& l : s->lines) {
        extent.Add(l.x1, l.y1);
        extent.Add(l.x2, l.y2);
    }
    for (const CIRL& c : s->circles) AddCircle(c, &extent);
    // Ellipses alone give no extent: their centres stand in for it, so that
    // such a sample is centred in its cell too.
    if (!extent.any) {
        for (const DAEN& e : s->ellipses) extent.Add(e.x, e.y);
    }
    const double mid_x = extent.any ? (extent.min_x + extent.max_x) / 2 : 0;
    const double mid_y = extent.any ? (extent.min_y + extent.max_y) / 2 : 0;
    const double dx = (cell.left + cell.right) / 2.0 - mid_x;
    const double dy = (cell.top + cell.bottom) / 2.0 - mid_y;
    for (PTDT& p : s->points) {
        p.x += dx;
        p.y += dy;
    }
    for (LINE& l : s->lines) {
        l.x1 += dx;
        l.x2 += dx;
        l.y1 += dy;
        l.y2 += dy;
    }
    for (CIRL& c : s->circles) {
        c.x += dx;
        c.y += dy;
    }
    for (DAEN& e : s->ellipses) {
        e.x += dx;
        e.y += dy;
    }
}
}  // namespace hatch_sample

std::function<int(DDE_BUF* record)> CHatchPatternDlg::deliver;

BEGIN_MESSAGE_MAP(CHatchPatternDlg, CWhiteDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_VSCROLL()
ON_WM_CLOSE()
END_MESSAGE_MAP()

CHatchPatternDlg::CHatchPatternDlg() : CWhiteDialog(kHatchPatternTemplate) {}

// Built on the first call and kept until the program ends, since a modeless window needs its
// object for as long as it exists.
CHatchPatternDlg& CHatchPatternDlg::Instance() {
    static CHatchPatternDlg dialog;
    return dialog;
}

int CHatchPatternDlg::GetKind(const char* name) {
    const Pattern* p = FindPattern(name);
    return p != nullptr ? p->kind : 0;
}

const char* CHatchPatternDlg::GetCaption(const char* name) {
    const Pattern* p = FindPattern(name);
    return p != nullptr ? p->caption : "";
}

const char* CHatchPatternDlg::CellName(int page, int cell) {
    if ((page != kPage1 && page != kPage2) || cell < kFirstCell || cell > kLastCell) return "";
    return kPatterns[page - kPage1][cell - kFirstCell].name;
}

int CHatchPatternDlg::Open() {
    if (m_created == 0 && Create(kHatchPatternTemplate, nullptr) != FALSE) m_created = 1;
    BringMainWindowToFront();
    return 1;
}

int CHatchPatternDlg::Show(int mode) {
    if (m_created == 0) return 0;
    if (mode == 0) {
        ShowWindow(SW_HIDE);
    } else {
        ShowWindow(SW_SHOW);
        SetForegroundWindow(GetSafeHwnd());
    }
    return 1;
}

BOOL CHatchPatternDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    std::memset(&m_block, 0, sizeof m_block);
    ClearChoice();
    m_bk_color = 0xFFFFFF;
    m_sub_color = 0;
    m_page = kPage1;
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kPageSpin))) {
        spin->SetRange(0, -1);
        spin->SetPos(0);
    }
    WriteCaptions();
    return TRUE;
}

void CHatchPatternDlg::ClearChoice() {
    m_name[0] = '\0';
    m_cell = 0;
    m_cell_rect = RECT{};
}

void CHatchPatternDlg::WriteCaptions() {
    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        SetDlgItemText(cell + kCaptionOffset, GetCaption(CellName(m_page, cell)));
    }
}

RECT CHatchPatternDlg::CellRect(int cell) const {
    RECT r{};
    CWnd* item = GetDlgItem(cell);
    if (item == nullptr) return r;
    item->GetWindowRect(&r);
    ScreenToClient(&r);
    return r;
}

void CHatchPatternDlg::SetPage(int page) {
    if (page != kPage1 && page != kPage2) return;
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kPageSpin))) spin->SetPos(page == kPage1 ? 0 : -1);
    if (page == m_page) return;
    m_page = page;
    ClearChoice();
    WriteCaptions();
    // The cells must form a grid with the first at the top left and the last at the bottom right,
    // so that this one rectangle covers them all.
    const RECT first = CellRect(kFirstCell), last = CellRect(kLastCell);
    const RECT grid{first.left, first.top, last.right, last.bottom};
    InvalidateRect(&grid, TRUE);
}

void CHatchPatternDlg::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kPageSpin))) SetPage(spin->GetPos() == 0 ? kPage1 : kPage2);
    CWhiteDialog::OnVScroll(code, pos, bar);
}

void CHatchPatternDlg::SelectCell(POINT at) {
    const RECT previous = m_cell_rect;
    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        const RECT r = CellRect(cell);
        if (r.left <= at.x && at.x <= r.right && r.top <= at.y && at.y <= r.bottom) {
            m_cell = cell;
            std::strncpy(m_name, CellName(m_page, cell), sizeof m_name - 1);
            m_name[sizeof m_name - 1] = '\0';
            m_cell_rect = r;
            FrameChoice(previous);
            return;
        }
    }
}

void CHatchPatternDlg::FrameChoice(const RECT& previous) {
    if (!::IsWindow(GetSafeHwnd())) return;
    CClientDC dc(GetSafeHwnd());
    const RECT none{};
    // An all-zero rectangle, as ClearChoice leaves it, means no earlier choice. The old frame is
    // removed before the new one is drawn, so choosing the same cell twice still leaves it framed.
    if (std::memcmp(&previous, &none, sizeof none) != 0) dc.FrameRect(&previous, &CDraw::del_brush);
    dc.FrameRect(&m_cell_rect, &CDraw::brush1[0]);
}

void CHatchPatternDlg::OnLButtonDown(UINT flags, CPoint at) {
    SelectCell(POINT{at.x, at.y});
    CWhiteDialog::OnLButtonDown(flags, at);
}

void CHatchPatternDlg::OnLButtonDblClk(UINT, CPoint at) {
    // A double click beside the cells decides the choice already made, if there is one.
    SelectCell(POINT{at.x, at.y});
    Decide();
}

void CHatchPatternDlg::Decide() {
    m_block.kind = GetKind(m_name);
    if (m_block.kind == 0) {
        MessageBeep(static_cast<UINT>(-1));
        MessageBox(GetSafeHwnd(), "パターンが選択されていません。", "注意", MB_OK);
        return;
    }
    CHatchParamRunner runner(&m_block);
    if (runner.Run() != IDOK) return;  // the choice and its frame stay
    Show(0);
    ClearChoice();
    Send(kDdeCodeDecide);
}

void CHatchPatternDlg::CancelChoice() {
    ClearChoice();
    Send(kDdeCodeCancel);
    Show(0);
}

// A decision carries the block after the head, any other code the head alone, and length says
// which. The block is copied as bytes and has to fit in the payload.
int CHatchPatternDlg::Send(int code) {
    DDE_BUF record{};
    record.command = kCommand;
    record.code = code;
    record.kind = kDdeKindEvent;
    record.length = kDdeHeadSize;
    if (code == kDdeCodeDecide) {
        std::memcpy(record.payload, &m_block, sizeof m_block);
        record.length = kDdeHeadSize + static_cast<int32_t>(sizeof m_block);
    }
    return deliver ? deliver(&record) : 0;
}

void CHatchPatternDlg::OnOK() { Decide(); }
void CHatchPatternDlg::OnCancel() { CancelChoice(); }
void CHatchPatternDlg::OnClose() { CancelChoice(); }

BOOL CHatchPatternDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == kDdeCodeDecide) {
            Decide();
            return TRUE;
        }
        if (LOWORD(wParam) == kDdeCodeCancel) {
            CancelChoice();
            return TRUE;
        }
    }
    return CWhiteDialog::OnCommand(wParam, lParam);
}

HBRUSH CHatchPatternDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    return CWhiteDialog::OnCtlColor(dc, control, kind);
}

void CHatchPatternDlg::OnPaint() {
    // Constructed even though the samples use their own device contexts: it marks the window as
    // painted, without which WM_PAINT would keep coming. The fill has to come before the samples,
    // or it would cover them.
    CPaintDC paint(GetSafeHwnd());
    FillCells(paint);
    DrawSamples();
}

void CHatchPatternDlg::FillCells(CDC& dc) {
    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        const RECT r = CellRect(cell);
        dc.FillSolidRect(&r, m_bk_color);
    }
}

void CHatchPatternDlg::DrawSamples() {
    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        CWnd* item = GetDlgItem(cell);
        if (item == nullptr) continue;
        RECT r{};
        item->GetClientRect(&r);
        CClientDC dc(item->GetSafeHwnd());
        const char* name = CellName(m_page, cell);
        if (std::strcmp(name, "solid") == 0) {
            const int32_t colour = CPenSpec::hfig.colour;
            dc.FillSolidRect(&r, static_cast<COLORREF>(colour));
            continue;
        }
        DrawSample(dc, name, r);
    }
}

int CHatchPatternDlg::DrawSample(CDC& dc, const char* name, const RECT& cell) {
    std::string path;
    if (!HomePath((std::string("DATA\\") + name + ".zem").c_str(), &path)) return 0;
    hatch_sample::Figures s;
    if (!hatch_sample::Read(info, path, &s)) return 0;
    hatch_sample::PlaceInCell(&s, cell);
    auto colour = [this](H_FIG& h) {
        // A figure in the background colour would not show, so it takes the substitute: with the
        // starting colours, white becomes black.
        if (static_cast<COLORREF>(h.colour) == m_bk_color) h.colour = static_cast<int32_t>(m_sub_color);
    };
    const DPT a{static_cast<double>(cell.left), static_cast<double>(cell.top)};
    const DPT b{static_cast<double>(cell.right), static_cast<double>(cell.bottom)};
    CDraw draw(&dc);
    for (PTDT& p : s.points) {
        colour(p.header);
        if (IsInsidePoint(&a, &b, &p) == 1) draw.Point(&p);
    }
    for (LINE& l : s.lines) {
        colour(l.header);
        // A line that passes this test is drawn whole; the device context of the cell's control
        // clips what sticks out.
        if (IsRectLine(&a, &b, &l) == 1) draw.Line(&l);
    }
    for (CIRL& c : s.circles) {
        colour(c.header);
        if (IsRectCircle(&a, &b, &c) == 1 && hatch_sample::TrimCircle(cell, &c)) draw.Circle(&c);
    }
    for (DAEN& e : s.ellipses) {
        colour(e.header);
        if (IsRectEllipse(&a, &b, &e) == 1) {
            hatch_sample::TrimEllipse(cell, &e);
            draw.Ellipse(&e);
        }
    }
    return 1;
}
