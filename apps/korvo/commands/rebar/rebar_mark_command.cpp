/*
 * Carries one bar mark from the dialog's values to a stored record, guided by the step in g_mark.
 * Apply fills the texts and the circle's radius and opens the base point step; OnMouse then sends
 * events to the handler of the current step, and the clicks move the step on. Leader segments and
 * ticks share one line array, so line_count is also the index of the slot being worked on. The
 * record holds base coordinates, and feedback is drawn from window copies of them. Commit hands
 * the record over and resets g_mark, while Cancel drops the figures.
 */
#include "rebar/rebar_mark_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "PenSpec/PenSpec.h"
#include "RebarMarkList/RebarMarkList.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "navigate/navigate.h"
#include "rebar/annotation_commit.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "shared/module_pen.h"
#include "shared/undo_step.h"
#include "viewset/viewset.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace {

constexpr double kPi = korvo_math::kPiExact;
constexpr const char* kMarkPen = "配筋記号";
constexpr double kLevel = 0.17453292519943334;     // 10°
constexpr double kLevelBack = 2.967059728390367;   // 170°
constexpr double kUpright1 = 1.3962634015954667;   // 80°
constexpr double kUpright2 = 1.7453292519943335;   // 100°
// Counts the closing zero too, so a text must be shorter than this to fit.
constexpr size_t kTextRoom = sizeof(TEXT::text);
// The label's figures shown while the ticks are placed.
constexpr int kLabelTag = 1;

// Replaced as a whole by Start, by an accepted Apply and after a successful Commit, so a new field
// needs a default that suits a fresh mark.
struct MarkState {
    int step = kMarkParameters;
    RCBSIGN record{};
    // The line count when the label was fixed; line_count minus this is the number of ticks placed
    // so far.
    int label_lines = 0;
    double radius = 0;  // of the circle around the symbol
    LINE tick{};        // the tick under the cursor
    CIRL end_mark{};
    bool tick_shown = false;
};
MarkState g_mark;
RebarMarkHooks g_mark_hooks;
CFeedback g_mark_feedback;
ModulePen g_mark_pen;

// Indexed directly by the step's value. The steps run 1, 2, 3, 4, 6, so slots 0 and 5 are null and
// a new step needs its text at its own index.
constexpr const char* kMarkGuides[] = {
    nullptr,
    "パラメータを入力し「ＯＫ」ボタンを押してください。",
    "マウスカーソルを移動し左クリックで基点を指定してください。右クリックで終了します。",
    "マウスカーソルを移動し左クリックで基点を指定してください。右クリックで終了します。",
    "マウスカーソルの移動でテキストの表示位置を決め左クリックで配置して下さい。",
    nullptr,
    "マウスカーソルの移動でポイントの表示位置を決め左クリックで配置して下さい。右クリックで終了です。",
};

// A moved by k times d; with a unit d, k is the distance, and a negative k goes the other way.
DPT Add(const DPT& a, const DPT& d, double k) { return DPT{a.x + d.x * k, a.y + d.y * k}; }
DPT Mid(const DPT& a, const DPT& b) { return DPT{(a.x + b.x) / 2, (a.y + b.y) / 2}; }
double Dist(const DPT& a, const DPT& b) { return std::hypot(a.x - b.x, a.y - b.y); }

int PenGroup() { return CPenSpec::hfig.group; }

const GROUP_REC* Group(int group) { return command_shared::GroupRecord(group); }

// The cursor at window (x, y) in the current pen's group.
DPT BaseOf(int x, int y) { return command_shared::ToBase(x, y, PenGroup()); }

// P held level or upright against S when within 10 degrees of it.
DPT Straightened(const DPT& s, DPT p) {
    // atan2 jumps from 180 to -180 degrees on the left, so level needs separate tests at both
    // ends. One coordinate is replaced and the other kept: from (0, 0), a point at (100, 10) lies
    // at 5.7 degrees and becomes (100, 0).
    const double a = std::atan2(p.y - s.y, p.x - s.x);
    if ((a >= -kLevel && a <= kLevel) || a >= kLevelBack || a <= -kLevelBack) p.y = s.y;
    if ((a >= kUpright1 && a <= kUpright2) || (a >= -kUpright2 && a <= -kUpright1)) p.x = s.x;
    return p;
}

// LayLabel passes the corners as far edge start, far edge end, near edge end, near edge start, so
// c1 to c2 is the direction the text runs. Readable depends on that order.
void SetCorners(TEXT* t, const DPT& c0, const DPT& c1, const DPT& c2, const DPT& c3) {
    t->c1 = c0;
    t->c2 = c1;
    t->c3 = c2;
    t->c4 = c3;
}

// The label (its three texts' corners and the circle) along `seg`, ending
// at its end E; `below` lays the spacing box under the segment.
void LayLabel(RCBSIGN* r, double R, const LINE& seg, bool below) {
    const double theta = std::atan2(seg.y2 - seg.y1, seg.x2 - seg.x1);
    // The unit d points back along the segment and m to its left. The label is built backwards
    // from E: spacing, then count and bar, then the circle, so it reads towards the end. For a
    // segment (0, 0)-(100, 0) without spacing, a count text 12 long and R = 3, the count box runs
    // from x = 88 to 100 and the circle's centre is (85, 3).
    const DPT d{std::cos(theta + kPi), std::sin(theta + kPi)};
    const DPT m{std::cos(theta + kPi / 2), std::sin(theta + kPi / 2)};
    TEXT& t0 = r->texts[0];
    TEXT& t1 = r->texts[1];
    TEXT& t2 = r->texts[2];
    const double h0 = t0.height;
    DPT E{seg.x2, seg.y2};
    // All later points derive from E, so lowering it by the symbol's height carries the count text
    // and the circle along with the spacing box.
    if (below) E = Add(E, m, -h0);
    const bool spaced = t2.text[0] != 0;
    const double w2 = t2.width, h2 = t2.height;
    const double r2 = spaced ? str_length(reinterpret_cast<const unsigned char*>(t2.text)) * w2 : w2;
    const DPT s3 = Add(E, d, r2);
    SetCorners(&t2, Add(s3, m, h2), Add(E, m, h2), E, s3);
    // With a spacing text the count box ends where the spacing box starts; without one it ends at
    // E itself.
    const DPT c2 = spaced ? t2.c4 : t2.c3;
    const double r1 = str_length(reinterpret_cast<const unsigned char*>(t1.text)) * t1.width;
    const DPT c3 = Add(c2, d, r1);
    SetCorners(&t1, Add(c3, m, t1.height), Add(c2, m, t1.height), c2, c3);
    // The circle touches both the count box's near edge line and its start, being R away along d
    // and R along m.
    const DPT K = Add(Add(t1.c4, d, R), m, R);
    CIRL& circle = r->circles[0];
    circle.x = K.x, circle.y = K.y;
    circle.radius = R;
    circle.start = 0, circle.end = 2 * kPi;
    circle.header.group = static_cast<int16_t>(PenGroup());
    // The symbol's circle is slot 0; max keeps a higher count if one is already there.
    r->circle_count = std::max<uint8_t>(r->circle_count, 1);
    // The symbol's box is as wide as the circle, 2R, and is centred on it by half the text height
    // each way.
    const DPT s0 = Add(Add(K, d, R), m, h0 / 2);
    const DPT s1 = Add(Add(K, d, -R), m, h0 / 2);
    SetCorners(&t0, s0, s1, Add(s1, m, -h0), Add(s0, m, -h0));
}

// The label moved off a segment its circle sits on, away from `toward`'s
// side.
void ShiftOff(RCBSIGN* r, double R, const LINE& seg, const DPT& toward) {
    const double theta = std::atan2(seg.y2 - seg.y1, seg.x2 - seg.x1);
    const DPT m{std::cos(theta + kPi / 2), std::sin(theta + kPi / 2)};
    DPT K{r->circles[0].x, r->circles[0].y};
    LINE on = seg;
    // A centre that is not on the segment needs no move, and the label stays as laid.
    if (PtOnLine(&K, &on) == 0) return;
    const DPT a = Add(K, m, R), b = Add(K, m, -R);
    // Of the two places R to either side of the segment, the one nearer to `toward` is taken, and
    // a tie goes to the minus m side. With the centre at (50, 0) on a level segment, R = 3 and
    // `toward` at (50, 10), the distances are 7 and 13, so the label moves to (50, 3).
    const double k = Dist(toward, a) >= Dist(toward, b) ? -R : R;
    for (TEXT& t : r->texts) {
        t.c1 = Add(t.c1, m, k);
        t.c2 = Add(t.c2, m, k);
        t.c3 = Add(t.c3, m, k);
        t.c4 = Add(t.c4, m, k);
    }
    r->circles[0].x += m.x * k;
    r->circles[0].y += m.y * k;
}

// Turned by half a turn about its extent's centre when its symbol would
// read from right to left.
void Readable(RCBSIGN* r) {
    const TEXT& t0 = r->texts[0];
    const double a = std::atan2(t0.c2.y - t0.c1.y, t0.c2.x - t0.c1.x);
    // Texts running straight up or straight down count as readable and are left alone.
    if (a >= -kPi / 2 && a <= kPi / 2) return;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    auto take = [&](const DPT& p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    };
    for (int i = 0; i < r->text_count && i < kBarMarkTexts; ++i) {
        for (const DPT& p : {r->texts[i].c1, r->texts[i].c2, r->texts[i].c3, r->texts[i].c4}) take(p);
    }
    for (int i = 0; i < r->circle_count && i < kBarMarkCircles; ++i) {
        const CIRL& c = r->circles[i];
        take(DPT{c.x - c.radius, c.y - c.radius});
        take(DPT{c.x + c.radius, c.y + c.radius});
    }
    const DPT centre{(x0 + x1) / 2, (y0 + y1) / 2};
    // A half turn is a reflection through the centre, so the label keeps its extent while its
    // order along the segment reverses. About centre (85, 3), the point (82, 4) goes to (88, 2).
    // The radius needs no change.
    auto turn = [&](const DPT& p) { return DPT{2 * centre.x - p.x, 2 * centre.y - p.y}; };
    for (TEXT& t : r->texts) SetCorners(&t, turn(t.c1), turn(t.c2), turn(t.c3), turn(t.c4));
    for (int i = 0; i < r->circle_count && i < kBarMarkCircles; ++i) {
        const DPT c = turn(DPT{r->circles[i].x, r->circles[i].y});
        r->circles[i].x = c.x, r->circles[i].y = c.y;
    }
}

// Draws the four sides of the text's box, the last one closing back to the first corner through
// the modulo. The group goes into each side's header before the conversion to window coordinates.
void ShowTextOutline(const TEXT& t, int group, CFeedback::Life life = CFeedback::kBand) {
    const DPT corners[4] = {t.c1, t.c2, t.c3, t.c4};
    for (int k = 0; k < 4; ++k) {
        LINE side{};
        side.header.group = static_cast<int16_t>(group);
        side.x1 = corners[k].x, side.y1 = corners[k].y;
        side.x2 = corners[(k + 1) % 4].x, side.y2 = corners[(k + 1) % 4].y;
        g_mark_feedback.Line(command_shared::ToWindow(side), life);
    }
}

void ShowLabel(const RCBSIGN& r) {
    for (int i = 0; i < r.text_count && i < kBarMarkTexts; ++i) ShowTextOutline(r.texts[i], r.texts[i].header.group);
    if (r.circle_count > 0) g_mark_feedback.Circle(command_shared::ToWindow(r.circles[0]));
}

// The mark as placed so far drawn in its colours while the ticks are
// placed, and wiped when the mark is given up.
void ShowPlaced(const RCBSIGN& r) {
    // Window coordinates are worked out once, here, and captured by value. Wiping therefore covers
    // exactly what was painted, even after the record has gained a tick or been cleared.
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    for (int i = 0; i < r.line_count && i < kBarMarkLines; ++i) lines.push_back(command_shared::ToWindow(r.lines[i]));
    for (int i = 0; i < r.circle_count && i < kBarMarkCircles; ++i) {
        circles.push_back(command_shared::ToWindow(r.circles[i]));
    }
    for (int i = 0; i < r.text_count && i < kBarMarkTexts; ++i) {
        const TEXT& t = r.texts[i];
        const DPT corners[4] = {t.c1, t.c2, t.c3, t.c4};
        for (int k = 0; k < 4; ++k) {
            LINE side{};
            side.header = g_mark_pen.attributes;
            side.header.group = t.header.group;
            side.x1 = corners[k].x, side.y1 = corners[k].y;
            side.x2 = corners[(k + 1) % 4].x, side.y2 = corners[(k + 1) % 4].y;
            lines.push_back(command_shared::ToWindow(side));
        }
    }
    auto paint = [lines, circles](CDraw& d, bool wipe) {
        // Taken by value so that the background colour used for wiping stays out of the captured
        // line.
        for (LINE l : lines) {
            if (wipe) l.header.colour = static_cast<int32_t>(d.BkColor);
            d.Line(&l);
        }
        for (CIRL c : circles) {
            if (wipe) c.header.colour = static_cast<int32_t>(d.BkColor);
            d.Circle(&c);
        }
    };
    // FixLabel and each placed tick come through here, so the earlier figure under this tag is
    // taken off before the new one is added.
    g_mark_feedback.TakeFigureOff(kLabelTag);
    g_mark_feedback.Figure([paint](CDraw& d) { paint(d, false); }, [paint](CDraw& d) { paint(d, true); },
                           CFeedback::kKept, kLabelTag);
}

// Empties lines and circles but leaves the texts, the group and the layer.
void ClearFigures(RCBSIGN* r) {
    r->line_count = r->circle_count = 0;
    std::memset(r->lines, 0, sizeof r->lines);
    std::memset(r->circles, 0, sizeof r->circles);
}

bool SetText(TEXT* t, const std::string& s) {
    // Refuses before touching the field, so a text that does not fit leaves the old one whole.
    if (s.size() >= kTextRoom) return false;
    std::memset(t->text, 0, sizeof t->text);
    std::memcpy(t->text, s.c_str(), s.size());
    return true;
}

// Reads at most n bytes, so a field filled to its end without a closing zero is still read within
// its bounds.
std::string Field(const char* f, size_t n) { return std::string(f, strnlen(f, n)); }

}  // namespace

RebarMarkHooks& RebarMarkCommandHooks() { return g_mark_hooks; }
void ResetRebarMarkHooks() { g_mark_hooks = RebarMarkHooks{}; }

CFeedback& CRebarMarkCommand::Feedback() { return g_mark_feedback; }
int CRebarMarkCommand::Step() { return g_mark.step; }
const RCBSIGN& CRebarMarkCommand::Record() { return g_mark.record; }

int CRebarMarkCommand::Start(int id) {
    // Another command's id changes nothing and is answered with 0.
    if (id != kId) return 0;
    SyncPen(0);
    // Feedback comes off and the state is cleared before the dialog opens, so the dialog meets a
    // mark with no figures, at the parameter step.
    g_mark_feedback.TakeOff();
    CZemInfo::ms.state = 0;
    ClearBuffer();
    g_mark = MarkState{};
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    std::memset(&CWorkList::data.pos, 0, sizeof CWorkList::data.pos);
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
    if (g_mark_hooks.open_dialog) g_mark_hooks.open_dialog();
    if (g_mark_hooks.show_dialog) g_mark_hooks.show_dialog(1);
    return 1;
}

int CRebarMarkCommand::Apply(const DDE_BUF& event) {
    B_RCBSIGN b{};
    std::memcpy(&b, event.payload, sizeof b);
    const int group = PenGroup();
    const GROUP_REC* g = Group(group);
    // A missing group leaves both scales at 0, which the test below refuses. The sum is tested as
    // well because the radius is divided by the mean scale: 2 and -2 would each pass alone but
    // give a mean of 0.
    const double sx = g != nullptr ? g->scale_x : 0, sy = g != nullptr ? g->scale_y : 0;
    // The texts' sizes are divided by the group's scale.
    if (!(sx != 0 && sy != 0 && std::isfinite(sx) && std::isfinite(sy) && sx + sy != 0)) {
        command_shared::RefuseBeep();
        return 0;
    }
    RCBSIGN r{};
    // The whole dialog record is laid over the run of fields starting at `name`, so that run must
    // match B_RCBSIGN in order and layout. A field changed in one must be changed in the other.
    std::memcpy(r.name, &b, sizeof b);
    r.group = group;
    r.layer = CPenSpec::hfig.layer;
    std::string count_bar = " ";
    // A count of 0 is left out: 12 bars of D13 give " 12-D13", and no count gives " D13".
    if (b.bar_count > 0) count_bar += std::to_string(b.bar_count) + "-";
    count_bar += Field(b.bar, sizeof b.bar);
    const std::string spacing = Field(b.spacing, sizeof b.spacing);
    // A label text cut to its room would name another bar.
    if (!SetText(&r.texts[0], Field(b.name, sizeof b.name)) || !SetText(&r.texts[1], count_bar) ||
        (!spacing.empty() && !SetText(&r.texts[2], " " + spacing))) {
        command_shared::RefuseBeep();
        return 0;
    }
    // The refusals above return before this point, so a refused Apply leaves the mark under way
    // and its feedback untouched.
    g_mark_feedback.TakeOff();
    g_mark = MarkState{};
    const double th = b.text_height, tw = b.text_width;
    // The larger text size over the mean scale: height 4, width 3 and both scales 2 give a radius
    // of 2. It also sets the half length of a tick.
    g_mark.radius = std::max(th, tw) / ((sx + sy) / 2);
    for (TEXT& t : r.texts) t.header.group = static_cast<int16_t>(group);
    r.texts[0].height = b.text_height / sy;
    r.texts[0].width = b.text_width / sx;
    r.texts[1].height = b.text_height / sx;
    r.texts[1].width = b.text_width / sx;
    // The third text stays empty with zero size unless there is a spacing. Later steps test its
    // first byte to tell the two kinds of mark apart.
    r.text_count = 2;
    if (!spacing.empty()) {
        r.texts[2].height = b.text_height / sx;
        r.texts[2].width = b.text_width / sx;
        r.text_count = 3;
    }
    g_mark.record = r;
    g_mark.step = kMarkBase;
    return 1;
}

int CRebarMarkCommand::OnMouse(int message, unsigned, int x, int y) {
    // Stored before the dispatch because the handlers read the cursor from these members, not from
    // arguments.
    x_ = x;
    y_ = y;
    const int step = g_mark.step;
    switch (message) {
        case WM_MOUSEMOVE:
            if (step == kMarkLeader) return DragLeader();
            if (step == kMarkLabel) return DragLabel();
            if (step == kMarkTicks) return DragTick();
            return 1;
        case WM_LBUTTONDOWN:
            if (step == kMarkParameters) {
                if (g_mark_hooks.show_dialog) g_mark_hooks.show_dialog(1);
                return 1;
            }
            if (step == kMarkBase || step == kMarkLeader) return PickLeaderPoint();
            if (step == kMarkLabel) return FixLabel();
            if (step == kMarkTicks) return PlaceTick();
            return 1;
        case WM_RBUTTONDOWN:
            // A right click ends the leader or finishes the mark in those two steps. In the others
            // it opens the popup, and where there is no popup to show it cancels instead.
            if (step == kMarkLeader) return EndLeader();
            if (step == kMarkTicks) return Commit();
            if (!g_mark_hooks.popup || !g_mark_hooks.popup(x, y)) Cancel();
            return 1;
        default:
            return 0;
    }
}

int CRebarMarkCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    if (record->code == kRelease) Release();
    if (record->code == kApply) Apply(*record);
    // Says that the record was taken, not that it worked: a refused Apply also ends here.
    return 1;
}

int CRebarMarkCommand::PickLeaderPoint() {
    RCBSIGN& r = g_mark.record;
    // Slot n is the segment under way, not yet counted. After clicks A and B, slot 0 holds A-B,
    // line_count is 1 and slot 1 waits as B-B for the next drag.
    const int n = r.line_count;
    // The leader and its ticks share a hundred lines: the segment under
    // way needs the next slot.
    if (n + 1 >= kBarMarkLines) {
        command_shared::RefuseBeep();
        return 0;
    }
    LINE& line = r.lines[n];
    const DPT S{line.x1, line.y1};
    DPT P = BaseOf(x_, y_);
    // The base point has no earlier point to be straightened against. Every later point is held
    // against the start of its own segment.
    if (g_mark.step == kMarkLeader) P = Straightened(S, P);
    line.header.group = static_cast<int16_t>(PenGroup());
    if (g_mark.step == kMarkBase) {
        line.x1 = P.x, line.y1 = P.y;
        line.x2 = P.x, line.y2 = P.y;
    } else {
        g_mark_feedback.TakeOff(CFeedback::kBand);
        line.x2 = P.x, line.y2 = P.y;
        // The next segment starts at the straightened point rather than at the raw cursor, which
        // keeps the leader joined.
        LINE& next = r.lines[n + 1];
        next = LINE{};
        next.header.group = line.header.group;
        next.x1 = next.x2 = P.x;
        next.y1 = next.y2 = P.y;
        r.line_count = static_cast<uint8_t>(n + 1);
        // The finished segments stay shown.
        g_mark_feedback.Line(command_shared::ToWindow(line), CFeedback::kKept);
    }
    g_mark.step = kMarkLeader;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CRebarMarkCommand::DragLeader() {
    CZemInfo::ms.state = 1;
    g_mark_feedback.TakeOff(CFeedback::kBand);
    RCBSIGN& r = g_mark.record;
    const int n = r.line_count;
    LINE& line = r.lines[n];
    const DPT P = Straightened(DPT{line.x1, line.y1}, BaseOf(x_, y_));
    // The moving end is written into the uncounted slot, so nothing has to be undone if the leader
    // ends here.
    line.x2 = P.x, line.y2 = P.y;
    line.header.group = static_cast<int16_t>(PenGroup());
    g_mark_feedback.Line(command_shared::ToWindow(line));
    // A segment without length has no direction to lay the label along.
    if (!(std::hypot(line.x2 - line.x1, line.y2 - line.y1) > 0)) return 1;
    LayLabel(&r, g_mark.radius, line, false);
    // A segment that doubles back can put the circle on the one before it; the label is then
    // shifted off that earlier segment.
    if (n >= 1) ShiftOff(&r, g_mark.radius, r.lines[n - 1], P);
    ShowLabel(r);
    return 1;
}

int CRebarMarkCommand::EndLeader() {
    g_mark_feedback.TakeOff(CFeedback::kBand);
    RCBSIGN& r = g_mark.record;
    // Drops the segment still following the cursor; the leader ends at the last clicked point.
    r.lines[r.line_count] = LINE{};
    for (int i = 0; i < r.line_count; ++i) r.lines[i].header = g_mark_pen.attributes;
    CZemInfo::f_dsp.repainted = 1;
    // With just a base point there is no segment to carry a label, so the mark is given up and
    // needs a new Apply.
    if (r.line_count < 1) {
        g_mark_feedback.TakeOff();
        g_mark.step = kMarkParameters;
        return 1;
    }
    g_mark.step = kMarkLabel;
    return 1;
}

int CRebarMarkCommand::DragLabel() {
    CZemInfo::ms.state = 1;
    g_mark_feedback.TakeOff(CFeedback::kBand);
    RCBSIGN& r = g_mark.record;
    // EndLeader enters this step with at least one finished segment, which keeps this index at 0
    // or above.
    const LINE seg = r.lines[r.line_count - 1];
    const DPT C = BaseOf(x_, y_);
    // The spacing box above or below the segment, whichever is nearer.
    RCBSIGN above = r, below = r;
    // LayLabel works out every corner anew from the segment and the text sizes, so the shift and
    // half turn of an earlier move do not add up.
    LayLabel(&above, g_mark.radius, seg, false);
    LayLabel(&below, g_mark.radius, seg, true);
    // The middle of two opposite corners is the box's centre. Without a spacing the box shrinks to
    // a point but still tells the sides apart: with the end at (100, 0), a symbol height of 4 and
    // the cursor at (100, -3), the distances are 3 and 1, so below wins. A tie takes above.
    const double da = Dist(C, Mid(above.texts[2].c1, above.texts[2].c3));
    const double db = Dist(C, Mid(below.texts[2].c1, below.texts[2].c3));
    r = da < db ? above : (db < da ? below : above);
    ShiftOff(&r, g_mark.radius, seg, C);
    // Runs after the shift, because the turn is about the centre of the label where it finally
    // lies.
    Readable(&r);
    ShowLabel(r);
    return 1;
}

int CRebarMarkCommand::FixLabel() {
    RCBSIGN& r = g_mark.record;
    g_mark_feedback.TakeOff();
    // The leader starts where it meets a mark already placed, the crossing
    // nearest its base point.
    LINE& first = r.lines[0];
    const DPT start{first.x1, first.y1};
    bool met = false;
    DPT nearest{};
    for (int i = 0; i < CRebarMarkList::No; ++i) {
        const RCBSIGN& other = CRebarMarkList::data[i];
        for (int k = 0; k < other.line_count && k < kBarMarkLines; ++k) {
            // Copies are handed to the crossing routine by address, so the stored marks and this
            // leader are not exposed to it.
            LINE a = first, b = other.lines[k];
            DPT out[4];
            const int n = PtCrsLineLine(&a, &b, out);
            for (int j = 0; j < n && j < 4; ++j) {
                // Every crossing with every listed mark competes. With the base at (0, 0) and
                // crossings at (30, 0) and (10, 0), the leader is cut to start at (10, 0).
                if (!met || Dist(out[j], start) < Dist(nearest, start)) nearest = out[j];
                met = true;
            }
        }
    }
    if (met) first.x1 = nearest.x, first.y1 = nearest.y;
    for (int i = 0; i < r.circle_count; ++i) r.circles[i].header = g_mark_pen.attributes;
    ShowPlaced(r);
    // Taken before the first tick is added; the tick count is measured from here.
    g_mark.label_lines = r.line_count;
    r.lines[r.line_count] = LINE{};
    g_mark.step = kMarkTicks;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

bool CRebarMarkCommand::TickPlace(DPT* at) {
    const RCBSIGN& r = g_mark.record;
    // Ticks go on the first segment alone, and after FixLabel that segment may start at a crossing
    // instead of the clicked base point.
    const LINE shown = command_shared::ToWindow(r.lines[0]);
    const DPT cursor{static_cast<double>(x_), static_cast<double>(y_)};
    // Hit within the pick aperture of the first segment on the window.
    const double dx = shown.x2 - shown.x1, dy = shown.y2 - shown.y1;
    const double len2 = dx * dx + dy * dy;
    if (!(len2 > 0)) return false;
    // Clamping measures to the ends when the cursor is past them. For (0, 0)-(100, 0) and a cursor
    // at (120, 5), t is cut from 1.2 to 1 and the distance is about 20.6, not 5.
    const double t = std::clamp(((cursor.x - shown.x1) * dx + (cursor.y - shown.y1) * dy) / len2, 0.0, 1.0);
    const double off = Dist(cursor, DPT{shown.x1 + t * dx, shown.y1 + t * dy});
    if (off > std::max<int>(CDisplayList::R_CROSS, 1)) return false;
    DPT c = BaseOf(x_, y_);
    LINE first = r.lines[0];
    LINE perpendicular{};
    // The far end of the perpendicular serves as the tick's place unless a crossing line replaces
    // it below.
    GetVerticalLine(&c, &first, &perpendicular);
    *at = DPT{perpendicular.x2, perpendicular.y2};
    // A bar line drawn under the cursor puts the tick where it crosses the
    // leader.
    struct Walk : CDrawData {
        using CDisplayList::NextLine;
        using CDisplayList::TopDisplayList;
    } walk;
    CZemInfo zem;
    walk.TopDisplayList();
    const int32_t count = CDisplayList::data.count[1];
    int j = 0;
    // The displayed lines come in blocks of 100: i counts through all of them, while j is the
    // place in the loaded block and is set anew by NextLine. TopDisplayList must come first so
    // that the walk starts at the first block.
    for (int32_t i = 0; i < count; ++i) {
        if (j == 100) j = walk.NextLine();
        const LINE displayed = CDisplayList::data.line[j++];
        DPT end{};
        if (zem.IsLine(POINT{x_, y_}, &displayed, &end) == 0) continue;
        // Brought back to base coordinates, since the leader it is crossed with is held in them.
        LINE base = command_shared::ToBase(displayed);
        DPT out[4];
        // A line under the cursor that misses the leader is passed over; the first one in display
        // order that crosses it decides the place.
        if (PtCrsLineLine(&base, &first, out) < 1) continue;
        *at = out[0];
        break;
    }
    return true;
}

int CRebarMarkCommand::DragTick() {
    // Taken off before the hit test, so a cursor leaving the leader also loses the tick it was
    // showing.
    g_mark_feedback.TakeOff(CFeedback::kBand);
    DPT T{};
    if (!TickPlace(&T)) return 0;
    const RCBSIGN& r = g_mark.record;
    const double R = g_mark.radius;
    // A mark with a spacing takes two ticks and then a circle. With label_lines 3 and line_count 5
    // two ticks are down, so the next figure is the circle. PlaceTick makes the same test and must
    // agree with this one.
    const bool ends = r.texts[2].text[0] != 0 && r.line_count - g_mark.label_lines == 2;
    if (ends) {
        CIRL c{};
        c.header.group = static_cast<int16_t>(PenGroup());
        c.x = T.x, c.y = T.y, c.radius = R, c.end = 2 * kPi;
        g_mark_feedback.Circle(command_shared::ToWindow(c));
    } else {
        // The tick is a stroke at 45 degrees, centred on its place and 2R long.
        const DPT k{std::cos(kPi / 4), std::sin(kPi / 4)};
        LINE tick{};
        tick.header.group = static_cast<int16_t>(PenGroup());
        const DPT a = Add(T, k, -R), b = Add(T, k, R);
        tick.x1 = a.x, tick.y1 = a.y, tick.x2 = b.x, tick.y2 = b.y;
        g_mark_feedback.Line(command_shared::ToWindow(tick));
    }
    return 1;
}

int CRebarMarkCommand::PlaceTick() {
    DPT T{};
    if (!TickPlace(&T)) return 0;
    g_mark_feedback.TakeOff(CFeedback::kBand);
    RCBSIGN& r = g_mark.record;
    const double R = g_mark.radius;
    const bool ends = r.texts[2].text[0] != 0 && r.line_count - g_mark.label_lines == 2;
    if (ends) {
        // Slot 0 belongs to the symbol's circle. This second circle completes the mark, so the
        // commit follows without waiting for a right click.
        CIRL& c = r.circles[1];
        c = CIRL{};
        c.header = g_mark_pen.attributes;
        c.header.group = static_cast<int16_t>(PenGroup());
        c.x = T.x, c.y = T.y, c.radius = R, c.end = 2 * kPi;
        r.circle_count = 2;
        return Commit();
    }
    // A mark's lines are a hundred at most.
    if (r.line_count >= kBarMarkLines) {
        command_shared::RefuseBeep();
        return 0;
    }
    const DPT k{std::cos(kPi / 4), std::sin(kPi / 4)};
    LINE& tick = r.lines[r.line_count];
    tick = LINE{};
    tick.header = g_mark_pen.attributes;
    tick.header.group = static_cast<int16_t>(PenGroup());
    const DPT a = Add(T, k, -R), b = Add(T, k, R);
    tick.x1 = a.x, tick.y1 = a.y, tick.x2 = b.x, tick.y2 = b.y;
    r.line_count = static_cast<uint8_t>(r.line_count + 1);
    // The slot after the last counted line is kept empty; when the array has just become full
    // there is no such slot.
    if (r.line_count < kBarMarkLines) r.lines[r.line_count] = LINE{};
    ShowPlaced(r);
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CRebarMarkCommand::Commit() {
    RCBSIGN& r = g_mark.record;
    const H_FIG& pen = g_mark_pen.attributes;
    // The pen's group and layer at this moment replace those that Apply put in the record.
    r.group = pen.group;
    r.layer = pen.layer;
    // The placed mark's own figures take the feedback's place.
    if (!rebar_annotation::Commit(r, pen, &CRebarMarkList::MakeRcbsign, kObjRebarMark,
                                  [] { g_mark_feedback.TakeOff(); })) {
        // The record and the step stay as they are, so the mark can still be committed or
        // cancelled.
        return 0;
    }
    g_mark = MarkState{};
    CZemInfo::ms.state = 0;
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
    return 1;
}

// Item numbers handled here are answered with 1, even when the hook behind them is not set.
int CRebarMarkCommand::OnPopup(unsigned item) {
    switch (item) {
        case 560: Cancel(); return 1;
        case 561:
            if (g_mark_hooks.show_dialog) g_mark_hooks.show_dialog(1);
            return 1;
        case 568:
        case 569:
            if (g_mark_hooks.start_command) g_mark_hooks.start_command(item == 568 ? 310 : 307);
            return 1;
        case 570: CZemInfo().SetTouchLayerFlag(); return 1;
        case 571: CZemInfo().SetTouchAttrFlag(); return 1;
        default: return 0;
    }
}

int CRebarMarkCommand::GetGuide(char* text) {
    const int step = g_mark.step;
    if (text == nullptr || step < kMarkParameters || step > kMarkTicks || kMarkGuides[step] == nullptr) return 0;
    // The caller's buffer must have room for 200 bytes; a longer guide would be cut to fit, with
    // its zero.
    std::snprintf(text, 200, "%s", kMarkGuides[step]);
    return 1;
}

// The texts remain in the record, but drawing starts again through a new Apply, as a click in the
// parameter step just shows the dialog.
int CRebarMarkCommand::Cancel() {
    g_mark_feedback.TakeOff();
    RCBSIGN& r = g_mark.record;
    ClearFigures(&r);
    g_mark.step = kMarkParameters;
    g_mark.label_lines = 0;
    CZemInfo::ms.state = 0;
    return 1;
}

int CRebarMarkCommand::Release() {
    Cancel();
    SyncPen(-1);
    command_shared::EndCommand(false);
    return 1;
}

// Leaves the mark under way as it is; its step and figures are not touched.
int CRebarMarkCommand::HideDialog() {
    if (g_mark_hooks.show_dialog) g_mark_hooks.show_dialog(0);
    SyncPen(-1);
    return 1;
}

int CRebarMarkCommand::SyncPen(int type) {
    SyncModulePen(g_mark_pen, type, kMarkPen, CWorkList::data.mode == kId);
    // Types 2 and 3 also carry the new group or layer into the record; other types leave the
    // record alone.
    if (type == 2) g_mark.record.group = g_mark_pen.attributes.group;
    if (type == 3) g_mark.record.layer = g_mark_pen.attributes.layer;
    return 1;
}
