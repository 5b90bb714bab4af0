#include "layer/coord_group_command.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "draw/draw.h"
#include "navigate/navigate.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "zeminfo/zeminfo.h"
#include "platform/wnd.h"

namespace {

// The colours of the axis marks, taken in turn from the first.
constexpr COLORREF kMarkColours[] = {
    RGB(255, 0, 0),   RGB(255, 255, 0), RGB(0, 255, 0),     RGB(0, 255, 255),   RGB(0, 0, 255),
    RGB(255, 0, 255), RGB(192, 0, 128), RGB(192, 128, 64),  RGB(255, 128, 0),   RGB(128, 192, 128),
    RGB(0, 128, 255), RGB(128, 64, 255), RGB(192, 192, 192), RGB(128, 128, 128),
};
constexpr int kMarkColourCount = static_cast<int>(sizeof kMarkColours / sizeof kMarkColours[0]);

constexpr char kPlacingGuide[] =
    "マウスカーソルを任意の位置まで移動し左クリックで位置決めして下さい、右ボタンで終了します。";

int g_step = 0;  // a CCoordGroupCommand::CommandStep, 0 before the first start
COORD_GROUP_LIST g_list{};
DPT g_preview{};
// Each group's display rate over its scale, taken at the start; the
// arrays only grow, so a group whose scale gives no rate keeps its last.
std::vector<double> g_paper_x;
std::vector<double> g_paper_y;
// The cross hairs of the last preview, each distinct line once: two
// coincident lines would take each other away under XOR.
std::vector<LINE> g_hairs;
// The preview on the screen.
CFeedback g_feedback;

CoordGroupHooks g_hooks;

// A scale the rates may be divided by or multiplied with.
bool UsableScale(double s) { return s != 0.0 && std::isfinite(s); }
// A display rate the conversions take.
bool UsableRate(double r) { return r > 0.0 && std::isfinite(r); }

// Groups of the drawing table that the table and its rate arrays hold.
int Groups() {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->group == nullptr || CZemInfo::xRate == nullptr || CZemInfo::yRate == nullptr) return 0;
    return std::clamp<int>(t->head.groups, 0, CZemInfo::TableCapacity(0));
}

GROUP_REC& Group(int g) { return CZemInfo::_tbl->group[g]; }

// A listed group the table still holds (another drawing may have become
// live since the list was taken).
bool InTable(int g) { return g >= 0 && g < Groups(); }

const RECT& ActiveRect() { return CZemInfo::b_mdi.wnd[0].wnd_rect; }

// Half length of the cross hairs and axis marks: long enough to cross the
// window whatever their angle.
double HairHalfLength() {
    const RECT& r = ActiveRect();
    return 2.0 * std::max(r.right, r.bottom);
}

// The vertical and the horizontal line through `at`, turned about it by
// minus `angle` (window y runs downwards, so they show turned by +angle).
void AxisLines(DPT at, double angle, LINE* vertical, LINE* horizontal) {
    const double half = HairHalfLength();
    *vertical = LINE{};
    vertical->x1 = vertical->x2 = at.x;
    vertical->y1 = at.y - half;
    vertical->y2 = at.y + half;
    *horizontal = LINE{};
    horizontal->y1 = horizontal->y2 = at.y;
    horizontal->x1 = at.x - half;
    horizontal->x2 = at.x + half;
    CZemInfo zem;
    zem.Rotate(-angle, &at, vertical);
    zem.Rotate(-angle, &at, horizontal);
}

bool SameSegment(const LINE& a, const LINE& b) {
    constexpr double kApart = 1e-6;
    auto near = [](double p, double q) { return std::fabs(p - q) <= kApart; };
    const bool along = near(a.x1, b.x1) && near(a.y1, b.y1) && near(a.x2, b.x2) && near(a.y2, b.y2);
    const bool reversed = near(a.x1, b.x2) && near(a.y1, b.y2) && near(a.x2, b.x1) && near(a.y2, b.y1);
    return along || reversed;
}

void KeepHair(const LINE& l) {
    for (const LINE& kept : g_hairs) {
        if (SameSegment(kept, l)) return;
    }
    g_hairs.push_back(l);
}

void DrawHairs(CDraw& draw, bool background) {
    for (LINE l : g_hairs) {
        if (background) l.header.colour = static_cast<int32_t>(CDraw::BkColor);
        draw.Line(&l);
    }
}

// The listed groups as the request names them: the count kept within the
// list and the bytes sent, numbers outside the group table left out.
void TakeList(const DDE_BUF& record) {
    g_list = COORD_GROUP_LIST{};
    COORD_GROUP_LIST sent{};
    const int bytes = std::clamp<int>(record.length - 16, 0, static_cast<int>(sizeof sent));
    std::memcpy(&sent, record.payload, static_cast<size_t>(bytes));
    const int room = bytes >= 2 ? (bytes - 2) / 2 : 0;
    const int count = std::clamp<int>(sent.count, 0, std::min(room, COORD_GROUP_LIST::kMax));
    const int groups = Groups();
    for (int i = 0; i < count; ++i) {
        const int g = sent.group[i];
        if (g >= 0 && g < groups) g_list.group[g_list.count++] = static_cast<int16_t>(g);
    }
}

// Sets the listed groups' origins to `origin` for a drawing pass and puts
// the old ones back when it ends.
class ListedAt {
public:
    explicit ListedAt(DPT origin) {
        for (int i = 0; i < g_list.count; ++i) {
            const int g = g_list.group[i];
            if (!InTable(g)) continue;
            saved_.push_back(Saved{g, DPT{Group(g).origin_x, Group(g).origin_y}});
            Group(g).origin_x = origin.x;
            Group(g).origin_y = origin.y;
        }
    }
    ~ListedAt() {
        // Backwards, so that a group listed twice gets its own origin back.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            Group(it->group).origin_x = it->origin.x;
            Group(it->group).origin_y = it->origin.y;
        }
    }
    ListedAt(const ListedAt&) = delete;
    ListedAt& operator=(const ListedAt&) = delete;

private:
    struct Saved {
        int group;
        DPT origin;
    };
    std::vector<Saved> saved_;
};

}  // namespace

CoordGroupHooks& CoordGroupDialogHooks() { return g_hooks; }
void ResetCoordGroupHooks() { g_hooks = CoordGroupHooks{}; }

CFeedback& CCoordGroupCommand::Feedback() { return g_feedback; }

int CCoordGroupCommand::Step() { return g_step; }
const COORD_GROUP_LIST& CCoordGroupCommand::Listed() { return g_list; }
DPT CCoordGroupCommand::PreviewOrigin() { return g_preview; }
double CCoordGroupCommand::PaperRateX(int group) {
    return group >= 0 && group < static_cast<int>(g_paper_x.size()) ? g_paper_x[static_cast<size_t>(group)] : 0.0;
}
double CCoordGroupCommand::PaperRateY(int group) {
    return group >= 0 && group < static_cast<int>(g_paper_y.size()) ? g_paper_y[static_cast<size_t>(group)] : 0.0;
}
int CCoordGroupCommand::CrossHairCount() { return static_cast<int>(g_hairs.size()); }
LINE CCoordGroupCommand::CrossHair(int i) {
    return i >= 0 && i < CrossHairCount() ? g_hairs[static_cast<size_t>(i)] : LINE{};
}

// ---------------------------------------------------------------- origins on the screen

namespace {

// The paper rate of group 0 (its display rate over its scale); false when
// the group or its scale gives none.
bool PaperRateOfFirst(double* rx, double* ry) {
    if (Groups() <= 0) return false;
    const GROUP_REC& g = Group(0);
    if (!UsableScale(g.scale_x) || !UsableScale(g.scale_y)) return false;
    *rx = CZemInfo::xRate[0] / g.scale_x;
    *ry = CZemInfo::yRate[0] / g.scale_y;
    return std::isfinite(*rx) && std::isfinite(*ry) && *rx != 0.0 && *ry != 0.0;
}

DPT HalfWindow() {
    const RECT& r = ActiveRect();
    return DPT{static_cast<double>((r.right - r.left) / 2), static_cast<double>((r.bottom - r.top) / 2)};
}

DPT Scroll() { return DPT{CZemInfo::f_dsp.x + CZemInfo::Move.x, CZemInfo::f_dsp.y + CZemInfo::Move.y}; }

}  // namespace

DPT CCoordGroupCommand::OriginToWindow(double origin_x, double origin_y) {
    double rx = 1.0, ry = 1.0;
    if (!PaperRateOfFirst(&rx, &ry)) rx = ry = 1.0;
    const DPT c = HalfWindow(), s = Scroll();
    return DPT{rx * origin_x + c.x - s.x, -ry * origin_y + c.y - s.y};
}

DPT CCoordGroupCommand::WindowToOrigin(DPT window) {
    double rx = 1.0, ry = 1.0;
    if (!PaperRateOfFirst(&rx, &ry)) return window;
    const DPT c = HalfWindow(), s = Scroll();
    return DPT{(window.x - c.x + s.x) / rx, (c.y - window.y - s.y) / ry};
}

// ---------------------------------------------------------------- start and requests

namespace {

void TakePaperRates() {
    const int groups = Groups();
    if (groups > static_cast<int>(g_paper_x.size())) {
        g_paper_x.resize(static_cast<size_t>(groups), 0.0);
        g_paper_y.resize(static_cast<size_t>(groups), 0.0);
    }
    for (int g = 0; g < groups; ++g) {
        const GROUP_REC& r = Group(g);
        // A scale of 0 (a damaged table) gives no paper rate: the last one stays.
        if (UsableScale(r.scale_x)) g_paper_x[static_cast<size_t>(g)] = CZemInfo::xRate[g] / r.scale_x;
        if (UsableScale(r.scale_y)) g_paper_y[static_cast<size_t>(g)] = CZemInfo::yRate[g] / r.scale_y;
    }
}

// The rate a group's paper rate and scale give, or `kept` when they give
// none a conversion could use.
double RateFrom(double paper, double scale, double kept) {
    const double rate = paper * scale;
    return UsableScale(scale) && UsableRate(rate) ? rate : kept;
}

void ApplyScales() {
    const int groups = std::min<int>(Groups(), static_cast<int>(g_paper_x.size()));
    BMDI_WND& active = CZemInfo::b_mdi.wnd[0];
    const int in_window = std::min(groups, CZemInfo::GroupCapacity());
    for (int g = 0; g < groups; ++g) {
        const GROUP_REC& r = Group(g);
        const size_t i = static_cast<size_t>(g);
        CZemInfo::xRate[g] = RateFrom(g_paper_x[i], r.scale_x, CZemInfo::xRate[g]);
        CZemInfo::yRate[g] = RateFrom(g_paper_y[i], r.scale_y, CZemInfo::yRate[g]);
        if (g >= in_window) continue;
        if (active.x_rate != nullptr) active.x_rate[g] = CZemInfo::xRate[g];
        if (active.y_rate != nullptr) active.y_rate[g] = CZemInfo::yRate[g];
        if (active.scale_x != nullptr) active.scale_x[g] = r.scale_x;
        if (active.scale_y != nullptr) active.scale_y[g] = r.scale_y;
    }
}

}  // namespace

int CCoordGroupCommand::Start(int id) {
    if (id != kCommand) return 0;
    TakePaperRates();
    g_list = COORD_GROUP_LIST{};
    CZemInfo::ms.state = 0;
    ClearBuffer();
    g_step = kIdle;
    CWorkList::data.mode = static_cast<int16_t>(kCommand);
    CNavigate::buf_navi = MSG_NAVI{};
    if (g_hooks.open) g_hooks.open();
    return 1;
}

int CCoordGroupCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 1;
    const int code = record->code;
    if (code == kCancelRequest) Release();
    if (code == kApplyAndEnd || code == kApply) {
        ApplyScales();
        RenewList(0.0, 0.0);
        if (code == kApplyAndEnd) CWorkList::data.mode = 0;
        RenewInfo();
        SetGrpInfo();
    }
    // A new list while the groups follow the mouse: the preview of the old
    // one goes first.
    if (code == kGroupRequest) Feedback().TakeOff();
    if (code == kGroupRequest && record->kind == kKindAxes) {
        g_step = kAxesShown;
        TakeList(*record);
        DrawAxisMarks(1);
    } else if (code == kGroupRequest && record->kind == kKindEvent) {
        g_step = kPlacing;
        TakeList(*record);
        DrawAxisMarks(1);
        CZemInfo::f_dsp.repainted = 1;
        g_hairs.clear();
    }
    return 1;
}

// ---------------------------------------------------------------- the mouse

int CCoordGroupCommand::OnMouse(int message, unsigned flags, int x, int y) {
    if (message != WM_MOUSEMOVE && message != WM_LBUTTONDOWN && message != WM_RBUTTONDOWN) return 0;
    const B_SNAP snap = CZemInfo::b_snap;
    if (g_step <= 2) CZemInfo::b_snap = B_SNAP{};
    flags_ = static_cast<int>(flags);
    cursor_ = POINT{x, y};
    if (message == WM_MOUSEMOVE) {
        if (DragOrigin() != 0) {
            CNavigate::UnPrtMessage();
        } else {
            ShowNavigation();
        }
    } else if (message == WM_LBUTTONDOWN) {
        PlaceOrigin();
    } else {
        Cancel();
    }
    CZemInfo::b_snap = snap;
    CZemInfo::f_dsp.repainted = 0;
    return 1;
}

int CCoordGroupCommand::DragOrigin() {
    if (g_step != kPlacing) return 0;
    Feedback().TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;
    const DPT at{static_cast<double>(cursor_.x), static_cast<double>(cursor_.y)};
    g_hairs.clear();
    for (int i = 0; i < g_list.count; ++i) {
        if (!InTable(g_list.group[i])) continue;
        LINE vertical{}, horizontal{};
        AxisLines(at, Group(g_list.group[i]).angle, &vertical, &horizontal);
        KeepHair(vertical);
        KeepHair(horizontal);
    }
    // No snapping while the mouse moves: the preview follows the cursor.
    g_preview = WindowToOrigin(at);
    const std::vector<LINE> hairs = g_hairs;
    const DPT origin = g_preview;
    Feedback().Figure(
        [hairs, origin](CDraw& draw) {
            for (LINE l : hairs) draw.Line(&l);
            // The groups are drawn on a device context of their own, with
            // the same inverting operation.
            CClientDC dc(command_shared::DrawingWindow());
            dc.SetROP2(R2_NOT);
            ListedAt moved(origin);
            CCoordGroupCommand painter;
            for (int i = 0; i < g_list.count; ++i) painter.DrawCoordGroup(g_list.group[i], &dc);
        },
        CFeedback::kBand);
    return 1;
}

int CCoordGroupCommand::PlaceOrigin() {
    if (g_step != kPlacing) return 0;
    DPT q{static_cast<double>(cursor_.x), static_cast<double>(cursor_.y)};
    if (Snap(cursor_, &q) == -1) {
        // Nothing snapped: the first group in group order whose origin lies
        // within the aperture of the cursor gives its origin.
        const double r = CDisplayList::R_CROSS;
        const int groups = Groups();
        for (int g = 0; g < groups; ++g) {
            const DPT o = OriginToWindow(Group(g).origin_x, Group(g).origin_y);
            if (std::fabs(o.x - cursor_.x) <= r && std::fabs(o.y - cursor_.y) <= r) {
                q = o;
                break;
            }
        }
    }
    {
        CClientDC dc(command_shared::DrawingWindow());
        CDraw draw(&dc);
        DrawHairs(draw, true);
    }
    const DPT origin = WindowToOrigin(q);
    CUndoStep::BeforeUnrecordedChange();  // an open layer edit ends first
    for (int i = 0; i < g_list.count; ++i) {
        if (!InTable(g_list.group[i])) continue;
        GROUP_REC& r = Group(g_list.group[i]);
        r.origin_x = origin.x;
        r.origin_y = origin.y;
    }
    // One rebuild and one repaint, which takes the preview away.
    GetDataFromList();
    DspRedraw();
    Feedback().Forget(CFeedback::kBand);
    g_step = kIdle;
    CZemInfo::f_dsp.repainted = 1;
    g_hairs.clear();
    return 1;
}

int CCoordGroupCommand::ShowNavigation() {
    const bool point_taken = CZemInfo::ms.state == 1;
    command_shared::NavigationSigns(cursor_.x, cursor_.y, point_taken, point_taken);
    return 1;
}

// ---------------------------------------------------------------- marks, repaint and the end

int CCoordGroupCommand::DrawAxisMarks(int draw) {
    if (g_step != kPlacing && g_step != kAxesShown) return 0;
    CClientDC dc(command_shared::DrawingWindow());
    return DrawAxisMarks(draw, &dc);
}

int CCoordGroupCommand::DrawAxisMarks(int draw, CDC* dc) {
    if (g_step != kPlacing && g_step != kAxesShown) return 0;
    if (dc == nullptr) return 1;
    int counter = 0;
    for (int i = 0; i < g_list.count; ++i) {
        if (!InTable(g_list.group[i])) continue;
        COLORREF colour = CDraw::BkColor;
        if (draw != 0) {
            colour = kMarkColours[counter];
            counter = (counter + 1) % kMarkColourCount;
        }
        const GROUP_REC& r = Group(g_list.group[i]);
        LINE lines[2];
        AxisLines(OriginToWindow(r.origin_x, r.origin_y), r.angle, &lines[0], &lines[1]);
        CPen pen(PS_SOLID, 1, colour);
        CPen* before = dc->SelectObject(&pen);
        for (const LINE& l : lines) {
            dc->MoveTo(static_cast<int>(std::lround(l.x1)), static_cast<int>(std::lround(l.y1)));
            dc->LineTo(static_cast<int>(std::lround(l.x2)), static_cast<int>(std::lround(l.y2)));
        }
        dc->SelectObject(before);
    }
    return 1;
}

int CCoordGroupCommand::Redraw(CDC* dc) {
    // The repaint took the preview away: the next move draws without erasing.
    if (g_step == kPlacing) CZemInfo::f_dsp.repainted = 1;
    DrawAxisMarks(1, dc);
    return 1;
}

int CCoordGroupCommand::GetGuide(char* text) {
    if (text != nullptr && g_step == kPlacing) {
        std::strncpy(text, kPlacingGuide, 199);
        text[199] = '\0';
    }
    return 1;
}

int CCoordGroupCommand::Release() {
    Cancel();
    return 1;
}

int CCoordGroupCommand::Cancel() {
    CNavigate::UnPrtSign(POINT{CDisplayList::sgn_navi.sign_a, CDisplayList::sgn_navi.sign_b});
    CDisplayList::sgn_navi = SGN_NAVI{};
    // The preview first, so that what lay under it shows again before the
    // axis marks are painted out.
    Feedback().TakeOff();
    if (g_step == kPlacing) {
        CClientDC dc(command_shared::DrawingWindow());
        DrawAxisMarks(0, &dc);
    }
    g_hairs.clear();
    g_list = COORD_GROUP_LIST{};
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 0;
    g_step = kIdle;
    std::memset(&CWorkList::data, 0, sizeof CWorkList::data);
    if (g_hooks.show) g_hooks.show(0);
    return 1;
}
