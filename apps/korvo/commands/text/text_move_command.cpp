// The text move and copy (523, 524): the picks, the drag with its options,
// and the placing.
#include "text/text_move_command.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "draw/draw.h"
#include "navigate/navigate.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/window_band.h"
#include "shared/guide_message.h"
#include "shared/placement_drag.h"
#include "text/text_pick.h"
#include "geomkit/geometry.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"
#include "shared/undo_step.h"

using namespace command_shared;
using placement_drag::kFixLine;
using placement_drag::kFixX;
using placement_drag::kFixY;

namespace text_move_command {

namespace {

using korvo_math::kPi;
// Index of the texts' counter in CWorkList::data.pos.count; TextCount and SetTextCount go through
// it.
constexpr int kTexts = 4;
// These two are the bits of MK_SHIFT and MK_MBUTTON in a mouse message's flags. Either one held at
// the second corner makes RectanglePick call GetDspWord2 instead of GetDspWord.
constexpr unsigned kShiftFlag = 4;
constexpr unsigned kMiddleFlag = 0x10;

// Start replaces the whole struct, so a new field needs an initialiser that is right for a fresh
// command. Cancel sets back only step, fix, angle_drag and copies; the mode outlives it.
struct State {
    int step = text_move_command::kStepPick;
    int mode = kMove;
    int fix = 0;
    bool angle_drag = false;
    int copies = 0;
    DPT base{};        // the base point as first given, base coordinates
    DPT angle_base{};  // the pivot of the dragged angle
    // Base coordinates, taken by the click in kStepReference when fix is kFixX or kFixY.
    DPT reference{};   // the point whose x or y the drag holds
    // Base coordinates; PlaceClick fills it from the line found near the click when fix is
    // kFixLine.
    LINE direction{};  // the line the drag runs along
    LINE rubber{};     // window coordinates
    POINT last{};      // the last cursor
    bool base_marked = false;  // the base point's mark is on the screen
};
State g_state;
// The angle outlives a cancel and a restart: only a rectangle of several
// texts sets it back to 0.
double g_angle = 0;
Hooks g_hooks;

}  // namespace

// Hands out the one shared set, so whoever installs the module assigns straight into it. A hook
// may be empty: Popup and OnPopup test popup, ask_angle and ask_base before calling them.
Hooks& DialogHooks() { return g_hooks; }
void ResetHooks() { g_hooks = Hooks{}; }
int Step() { return g_state.step; }
int Fix() { return g_state.fix; }
double Angle() { return g_angle; }
int Copies() { return g_state.copies; }

}  // namespace text_move_command

using namespace text_move_command;

namespace {

// The word array has two halves: block 1, the picked texts, from slot 0, and block 2, their
// dragged image, from kWorkHalfPage. The image of the text in slot j is in slot kWorkHalfPage + j.
S_WORD& Slot0() { return CWorkList::data.word[0]; }
S_WORD& Image0() { return CWorkList::data.word[kWorkHalfPage]; }
// Counts the whole pick, which may run over several pages, so it can exceed what the array holds
// at one time. Loops over it must turn pages.
int32_t TextCount() { return CWorkList::data.pos.count[kTexts]; }
void SetTextCount(int32_t n) { CWorkList::data.pos.count[kTexts] = n; }
// True while something is tied to the cursor: the open rectangle in kStepRange, or the drag image.
// The steps that wait for a base point, 3 and 5, set the state to 0.
bool Following() { return CZemInfo::ms.state == 1; }

DPT WindowPoint(int x, int y) { return DPT{static_cast<double>(x), static_cast<double>(y)}; }

// A window point with its fraction dropped.
DPT Whole(DPT p) { return DPT{std::trunc(p.x), std::trunc(p.y)}; }

void EraseRubberRectangle() { window_band::TakeOff(); }

// The drag image is in the set of the shared band.
void TakeDragImageOff() {
    window_band::Shown().TakeFigureOff(CFeedback::kDragImage);
    CZemInfo::f_dsp.repainted = 1;
}

// The base point's mark: kind 3 shows it, 2 takes it off (each only once).
void BaseMark(int kind) {
    // Kind 2 with no mark shown gives true != false and returns; kind 3 with the mark already
    // shown gives false != true and returns too. The base must not change while its mark is shown,
    // as taking it off works out the place from g_state.base again.
    if ((kind == 2) != g_state.base_marked) return;
    g_state.base_marked = kind != 2;
    const DPT at = ToWindow(g_state.base, CWorkList().GetSelectedGroup());
    CClientDC dc(DrawingWindow());
    CDraw(&dc).Mark(kind, &at);
}

void DirectionMark(int mode) { placement_drag::ReferenceLine(g_state.direction, mode); }

// The freehand rotation's line in the set of the shared band.
constexpr int kRotationLine = 1;

void EraseRubberLine() {
    window_band::Shown().TakeFigureOff(kRotationLine);
    g_state.rubber = LINE{};
}

// The first picked text's P1 as the drag base, and placing begins.
void BeginPlacing() {
    // Needs the picked text in Slot0 already. The angle is left as it was, so a single text starts
    // out turned by the last angle used.
    g_state.step = kStepPlace;
    CZemInfo::ms.state = 1;
    g_state.fix = 0;
    g_state.angle_drag = false;
    g_state.base = Slot0().c1;
    CZemInfo::ms.pt[0] = g_state.base;
}

}  // namespace

// Refuses with 0 an id that is not its own, and also the command already running, so that calling
// it twice does not throw away the current pick. The angle and the hooks are kept.
int CTextMoveCommand::Start(int id) {
    if ((id != kMove && id != kCopy) || id == CWorkList::data.mode) return 0;
    ClearBuffer();
    g_state = State{};
    g_state.mode = id;
    CZemInfo::ms.state = 0;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CZemInfo::f_dsp.repainted = 1;
    CNavigate::buf_navi = MSG_NAVI{};
    return 1;
}

int CTextMoveCommand::OnMouse(int message, unsigned flags, int x, int y) {
    if (message != static_cast<int>(WM_MOUSEMOVE) && message != static_cast<int>(WM_LBUTTONDOWN) &&
        message != static_cast<int>(WM_RBUTTONDOWN)) return 0;
    flags_ = flags;
    cursor_x_ = x;
    cursor_y_ = y;
    g_state.last = POINT{x, y};
    switch (message) {
        case WM_MOUSEMOVE:
            if (!Following()) GuideMessageAt(x, y);
            if (g_state.step == kStepPick) {
                Hover();
            } else if (Following()) {
                // Reached for the open rectangle and for the steps with a drag image. In steps 3
                // and 5 nothing follows, so a move there only updates the guide message.
                Drag();
            }
            return 1;
        case WM_LBUTTONDOWN:
            switch (g_state.step) {
                case 1: ClickPick(); return 1;
                case 2: RectanglePick(); return 1;
                case 3: BasePoint(); return 1;
                // Steps 4 and 6 share one handler because the texts follow the cursor in both;
                // PlaceClick tells them apart by angle_drag, step and fix.
                case 4:
                case 6: PlaceClick(); return 1;
                case 5: ImageBase(); return 1;
                default: return 0;
            }
        default:
            // A right click during an open rectangle only drops the rectangle and goes back to
            // picking; in the other steps it opens the menu.
            if (g_state.step == kStepRange) {
                g_state.step = kStepPick;
                CZemInfo::ms.state = 0;
                EraseRubberRectangle();
            } else {
                Popup();
            }
            return 1;
    }
}

void CTextMoveCommand::Hover() {
    TopDisplayList();
    text_pick::Hover(POINT{cursor_x_, cursor_y_}, [this] { return CDisplayList::NextWord(); });
}

void CTextMoveCommand::Drag() {
    const int group = GetSelectedGroup();
    double scale = 0;
    // Without a usable scale the move is ignored silently; the beep is left to PlaceClick, so that
    // it does not sound on every mouse move.
    if (!text_pick::GroupScale(group, &scale)) return;
    if (g_state.step == kStepRange) {
        window_band::Follow(POINT{cursor_x_, cursor_y_});
        return;
    }
    DPT cursor = WindowPoint(cursor_x_, cursor_y_);
    // The fix holds only in kStepPlace. In kStepReference the point or line it holds to is still
    // being chosen, so the image follows the cursor freely.
    if (g_state.step == kStepPlace && g_state.fix != 0) {
        cursor = Whole(placement_drag::FixedTarget(cursor, g_state.fix, g_state.reference, g_state.direction, group));
    }
    if (g_state.angle_drag) {
        g_angle = placement_drag::FreehandAngle(g_state.angle_base, group, cursor_x_, cursor_y_);
        // The image is held at the pivot while the angle is dragged, so the mouse turns the texts
        // without carrying them along.
        cursor = ToWindow(g_state.angle_base, group);
        placement_drag::RotationLine(&g_state.rubber, g_state.angle_base, group, cursor_x_, cursor_y_, 16, false);
        window_band::Shown().Drawn([](CDC* dc) { CDraw(dc).Line(&g_state.rubber); }, CFeedback::kBand,
                                   kRotationLine);
    }
    // Takes the cursor in window coordinates and the angle in radians.
    DragWrkList(&cursor, -1, -1, 1.0, 1.0, g_angle);
    window_band::Shown().DragImageShown();
}

void CTextMoveCommand::ClickPick() {
    text_pick::TakeHoverMarkOff();
    text_pick::ZeroWork(true);
    TopDisplayList();
    S_WORD hit;
    if (text_pick::FirstTextAt(POINT{cursor_x_, cursor_y_}, false, [this] { return CDisplayList::NextWord(); },
                               &hit)) {
        // The hit comes in display coordinates and is turned into base coordinates for Slot0,
        // where the rest of the command expects them.
        CZemInfo().DspToBasWord(&hit, &Slot0());
        SetTextCount(1);
        SaveWord();
        if (g_state.mode == kCopy) PrtSelectedData1(1);
        BeginPlacing();
        return;
    }
    // A click that hits no text becomes the first corner of a rectangle. Both points are window
    // coordinates here, while during placing ms.pt[0] is the drag base in base coordinates.
    g_state.step = kStepRange;
    CZemInfo::ms.state = 1;
    CZemInfo::ms.pt[0] = CZemInfo::ms.pt[1] = WindowPoint(cursor_x_, cursor_y_);
}

void CTextMoveCommand::RectanglePick() {
    EraseRubberRectangle();
    DPT first = CZemInfo::ms.pt[0];
    DPT second = WindowPoint(cursor_x_, cursor_y_);
    if ((flags_ & (kShiftFlag | kMiddleFlag)) != 0) {
        GetDspWord2(&first, &second);
    } else {
        GetDspWord(&first, &second);
    }
    const int32_t n = TextCount();
    if (n > 1) {
        // Two element texts or more cannot go together: as single texts
        // they would leave their elements' texts twice over.
        int elements = 0;
        // Walks block 1 page by page. After kWorkHalfPage texts NextWord turns the page and its
        // result becomes the index, so anything but 0 ends the walk. With two texts more than a
        // half page, the last two are read from slots 0 and 1 of the second page.
        int j = TopWord() == 1 ? 0 : -1;
        for (int32_t i = 0; i < n && j >= 0; ++i, ++j) {
            if (j == kWorkHalfPage) {
                j = NextWord();
                if (j != 0) break;
            }
            if (CWorkList::data.word[j].header.kind != 0) ++elements;
        }
        // One element text among three single texts gives elements = 1 and the pick stands; a
        // second element text drops the whole pick.
        if (elements >= 2) text_pick::ZeroWork(false);
        // The walk may have stopped on a later page, so the first one is fetched again; if that
        // fails the pick is emptied.
        if (TopWord() != 1) text_pick::ZeroWork(false);
    }
    if (TextCount() <= 0) {
        g_state.step = kStepPick;
        return;
    }
    // A single text needs no base point: its own c1 serves, and the base step is skipped.
    if (TextCount() == 1) {
        BeginPlacing();
        return;
    }
    // The several texts must not follow the cursor until BasePoint has given them a base, so the
    // state goes to 0.
    CZemInfo::ms.state = 0;
    g_angle = 0;
    g_state.copies = 0;
    g_state.fix = 0;
    g_state.angle_drag = false;
    g_state.step = kStepBase;
    PrtSelectedData1(1);
    PrtRectWrkList1(4);
}

void CTextMoveCommand::BasePoint() {
    const POINT at{cursor_x_, cursor_y_};
    const int group = GetSelectedGroup();
    DPT base{};
    // A point found on the picked texts is used as it comes, already in base coordinates;
    // otherwise the snapped click is converted.
    if (IsSelectedObject(at, &base) != 1) {
        const DPT window = placement_drag::SnappedClick(*this, cursor_x_, cursor_y_);
        base = ToBase(window.x, window.y, group, false);
    }
    g_state.base = base;
    BaseMark(3);
    g_state.step = kStepPlace;
    CZemInfo::ms.state = 1;
    g_state.fix = 0;
    g_state.angle_drag = false;
    CZemInfo::ms.pt[0] = base;
    // A move drops the marks as soon as the base is known. A copy keeps them until Commit has
    // stored its first copy.
    if (g_state.mode == kMove) {
        BaseMark(2);
        PrtRectWrkList1(2);
        PrtSelectedData1(2);
    }
}

// One click has four meanings, tested in this order: the end of an angle drag, the line that gives
// the direction, the reference point for x or y, and the placing itself. The first three return to
// kStepPlace and store nothing, so the user clicks once more to place.
void CTextMoveCommand::PlaceClick() {
    const int group = GetSelectedGroup();
    const POINT at{cursor_x_, cursor_y_};
    DPT click = WindowPoint(cursor_x_, cursor_y_);
    if (!(g_state.step == kStepReference && g_state.fix == kFixLine)) {
        DPT snapped{};
        // Without a snap point the raw click stays. A snapped one is rounded to whole pixels, 10.6
        // to 11, so the casts to int for the angle below lose nothing; a cast alone would give 10.
        if (Snap(at, &snapped) != -1) click = DPT{std::round(snapped.x), std::round(snapped.y)};
    }
    if (g_state.angle_drag) {
        g_state.step = kStepPlace;
        g_state.angle_drag = false;
        EraseRubberLine();
        // Worked out again from the click, because the snapped point can differ from where the
        // last mouse move left the angle.
        g_angle = placement_drag::FreehandAngle(g_state.angle_base, group, static_cast<int>(click.x),
                                                static_cast<int>(click.y));
        return;
    }
    if (g_state.step == kStepReference && g_state.fix == kFixLine) {
        LINE near{};
        // With no line near the click the step stays kStepReference, and the user can try again.
        if (GetNearLine(at, &near) != 1) return;
        g_state.step = kStepPlace;
        CZemInfo().DspToBasLine(&near, &g_state.direction);
        DirectionMark(1);
        return;
    }
    if (g_state.step == kStepReference && (g_state.fix == kFixX || g_state.fix == kFixY)) {
        g_state.step = kStepPlace;
        g_state.reference = ToBase(click.x, click.y, group, false);
        return;
    }
    if (!Following()) return;
    double scale = 0;
    if (!text_pick::GroupScale(group, &scale)) {
        RefuseBeep();
        return;
    }
    if (g_state.step == kStepPlace && g_state.fix != 0) {
        click = Whole(placement_drag::FixedTarget(click, g_state.fix, g_state.reference, g_state.direction, group));
    }
    // The image is built once more at the final point. Commit and MoveElementText store block 2,
    // so it must match the snapped and fixed click and not the last mouse move.
    DragWrkList(&click, -1, -1, 1.0, 1.0, g_angle);
    window_band::Shown().DragImageShown();
    // A single element text is changed inside its element; the other cases are stored as texts by
    // Commit.
    if (g_state.mode == kMove && TextCount() == 1 && Slot0().header.kind != 0) {
        MoveElementText();
    } else {
        Commit();
    }
}

void CTextMoveCommand::Commit() {
    TakeDragImageOff();
    if (g_state.mode == kCopy) {
        CUndoStep copies;
        copies.AddBlock(CUndoStep::kMakes, 2);
        copies.Commit();
    } else {
        // What the move replaces is read before it leaves the drawing.
        CUndoStep removal;
        removal.AddBlock(CUndoStep::kReplaces, 1);
        // The removal is opened before RemoveDataFromList and the new texts are added through
        // Continuing, so both halves belong to one undo step. Opened later, it would find the old
        // texts gone.
        removal.Open();
        PrtWrkList1(CDraw::BkColor);
        RemoveDataFromList();
        CUndoStep moved = CUndoStep::Continuing();
        moved.AddBlock(CUndoStep::kMakes, 2);
        moved.Commit();
    }
    PrtWrkList2(static_cast<unsigned long>(-1));
    // The commit numbers both blocks; the picked texts keep their own ids,
    // so that a later move in this pick still finds them in the drawing.
    const std::vector<int32_t> ids = PickedIds(nullptr);
    SaveDataToList();
    // Needed only for a copy, which goes on with the same pick; a move empties the work list just
    // below.
    if (g_state.mode == kCopy) PickedIds(&ids);
    if (g_state.mode == kMove) {
        g_state.step = kStepPick;
        CZemInfo::ms.state = 0;
        text_pick::ZeroWork(true);
        return;
    }
    // Only the first copy finds the marks still shown. From the second on, copies is above 0 and
    // they are left alone.
    if (g_state.copies == 0) {
        BaseMark(2);
        PrtRectWrkList1(2);
        PrtSelectedData1(2);
    }
    ++g_state.copies;
    // The state stays as it was, so the image goes on following the cursor and the next click
    // places another copy.
    g_state.step = kStepPlace;
    ClearData();
}

// Reading and restoring walk the pages in the same order, so entry i of the list belongs to the
// same text both times. When restoring, the returned list is empty.
std::vector<int32_t> CTextMoveCommand::PickedIds(const std::vector<int32_t>* restore) {
    std::vector<int32_t> ids;
    const int32_t n = TextCount();
    int j = TopWord() == 1 ? 0 : -1;
    RewindCursors();
    for (int32_t i = 0; i < n && j >= 0; ++i, ++j) {
        if (j == kWorkHalfPage) {
            j = ReadWriteWord();
            if (j != 0) break;
        }
        S_WORD& t = CWorkList::data.word[j];
        if (restore == nullptr) {
            const int32_t id = t.header.id;
            ids.push_back(id);
        } else if (static_cast<size_t>(i) < restore->size()) {
            t.header.id = (*restore)[static_cast<size_t>(i)];
        }
    }
    // The page still in memory is saved after the loop, as no further page turn follows it. A
    // failed TopWord leaves j at -1 and nothing is saved.
    if (j >= 0) SaveWord();
    EofWord();
    return ids;
}

void CTextMoveCommand::MoveElementText() {
    TakeDragImageOff();
    // Both texts are copied out first, because ZeroWork below clears the slots they lie in.
    S_WORD moved = Image0();
    const S_WORD picked = Slot0();
    {
        CClientDC dc(DrawingWindow());
        S_WORD gone = text_pick::ShownText(picked);
        gone.header.colour = static_cast<int32_t>(CDraw::BkColor);
        CDraw(&dc).Word(&gone);
    }
    text_pick::ZeroWork(false);
    text_pick::DropOwnerSlots();
    const int owner = picked.header.kind;
    const bool held = text_pick::HoldOwner(owner, picked.header.id);
    if (held) {
        // Opened before ModifyOwnerText, while the element still has its old text; the second half
        // is added after the change.
        CUndoStep before;
        before.AddBlock(CUndoStep::kReplaces, 1);
        before.Open();
    }
    // The image gets the id of the picked text, so that the change reaches that same text in the
    // element.
    moved.header.id = picked.header.id;
    text_pick::ModifyOwnerText(owner, moved);
    {
        CClientDC dc(DrawingWindow());
        const S_WORD shown = text_pick::Visible(text_pick::ShownText(moved));
        CDraw(&dc).Word(&shown);
    }
    if (held) {
        CUndoStep now = CUndoStep::Continuing();
        now.AddBlock(CUndoStep::kMakes, 1);
        now.Commit();
    }
    text_pick::DropOwnerSlots();
    GetDataFromList();
    g_state.step = kStepPick;
    CZemInfo::ms.state = 0;
    text_pick::ZeroWork(true);
}

void CTextMoveCommand::ImageBase() {
    const int group = GetSelectedGroup();
    const double r = CDisplayList::R_CROSS;
    const double cx = cursor_x_, cy = cursor_y_;
    bool found = false;
    DPT point{};
    const int32_t n = TextCount();
    int j = TopWord() == 1 ? 0 : -1;
    for (int32_t i = 0; i < n && j >= 0 && !found; ++i, ++j) {
        if (j == kWorkHalfPage) {
            j = NextWord();
            if (j != 0) break;
        }
        const S_WORD& t = CWorkList::data.word[kWorkHalfPage + j];
        for (const DPT corner : {t.c1, t.c2, t.c3, t.c4}) {
            const DPT w = ToWindow(corner, group);
            // A corner counts when the cursor is within R_CROSS of it in x and in y, edges
            // included. If R_CROSS were 5, a corner at x = 100 would be hit from 95 to 105. The
            // first hit ends the search.
            if (w.x - r <= cx && cx <= w.x + r && w.y - r <= cy && cy <= w.y + r) {
                point = corner;
                found = true;
                break;
            }
        }
    }
    if (!found) {
        const DPT window = placement_drag::SnappedClick(*this, cursor_x_, cursor_y_);
        point = ToBase(window.x, window.y, group, false);
    }
    // The point on the image carried back onto the picked texts.
    TopWord();
    const DPT image_p1 = Image0().c1;
    const DPT picked_p1 = Slot0().c1;
    const DPT turned = PtRotate(-g_angle, &image_p1, &point);
    // The point is turned back by the angle about the image's c1, then shifted to the picked text.
    // With angle 0, point (105, 52), image c1 (100, 50) and picked c1 (20, 20), the base becomes
    // (25, 22).
    CZemInfo::ms.pt[0] = DPT{turned.x + picked_p1.x - image_p1.x, turned.y + picked_p1.y - image_p1.y};
    g_state.step = kStepPlace;
    CZemInfo::ms.state = 1;
    PrtSelectedData2(2);
    PrtRectWrkList2(2);
    PrtWrkList2(CDraw::BkColor);
    CZemInfo::f_dsp.repainted = 1;
}

void CTextMoveCommand::Popup() {
    const PopupState state{g_state.mode, g_state.fix, Following()};
    // Right click without a menu, or with one that could not be shown, resets the command.
    if (!g_hooks.popup || g_hooks.popup(cursor_x_, cursor_y_, state) == 0) Cancel();
}

bool CTextMoveCommand::DragBase(int code) {
    DPT lo{}, hi{};
    if (GetOutsideRect1(&lo, &hi) != 1) return false;
    const int cell = code - 956;
    if (cell < 0 || cell > 8) return false;
    // The codes 956 to 964 name a grid of 3 by 3 points on the outside rectangle, row by row from
    // the smallest y. Code 961 is cell 5, column 2 and row 1: for a rectangle from (0, 0) to (40,
    // 20) the base is (40, 10).
    const double xs[3] = {std::min(lo.x, hi.x), (lo.x + hi.x) / 2, std::max(lo.x, hi.x)};
    const double ys[3] = {std::min(lo.y, hi.y), (lo.y + hi.y) / 2, std::max(lo.y, hi.y)};
    CZemInfo::ms.pt[0] = DPT{xs[cell % 3], ys[cell / 3]};
    return true;
}

int CTextMoveCommand::OnPopup(unsigned id) {
    if (id < 560 || id > 574) return 0;
    // These items act on texts that follow the cursor. Without any, the choice beeps but still
    // counts as handled.
    if (id >= 563 && id <= 569 && !Following()) {
        RefuseBeep();
        return 1;
    }
    const int group = GetSelectedGroup();
    switch (id) {
        case 560: Cancel(); return 1;
        case 561:
        case 562:
            // The pick stays as it is; the new mode decides what the next placing does. The mode
            // in the work list is kept equal to it.
            g_state.mode = id == 561 ? kMove : kCopy;
            CWorkList::data.mode = static_cast<int16_t>(g_state.mode);
            return 1;
        case 563: {
            if (g_state.angle_drag) EraseRubberLine();
            g_state.angle_drag = false;
            double degrees = g_angle * 180 / kPi;
            // The question works in degrees and the angle is kept in radians, so 90 becomes about
            // 1.5708. A refused question or a number that is not finite leaves the angle
            // unchanged.
            if (g_hooks.ask_angle && g_hooks.ask_angle(&degrees) && std::isfinite(degrees)) {
                g_angle = degrees * kPi / 180;
            }
            return 1;
        }
        case 564: {
            g_state.step = kStepReference;
            g_state.angle_drag = true;
            // The pivot is the last cursor position, brought onto the fixed x, y or line if there
            // is one, and kept in base coordinates.
            DPT at = WindowPoint(g_state.last.x, g_state.last.y);
            at = placement_drag::FixedTarget(at, g_state.fix, g_state.reference, g_state.direction, group);
            g_state.angle_base = ToBase(at.x, at.y, group, false);
            g_state.rubber = LINE{};
            g_state.rubber.header.line_kind = 16;
            return 1;
        }
        case 565: {
            int code = 0;
            if (g_hooks.ask_base && g_hooks.ask_base(&code)) DragBase(code);
            return 1;
        }
        case 566:
            g_state.step = kStepCopyBase;
            // The image stops following, so that a point on it can be clicked; ImageBase sets it
            // moving again.
            CZemInfo::ms.state = 0;
            PrtSelectedData2(1);
            PrtRectWrkList2(4);
            return 1;
        case 567:
        case 568:
        case 569: {
            // The old direction's line is taken off before ToggleFix changes fix, which is what
            // tells that the line is shown.
            if (g_state.fix == kFixLine && g_state.step > kStepBase) DirectionMark(2);
            // Gives 100, 200 and 300 for 567, 568 and 569, the values PopupState carries for the
            // check marks.
            const int value = static_cast<int>(id - 567 + 1) * 100;
            if (placement_drag::ToggleFix(&g_state.fix, value)) g_state.step = kStepReference;
            return 1;
        }
        case 574: return 1;
        // What is left here is 570 to 573, the items shared with other commands.
        default: return CommonPopupItem(id, 570, false, g_hooks.start_command);
    }
}

int CTextMoveCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    switch (record->code) {
        case kEnd: Release(); return 1;
        case 10:
        case 901:
        case 902:
        case 948: return 1;
        default: return 0;
    }
}

CFeedback& CTextMoveCommand::Feedback() { return window_band::Shown(); }

int CTextMoveCommand::Cancel() {
    // Kept from before the reset, since it decides which figures are on the screen. They are taken
    // off before ZeroWork empties the texts they belong to.
    const int step = g_state.step;
    {
        CClientDC dc(DrawingWindow());
        if (step == kStepRange && Following()) EraseRubberRectangle();
        if (g_state.angle_drag) EraseRubberLine();
        if (g_state.fix == kFixLine && step == kStepPlace) DirectionMark(2);
        // Once a copy has been stored Commit has already taken these marks off, so they are
        // touched only while copies is 0.
        if (g_state.copies == 0 && step >= kStepBase && step <= kStepPlace) {
            PrtRectWrkList1(&dc, 2);
            PrtSelectedData1(&dc, 2);
        }
        if (step >= kStepReference && step <= kStepPlace) {
            TakeDragImageOff();
            BaseMark(2);
        }
        if (step == kStepCopyBase) {
            PrtSelectedData2(&dc, 2);
            PrtRectWrkList2(&dc, 2);
            PrtWrkList2(&dc, CDraw::BkColor);
        }
        const S_WORD was = text_pick::ShownText(Slot0());
        CDraw(&dc).MarkWord(2, &was);
    }
    g_state.step = kStepPick;
    CZemInfo::ms.state = 0;
    g_state.fix = 0;
    g_state.angle_drag = false;
    g_state.copies = 0;
    text_pick::ZeroWork(true);
    text_pick::DropOwnerSlots();
    return 1;
}

int CTextMoveCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

// Later tests override earlier ones; the dragged angle comes last because it also runs in
// kStepReference, possibly with a fix set. The buffer must hold 200 bytes, and copying at most 199
// leaves the closing zero.
int CTextMoveCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const char* guide = "";
    const int step = g_state.step;
    if (step == kStepPick || step == kStepRange) guide = "範囲指定を行ってください。";
    if (step == kStepBase) guide = "基準点を指定してください。";
    if (step == kStepPlace) guide = "位置決めを行って下さい。";
    if (step == kStepCopyBase) guide = "基準点を指定してください";
    if (step == kStepReference && g_state.fix != 0) guide = "基準位置を指定してください。";
    if (g_state.angle_drag) guide = "マウスを移動し任意の位置で左ボタンを押してください。";
    std::memset(text, 0, 200);
    std::strncpy(text, guide, 199);
    return 1;
}

int CTextMoveCommand::Redraw(CDC* dc) {
    const int step = g_state.step;
    const bool copy = g_state.mode == kCopy;
    if (step == kStepPlace && g_state.fix == kFixLine) placement_drag::ReferenceLine(dc, g_state.direction, 1);
    // A move shows these marks only while it waits for the base point, as BasePoint takes them
    // off.
    if ((!copy && step == kStepBase) || (copy && step >= kStepBase && step <= kStepPlace)) {
        PrtSelectedData1(dc, 1);
        PrtRectWrkList1(dc, 4);
    }
    if (copy && (step == kStepReference || step == kStepCopyBase) && g_state.base_marked) {
        const DPT at = ToWindow(g_state.base, GetSelectedGroup());
        // Drawn directly, because BaseMark refuses to show a mark that base_marked says is already
        // there.
        CDraw(dc).Mark(1, &at);
    }
    if (step == kStepCopyBase) {
        PrtSelectedData2(dc, 1);
        PrtRectWrkList2(dc, 4);
    }
    return 1;
}
