/*
 * Runs the placement shared by the part modules: a dialog's record is built into block 1 of the
 * work buffer, dragged as block 2, and committed as a named block with a link. BuildSymbol opens
 * the position step, a click there opens the rotation step or commits at once, and CommitBlock
 * returns to the parameters or repeats. Progress lives in the module's State, while
 * CWorkList::data and CZemInfo::ms are shared with the rest of the program. Therefore ms.state
 * must be 1 only while a part is being dragged, since the moves and the taking off of the image
 * depend on it.
 */
#include "machine/placed_part.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "draw/draw.h"
#include "navigate/navigate.h"
#include "objset/objset.h"
#include "shared/command_shared.h"
#include "shared/painted_area.h"
#include "shared/placement_drag.h"
#include "shared/undo_step.h"
#include "shared/work_block.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace placed_part {

namespace {

const char kGuideDecide[] = "パラメータを入力し、「決定」ボタンを押して下さい。";
const char kGuideOk[] = "パラメータを入力し、「ＯＫ」ボタンを押して下さい。";
const char kGuidePosition[] = "マウスカーソルを任意の位置に移動し、左クリックで位置決めを行って下さい。";
const char kGuideRotation[] = "マウスカーソル移動し、左クリックで回転角度を決めて下さい。";

template <typename R>
void TakePen(R* figure, const H_FIG& pen, unsigned fields) {
    // A field whose bit is missing keeps what the builder set. The pin's row asks for group, layer
    // and colour only, so its line widths of 2 and 1 survive.
    if (fields & kPenGroup) figure->header.group = pen.group;
    if (fields & kPenLayer) figure->header.layer = pen.layer;
    if (fields & kPenColour) figure->header.colour = pen.colour;
}
template <typename R>
void TakeLinePen(R* figure, const H_FIG& pen, unsigned fields) {
    TakePen(figure, pen, fields);
    if (fields & kPenLineKind) figure->header.line_kind = pen.line_kind;
    if (fields & kPenLineWidth) figure->header.line_width = pen.line_width;
}

// Keeps a count within one half page, so that copying block 2 cannot run past its end; a negative
// count becomes 0.
int Clamped(int32_t count) { return std::clamp<int32_t>(count, 0, kWorkHalfPage); }

}  // namespace

DPT CaughtEnd(const DPT& p, DPT q) { return part_figures::CaughtEnd(p, q, kAxisCatch); }

bool Builds(const Row& row, const B_PART& record) {
    if (row.build == nullptr) return false;
    auto figures = std::make_unique<part_figures::Figures>();
    // BuildSymbol makes these same two tests, so a record that passes here is not refused there
    // for its values.
    return row.build(record, figures.get()) && figures->Usable();
}

std::string KindName(const B_PART& record) {
    const char* end = static_cast<const char*>(std::memchr(record.kind, 0, sizeof record.kind));
    // A kind that fills its field has no terminator, so the field's size bounds it; the name is
    // then cut to leave room for one in the block's head.
    const size_t n = end != nullptr ? static_cast<size_t>(end - record.kind) : sizeof record.kind;
    return std::string(record.kind, std::min<size_t>(n, sizeof(OBJ_PARAM::name) - 1));
}

// ---- The contract ----

bool CPlacedPart::Running() const { return CWorkList::data.mode == row_.command; }

int CPlacedPart::Start(int id) {
    if (id != row_.command) return 0;
    // This comes before the mode changes, so the Running() it passes on still tells whether this
    // command was active before the start.
    SyncPen(0);
    CZemInfo::ms.state = 0;
    ClearBuffer();
    s_.step = kStepParameters;
    s_.command = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    // The last record and angle are dropped before the dialog opens, so nothing of an earlier part
    // reaches the new start.
    s_.record = B_PART{};
    s_.angle = 0;
    CNavigate::buf_navi = MSG_NAVI{};
    if (s_.dialog.start) {
        s_.dialog.start(id);
    } else if (s_.dialog.show_for) {
        s_.dialog.show_for(id);
    }
    return 1;
}

int CPlacedPart::OnMouse(int message, unsigned, int x, int y) {
    // The handlers take the cursor from mouse_ and not from arguments, so it is stored before any
    // of them runs.
    mouse_ = POINT{x, y};
    switch (message) {
        case WM_MOUSEMOVE:
            OnDragMove();
            UpdateGuideMarks();
            return 1;
        case WM_LBUTTONDOWN: OnLeftButton(); return 1;
        case WM_RBUTTONDOWN: OnRightButton(); return 1;
        default: return 0;
    }
}

int CPlacedPart::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    // BuildSymbol reads this copy, so it must be filled before the code is acted on.
    event_ = *record;
    switch (event_.code) {
        case kRelease: Release(); return 1;
        case kTake:
        case kDecide: BuildSymbol(); return 1;
        default: return 0;
    }
}

int CPlacedPart::Redraw(CDC*) {
    // The repaint wiped the drag image: the next move draws it afresh.
    return 1;
}

int CPlacedPart::GetGuide(char* text) {
    if (text == nullptr) return 0;
    const char* guide = nullptr;
    switch (s_.step) {
        case kStepParameters: guide = row_.ok_button ? kGuideOk : kGuideDecide; break;
        case kStepPosition: guide = kGuidePosition; break;
        case kStepRotation: guide = kGuideRotation; break;
    }
    if (guide == nullptr) return 0;
    // The caller's buffer must hold the longest guide with its terminator; no length is passed.
    // Without a guide the buffer stays untouched.
    std::strcpy(text, guide);
    return 1;
}

// Gives up the part but not the command: the mode stays, so a later left click finds the
// parameters step and shows the dialog again. ms.state is tested before it is cleared, because a
// drag image is there to take off only while it is 1.
int CPlacedPart::Cancel() {
    TakeSignsOff(false);
    s_.shown.TakeOff();
    if (CZemInfo::ms.state == 1) TakeImageOff();
    s_.step = kStepParameters;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    ShowDialog(0);
    return 1;
}

int CPlacedPart::Release() {
    // Read first, because the late-release case below depends on who was active when the release
    // arrived.
    const bool running = Running();
    Cancel();
    // The pen goes back before EndCommand, while Running() still gives the state this release
    // found.
    SyncPen(-1);
    // A release that comes late, after another command started, leaves
    // that command running.
    if (running) {
        EndCommand(false);
    } else {
        CZemInfo::f_dsp.repainted = 1;
    }
    return 1;
}

int CPlacedPart::HideDialog() {
    ShowDialog(0);
    SyncPen(-1);
    return 1;
}

int CPlacedPart::SyncPen(int type) { return SyncModulePen(s_.pen, type, row_.pen_name, Running()); }

void CPlacedPart::ShowDialog(int mode) {
    // Any mode other than 1 hides. A missing hook means that nothing is done, so a module without
    // a dialog runs through the same steps.
    if (mode == 1) {
        if (s_.dialog.show_for) s_.dialog.show_for(s_.command);
    } else if (s_.dialog.show) {
        s_.dialog.show(0);
    }
}

// ---- The steps ----

int CPlacedPart::BuildSymbol() {
    B_PART record{};
    // The length counts 16 bytes besides the record. A shorter message leaves the record zeroed
    // and is refused below before the builder sees it.
    const bool whole = event_.length >= 16 + static_cast<int>(sizeof record);
    if (whole) std::memcpy(&record, event_.payload, sizeof record);
    // The figures are built aside, so a refused record cannot disturb a part already being
    // dragged.
    auto figures = std::make_unique<part_figures::Figures>();
    if (!whole || row_.build == nullptr || !row_.build(record, figures.get()) || !figures->Usable()) {
        // Nothing to place: the record, the buffer and the step stay.
        RefuseBeep();
        if (s_.step == kStepParameters) ShowDialog(1);
        return 0;
    }
    // A decide while a part is placed builds it anew.
    TakeSignsOff(false);
    s_.shown.TakeOff();
    // The old image must come off while the work buffer still holds the old part; the pages are
    // cleared further down.
    if (CZemInfo::ms.state == 1) TakeImageOff();

    s_.record = record;
    s_.step = kStepPosition;
    s_.angle = 0;
    CZemInfo::ms.state = 1;
    CZemInfo::ms.pt[0] = figures->reference;
    CZemInfo::f_dsp.repainted = 1;
    work_block::ClearPages();
    WRK_LST& d = CWorkList::data;
    const H_FIG& pen = s_.pen.attributes;
    // Block 1 starts at index 0 and block 2 at kWorkHalfPage, which is where CommitBlock reads the
    // placed part.
    for (int k = 0; k < figures->line_count; ++k) {
        d.line[k] = figures->lines[k];
        TakeLinePen(&d.line[k], pen, row_.pen_fields);
    }
    for (int k = 0; k < figures->circle_count; ++k) {
        d.cirl[k] = figures->circles[k];
        TakeLinePen(&d.cirl[k], pen, row_.pen_fields);
    }
    for (int k = 0; k < figures->text_count; ++k) {
        d.word[k] = figures->texts[k];
        // Texts take no line kind or width, even when the row asks for them.
        TakePen(&d.word[k], pen, row_.pen_fields);
    }
    d.pos.count[kSingleLines] = figures->line_count;
    d.pos.count[kSingleCircles] = figures->circle_count;
    d.pos.count[kSingleTexts] = figures->text_count;
    RecordMemoryFile();
    return 1;
}

int CPlacedPart::OnLeftButton() {
    switch (s_.step) {
        case kStepParameters: ShowDialog(1); return 1;
        case kStepPosition: return OnPositionClick();
        case kStepRotation: return OnRotationClick();
    }
    return 0;
}

int CPlacedPart::OnPositionClick() {
    DPT at = placement_drag::SnappedClick(*this, mouse_.x, mouse_.y);
    // The part is drawn once more at the snapped point, since the last move had it at the bare
    // cursor. Block 2 and s_.base then agree, which the turning back in CommitBlock relies on.
    DragWrkList(&at, -1, -1, 1.0, 1.0, 0.0);
    s_.base = CursorBase(at);
    s_.rotation = LINE{};
    s_.rotation.header.group = s_.pen.attributes.group;
    s_.rotation.header.line_kind = 32;
    // The guide line starts with no length, both ends on the base point; ShowTurned moves its end.
    SetStart(&s_.rotation, s_.base);
    SetEnd(&s_.rotation, s_.base);
    s_.angle = 0;
    // A part that does not turn is committed from here with angle 0. The guide line has not been
    // shown yet, so only the signs and the image come off.
    if (row_.turns != nullptr && !row_.turns(s_.record)) {
        TakeSignsOff(false);
        TakeImageOff();
        return CommitBlock();
    }
    s_.step = kStepRotation;
    return 1;
}

int CPlacedPart::OnRotationClick() {
    const DPT at = placement_drag::SnappedClick(*this, mouse_.x, mouse_.y);
    // Turns the part to the snapped point first, since the moves follow the unsnapped cursor; the
    // committed angle is the one of the click.
    ShowTurned(CursorBase(at));
    TakeSignsOff(false);
    s_.shown.TakeOff();
    TakeImageOff();
    return CommitBlock();
}

int CPlacedPart::OnDragMove() {
    if (CZemInfo::ms.state != 1) return 0;
    // Moves do not snap, so the part follows the cursor itself and takes the snapped point only at
    // the click.
    DPT at{static_cast<double>(mouse_.x), static_cast<double>(mouse_.y)};
    if (s_.step == kStepPosition) {
        DragWrkList(&at, -1, -1, 1.0, 1.0, 0.0);
    } else if (s_.step == kStepRotation) {
        ShowTurned(CursorBase(at));
    }
    return 1;
}

void CPlacedPart::ShowTurned(DPT cursor) {
    // The old guide line comes off before s_.rotation changes, and the new one is drawn last,
    // after the drag.
    s_.shown.TakeOff(CFeedback::kBand);
    if (row_.angle != nullptr) {
        s_.angle = row_.angle(s_.record, s_.base, &cursor);
    } else {
        cursor = CaughtEnd(s_.base, cursor);
        // The angle is taken after the catch: from a base of (0, 0) a cursor at (100, 3) lies
        // within 5 mm of the horizontal, its y becomes 0 and the angle is 0.
        s_.angle = std::atan2(cursor.y - s_.base.y, cursor.x - s_.base.x);
    }
    SetEnd(&s_.rotation, cursor);
    s_.rotation.angle = s_.angle;
    const double extra = row_.extra_turn != nullptr ? row_.extra_turn(s_.record) : 0.0;
    DPT at = ToWindow(s_.base, s_.pen.attributes.group);
    // The extra turn goes to the drag only and s_.angle stays without it. With an angle of 90
    // degrees and an extra of 30 the part shows at 120; CommitBlock turns it back by 90, so the
    // definition keeps 30 and the link carries 90.
    DragWrkList(&at, -1, -1, 1.0, 1.0, s_.angle + extra);
    s_.shown.Line(ToWindow(s_.rotation));
}

int CPlacedPart::UpdateGuideMarks() {
    // The square of the point a click would snap to; no cross at the
    // cursor, which the part being dragged marks already.
    NavigationSigns(mouse_.x, mouse_.y, false, CZemInfo::ms.state == 1);
    return 1;
}

int CPlacedPart::OnRightButton() { return Cancel(); }

// Copies block 2, measures its painted area, turns the copies back about the base point and makes
// a definition and a link from them. The measuring must come before the turning back, or the
// repaint would cover the unturned part's place.
int CPlacedPart::CommitBlock() {
    TopWorkList();
    const WRK_LST& d = CWorkList::data;
    const int line_count = Clamped(d.pos.count[kSingleLines]);
    const int circle_count = Clamped(d.pos.count[kSingleCircles]);
    const int text_count = Clamped(d.pos.count[kSingleTexts]);
    // The definition holds the part unturned at the base point.
    std::vector<LINE> lines(d.line + kWorkHalfPage, d.line + kWorkHalfPage + line_count);
    // Copies are needed because the work buffer is reset below while the block still uses these
    // figures.
    std::vector<CIRL> circles(d.cirl + kWorkHalfPage, d.cirl + kWorkHalfPage + circle_count);
    std::vector<S_WORD> texts(d.word + kWorkHalfPage, d.word + kWorkHalfPage + text_count);
    // The pixels the placed part paints, read while block 2 holds it as
    // placed.
    RECT area{};
    {
        CZemInfo zem;
        for (const LINE& l : lines) painted_area::Join(&area, painted_area::Of(ToWindow(l)));
        for (const CIRL& c : circles) painted_area::Join(&area, painted_area::Of(ToWindow(c)));
        for (const S_WORD& w : texts) {
            S_WORD shown = w;
            zem.BasToDspWord(&w, &shown);
            painted_area::Join(&area, painted_area::Of(shown));
        }
        area = painted_area::Widened(area, painted_area::kMarkReach);
    }
    for (LINE& l : lines) part_figures::Turn(-s_.angle, s_.base.x, s_.base.y, &l);
    for (CIRL& c : circles) part_figures::Turn(-s_.angle, s_.base.x, s_.base.y, &c);
    for (S_WORD& w : texts) part_figures::Turn(-s_.angle, s_.base.x, s_.base.y, &w);

    OBJECT block{};
    const std::string name = row_.block_name != nullptr ? row_.block_name(s_.record) : KindName(s_.record);
    // The block starts zeroed and the last byte is never written, so a longer name is cut and
    // still ends in a terminator.
    std::strncpy(block.head.name, name.c_str(), sizeof block.head.name - 1);
    block.head.group = block.head.layer = block.head.line_kind = block.head.line_width = -1;
    block.head.colour = -1;
    block.head.point = s_.base;
    block.head.x_scale = block.head.y_scale = 1.0;
    block.counts.line_count = line_count;
    block.counts.circle_count = circle_count;
    block.counts.text_count = text_count;
    // The block only points into the vectors; they must outlive MakeObject and the undo step.
    block.lines = lines.empty() ? nullptr : lines.data();
    block.circles = circles.empty() ? nullptr : circles.data();
    block.texts = texts.empty() ? nullptr : texts.data();
    LINK link{};
    // Definition and link share name, point and scale; only the link carries the rotation.
    link.head = block.head;
    link.head.angle = s_.angle;

    // Taken before the counts are emptied below, since a repeating part needs them again.
    const POS kept = CWorkList::data.pos;
    FreeObjMemory();
    CWorkList::obj = OBJ_LST{};
    // Only a result of 1 leads to an undo step, which then holds the definition and its link
    // together. After a refusal the part is still given up, unless the row repeats it.
    if (CObjectList().MakeObject(&link, &block) == 1) {
        CWorkList::data.pos = POS{};
        CUndoStep step;
        step.Add(CUndoStep::kMakes, kObjObject, &block);
        step.Add(CUndoStep::kMakes, kObjLink, &link);
        step.Commit();
        CWorkList::obj = OBJ_LST{};
        GetDataFromList();
        // The block is shown as a paint of the drawing shows it: block 2
        // drawn over the screen lay a pixel off the block's own figures
        // here and there, and over figures a paint draws after it. Its own
        // pixels are painted afresh; the drag image came off inverted.
        painted_area::Repaint(area);
    } else {
        RefuseBeep();
        GetDataFromList();
    }

    // This way out leaves step, record, base point and ms.state as they were, so the next click
    // places another copy.
    if (row_.repeats != nullptr && row_.repeats(s_.record)) {
        // The same part again about the same base point: block 1 holds it
        // still, the next move shows it.
        CWorkList::data.pos = kept;
        RecordMemoryFile();
        CZemInfo::f_dsp.repainted = 1;
        return 1;
    }
    // Back to the parameters without showing the dialog; OnLeftButton does that at the next click
    // in the drawing.
    s_.step = kStepParameters;
    s_.record = B_PART{};
    s_.angle = 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

// ---- Helpers ----

DPT CPlacedPart::CursorBase(const DPT& window) const { return ToBase(window.x, window.y, s_.pen.attributes.group); }

void CPlacedPart::TakeImageOff() { placement_drag::TakeDragImageOff(*this); }

}  // namespace placed_part
