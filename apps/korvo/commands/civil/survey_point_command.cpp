/*
 * Runs the interactive survey point commands on one shared state, g: mouse moves find a point,
 * clicks and dialog messages act on what the hover left in g.rec and g.point, and g.step tells
 * which pick comes next. Start resets that state and prepares the dialogs; OnMouse and OnCommand
 * then route by g.command. A dialog's edit reads and checks its work file before the store
 * changes, and records the old and the new record in one undo step. Hover uses PickReach to rule
 * out far points in base coordinates before the exact window test. Cancel returns the same command
 * to its first step.
 */
#include "civil/survey_point_command.h"
#include "civil/survey_point_state.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "PenSpec/PenSpec.h"
#include "SurveyPtList/SurveyPtList.h"
#include "civil/civil_group.h"
#include "civil/civil_numbers.h"
#include "civil/survey_plot.h"
#include "civil/survey_settings.h"
#include "civil/survey_traverse.h"
#include "civil/survey_work_file.h"
#include "navigate/navigate.h"
#include "platform/thread_pool.h"
#include "platform/ui.h"
#include "draw/draw.h"
#include "shared/command_shared.h"
#include "shared/figure_append.h"
#include "shared/guide_message.h"
#include "shared/undo_step.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

using namespace survey_module;

namespace {

constexpr const char* kCaption = "測量点";

// A new survey's arrays, of the kind the store keeps, so that the store
// takes them as they are once the survey is made; released here unless it
// did.
class NewSurveyArrays {
public:
    NewSurveyArrays() = default;
    ~NewSurveyArrays() {
        if (!taken) CSurveyPtList::ReleaseArrays(&record);
    }
    // Copying is barred because two holders of the same arrays would both release them.
    NewSurveyArrays(const NewSurveyArrays&) = delete;
    NewSurveyArrays& operator=(const NewSurveyArrays&) = delete;

    // Zeroed arrays of n points; false without memory.
    bool Make(size_t n) {
        // The size is compared before the cast, since a count above INT32_MAX would turn into a
        // wrong or negative point count. The result is also kept in `made`, because PlotTable runs
        // this on a worker and reads the outcome after the job has finished.
        made = n <= static_cast<size_t>(INT32_MAX) && CSurveyPtList::NewArrays(static_cast<int32_t>(n), &record);
        return made;
    }

    SURVEY record{};
    bool made = false;
    // Set once the store has accepted the record. From then on the arrays belong to the store and
    // the destructor must leave them alone.
    bool taken = false;
};

// Entries to a piece of the figures' build.
constexpr int32_t kPiece = 4096;

// Builds the figures of every entry of `s` as CSurveyPtList::Extend does,
// in pieces on the pool's threads (each block is built from its entry and
// the head alone).
void ExtendInPieces(SURVEY* s) {
    // The piece count is rounded up: 10000 points give (10000 + 4095) / 4096 = 3 pieces of 4096,
    // 4096 and 1808 entries. A record without points gives 0 pieces.
    const int32_t n = s->head.point_count;
    korvo_threads::ParallelFor(static_cast<size_t>((n + kPiece - 1) / kPiece), [s, n](size_t p) {
        const int32_t first = static_cast<int32_t>(p) * kPiece;
        // This copies the head and the two array pointers, not the entries. With the pointers
        // moved on by `first`, the pieces write to separate stretches of the same figures array,
        // so the threads need no lock.
        SURVEY piece = *s;
        piece.head.point_count = std::min(kPiece, n - first);
        piece.points = s->points + first;
        piece.figures = s->figures + first;
        CSurveyPtList().Extend(&piece);
    });
}

// The feedback tags of the hover marks and of the record picked.
constexpr int kHoverMarks = 1;
// It has its own tag so that UnmarkHover can take the hover marks off and leave the picked
// record's selected look standing.
constexpr int kPickedRecord = 2;

// The one state shared by the methods of the command and, through Now(), by the other survey
// sources. Start and Cancel replace it whole; the steps between change single fields.
SurveyState g;

// A hook may be unset, so it is tested before it is called. The work file loaders count a missing
// hook as a failed load; the others are skipped.
SurveyDialogHooks g_hooks;

// The middle test is a range, so it relies on the ids from kTextMove to kRadialTraverse being
// consecutive survey commands. An id added between them is accepted here without further change.
bool IsSurveyCommand(int id) {
    return id == CSurveyPointCommand::kCreate || id == CSurveyPointCommand::kBatchChange ||
           (id >= CSurveyPointCommand::kTextMove && id <= CSurveyPointCommand::kRadialTraverse) ||
           id == CSurveyPointCommand::kSearch;
}

using civil_group::Entry;

bool ScaleSound(double scale) { return std::isfinite(scale) && scale != 0.0; }

// The working file's path out of a dialog's record: a text that ends
// inside the payload the record says it holds.
bool PathOf(const DDE_BUF& record, std::string* path) {
    // A length of 40 leaves 24 bytes to search, and the terminating zero must lie within them. The
    // count is also capped at the payload's own size, so a length that is too large cannot lead
    // the search past the record. An empty path is refused like an unterminated one.
    const int held = record.length - 16;
    if (held <= 0) return false;
    const size_t n = std::min(static_cast<size_t>(held), sizeof record.payload);
    const void* end = std::memchr(record.payload, '\0', n);
    if (end == nullptr || end == record.payload) return false;
    *path = std::string(record.payload, static_cast<const char*>(end));
    return true;
}

// `collected` changes the wording once something has been gathered: points picked for the list
// table, clicked positions for the collection. Null means the step has no guide, and GetGuide then
// leaves the caller's text as it was.
const char* GuideText(int command, int step, int collected) {
    using C = CSurveyPointCommand;
    switch (command) {
        case C::kCreate: return "パラメータを入力し「プロット」ボタンを押してください。";
        case C::kBatchChange:
            if (step == 1) return "対象とする測量点を左クリックで選択してください。";
            if (step == 2) return "パラメータを変更して「プロット」ボタンを押してください。";
            return nullptr;
        case C::kTextMove:
            if (step == 1) return "左クリックで測量点を選択してください。";
            if (step == 2) return "マウスカーソルを任意の位置まで移動し左クリックで位置決めして下さい。";
            if (step == 3) return "マウスカーソルの移動で文字の傾きを決め左クリックで配置";
            return nullptr;
        case C::kDeletePoint: return "削除したい測量点を左クリックで選択してください。";
        case C::kListTable:
            if (step == 1) return "パラメータを入力し「ＯＫ」ボタンを押してください。";
            if (step == 2 && collected == 0) return "左クリックで測量点を選択してください。";
            if (step == 2) {
                return "左クリックで測量点を選択してください、選択が済んだら任意の位置で左クリックを行って下さい。";
            }
            if (step == 3) return "マウスカーソルを任意の位置まで移動し左クリックで位置決めして下さい。";
            return nullptr;
        case C::kLeader:
            if (step == 1) return "パラメータを入力し「ＯＫ」ボタンを押してください。";
            if (step == 2) return "測量点を左クリックで選択してください。";
            return "マウスカーソルを移動し左クリックで位置決めを行って下さい。";
        case C::kAngleDistance:
            if (step == 1) return "パラメータを入力し「ＯＫ」ボタンを押してください。";
            if (step == 2) return "測量点から始点を左クリックで選択してください。";
            if (step == 3) return "測量点から終点を左クリックで選択してください。";
            if (step == 6) return "左クリックでテキストの位置決めを行って下さい。";
            return nullptr;
        case C::kSingleChange:
            if (step == 1) return "変更する測量点を左クリックで選択して下さい。";
            if (step == 2) return "パラメータを設定して「ＯＫ」ボタンを押してください。";
            return nullptr;
        case C::kCollect:
            if (step == 1 && collected == 0) return "測量点を左クリックで選択して下さい。";
            if (step == 1) return "測量点を左クリックで選択して下さい、選択が済んだら右ボタンを押してください。";
            if (step == 2) return "パラメータを入力し「ＯＫ」ボタンを押してください。";
            return nullptr;
        case C::kOpenTraverse:
            if (step == 1) return "基準線の始点を左クリックで選択して下さい。";
            if (step == 2) return "基準線の終点を左クリックで選択して下さい。";
            if (step == 3) {
                return "パラメータを入力し「ＯＫ」ボタンを押してください、角度は時計周りを正の方向とします。";
            }
            return nullptr;
        case C::kRadialTraverse:
            if (step == 1) return "基準とする測量点を左クリックで選択して下さい。";
            if (step == 2) return "パラメータを入力し「ＯＫ」ボタンを押してください。";
            return nullptr;
        default: return nullptr;
    }
}

// A display copy of record `record` drawn selected (mode 1) or plain (2).
void SelectedLook(CDraw& draw, int record, int mode) {
    if (!ValidRecord(record)) return;
    const SURVEY& s = CSurveyPtList::data[record];
    // The conversion works on a copy, so the stored record keeps its base coordinates.
    SurveyCopy shown(s);
    CZemInfo zem;
    if (zem.BasToDspSurvey(&s, &shown.record) == 1) {
        // The array pointers are set again after the conversion so that the drawing reads the
        // copy's own points and figures.
        shown.record.points = shown.points.data();
        shown.record.figures = shown.figures.data();
        draw.SelectedSurvey(mode, &shown.record);
    }
}

}  // namespace

namespace survey_module {

SurveyState& Now() { return g; }

// The marks (mode 1 on, 2 off) of the symbol figures of point `point` of
// record `record`, or of every point with `point` -1.
void MarkItems(CDraw& draw, int record, int point, int mode) {
    // The feedback calls this again later to take marks off, by which time the record may be gone;
    // the index is therefore checked at the time of drawing.
    if (!ValidRecord(record)) return;
    const SURVEY& s = CSurveyPtList::data[record];
    CZemInfo zem;
    for (int i = 0; i < s.head.point_count; ++i) {
        if (point >= 0 && i != point) continue;
        const SRV_FIG& f = s.figures[i];
        // The stored count is capped at the size of the fixed array, here and in the loops like
        // it, so a count that is too large in a record cannot read past the array. A figure that
        // does not convert to window coordinates is skipped.
        for (int k = 0; k < std::min<int>(f.point_count, kSurveyPoints); ++k) {
            PTDT shown = f.points[k];
            if (zem.BasToDspPoint(&f.points[k], &shown) == 1) draw.MarkPoint(mode, &shown);
        }
        for (int k = 0; k < std::min<int>(f.line_count, kSurveyLines); ++k) {
            LINE shown = f.lines[k];
            if (zem.BasToDspLine(&f.lines[k], &shown) == 1) draw.MarkLine(mode, &shown);
        }
        for (int k = 0; k < std::min<int>(f.circle_count, kSurveyCircles); ++k) {
            CIRL shown = f.circles[k];
            if (zem.BasToDspCircle(&f.circles[k], &shown) == 1) draw.MarkCircle(mode, &shown);
        }
    }
}

// Whether a figure of the item lies under the cursor; texts only `texts`.
bool ItemHit(CZemInfo& zem, POINT cursor, const SRV_FIG& f, bool texts) {
    // The first figure hit ends the search, so the order of the loops affects the cost and not the
    // answer. Texts come last and are tested only on request, because some commands pick by symbol
    // alone.
    for (int k = 0; k < std::min<int>(f.point_count, kSurveyPoints); ++k) {
        PTDT shown = f.points[k];
        if (zem.BasToDspPoint(&f.points[k], &shown) == 1 && zem.IsPoint(cursor, &shown) != 0) return true;
    }
    for (int k = 0; k < std::min<int>(f.line_count, kSurveyLines); ++k) {
        LINE shown = f.lines[k];
        DPT end{};
        if (zem.BasToDspLine(&f.lines[k], &shown) == 1 && zem.IsLine(cursor, &shown, &end) != 0) return true;
    }
    for (int k = 0; k < std::min<int>(f.circle_count, kSurveyCircles); ++k) {
        CIRL shown = f.circles[k];
        if (zem.BasToDspCircle(&f.circles[k], &shown) == 1 && zem.IsCircle(cursor, &shown) != 0) return true;
    }
    for (int k = 0; texts && k < std::min<int>(f.text_count, kSurveyTexts); ++k) {
        S_WORD shown = f.texts[k];
        if (zem.BasToDspWord(&f.texts[k], &shown) == 1 && zem.IsWord(cursor, &shown) != 0) return true;
    }
    return false;
}

namespace {

// The margin, in pixels, past the pick square that the window form's
// rounding cannot reach beyond.
constexpr int kReachMargin = 3;

}  // namespace

// Tells whether the box spanned by two corners, given in either order, touches the pick square in
// base coordinates. With half = 8 pixels and a step of 0.5, a centre at x = 100 meets boxes that
// reach into 96 to 104.
bool PickReach::Reach::Meets(double half, double x1, double y1, double x2, double y2) const {
    const double rx = half * step_x, ry = half * step_y;
    // NaN coordinates compare false and so rule nothing out.
    return !(std::max(x1, x2) < centre.x - rx || std::min(x1, x2) > centre.x + rx ||
             std::max(y1, y2) < centre.y - ry || std::min(y1, y2) > centre.y + ry);
}

// Turns a base vector into its length in window pixels with the inverse matrix For works out. Only
// differences may be passed, since the matrix holds no shift.
double PickReach::Reach::Pixels(double dx, double dy) const {
    return std::hypot(to_window[0] * dx + to_window[1] * dy, to_window[2] * dx + to_window[3] * dy);
}

// Returns the pick measures of a group, worked out on first use and kept for the rest of this
// hover, as a record's figures tend to share a group. The reference is good until the next call:
// with four groups held, a fifth takes over the last slot, so MayHit finishes with one before
// asking for another.
const PickReach::Reach& PickReach::For(int group) {
    for (int i = 0; i < count_; ++i) {
        if (reaches_[i].group == group) return reaches_[i];
    }
    Reach& r = reaches_[count_ < 4 ? count_++ : 3];
    // The slot may hold another group's values. Clearing it also leaves `ok` unset, so an early
    // return below gives a reach that MayHit does not use to rule a figure out.
    r = Reach{};
    r.group = group;
    const auto base = [&](double x, double y, DPT* out) {
        PTDT shown{};
        shown.header.group = static_cast<decltype(shown.header.group)>(group);
        shown.x = x;
        shown.y = y;
        PTDT b{};
        if (zem_.DspToBasPoint(&shown, &b) != 1 || !std::isfinite(b.x) || !std::isfinite(b.y)) return false;
        *out = DPT{b.x, b.y};
        return true;
    };
    // The base steps of one pixel right and one pixel down.
    DPT right{}, down{};
    // Three readings are enough: the cursor, one pixel to the right and one pixel down. The
    // differences of the last two from the first are the columns of the window to base matrix.
    if (!base(cursor_.x, cursor_.y, &r.centre) || !base(cursor_.x + 1.0, cursor_.y, &right) ||
        !base(cursor_.x, cursor_.y + 1.0, &down)) {
        return r;
    }
    const double ux = right.x - r.centre.x, uy = right.y - r.centre.y;
    const double vx = down.x - r.centre.x, vy = down.y - r.centre.y;
    // The absolute values are added so that the box still covers the pick square when the group is
    // turned. A corner of the square is half * (±u ± v), whose x cannot exceed half * (|ux| +
    // |vx|).
    r.step_x = std::fabs(ux) + std::fabs(vx);
    r.step_y = std::fabs(uy) + std::fabs(vy);
    // With u = (0.5, 0) and v = (0, -0.5) the determinant is -0.25 and the inverse comes out as 2,
    // 0, 0, -2. A base vector (3, 4) then becomes (6, -8), which Pixels measures as 10. A zero or
    // NaN determinant has no usable inverse and leaves the reach not ok.
    const double det = ux * vy - vx * uy;
    if (!(std::fabs(det) > 0) || !std::isfinite(det)) return r;
    r.to_window[0] = vy / det;
    r.to_window[1] = -vx / det;
    r.to_window[2] = -uy / det;
    r.to_window[3] = ux / det;
    PTDT probe{};
    probe.header.group = static_cast<decltype(probe.header.group)>(group);
    // A trial symbol gives the factor from stored to shown size: if 1000 is shown as 2000, the
    // factor is 2, and a symbol of size 5 widens the pick square by 5 * 2 / 2 = 5 pixels on each
    // side.
    probe.size = 1000;
    PTDT shown{};
    if (zem_.BasToDspPoint(&probe, &shown) != 1 || !std::isfinite(shown.size)) return r;
    r.size = std::fabs(shown.size) / 1000;
    r.ok = std::isfinite(r.step_x) && std::isfinite(r.step_y) && std::isfinite(r.size);
    return r;
}

// A quick test that may answer true for a figure that is not hit, since ItemHit decides
// afterwards, but must not answer false for one that is. Where a group's reach could not be worked
// out, the answer is therefore true.
bool PickReach::MayHit(const SRV_FIG& f, bool texts) {
    const double half = zem_.aperture + kReachMargin;
    for (int k = 0; k < std::min<int>(f.point_count, kSurveyPoints); ++k) {
        const PTDT& p = f.points[k];
        const Reach& r = For(p.header.group);
        // A symbol is hit within the aperture or within its own square.
        if (!r.ok || r.Meets(half + std::fabs(p.size) * r.size / 2, p.x, p.y, p.x, p.y)) return true;
    }
    for (int k = 0; k < std::min<int>(f.line_count, kSurveyLines); ++k) {
        const LINE& l = f.lines[k];
        const Reach& r = For(l.header.group);
        if (!r.ok || r.Meets(half, l.x1, l.y1, l.x2, l.y2)) return true;
    }
    for (int k = 0; k < std::min<int>(f.circle_count, kSurveyCircles); ++k) {
        const CIRL& c = f.circles[k];
        const Reach& r = For(c.header.group);
        const double radius = std::fabs(c.radius);
        // The circle's whole bounding box is tested, so a cursor well inside a large circle passes
        // here too; whether the outline is near is left to IsCircle.
        if (!r.ok || r.Meets(half, c.x - radius, c.y - radius, c.x + radius, c.y + radius)) return true;
    }
    for (int k = 0; texts && k < std::min<int>(f.text_count, kSurveyTexts); ++k) {
        const S_WORD& t = f.texts[k];
        const Reach& r = For(t.header.group);
        if (!r.ok) return true;
        // The packed record's corners are copied: a reference to one of
        // them may be misaligned.
        const double xs[] = {t.c1.x, t.c2.x, t.c3.x, t.c4.x};
        const double ys[] = {t.c1.y, t.c2.y, t.c3.y, t.c4.y};
        const double x1 = *std::min_element(std::begin(xs), std::end(xs));
        const double x2 = *std::max_element(std::begin(xs), std::end(xs));
        const double y1 = *std::min_element(std::begin(ys), std::end(ys));
        const double y2 = *std::max_element(std::begin(ys), std::end(ys));
        if (r.Meets(half, x1, y1, x2, y2)) return true;
        // Laid out again from its first corner: within its two sides of it.
        const double sides = r.Pixels(t.c2.x - t.c1.x, t.c2.y - t.c1.y) + r.Pixels(t.c4.x - t.c1.x, t.c4.y - t.c1.y);
        // Adding the two side lengths in pixels to the half width makes Meets cover the places the
        // text can reach from its first corner, whatever its direction. Lengths that are not
        // finite keep the text in play.
        if (!std::isfinite(sides) || r.Meets(half + sides, t.c1.x, t.c1.y, t.c1.x, t.c1.y)) return true;
    }
    return false;
}

namespace {

// The whole high half of the flags is compared, so 0x13 counts as exchanged and 0x33 does not. A
// group without an entry counts as not exchanged.
bool Exchanged(int group) {
    const GROUP_REC* entry = Entry(group);
    return entry != nullptr && (entry->flags & 0xF0) == 0x10;
}

}  // namespace

// Swapping x and y is its own inverse, so the same call leads from base coordinates to the
// layout's axes and back.
DPT Upright(const DPT& p, int group) { return Exchanged(group) ? DPT{p.y, p.x} : p; }

LINE Upright(LINE l) {
    const int group = l.header.group;
    command_shared::SetStart(&l, Upright(command_shared::StartOf(l), group));
    command_shared::SetEnd(&l, Upright(command_shared::EndOf(l), group));
    // The swap changes the direction but not the length, so only the angle is worked out again. A
    // line from (0, 0) to (3, 4) points at about 53.1 degrees, and at about 36.9 once exchanged to
    // (4, 3).
    l.angle = std::atan2(l.y2 - l.y1, l.x2 - l.x1);
    return l;
}

// Stores a text whose corners were laid out in upright axes. The corners are swapped back to base,
// shown in the window and read back through DspToBasWord, which also yields the stored angle. *t
// is written at the very end, so on false it still holds the layout and must not be committed.
bool StoreUpright(S_WORD* t) {
    const int group = t->header.group;
    S_WORD shown = *t;
    shown.c1 = command_shared::ToWindow(Upright(t->c1, group), group);
    shown.c2 = command_shared::ToWindow(Upright(t->c2, group), group);
    shown.c3 = command_shared::ToWindow(Upright(t->c3, group), group);
    shown.c4 = command_shared::ToWindow(Upright(t->c4, group), group);
    S_WORD stored = *t;
    if (CZemInfo().DspToBasWord(&shown, &stored) != 1) return false;
    for (const DPT& c : {stored.c1, stored.c2, stored.c3, stored.c4}) {
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) return false;
    }
    if (!std::isfinite(stored.angle)) return false;
    // The sizes stay as given; the window's reading sets corners and angle.
    stored.width = t->width;
    stored.height = t->height;
    *t = stored;
    return true;
}

S_WORD PenText(int font, double w, double h) {
    S_WORD t{};
    t.header.group = CPenSpec::hfig.group;
    t.header.layer = CPenSpec::hfig.layer;
    t.header.colour = CPenSpec::hfig.colour;
    t.header.font = static_cast<int16_t>(font);
    t.width = w;
    t.height = h;
    return t;
}

// Draws one point's figures in window coordinates, in `colour`, or in their committed colour when
// `colour` is negative. The colour goes onto the window copy, so the stored figures keep theirs.
void PaintItem(CDraw& draw, int record, int point, long colour, bool texts) {
    if (!ValidPoint(record, point)) return;
    const SRV_FIG& f = CSurveyPtList::data[record].figures[point];
    CZemInfo zem;
    // Takes its argument by value and is generic, so one lambda serves the four figure types.
    const auto tint = [colour](auto shown) {
        if (colour >= 0) {
            shown.header.colour = static_cast<int32_t>(colour);
            return shown;
        }
        return command_shared::InCommittedColour(shown);
    };
    for (int k = 0; k < std::min<int>(f.point_count, kSurveyPoints); ++k) {
        PTDT shown = f.points[k];
        if (zem.BasToDspPoint(&f.points[k], &shown) == 1) draw.Point(&(shown = tint(shown)));
    }
    for (int k = 0; k < std::min<int>(f.line_count, kSurveyLines); ++k) {
        LINE shown = f.lines[k];
        if (zem.BasToDspLine(&f.lines[k], &shown) == 1) draw.Line(&(shown = tint(shown)));
    }
    for (int k = 0; k < std::min<int>(f.circle_count, kSurveyCircles); ++k) {
        CIRL shown = f.circles[k];
        if (zem.BasToDspCircle(&f.circles[k], &shown) == 1) draw.Circle(&(shown = tint(shown)));
    }
    for (int k = 0; texts && k < std::min<int>(f.text_count, kSurveyTexts); ++k) {
        S_WORD shown = f.texts[k];
        if (zem.BasToDspWord(&f.texts[k], &shown) == 1) draw.Word(&(shown = tint(shown)));
    }
}

}  // namespace survey_module

SurveyDialogHooks& SurveyHooks() { return g_hooks; }
void ResetSurveyHooks() { g_hooks = SurveyDialogHooks{}; }

int CSurveyPointCommand::Command() { return g.command; }
int CSurveyPointCommand::Step() { return g.step; }
int CSurveyPointCommand::Collected() { return g.collected; }
int CSurveyPointCommand::Record() { return g.rec; }
int CSurveyPointCommand::Point() { return g.point; }
SurveyTextSettings CSurveyPointCommand::TextSettings() { return g.text; }
std::vector<int> CSurveyPointCommand::Picks() { return g.picks; }

// Divides the dialog's text size by the scales of the pen's group: a width of 2.5 at a scale of
// 0.01 becomes 250 in base units. It gives the refusing beep itself, so a caller has nothing more
// to report.
bool CSurveyPointCommand::TextSize(double* w, double* h) {
    const GROUP_REC* entry = Entry(CPenSpec::hfig.group);
    if (entry == nullptr || !ScaleSound(entry->scale_x) || !ScaleSound(entry->scale_y)) {
        command_shared::RefuseBeep();
        return false;
    }
    *w = g.text.width / entry->scale_x;
    *h = g.text.height / entry->scale_y;
    // A negative scale passes ScaleSound but gives a negative size, and a tiny one can overflow;
    // both end here. Written as !(w > 0), the test refuses NaN as well.
    if (!std::isfinite(*w) || !std::isfinite(*h) || !(*w > 0) || !(*h > 0)) {
        command_shared::RefuseBeep();
        return false;
    }
    return true;
}

namespace {

bool TakesTextSettings(int id) {
    return id == CSurveyPointCommand::kListTable || id == CSurveyPointCommand::kLeader ||
           id == CSurveyPointCommand::kAngleDistance;
}

}  // namespace

// One feedback set is shared by the whole class and built on first use. Marks added in one step
// can thus be removed by a later step or by Cancel.
CFeedback& CSurveyPointCommand::Feedback() {
    static CFeedback feedback;
    return feedback;
}

// Returns 0 for a foreign id, and for a search without any survey, before anything is touched, so
// the state of the running command survives a refused start.
int CSurveyPointCommand::Start(int id) {
    if (!IsSurveyCommand(id)) return 0;
    if (id == kSearch && CSurveyPtList::No == 0) return 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    // The state is cleared before the hooks run, so a dialog prepared below meets the new command
    // at the start and not the leftovers of the last one.
    g = SurveyState{};
    g.command = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CWorkList::obj = OBJ_LST{};
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    CZemInfo::f_dsp.repainted = 1;
    if (id == kSingleChange && g_hooks.prepare_change) g_hooks.prepare_change();
    if (id == kSearch && g_hooks.prepare_search) g_hooks.prepare_search();
    if (TakesTextSettings(id) && g_hooks.prepare_text) g_hooks.prepare_text();
    if ((id == kOpenTraverse || id == kRadialTraverse) && g_hooks.prepare_traverse) g_hooks.prepare_traverse();
    if (id == kCreate || id == kBatchChange || id == kCollect) {
        if (g_hooks.prepare_table) g_hooks.prepare_table();
        if (id == kCreate && g_hooks.show_table) g_hooks.show_table(1);
    }
    return 1;
}

// A nonzero result from MouseMove means that a hover or a drag handled the move, and the guide
// text is taken away. Otherwise the collection shows its cursor signs and the other commands their
// guide.
int CSurveyPointCommand::OnMouse(int message, unsigned, int x, int y) {
    switch (message) {
        case WM_MOUSEMOVE:
            if (MouseMove(x, y) != 0) {
                CNavigate::UnPrtMessage();
            } else if (g.command == kCollect) {
                // The snap sign and the cross at the cursor show where a
                // click collects.
                command_shared::NavigationSigns(x, y, true, false);
            } else {
                GuideMessageAt(x, y);
            }
            return 1;
        case WM_LBUTTONDOWN: LeftButton(x, y); return 1;
        case WM_RBUTTONDOWN: RightButton(); return 1;
        default: return 0;
    }
}

// The picks that take no x and y act on g.rec and g.point as the last mouse move left them; the
// click itself is not searched again. A click that does not suit the current step returns 0.
int CSurveyPointCommand::LeftButton(int x, int y) {
    switch (g.command) {
        case kCreate:
            if (g_hooks.show_table) g_hooks.show_table(1);
            return 1;
        case kCollect: return g.step == kStepFirst ? CollectPoint(x, y) : 0;
        case kBatchChange: return PickSurvey();
        case kDeletePoint: return DeletePoint();
        case kSingleChange: return PickPointToChange();
        case kSearch:
            if (!ValidRecord(g.rec) || !g_hooks.show_searched) return 0;
            g_hooks.show_searched(g.rec, g.point);
            return 1;
        case kOpenTraverse: return PickTraverseLine(x, y);
        case kRadialTraverse: return PickRadialBase();
        case kTextMove:
            if (g.step == kStepFirst) return PickNameText();
            if (g.step == kStepSecond) return PlaceTextBase(x, y);
            if (g.step == kStepThird) return PlaceNameText(x, y);
            return 0;
        case kListTable:
        case kLeader:
        case kAngleDistance:
            // Until "ＯＫ" the click brings the text settings back.
            if (g.step == kStepFirst) {
                if (g_hooks.show_text) g_hooks.show_text(1);
                return 1;
            }
            return TextStepClick(x, y);
        default: return 0;
    }
}

int CSurveyPointCommand::TextStepClick(int x, int y) {
    switch (g.command) {
        case kListTable:
            // For the list table a click on a point picks it, and a click on empty ground ends the
            // picking once there is a pick. With none yet, the click still goes to PickListPoint,
            // so an empty table is not built.
            if (g.step == kStepSecond) return ValidRecord(g.rec) || g.picks.empty() ? PickListPoint() : BuildListTable(x, y);
            if (g.step == kStepThird) return PlaceListTable(x, y);
            return 0;
        case kLeader:
            if (g.step == kStepSecond) return PickLeaderPoint();
            if (g.step == kStepThird) return PlaceLeaderBend(x, y);
            if (g.step == kStepTexts) return PlaceLeaderEnd(x, y);
            return 0;
        case kAngleDistance:
            if (g.step == kStepSecond) return PickMeasureStart();
            if (g.step == kStepThird) return PickMeasureEnd();
            if (g.step == kStepTexts) return PlaceMeasureTexts(x, y);
            return 0;
        default: return 0;
    }
}

// The hovers of the commands whose picks are built; 0 when none ran.
int CSurveyPointCommand::MouseMove(int x, int y) {
    // The two flags given to Hover say whether a whole record is marked and whether a point may be
    // found by its texts. Batch change marks the record; deleting, changing and searching accept
    // the texts, while the remaining picks go by symbols alone.
    const bool first = g.step == kStepFirst;
    switch (g.command) {
        case kBatchChange: return first ? Hover(x, y, true, false) : 0;
        case kDeletePoint:
        case kSingleChange:
        case kSearch: return first ? Hover(x, y, false, true) : 0;
        // The traverses pick points by their symbols while their base is
        // given.
        case kOpenTraverse: return g.step <= kStepSecond ? Hover(x, y, false, false) : 0;
        case kRadialTraverse: return first ? Hover(x, y, false, false) : 0;
        case kTextMove:
            if (first) return Hover(x, y, false, false);
            if (g.step == kStepSecond) return TrackTextPosition(x, y);
            return g.step == kStepThird ? TrackTextAngle(x, y) : 0;
        case kListTable:
            // A point of another record than the first pick's is found
            // too: its pick beeps.
            if (g.step == kStepSecond) return Hover(x, y, false, false);
            return g.step == kStepThird ? DragListTable(x, y) : 0;
        case kLeader:
            if (g.step == kStepSecond) return Hover(x, y, false, false);
            return g.step > kStepSecond ? TrackLeader(x, y) : 0;
        case kAngleDistance:
            if (g.step == kStepSecond) return Hover(x, y, false, false);
            if (g.step == kStepThird) {
                // The end is another point of the start's record.
                const int from = g.pick_rec;
                // Record and picks are copied into the filter, so it does not depend on g while
                // Hover changes it.
                const std::vector<int> taken = g.picks;
                return Hover(x, y, false, false, [from, taken](int r, int i) {
                    return r == from && std::find(taken.begin(), taken.end(), i) == taken.end();
                });
            }
            return g.step == kStepTexts ? TrackMeasureTexts(x, y) : 0;
        default: return 0;
    }
}

// g.rec and g.point are left as they are, so a pick can remove the marks first and still use the
// point they showed.
void CSurveyPointCommand::UnmarkHover() {
    Feedback().TakeFigureOff(kHoverMarks);
    g.hover_marked = false;
}

// Finds the point under the cursor and leaves it in g.rec and g.point, with rec -1 for none. It
// returns 1 whenever there are surveys, even if nothing is hit, so the guide text stays away
// during a pick.
int CSurveyPointCommand::Hover(int x, int y, bool whole, bool names, const std::function<bool(int, int)>& allowed) {
    if (CSurveyPtList::No <= 0) return 0;
    const POINT cursor{x, y};
    CZemInfo zem;
    // Most points lie far from the cursor: they are ruled out in base
    // coordinates before their figures are turned to the window.
    PickReach reach(zem, cursor);
    int rec = -1, point = 0;
    // The search stops at the first hit, so where symbols overlap, the lowest record and then the
    // lowest point wins.
    for (int r = 0; r < CSurveyPtList::No && rec < 0; ++r) {
        const SURVEY& s = CSurveyPtList::data[r];
        for (int i = 0; i < s.head.point_count && rec < 0; ++i) {
            // A point is found by its name too; a record by its symbols.
            const SRV_FIG& f = s.figures[i];
            if ((!allowed || allowed(r, i)) && reach.MayHit(f, names) && ItemHit(zem, cursor, f, names)) {
                rec = r;
                point = i;
            }
        }
    }
    // An unchanged hover is left alone, which avoids redrawing the marks on each move. The marks
    // must still be in the feedback set, though: after something else has emptied it, the same
    // point is marked again.
    if (rec == g.rec && (whole || point == g.point) && (rec < 0 || (g.hover_marked && Feedback().Count() > 0))) {
        return 1;
    }
    UnmarkHover();
    g.rec = rec;
    g.point = rec >= 0 ? point : 0;
    if (rec >= 0) {
        const int marked = whole ? -1 : g.point;
        // Both lambdas hold the indices by value. The marks must come off the point they were put
        // on, even after g.rec has moved to another.
        Feedback().Figure([rec, marked](CDraw& draw) { MarkItems(draw, rec, marked, 1); },
                          [rec, marked](CDraw& draw) { MarkItems(draw, rec, marked, 2); }, CFeedback::kKept,
                          kHoverMarks);
        g.hover_marked = true;
    }
    return 1;
}

// Hands the hovered record to the table dialog through the work file. g.rec is kept, because
// PlotTable later replaces that record.
int CSurveyPointCommand::PickSurvey() {
    if (g.step != kStepFirst || !ValidRecord(g.rec)) return 0;
    const int rec = g.rec;
    UnmarkHover();
    Feedback().Figure([rec](CDraw& draw) { SelectedLook(draw, rec, 1); },
                      [rec](CDraw& draw) { SelectedLook(draw, rec, 2); }, CFeedback::kKept, kPickedRecord);
    const SURVEY& s = CSurveyPtList::data[rec];
    SurveyRecordForm form;
    form.head = s.head;
    // A negative count is taken as 0, since it would otherwise become a huge size in the two
    // copies below.
    const size_t n = s.head.point_count > 0 ? static_cast<size_t>(s.head.point_count) : 0;
    form.points.assign(s.points, s.points + n);
    form.figures.assign(s.figures, s.figures + n);
    const std::string path = survey_work::Path();
    if (!survey_work::WriteRecord(path, form)) return Tell("測量点の作業ファイルに書き込めません。\n" + path);
    g.step = kStepSecond;
    if (!g_hooks.load_table || !g_hooks.load_table(path)) return Tell("測量点の作業ファイルを読めません。\n" + path);
    return 1;
}

// Removes the hovered point from its record and leaves the other points in order.
int CSurveyPointCommand::DeletePoint() {
    if (!ValidRecord(g.rec)) return 0;
    SURVEY& s = CSurveyPtList::data[g.rec];
    if (g.point < 0 || g.point >= s.head.point_count) return 0;
    // The marks go first: they name a point by index, and after the shift below that index belongs
    // to the next point.
    Feedback().TakeOff();
    CUndoStep step;
    // The copy for undo must be taken before the arrays shift. Erase likewise needs the record as
    // it was drawn.
    const SurveyCopy old(s);
    step.Add(CUndoStep::kReplaces, kObjSurvey, &old.record);
    CSurveyPtList list;
    list.Erase(&s);
    const int n = s.head.point_count;
    // Points and figures move together, because entry i of one belongs to entry i of the other.
    // Deleting point 1 of 4 moves points 2 and 3 to places 1 and 2 and leaves a count of 3.
    for (int i = g.point; i + 1 < n; ++i) {
        s.points[i] = s.points[i + 1];
        s.figures[i] = s.figures[i + 1];
    }
    s.head.point_count = n - 1;
    list.Draw(&s);
    GetDataFromList();
    step.Add(CUndoStep::kMakes, kObjSurvey, &s);
    step.Commit();
    g.step = kStepFirst;
    g.rec = -1;
    g.point = 0;
    CZemInfo::ms.state = 0;
    CWorkList::obj = OBJ_LST{};
    return 1;
}

// During a collection with at least one position the right button means done; in other cases it
// cancels.
int CSurveyPointCommand::RightButton() {
    if (g.command == kCollect && g.step == kStepFirst && g.collected > 0) return FinishCollection();
    return Cancel();
}

int CSurveyPointCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    switch (record->code) {
        case kRelease: return Release();
        case kMathAxes:
        case kSurveyAxes: return ApplyDialog(*record);
        default: return 1;
    }
}

// A work file path is needed except for the traverses, which read the standard work file
// themselves. The button's code matters only to PlotTable, where it selects the axes.
int CSurveyPointCommand::ApplyDialog(const DDE_BUF& record) {
    std::string path;
    switch (g.command) {
        case kCreate:
        case kBatchChange:
        case kCollect:
            if (!PathOf(record, &path)) return 0;
            return PlotTable(path, record.code);
        case kSingleChange:
            if (!PathOf(record, &path)) return 0;
            return ChangePoint(path);
        case kListTable:
        case kLeader:
        case kAngleDistance:
            if (!PathOf(record, &path)) return 0;
            return TakeTextSettings(path);
        case kOpenTraverse:
        case kRadialTraverse: return PlotTraversePoint();
        default: return 0;
    }
}

bool CSurveyPointCommand::ReadSettings(B_SURVEY* settings) {
    const std::string path = survey_settings::HomeFile();
    switch (survey_settings::Read(path, settings)) {
        case SettingsRead::kRead: return true;
        case SettingsRead::kMissing: return Tell("測点の設定ファイルを読めません。\n" + path);
        case SettingsRead::kDamaged: return Tell("測点の設定ファイルが壊れています。\n" + path);
    }
    return false;
}

// Returns false so that a caller can report and fail in one statement; in a method returning int
// this becomes 0.
bool CSurveyPointCommand::Tell(const std::string& text) {
    ::MessageBox(command_shared::DrawingWindow(), text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// Serves creation, batch change and collection. The record is built completely outside the store,
// the old one is removed only then, and the group's entry is written after the store has accepted
// the new record. A refusal on the way thus leaves the drawing as it was.
int CSurveyPointCommand::PlotTable(const std::string& path, int code) {
    const int command = g.command;
    if (command != kCreate && command != kBatchChange && command != kCollect) return 0;
    if (command == kBatchChange && !ValidRecord(g.rec)) return 0;

    // Everything the new record needs is read and checked before the
    // drawing changes.
    B_SURVEY settings{};
    if (!ReadSettings(&settings)) return 0;
    const std::shared_ptr<const SurveyTable> handed = survey_work::TableAt(path);
    if (handed == nullptr) return Tell("測量点の作業ファイルを読めません。\n" + path);
    const SurveyTable& table = *handed;
    if (table.rows.empty()) {
        command_shared::RefuseBeep();
        return 0;
    }
    const int group = CPenSpec::hfig.group;
    GROUP_REC* entry = Entry(group);
    if (entry == nullptr || !ScaleSound(entry->scale_x) || !ScaleSound(entry->scale_y)) {
        command_shared::RefuseBeep();
        return 0;
    }
    // The new survey's arrays are zeroed on a worker while the table's texts
    // become its entries.
    NewSurveyArrays arrays;
    korvo_threads::Job zeroing;
    // The row count is copied into the job, while `arrays` is shared with it by reference. Build
    // on this thread does not touch `arrays`.
    zeroing.Start(1, [&arrays, rows = table.rows.size()](size_t) { arrays.Make(rows); });
    SurveyPoints built = survey_plot::Build(settings, table, group, entry->scale_x, entry->scale_y);
    // The wait comes before the first return and before `arrays.made` is read, as the worker may
    // still be writing to `arrays`.
    zeroing.Finish();
    if (!built.ok) {
        if (built.bad_row > 0) return Tell(built.reason);
        command_shared::RefuseBeep();
        return 0;
    }
    // Collected positions come as a survey table (X north) and are put
    // back in the group's own axes, so each point lands where it was
    // clicked whichever button plots it; the group itself stays as it is,
    // since turning it would move every figure the positions were taken
    // from.
    const bool collected = command == kCollect;
    if (collected && (code == kSurveyAxes) != Exchanged(group)) {
        // A click at (100, 200) in a group that is not exchanged is offered as (200, 100); plotted
        // with the survey button it is swapped back to (100, 200). The anchor follows, as Build
        // set it equal to the position.
        for (PT_SRV& p : built.points) {
            p.position = DPT{p.position.y, p.position.x};
            p.anchor = p.position;
        }
    }
    if (!arrays.made || built.points.size() != table.rows.size()) {
        command_shared::RefuseBeep();
        return 0;
    }
    SURVEY& work = arrays.record;
    work.head = built.head;
    std::memcpy(static_cast<void*>(work.points), built.points.data(), sizeof(PT_SRV) * built.points.size());
    // The assignment frees the parsed points before the figures are built, so a large table is not
    // held twice during that work.
    built.points = std::vector<PT_SRV>();
    // What each point shows.
    ExtendInPieces(&work);
    CSurveyPtList list;
    // A new table turns the group's axes to the plot button and moves its
    // origin so that the record lies about its zero point.
    DPT low{}, high{};
    // The extent can be measured only now that the figures exist. If there is none, or the points
    // were collected, the group keeps its origin.
    const bool move = !collected && list.GetOutsideRect(&work, &low, &high) == 1;
    const bool survey_axes = collected ? Exchanged(group) : code == kSurveyAxes;
    const survey_plot::GroupPlacement placed = survey_plot::Place(*entry, low, high, survey_axes, move);
    if (!std::isfinite(placed.origin_x) || !std::isfinite(placed.origin_y)) {
        command_shared::RefuseBeep();
        return 0;
    }

    CUndoStep step;
    const GROUP_REC before = *entry;
    std::unique_ptr<SurveyCopy> old;
    // The copy is taken before Delete, since it serves both the undo step and the way back if the
    // store refuses the new record.
    if (command == kBatchChange) {
        Feedback().TakeOff();
        old = std::make_unique<SurveyCopy>(CSurveyPtList::data[g.rec]);
        step.Add(CUndoStep::kReplaces, kObjSurvey, &old->record);
        list.Delete(g.rec);
    }
    // On success the store owns the arrays and `taken` stops the destructor from releasing them;
    // on failure they are still owned here and go with the return.
    arrays.taken = list.TakeSurvey(&work) == 1;
    if (!arrays.taken) {
        // Memory ran out: the old record goes back, nothing is recorded.
        if (old) list.MakeSurvey(&old->record);
        command_shared::RefuseBeep();
        return 0;
    }
    entry->flags = placed.flags;
    entry->origin_x = placed.origin_x;
    entry->origin_y = placed.origin_y;
    // The new record stays in its slot until the commit reads it there.
    step.AddMadeInPlace(kObjSurvey, &CSurveyPtList::data[CSurveyPtList::No - 1]);
    // The group's former entry joins the step just committed, so that undoing brings back the
    // record and its axes together. It is left out if the commit failed or the plot changed
    // nothing in the entry.
    if (step.Commit() && std::memcmp(&before, entry, sizeof before) != 0) AddGroupChangeToLastStep(group, before);
    // The group moved every figure it holds: one rebuild, one repaint.
    GetDataFromList();
    DspRedraw();
    CZemInfo::f_dsp.repainted = 1;

    // The work file goes only after success; a refused plot leaves it in place for another try.
    survey_work::Remove(path);
    ResetAfterChange();
    return 1;
}

int CSurveyPointCommand::CollectPoint(int x, int y) {
    const DPT at = command_shared::ClickPoint(*this, x, y);
    // The last argument is true for the first position alone. The counter rises after a successful
    // write, because FinishCollection expects the file to hold exactly as many positions as were
    // counted.
    if (!survey_work::AppendPosition(survey_work::Path(), at, g.collected == 0)) {
        Tell("測量点の作業ファイルに書き込めません。\n" + survey_work::Path());
        return 1;
    }
    ++g.collected;
    return 1;
}

// Turns the clicked positions into a record with names and default sizes, writes it over the
// position file and opens the table dialog on it.
int CSurveyPointCommand::FinishCollection() {
    if (g.collected < 1) return 0;
    const std::string path = survey_work::Path();
    std::vector<DPT> positions;
    if (!survey_work::ReadPositions(path, &positions) || positions.size() != static_cast<size_t>(g.collected)) {
        Tell("測量点の作業ファイルを読めません。\n" + path);
        return 0;
    }
    const int group = CPenSpec::hfig.group;
    const GROUP_REC* entry = Entry(group);
    if (entry == nullptr || !ScaleSound(entry->scale_x) || !std::isfinite(2.0 / entry->scale_x)) {
        command_shared::RefuseBeep();
        return 0;
    }
    SurveyRecordForm form;
    form.head.text_group = group;
    form.head.figure_group = group;
    form.head.char_width = 2.0;
    form.head.char_height = 2.0;
    form.head.symbol_size = 2.0 / entry->scale_x;
    form.head.point_count = static_cast<int32_t>(positions.size());
    form.points.resize(positions.size());
    form.figures.resize(positions.size());
    std::memset(form.points.data(), 0, form.points.size() * sizeof(PT_SRV));
    std::memset(form.figures.data(), 0, form.figures.size() * sizeof(SRV_FIG));
    for (size_t i = 0; i < positions.size(); ++i) {
        PT_SRV& p = form.points[i];
        // Names follow the order of the clicks: PT_1, PT_2 and so on.
        std::snprintf(p.name, sizeof p.name, "PT_%d", static_cast<int>(i + 1));
        p.style = 3;
        // Offered in survey axes (X north), the form the table holds.
        const DPT at = Exchanged(group) ? positions[i] : DPT{positions[i].y, positions[i].x};
        // Base millimetres become metres: a click at 2500 is offered as 2.5. The head's options
        // stay 0, without the 0x10 bit that marks millimetres.
        p.position = DPT{at.x / 1000, at.y / 1000};
    }
    if (!survey_work::WriteRecord(path, form)) {
        Tell("測量点の作業ファイルに書き込めません。\n" + path);
        return 0;
    }
    command_shared::TakeSignsOff(true);
    g.step = kStepSecond;
    g.collected = 0;
    if (!g_hooks.load_table || !g_hooks.load_table(path)) {
        Tell("測量点の作業ファイルを読めません。\n" + path);
        return 0;
    }
    return 1;
}

int CSurveyPointCommand::PickPointToChange() {
    if (!ValidRecord(g.rec)) return 0;
    const SURVEY& s = CSurveyPtList::data[g.rec];
    if (g.point < 0 || g.point >= s.head.point_count) return 0;
    UnmarkHover();
    SurveyRecordForm form;
    form.head = s.head;
    form.points.assign(1, s.points[g.point]);
    form.figures.assign(1, s.figures[g.point]);
    const std::string path = survey_work::Path();
    if (!survey_work::WriteRecord(path, form)) return Tell("測量点の作業ファイルに書き込めません。\n" + path);
    g.step = kStepSecond;
    if (!g_hooks.load_change || !g_hooks.load_change(path)) return Tell("測量点の作業ファイルを読めません。\n" + path);
    return 1;
}

// Applies the change dialog's values to the point picked earlier. The new values are put together
// in a copy, so a refusal leaves the record and its figures untouched.
int CSurveyPointCommand::ChangePoint(const std::string& path) {
    if (!ValidRecord(g.rec)) return 0;
    SURVEY& s = CSurveyPtList::data[g.rec];
    if (g.point < 0 || g.point >= s.head.point_count) return 0;
    // The change is read and checked before the record is touched.
    SurveyChange change;
    if (!survey_work::ReadChange(path, &change)) return Tell("測量点の作業ファイルを読めません。\n" + path);
    PT_SRV point = s.points[g.point];
    double x = 0, y = 0, z = 0;
    // An elevation left blank is accepted and stored as 0, while one that is filled in must parse.
    // The name must be shorter than its field, so that a terminating zero still fits.
    const bool z_given = change.z.find_first_not_of(" \t") != std::string::npos;
    if (change.name.size() >= sizeof point.name || !ParseCivilNumber(change.x, &x) ||
        !ParseCivilNumber(change.y, &y) || (z_given && !ParseCivilNumber(change.z, &z)) || change.kind < 1 ||
        change.kind > 18) {
        command_shared::RefuseBeep();
        return 0;
    }
    // The field is cleared first: "AB" written over "STN12" would otherwise leave "N12" behind it.
    std::memset(point.name, 0, sizeof point.name);
    std::memcpy(point.name, change.name.data(), change.name.size());
    point.style = static_cast<uint8_t>(change.kind);
    point.position = DPT{x, y};
    point.elevation = z;
    CUndoStep step;
    const SurveyCopy old(s);
    step.Add(CUndoStep::kReplaces, kObjSurvey, &old.record);
    CSurveyPtList list;
    // The drawn figures are erased while the record still describes them; Extend then rebuilds
    // them from the changed entry before Draw shows them.
    list.Erase(&s);
    s.points[g.point] = point;
    list.Extend(&s);
    list.Draw(&s);
    GetDataFromList();
    step.Add(CUndoStep::kMakes, kObjSurvey, &s);
    step.Commit();
    ResetAfterChange();
    return 1;
}

// The first click gives the back sight and the second the station; the dialog then asks for angle
// and distance. ClickPoint supplies the position, so a click need not lie on a survey point.
int CSurveyPointCommand::PickTraverseLine(int x, int y) {
    if (g.step != kStepFirst && g.step != kStepSecond) return 0;
    UnmarkHover();
    const DPT at = command_shared::ClickPoint(*this, x, y);
    if (g.step == kStepFirst) {
        g.back_sight = at;
    } else {
        g.station = at;
        // The points go into the last record, whichever was under the cursor.
        g.rec = CSurveyPtList::No - 1;
        if (g_hooks.show_traverse) g_hooks.show_traverse(1);
    }
    ++g.step;
    return 1;
}

int CSurveyPointCommand::PickRadialBase() {
    if (g.step != kStepFirst || !ValidRecord(g.rec)) return 0;
    const SURVEY& s = CSurveyPtList::data[g.rec];
    if (g.point < 0 || g.point >= s.head.point_count) return 0;
    UnmarkHover();
    g.station = s.figures[g.point].position;
    if (g_hooks.show_traverse) g_hooks.show_traverse(1);
    g.step = kStepSecond;
    return 1;
}

// Computes one traverse point from the dialog's values, puts it into the chosen record or a new
// one, and draws the leg to it if asked. It can run repeatedly, since each point becomes the
// station of the next.
int CSurveyPointCommand::PlotTraversePoint() {
    const bool open = g.command == kOpenTraverse;
    if (open ? g.step < kStepThird : g.step < kStepSecond) return 0;
    B_SURVEY settings{};
    if (!ReadSettings(&settings)) return 0;
    const std::string path = survey_work::Path();
    SurveyTraverse t;
    if (!survey_work::ReadTraverse(path, &t)) return Tell("測量点の作業ファイルを読めません。\n" + path);
    const bool into = ValidRecord(g.rec);
    // The sizes follow the current pen's group for the open traverse and
    // the picked record's point group for the radial one.
    const int pen_group = CPenSpec::hfig.group;
    const int size_group = open || !into ? pen_group : +CSurveyPtList::data[g.rec].head.figure_group;
    const GROUP_REC* sizes = Entry(size_group);
    PT_SRV point{};
    // The distance test is written so that NaN is refused along with zero and negative values.
    if (t.name.size() >= sizeof point.name || t.kind < 1 || t.kind > 18 || !(t.distance > 0) || sizes == nullptr ||
        !ScaleSound(sizes->scale_x) || !ScaleSound(sizes->scale_y)) {
        command_shared::RefuseBeep();
        return 0;
    }
    DPT p{};
    if (open) {
        p = survey_traverse::OpenPoint(g.back_sight, g.station, t.angle, t.distance);
    } else {
        const GROUP_REC* axes = Entry(+CSurveyPtList::data[g.rec].head.figure_group);
        const bool exchanged = axes != nullptr && (axes->flags & 0xF0) == 0x10;
        p = survey_traverse::RadialPoint(g.station, t.angle, t.distance, exchanged);
    }
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        command_shared::RefuseBeep();
        return 0;
    }
    // A record in metres takes the point in metres.
    const bool metres = into && (CSurveyPtList::data[g.rec].head.options & 0x10) == 0;
    // In such a record 12500 is stored as 12.5. p itself stays in millimetres, because the leg and
    // the next station are figured from it.
    const DPT entry = metres ? DPT{p.x / 1000, p.y / 1000} : p;
    std::memcpy(point.name, t.name.data(), t.name.size());
    point.style = static_cast<uint8_t>(t.kind);
    point.anchor = entry;
    point.position = entry;
    point.elevation = t.elevation;
    SRV_FIG figure{};
    SURVEY work{};
    // The settings are laid over the head as one block, so this must come first; the assignments
    // below then replace the fields the dialog decides.
    std::memcpy(reinterpret_cast<char*>(&work.head) + kSurveySettingsOffset, &settings, sizeof settings);
    work.head.options = t.show_name == 1 ? 0x11 : 0x10;
    work.head.text_group = pen_group;
    work.head.figure_group = pen_group;
    work.head.symbol_size = t.point_size / sizes->scale_x;
    work.head.char_width = t.width / sizes->scale_x;
    work.head.char_height = t.height / sizes->scale_y;
    work.head.text_font = t.font;
    work.head.point_count = 1;
    // The work record borrows the two locals as arrays of one entry, so it is valid within this
    // call only.
    work.points = &point;
    work.figures = &figure;

    CSurveyPtList list;
    CUndoStep step;
    std::unique_ptr<SurveyCopy> old;
    if (into) {
        SURVEY& s = CSurveyPtList::data[g.rec];
        old = std::make_unique<SurveyCopy>(s);
        // The undo entries are added after the point has gone in, so a failure returns with
        // nothing recorded.
        if (list.AddSrvPoint(g.rec, &work) != 1) {
            command_shared::RefuseBeep();
            return 0;
        }
        step.Add(CUndoStep::kReplaces, kObjSurvey, &old->record);
        step.Add(CUndoStep::kMakes, kObjSurvey, &CSurveyPtList::data[g.rec]);
        list.Draw(&CSurveyPtList::data[g.rec]);
    } else {
        if (list.Extend(&work) != 1 || list.MakeSurvey(&work) != 1) {
            command_shared::RefuseBeep();
            return 0;
        }
        step.Add(CUndoStep::kMakes, kObjSurvey, &CSurveyPtList::data[CSurveyPtList::No - 1]);
        list.Draw(&CSurveyPtList::data[CSurveyPtList::No - 1]);
    }
    // The leg from the station to the new point, in the current pen.
    const DPT from = g.station;
    if (t.draw_line != 0) {
        LINE leg{};
        leg.header = CPenSpec::hfig;
        leg.header.id = CFigureAppend::NewLineId();
        command_shared::SetStart(&leg, from);
        command_shared::SetEnd(&leg, p);
        leg.length = std::hypot(p.x - from.x, p.y - from.y);
        leg.angle = std::atan2(p.y - from.y, p.x - from.x);
        LINE shown = command_shared::ToWindow(leg);
        // The leg is recorded and drawn only if it could be appended. Otherwise the step is
        // committed with the point alone.
        if (CFigureAppend().Line(leg, &shown)) {
            step.Add(CUndoStep::kMakes, CUndoStep::kLineFigure, &leg);
            LINE drawn = command_shared::InCommittedColour(shown);
            CClientDC dc(command_shared::DrawingWindow());
            CDraw(&dc).Line(&drawn);
        }
    }
    step.Commit();
    GetDataFromList();
    // The next point goes on from this one.
    g.back_sight = open ? g.station : from;
    // In the open traverse, once A and B have given C, the next leg stands at C and looks back at
    // B.
    g.station = p;
    // The step keeps growing past the last named one, which is why the check at the top uses `<`:
    // further points from the dialog stay allowed until Cancel.
    ++g.step;
    return 1;
}

// Accepted in the first step alone, so a late message cannot alter the text sizes during the
// picks. The file is removed as soon as its values have been read.
int CSurveyPointCommand::TakeTextSettings(const std::string& path) {
    if (!TakesTextSettings(g.command) || g.step != kStepFirst) return 0;
    SurveyTextSettings text;
    if (!survey_work::ReadTextSettings(path, &text)) return Tell("測量点の作業ファイルを読めません。\n" + path);
    survey_work::Remove(path);
    g.text = text;
    g.step = kStepSecond;
    return 1;
}

// Prepares the same command for another pick. Unlike Cancel it leaves the dialogs and the feedback
// set alone.
void CSurveyPointCommand::ResetAfterChange() {
    g.step = kStepFirst;
    g.rec = -1;
    g.point = 0;
    g.collected = 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    CWorkList::obj = OBJ_LST{};
}

int CSurveyPointCommand::Redraw(CDC*) {
    // The guide's signs under the cursor come back with the next move.
    return 1;
}

int CSurveyPointCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    // The list table counts its picks and the collection its clicks. The text buffer must have
    // room for 200 bytes; a longer guide is cut.
    const int gathered = g.command == kListTable ? static_cast<int>(g.picks.size()) : g.collected;
    if (const char* guide = GuideText(g.command, g.step, gathered)) std::snprintf(text, 200, "%s", guide);
    return 1;
}

int CSurveyPointCommand::Cancel() {
    // The feedback set holds every band, frame and pick mark the commands
    // show, the picked points' selection colour too.
    Feedback().TakeOff();
    // The collection's signs are not in the feedback set and need their own removal. The step is
    // tested before g is replaced below, since it is lost afterwards.
    if (g.command == kCollect && g.step == kStepFirst) {
        command_shared::TakeSignsOff(true);
    }
    // The command survives the reset, so the next click starts it again from the first step;
    // picks, text settings and traverse points are dropped.
    const int command = g.command;
    g = SurveyState{};
    g.command = command;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    CWorkList::obj = OBJ_LST{};
    CNavigate::buf_navi = MSG_NAVI{};
    HideDialog();
    return 1;
}

int CSurveyPointCommand::Release() {
    Cancel();
    command_shared::EndCommand(false);
    return 1;
}

int CSurveyPointCommand::HideDialog() {
    if (g_hooks.show_table) g_hooks.show_table(0);
    if (g_hooks.hide_change) g_hooks.hide_change();
    if (g_hooks.show_text) g_hooks.show_text(0);
    if (g_hooks.show_traverse) g_hooks.show_traverse(0);
    return 1;
}

// The back entry is acknowledged without any effect, and finishing does something only for a
// collection that has a position. Both return 1, as the id was handled.
int CSurveyPointCommand::OnPopup(unsigned id) {
    switch (id) {
        case kPopupReset: return Cancel();
        case kPopupBack: return 1;
        case kPopupFinish:
            if (g.command == kCollect && g.step == kStepFirst && g.collected > 0) FinishCollection();
            return 1;
        default: return 0;
    }
}
