// The wall module's guidance: the navigation sign and message under the
// cursor, the guide text of each command and step, the right-button menus
// with their switches between the wall commands, the repaint of the
// selection feedback and the hook that keeps the three named pens current.
#include <algorithm>
#include <cstring>

#include "PenSpec/PenSpec.h"
#include "draw/draw.h"
#include "navigate/navigate.h"
#include "shared/command_shared.h"
#include "shared/work_block.h"
#include "wall/wall_command.h"
#include "wall/wall_command_state.h"
#include "wall/wall_commands.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

using wall_command::Shared;

using namespace command_shared;

namespace {

bool OneOf(int v, std::initializer_list<int> ids) {
    for (int id : ids) {
        if (v == id) return true;
    }
    return false;
}

// Whether the navigation sign follows the cursor in this command and step.
bool SignUsed(int id, int step) {
    // These three show the sign at each of their steps, the parameter step included.
    if (OneOf(id, {CWallCommand::kCreate, CWallCommand::kArc4, CWallCommand::kArc3})) return true;
    // One test serves all five commands because kStretchEnd, kPerpPlace, kCutFirst and
    // kOpeningPlace are all step 2: the sign appears once the first pick or the parameters are
    // done. Renumbering the steps of one of these commands would change when its sign shows.
    return step >= CWallCommand::kStretchEnd && OneOf(id, {CWallCommand::kStretch, CWallCommand::kPerpJoin, CWallCommand::kSplit,
                                   CWallCommand::kCut, CWallCommand::kOpening});
}

// The menu item that switches to command `id`, and back.
struct Switch {
    unsigned item;
    int id;
};
// Only 607 to 617 have a switch item. OnPopup sends exactly items 564 to 574 to SwitchCommand, so
// a row added outside that range also needs a change there.
constexpr Switch kSwitches[] = {{564, 607}, {565, 608}, {566, 609}, {567, 610}, {568, 611}, {569, 612},
                                {570, 613}, {571, 614}, {572, 615}, {573, 616}, {574, 617}};

// 0 for a command with no row, such as the arc wall 618, which ShowPopup passes on as no item
// marked.
unsigned ItemOf(int id) {
    for (const Switch& s : kSwitches) {
        if (s.id == id) return s.item;
    }
    return 0;
}

void Copy(char* text, const char* guide) {
    // strncpy fills up to 199 bytes, padding a short text with zeros, and does not terminate a
    // text of 199 bytes or more, hence the explicit end below. The caller's buffer must hold 200
    // bytes whatever the length of the guide.
    std::strncpy(text, guide, 199);
    text[199] = '\0';
}

// The guide of 606: the pending point mode of the bar goes first.
const char* CreateGuide(int step, int mode) {
    // A pending offset or start midpoint gives its text whatever the step is. The end midpoint has
    // texts for steps 3 and 4 only and yields no text elsewhere, without falling back to the
    // step's own text. Mode 0 goes on to the steps below.
    switch (mode) {
        case CWallCommand::kBarOffset: return "基点のオフセット移動: マウスカーソルの移動で方向を決め、左クリックで決定して下さい。";
        case CWallCommand::kBarMidStart: return "左クリックで２点目を指定して下さい。";
        case CWallCommand::kBarMidEnd:
            if (step == CWallCommand::kCreateEnd) return "左クリックで１点目を指定して下さい。";
            if (step == CWallCommand::kCreateSide) return "左クリックで２点目を指定して下さい。";
            return nullptr;
        default: break;
    }
    switch (step) {
        case CWallCommand::kCreateParameters: return "パラメータを入力し、「決定」ボタンを押してください。";
        case CWallCommand::kCreateStart: return "始点を指定してください。";
        case CWallCommand::kCreateEnd: return "終点を指定してください。";
        case CWallCommand::kCreateSide: return "マウスを移動し、任意の位置で壁の位置決めを行ってください。";
        default: return nullptr;
    }
}

// Picks the text by command first and step second, since the same step number means different
// things in different commands. A null result means there is nothing to say, and GetGuide then
// leaves the caller's text as it was. `mode` counts for 606 only.
const char* Guide(int id, int step, int mode) {
    constexpr const char* kParams = "パラメータを入力して「決定」ボタンを押してください。";
    constexpr const char* kMoveArc = "マウスカーソルを移動して任意の位置で左ボタンを押して下さい。";
    switch (id) {
        case 606: return CreateGuide(step, mode);
        case 607: return "削除を行う壁を指定してください。";
        case 608:
        case 609:
            if (step == CWallCommand::kPickWall) return "変更を行う壁を指定してください。";
            if (step == CWallCommand::kChangeParameters) return "パラメータを入力し、「決定」ボタンを押してください。";
            if (step == CWallCommand::kChangePlace) return "マウスを移動し、任意の位置で壁の位置決めを行ってください。";
            return nullptr;
        case 610:
            if (step == CWallCommand::kPickWall) return "壁を選択してください。";
            if (step == CWallCommand::kStretchEnd) return "ドラグ基準点を選択してください。";
            if (step == CWallCommand::kStretchDrag) return "マウスを移動して任意の位置で左ボタンを押してください。";
            return nullptr;
        case 611:
        case 612: return "２つの壁を選択してください。";
        case 613:
            if (step == CWallCommand::kPickWall) return "基準壁を選択してください。";
            if (step == CWallCommand::kPerpPlace) return "マウスを移動して任意の位置で左ボタンを押してください。";
            return nullptr;
        case 614:
        case 615:
            if (step == CWallCommand::kPickWall) return "壁を選択してください。";
            if (step == CWallCommand::kCutFirst) return "マウスを移動し任意の位置で左ボタンを押してください。";
            return nullptr;
        case 616:
            if (step == CWallCommand::kOpeningParameters) return kParams;
            if (step == CWallCommand::kOpeningPlace) return "マウスを移動して任意の位置で左ボタンを押してください。";
            return nullptr;
        case 617: return "削除する開口部を選択してください。";
        case 618:
            switch (step) {
                case CWallCommand::kArcParameters: return kParams;
                case CWallCommand::kArcCentre: return "中心点を指定して下さい。";
                case CWallCommand::kArcRadius: return "マウスカーソルを移動して半径を指定して下さい。";
                case CWallCommand::kArcStartAngle: return "マウスカーソルを移動して開始角度角度を指定して下さい。";
                case CWallCommand::kArcEndAngle: return "マウスカーソルを移動して終了角度角度を指定して下さい。";
                case CWallCommand::kArcSide: return kMoveArc;
                default: return nullptr;
            }
        case 619:
            if (step == CWallCommand::kArc3Parameters) return kParams;
            if (step == CWallCommand::kArc3First) return "基準点１を選択してください。";
            if (step == CWallCommand::kArc3Second) return "基準点２を選択してください。";
            // Covers both step 4, the point the arc passes through, and step 5, the choice of
            // side.
            if (step > CWallCommand::kArc3Second) return kMoveArc;
            return nullptr;
        case 648: return "壁又は、柱を選択してください。";
        default: return nullptr;
    }
}

// Brings a stored count into 0 to kElementFigures before it bounds a loop or goes to a draw call:
// -3 becomes 0, and a count above the limit becomes the limit.
int Clamped(int32_t n) { return std::clamp<int32_t>(n, 0, kElementFigures); }

// Both sides of a wall's guide frame drawn as selected.
void SelectFrame(CDraw& draw, const WALL& w) {
    for (const GUIDE_SIDE& side : w.frame) {
        // A wall without circles is straight and its frame sides hold lines; otherwise each side
        // holds arc faces with straight caps. Only the form that fits the wall is read. The
        // figures are converted into window copies, so the wall's record stays as it is.
        if (w.circle_count == 0) {
            for (const LINE& l : side.straight.lines) {
                const LINE shown = ToWindow(l);
                draw.SelectedLine(1, &shown);
            }
        } else {
            for (const CIRL& c : side.arc.faces) {
                const CIRL shown = ToWindow(c);
                draw.SelectedCircle(1, &shown);
            }
            for (const LINE& l : side.arc.caps) {
                const LINE shown = ToWindow(l);
                draw.SelectedLine(1, &shown);
            }
        }
    }
}

}  // namespace

void CWallCommand::ShowHoverGuide() {
    const bool sign = SignUsed(Shared().wall_cmd, Shared().wall_step);
    CClientDC dc(DrawingWindow());
    // R2_NOT inverts the pixels under the pen, so drawing the same figure a second time restores
    // what was there. That is why the old signs are taken off before new ones are drawn.
    dc.SetROP2(R2_NOT);
    if (sign || Shared().wall_cmd == kCreate) CNavigate::TakeSignsOff(&dc);
    MSG_NAVI navi{};
    navi.x = mouse_pt.x;
    navi.y = mouse_pt.y;
    // On a hit the message is shown in every command, but the sign only where SignUsed allows it.
    // Without a hit the remembered sign is cleared, and the message is withdrawn only while the
    // mouse state is 0.
    if (CNavigate::Seek(&navi) == 1) {
        CNavigate::PrtMessage(&navi);
        if (sign) CNavigate::PrtSign(&dc);
    } else {
        if (CZemInfo::ms.state == 0) CNavigate::UnPrtMessage();
        CNavigate::buf_navi = MSG_NAVI{};
    }
    // Wall creation also draws a sign at the mouse point itself, whether or not Seek found
    // anything.
    if (Shared().wall_cmd == kCreate) CNavigate::PrtSign(&dc, mouse_pt);
    // No sign was drawn in this step, so none may stay remembered as being on the screen.
    if (!sign) CNavigate::buf_navi = MSG_NAVI{};
}

// Tries three answers in order: end a running window drag, abandon a half-placed element, or open
// the menu. The navigation sign is erased first because each of them changes what is on the
// screen.
int CWallCommand::OnRightClick() {
    EraseNavigationSign();
    if (Shared().rect_drag == 1) {
        EndRectDrag();
        return 1;
    }
    const int id = Shared().wall_cmd, step = Shared().wall_step;
    // At these steps a right click drops the work in progress instead of opening a menu. For 618 a
    // click at the centre (step 2) still gives the menu, while one at the radius (step 3) or later
    // cancels. 615 cancels at its first cut only; at the second it gets the amount menu.
    const bool abandons = (id == kCreate && step == kCreateEnd) || (id == kArc4 && step >= kArcRadius) ||
                          (id == kArc3 && step >= kArc3Third) || (id == kOpening && step == kOpeningPlace) || (id == kCut && step == kCutFirst);
    if (abandons) {
        CNavigate::UnPrtSign();
        // sgn_navi holds the position of the sign to take off, so it must be read here before the
        // next line clears it.
        CNavigate::UnPrtSign(POINT{CDisplayList::sgn_navi.sign_a, CDisplayList::sgn_navi.sign_b});
        CDisplayList::sgn_navi = SGN_NAVI{};
        Cancel();
        return 1;
    }
    return ShowPopup();
}

int CWallCommand::ShowPopup() {
    const int id = Shared().wall_cmd, step = Shared().wall_step;
    unsigned menu = kWallMenu;
    // The steps where a position can be typed instead of clicked: step 2 for 613 and 614, step 3
    // for 610 and 615. They get the menu that leads to EnterAmount.
    if ((id == kPerpJoin && step == kPerpPlace) || (id == kStretch && step == kStretchDrag) || (id == kSplit && step == kCutFirst) ||
        (id == kCut && step == kCutSecond)) {
        menu = kAmountMenu;
    } else if (id == kOpening || id == kDeleteOpening) {
        menu = kOpeningMenu;
    }
    unsigned checked = 0;
    // Creation marks 562, except while the end point is awaited, when nothing is marked. Other
    // commands mark their own switch item: 610 gives 567, while 618 has none and gives 0.
    if (menu == kWallMenu) checked = id == kCreate ? (step == kCreateEnd ? 0u : 562u) : ItemOf(id);
    if (menu == kOpeningMenu) checked = ItemOf(id);
    if (menu == kAmountMenu) checked = 0;
    // ChangeParams serves 606 and 616 only, so the parameter item is greyed for 617 and for every
    // other command that shows the wall menu.
    const bool greyed = id == kDeleteOpening || (menu == kWallMenu && id != kCreate);
    const WallCommandHooks& hooks = WallHooks();
    const int shown = hooks.popup ? hooks.popup(menu, mouse_pt.x, mouse_pt.y, checked, greyed) : 0;
    // An empty popup hook also answers 0, so without a menu the right click acts as a cancel.
    if (shown == 0) Cancel();
    return 1;
}

int CWallCommand::OnPopup(unsigned item) {
    // 0 tells the caller that the item is not one of this module's; every item from 560 to 579 is
    // answered with 1.
    if (item < 560 || item > 579) return 0;
    switch (item) {
        case kItemReset: Cancel(); return 1;
        case kItemParams: ChangeParams(); return 1;
        // Accepted without any action, so the running command and its step go on.
        case 562:
        case 563: return 1;
        case kItemAmount: EnterAmount(); return 1;
        case 575:
        case 576:
            if (WallHooks().start_command) WallHooks().start_command(item == 575 ? 310 : 307);
            return 1;
        case 577: CZemInfo().SetTouchLayerFlag(); return 1;
        case 578: CZemInfo().SetTouchAttrFlag(); return 1;
        // The cases above leave exactly 564 to 574 for this branch, and each of them has a row in
        // kSwitches.
        default: SwitchCommand(item); return 1;
    }
}

int CWallCommand::ChangeParams() {
    if (Shared().wall_cmd == kCreate || Shared().wall_cmd == kOpening) {
        // The running step is cancelled before the dialog opens, so new parameters are not entered
        // over a half-placed wall or opening.
        Cancel();
        ShowParamDialog();
    } else {
        RefuseBeep();
    }
    return 1;
}

int CWallCommand::SwitchCommand(unsigned item) {
    int wanted = 0;
    for (const Switch& s : kSwitches) {
        if (s.item == item) wanted = s.id;
    }
    // 0 for an item outside the table, before anything is cancelled.
    if (wanted == 0) return 0;
    // Choosing the command that is already running only beeps; its step and picks are kept. With
    // 614 running, item 571 beeps, while 572 cancels it and starts 615.
    if (wanted == Shared().wall_cmd) {
        RefuseBeep();
        return 1;
    }
    // Cancel acts on the command still running, so it has to come before Start.
    Cancel();
    Start(wanted);
    return 1;
}

int CWallCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    // The bar's point mode is passed for 606 alone. When there is no guide the buffer is not
    // written, so the caller must have put a valid string in it beforehand.
    if (const char* guide = Guide(Shared().wall_cmd, Shared().wall_step, Shared().wall_cmd == kCreate ? Shared().bar_mode : 0)) Copy(text, guide);
    return 1;
}

// Draws again the feedback of the current step, which is not part of the stored drawing. Each
// block below tests command and step together, so a new step that leaves marks on the screen needs
// its own block here.
int CWallCommand::Redraw(CDC* dc) {
    if (dc == nullptr) return 1;
    // The paint wiped the guide's sign and the cursor cross: forgotten, so
    // that the next move does not draw them back where they were.
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi.sign_a = 0;
    CDisplayList::sgn_navi.sign_b = 0;
    CDraw draw(dc);
    const int id = Shared().wall_cmd, step = Shared().wall_step;
    const int lines = Clamped(CWorkList::data.pos.count[1]);
    const int circles = Clamped(CWorkList::data.pos.count[2]);
    // The picked index is tested against the list as it is now, because -1 stands for no pick and
    // the list may have become shorter since the pick.
    const bool wall_picked = Shared().pick_wall >= 0 && Shared().pick_wall < CWallList::No && CWallList::data != nullptr;
    // While the dialog is open the wall has been taken out of the list, so it is drawn from the
    // figures in the work buffer.
    if (id == kChange && step == kChangeParameters) {
        work_block::DrawSelected(draw, 1, CWorkList::data.line, lines, CWorkList::data.cirl, circles);
    }
    // The wall's outline is shown with a mark at both ends of its guide, the two points the user
    // chooses between. The colour is set on the window copies, so the buffer keeps its own
    // colours.
    if (id == kStretch && step == kStretchEnd) {
        for (int k = 0; k < lines; ++k) {
            LINE shown = ToWindow(CWorkList::data.line[k]);
            shown.header.colour = 255;
            draw.Line(&shown);
        }
        for (int k = 0; k < circles; ++k) {
            CIRL shown = ToWindow(CWorkList::data.cirl[k]);
            shown.header.colour = 255;
            draw.Circle(&shown);
        }
        const DPT s = ToWindow(Shared().wall_param.start, Shared().wall_param.group);
        const DPT e = ToWindow(Shared().wall_param.end, Shared().wall_param.group);
        draw.Mark(1, &s);
        draw.Mark(1, &e);
    }
    // The first cut is already placed while the second follows the cursor, so its line has to be
    // shown again.
    if (id == kCut && step == kCutSecond) {
        const LINE shown = InCommittedColour(ToWindow(Shared().cut_lines[0]));
        draw.Line(&shown);
    }
    // Here the wall is still in the list during the command, so its frame is read from there
    // rather than from the work buffer.
    if (((id == kSplit && step == kCutFirst) || (id == kCut && (step == kCutFirst || step == kCutSecond))) && wall_picked) {
        SelectFrame(draw, CWallList::data[Shared().pick_wall]);
    }
    if ((id == kJoin || id == kMerge) && step == kJoinSecond && wall_picked) {
        const WALL& w = CWallList::data[Shared().pick_wall];
        work_block::DrawSelected(draw, 1, w.lines, Clamped(w.line_count), w.circles, Clamped(w.circle_count));
    }
    // One reference point is marked while the second is awaited, and both while the third is. The
    // clicks are kept in the coordinates of the wall pen's group and converted at each repaint.
    if (id == kArc3 && (step == kArc3Second || step == kArc3Third)) {
        const DPT a = ToWindow(Shared().click_pts[0], Shared().wall_pen.group);
        draw.Mark(1, &a);
        if (step == kArc3Third) {
            const DPT b = ToWindow(Shared().click_pts[1], Shared().wall_pen.group);
            draw.Mark(1, &b);
        }
    }
    return 1;
}

namespace {

// The header of a named pen: the current pen, then the layer, line kind,
// width and colour of the first pen of the table assigned to `name`.
H_FIG NamedPen(const char* name) {
    // Starts from the current pen, so the group always comes from there, and the whole pen does
    // when no table entry is assigned to the name.
    H_FIG pen = CPenSpec::hfig;
    const int n = std::clamp<int32_t>(CPenSpec::_pen.count, 0, kPenTableCapacity);
    for (int k = 0; k < n; ++k) {
        const SXFPEN_REC& p = CPenSpec::_pen.pen[k];
        if (CPenSpec::AssignedTo(p, name) == 0) continue;
        // Only the low 16 bits of the index are taken as the layer: 0x00010005 gives 5.
        pen.layer = static_cast<int16_t>(p.layer_index & 0xFFFF);
        pen.line_kind = p.line_kind;
        pen.line_width = p.line_width;
        pen.colour = p.colour;
        // The first match wins; later pens assigned to the same name are ignored.
        break;
    }
    return pen;
}

// Copies the one attribute that `type` names and leaves the rest of the pen alone; a type outside
// 2 to 6 changes nothing.
void TakeFromCurrent(H_FIG* pen, int type) {
    const H_FIG& now = CPenSpec::hfig;
    switch (type) {
        case 2: pen->group = now.group; break;
        case 3: pen->layer = now.layer; break;
        case 4: pen->line_kind = now.line_kind; break;
        case 5: pen->line_width = now.line_width; break;
        case 6: pen->colour = now.colour; break;
        default: break;
    }
}

}  // namespace

// Type -1 puts the saved pen back, 0 selects and reads the named pens, 1 only reads them again
// from the table, and 2 to 6 carry one changed attribute of the current pen into all three.
int CWallCommand::SyncPen(int type) {
    if (type == -1) {
        // The pen is put back only while the work list's mode is one of this module's commands, so
        // another command's pen is not overwritten.
        if (OwnsId(CWorkList::data.mode)) {
            CPenSpec::hfig = Shared().saved_pen;
            CPenSpec().RenewInfo();
        }
        return 1;
    }
    // Saved ahead of the loop, so that type 0 keeps the pen in force before SetPen is called.
    // Every call except -1 replaces the saved pen.
    Shared().saved_pen = CPenSpec::hfig;
    struct Named {
        H_FIG* pen;
        const char* name;
        bool selected;
    };
    // The order matters for type 0: the wall pen is set first and, for 616, the opening pen after
    // it, so the opening's is the last one set. The finishing pen is read but never set as
    // current.
    const Named pens[] = {{&Shared().wall_pen, "壁", true},
                          {&Shared().open_pen, "開口部", Shared().wall_cmd == kOpening},
                          {&Shared().finish_pen, "仕上げ線", false}};
    for (const Named& p : pens) {
        if (type == 0 && p.selected) CPenSpec().SetPen(p.name);
        if (type == 0 || type == 1) {
            *p.pen = NamedPen(p.name);
        } else {
            TakeFromCurrent(p.pen, type);
        }
    }
    // Applied after every kind of update, so the finishing line is never thinner than 2: a width
    // of 0 or 1 becomes 2, and 3 stays 3.
    if (Shared().finish_pen.line_width < 2) Shared().finish_pen.line_width = 2;
    return 1;
}
