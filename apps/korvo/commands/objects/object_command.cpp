// The object module's contract: the start and its request to the task's
// companion, the picks by window with their marks and box, the release
// click, the right-button menus 114 and 118, the exclusion switch, the
// records from the manager, Esc and cancel, the repaint and the guides.
#include "objects/object_command.h"

#include <cstring>

#include "draw/draw.h"
#include "navigate/navigate.h"
#include "objects/object_command_hooks.h"
#include "PeerLink/PeerLink.h"
#include "PenSpec/PenSpec.h"
#include "platform/wnd.h"
#include "shared/command_popup.h"
#include "shared/command_shared.h"
#include "shared/window_band.h"
#include "shared/object_highlight_entry.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

constexpr int kNowhere = -32000;  // a window point off every drawing
constexpr unsigned kShiftFlag = 0x4;
constexpr unsigned kMiddleFlag = 0x10;

// A member left empty keeps the real path: TrackPopup and StartTool test their hook first and go
// on to the window system or the interrupt command when it is unset.
ObjectCommandHooks g_hooks;

ObjectModuleState& S() { return ObjectState(); }

int PenGroup() { return CPenSpec::hfig.group; }

// A pick window drags in the make and register commands.
bool PicksByWindow(int sub) { return sub == CObjectCommand::kMakeBlock || sub == CObjectCommand::kSymbolRegister; }
bool SymbolCommand(int sub) { return sub >= CObjectCommand::kSymbolCall && sub <= CObjectCommand::kSymbolRefer; }

// The things a block can be made of that the buffer holds: single figures,
// blocks, splines, polylines, labels, balloons, dimensions and hatchings.
long CountedThings() {
    long n = 0;
    for (int kind = 0; kind < kWorkKinds; ++kind) n += CWorkList::data.pos.count[kind];
    for (int kind : {kObjObject, kObjSpline, kObjPoly, kObjLabel, kObjBalloon, kObjMeasure, kObjHatch}) {
        n += CWorkList::obj.num[kind];
    }
    return n;
}

// The buffer's own steps that a module reaches only from its class: the
// buffer is the process's one, whichever object empties it.
struct Buffer : CDrawData {
    using CWorkList::ClearBuffer;
    using CWorkList::RemoveBuffer;
};

void ClearTouched() {
    for (int32_t& i : S().touched.index) i = -1;
}

// Takes a point in the drawing window's coordinates and turns it into screen coordinates, which
// TrackPopupMenu expects. The hook gets the point unconverted. Without a drawing window no menu is
// shown and the answer is 0.
int TrackPopup(CMenu& popup, int x, int y) {
    if (g_hooks.track) return g_hooks.track(popup, x, y);
    const HWND owner = DrawingWindow();
    if (owner == 0) return 0;
    POINT at{x, y};
    ClientToScreen(owner, &at);
    return popup.TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, CWnd::FromHandle(owner)) ? 1 : 0;
}

void StartTool(int id) {
    if (g_hooks.start_command) {
        g_hooks.start_command(id);
    } else {
        StartInterruptCommand(id);
    }
}

}  // namespace

// The state is built at the first call, so it can be used whatever the order in which static
// objects are set up.
ObjectModuleState& ObjectState() {
    static ObjectModuleState state;
    return state;
}

// Assigns over the one object instead of replacing it, so references taken from ObjectState
// earlier stay valid and see the cleared values.
void ResetObjectState() { ObjectState() = ObjectModuleState{}; }

ObjectCommandHooks& ObjectHooks() { return g_hooks; }
void ResetObjectHooks() { g_hooks = ObjectCommandHooks{}; }

namespace {

// The module's own steps, kept off the class's declaration.
struct Steps {
    // A Steps object lives for one event and keeps nothing of its own: what must last until the
    // next click goes into ObjectModuleState or CZemInfo::ms.
    CObjectCommand& m;

    // The first corner in base millimetres of the pen's group, unturned.
    int BeginRectangle() {
        ObjectModuleState& s = S();
        // A rectangle starts only from kWaiting. In another state nothing is changed, so a
        // selection already shown cannot be overwritten by a new corner.
        if (s.state != CObjectCommand::kWaiting) return 0;
        s.state = CObjectCommand::kFirstCorner;
        CZemInfo::ms.state = 1;
        const DPT click{static_cast<double>(m.click_x), static_cast<double>(m.click_y)};
        // Both window points start at the click, so the band begins with no extent. The corner is
        // also kept in base coordinates, from which DragBand works out its window point again
        // after a pan or zoom.
        CZemInfo::ms.pt[0] = click;
        CZemInfo::ms.pt[1] = click;
        s.first_corner = ToBase(click.x, click.y, PenGroup(), true);
        return 1;
    }

    // Takes the rubber band off, drawing it once more inverted.
    static void WipeBand() { window_band::TakeOff(); }

    // Ends the drag but keeps the corners for the caller. During exclusion s.state is left alone,
    // because the selection being trimmed is still shown; otherwise it falls back to kWaiting.
    void EndRectangle() {
        ObjectModuleState& s = S();
        WipeBand();
        if (s.exclude == 0) s.state = CObjectCommand::kWaiting;
        CZemInfo::ms.state = 0;
    }

    void TakeRectangle() {
        ObjectModuleState& s = S();
        // Shift or the middle button held at the click chooses the second pair of extent and
        // collect calls. Flags 0x5 (left button and Shift) masked with 0x14 give 0x4, so inside is
        // true; 0x1 alone gives 0.
        const bool inside = (static_cast<unsigned>(s.key_flags) & (kShiftFlag | kMiddleFlag)) != 0;
        DPT c1 = CZemInfo::ms.pt[0];
        DPT c2 = CZemInfo::ms.pt[1];
        int group = inside ? m.GetExtentGroup2(&c1, &c2) : m.GetExtentGroup(&c1, &c2);
        // An answer of -1 names no group, and the pen's group is used to convert both corners.
        if (group == -1) group = PenGroup();
        s.first_corner = ToBase(c1.x, c1.y, group, true);
        s.second_corner = ToBase(c2.x, c2.y, group, true);
        // The collect calls get copies by address, so whatever they do to the corners, the ones
        // kept in the state stay as converted.
        DPT b1 = s.first_corner;
        DPT b2 = s.second_corner;
        if (inside) {
            m.GetZemData2(group, &b1, &b2);
        } else {
            m.GetZemData(group, &b1, &b2);
        }
        // What a block does not take: grids, walls, pillars, architectural
        // objects, openings, steel, signs, stairs, bodies, multi-line texts
        // and images; the make command leaves blocks out too, the register
        // nests them.
        m.ReleaseStrMemory();
        m.ReleaseWllMemory();
        m.ReleasePllMemory();
        m.ReleaseArcMemory();
        m.ReleaseOpnMemory();
        m.ReleaseStlMemory();
        m.ReleaseSgnMemory();
        m.ReleaseStaMemory();
        m.ReleaseKtiMemory();
        m.ReleaseMtxMemory();
        m.ReleaseBmpMemory();
        if (s.sub_command == CObjectCommand::kMakeBlock) m.ReleaseObjMemory();
        // Counted after the releases above, so only what may go into the block matters. One figure
        // and one hatching give 1 + 1 = 2 and the selection is shown; a figure picked together
        // with a wall counts 1 and is refused.
        if (CountedThings() > 1) {
            s.state = CObjectCommand::kSelectionShown;
            m.PrtSelectedData1(1);
            m.PrtRectWrkList1(4);
        } else {
            // One thing makes no block.
            s.state = CObjectCommand::kWaiting;
            Buffer().ClearBuffer();
            RefuseBeep();
        }
        CZemInfo::ms.state = 0;
    }

    int PickClick() {
        ObjectModuleState& s = S();
        // Exclusion comes first because the selection is still held then: each click belongs to
        // RemoveBuffer and must not reach the tests below, which would take it for a base point or
        // a corner.
        if (s.exclude != 0) {
            Buffer().RemoveBuffer(s.key_flags, POINT{m.click_x, m.click_y});
            return 1;
        }
        if (CZemInfo::ms.state == 0 && s.state == CObjectCommand::kWaiting) {
            BeginRectangle();
            return 1;
        }
        // With no drag running and the state past kWaiting, the register command already holds a
        // selection, so this click is its base point and not a new corner.
        if (s.sub_command == CObjectCommand::kSymbolRegister && CZemInfo::ms.state == 0 &&
            s.state > CObjectCommand::kWaiting) {
            m.RegisterAtClick();
            return 1;
        }
        if (CZemInfo::ms.state == 1 && s.state == CObjectCommand::kFirstCorner) {
            // The order matters: EndRectangle puts the state back to kWaiting, and TakeRectangle
            // then sets the final one. The other way round, kSelectionShown would be lost at once.
            EndRectangle();
            TakeRectangle();
        }
        return 1;
    }

    // A click does one of three things: it closes a running rectangle and releases the objects in
    // it, releases the element it hits, or, hitting nothing, becomes the first corner of a
    // rectangle.
    int ReleaseClick() {
        ObjectModuleState& s = S();
        if (CZemInfo::ms.state != 0) {
            EndRectangle();
            s.second_corner = ToBase(m.click_x, m.click_y, PenGroup(), true);
            DPT first = s.first_corner;
            DPT second = s.second_corner;
            m.ReleaseObjectsInRect(&first, &second);
            return 1;
        }
        CZemInfo zem;
        element_hit_test::Touched touched{};
        if (element_hit_test::HitTestElements(zem, POINT{m.click_x, m.click_y}, &touched) == 1) {
            // The hit is stored in the shared state before the release, which is passed no
            // argument.
            s.touched = touched;
            m.ReleaseTouchedElements();
            return 1;
        }
        s.touched = touched;
        BeginRectangle();
        return 1;
    }

    // The rubber band from the first corner, shown again where a pan or
    // zoom during the drag moved it.
    int DragBand() {
        CZemInfo::ms.pt[0] = ToWindow(S().first_corner, PenGroup(), true);
        window_band::Follow(POINT{m.click_x, m.click_y});
        return 1;
    }

    // The answer steers OnMouse: 0 lets Navigation look for a target at this point, anything else
    // takes the navigation message down. Symbol call answers 0 even while it drags, so navigation
    // works during placing.
    int MotionFeedback() {
        const ObjectModuleState& s = S();
        switch (s.sub_command) {
            case CObjectCommand::kSymbolCall: m.DragSymbol(); return 0;
            case CObjectCommand::kMakeBlock:
            case CObjectCommand::kSymbolRegister:
                if (CZemInfo::ms.state != 1) return 0;
                // Exclusion clicks go to RemoveBuffer and never set first_corner, which still
                // holds the corner of the original selection. DragBand would pull the band back to
                // that corner, so the band only follows the pointer here.
                if (s.exclude != 0) {
                    window_band::Follow(POINT{m.click_x, m.click_y});
                    return 1;
                }
                return DragBand();
            case CObjectCommand::kSymbolRefer: return ObjectHoverAt(m.click_x, m.click_y);
            case CObjectCommand::kRelease:
                if (CZemInfo::ms.state == 1) return DragBand();
                return ObjectHoverAt(m.click_x, m.click_y);
            default: return 0;
        }
    }

    void Navigation() {
        const int sub = S().sub_command;
        const bool dragging_symbol = CZemInfo::ms.state == 1 && sub == CObjectCommand::kSymbolCall;
        const HWND window = DrawingWindow();
        if (window == 0) return;
        CClientDC dc(window);
        // R2_NOT inverts the pixels, so drawing the same sign a second time restores what was
        // under it. The old signs therefore have to come off before Seek looks for a new target.
        dc.SetROP2(R2_NOT);
        CNavigate::TakeSignsOff(&dc);
        MSG_NAVI navi{};
        navi.x = m.click_x;
        navi.y = m.click_y;
        if (CNavigate::Seek(&navi) == 1) {
            CNavigate::PrtMessage(&navi);
            if (dragging_symbol) CNavigate::PrtSign(&dc);
            return;
        }
        // No target was found: the message stays up while a drag is running, but the remembered
        // target is emptied in either case so that a stale one is not kept.
        if (CZemInfo::ms.state == 0) CNavigate::UnPrtMessage();
        CNavigate::buf_navi = MSG_NAVI{};
    }

    int LeftButton() {
        switch (S().sub_command) {
            case CObjectCommand::kRelease: return ReleaseClick();
            case CObjectCommand::kMakeBlock:
            case CObjectCommand::kSymbolRegister: return PickClick();
            case CObjectCommand::kSymbolCall:
                // ms.state tells whether a symbol is being dragged. Without one the click sends
                // the drawing to the manager, as Start does; with one it places the symbol.
                if (CZemInfo::ms.state == 0) {
                    m.SendDrawingToManager();
                } else {
                    m.PlaceSymbol();
                }
                return 1;
            case CObjectCommand::kSymbolRefer: m.ReferSymbol(); return 1;
            default: return 1;
        }
    }

    void ShowPopup() {
        ObjectModuleState& s = S();
        const int sub = s.sub_command;
        if (sub == CObjectCommand::kMakeBlock) {
            CMenu menu;
            if (!menu.LoadMenu(CObjectCommand::kMakeMenu)) return;
            CMenu* popup = menu.GetSubMenu(0);
            if (popup == nullptr) return;
            // The menu is loaded afresh each time it is shown, so only checked and greyed items
            // need setting and nothing has to be undone. This item is addressed by its position,
            // counted from 0, the greyed ones below by their ids.
            if (s.exclude != 0) popup->CheckMenuItem(2, MF_BYPOSITION | MF_CHECKED);
            if (m.ExistData() == 0) {
                popup->EnableMenuItem(CObjectCommand::kItemExclude, MF_BYCOMMAND | MF_GRAYED);
                popup->EnableMenuItem(CObjectCommand::kItemDecide, MF_BYCOMMAND | MF_GRAYED);
            }
            TrackPopup(*popup, m.click_x, m.click_y);
            return;
        }
        if (!SymbolCommand(sub)) return;
        CMenu menu;
        CMenu* popup = menu.LoadMenu(CObjectCommand::kSymbolMenu) ? menu.GetSubMenu(0) : nullptr;
        // A symbol menu that cannot be loaded cancels the pick, whereas the make menu above just
        // does not appear.
        if (popup == nullptr) {
            m.Cancel();
            return;
        }
        popup->EnableMenuItem(CObjectCommand::kItemDecide, MF_BYCOMMAND | MF_GRAYED);
        if (sub != CObjectCommand::kSymbolRegister || m.ExistData() == 0) {
            popup->EnableMenuItem(CObjectCommand::kItemExclude, MF_BYCOMMAND | MF_GRAYED);
        }
        // Positions follow the command ids from kSymbolCall on: that command checks position 2 + 0
        // = 2, the next id position 3. Reordering the menu or the ids breaks this match.
        popup->CheckMenuItem(static_cast<UINT>(2 + sub - CObjectCommand::kSymbolCall), MF_BYPOSITION | MF_CHECKED);
        if (s.exclude != 0) popup->CheckMenuItem(6, MF_BYPOSITION | MF_CHECKED);
        TrackPopup(*popup, m.click_x, m.click_y);
    }

    int RightButton() {
        const int sub = S().sub_command;
        // While a rectangle is dragged, the right button drops it instead of opening a menu. A
        // selection under exclusion survives this, since EndRectangle then leaves the state as it
        // is.
        if ((PicksByWindow(sub) || sub == CObjectCommand::kRelease) && CZemInfo::ms.state == 1) {
            EndRectangle();
            return 1;
        }
        if (sub == CObjectCommand::kSymbolCall && CZemInfo::ms.state == 1) {
            m.Cancel();
            return 1;
        }
        if (sub != CObjectCommand::kRelease) ShowPopup();
        return 1;
    }

    int ToggleExclude() {
        ObjectModuleState& s = S();
        // Relies on the order of the state values: everything below kFirstCorner has nothing to
        // exclude from.
        if (s.state < CObjectCommand::kFirstCorner || !PicksByWindow(s.sub_command)) {
            RefuseBeep();
            return 0;
        }
        if (s.exclude == 0) {
            s.exclude = 1;
            // The rectangle goes first, with the same argument Cancel uses to paint it out, and
            // the marks are drawn after it so that those it cut are whole again. Switching back
            // draws the rectangle last.
            m.PrtRectWrkList1(2);
            m.PrtSelectedData1(1);
        } else {
            s.exclude = 0;
            m.PrtSelectedData1(1);
            m.PrtRectWrkList1(4);
        }
        return 1;
    }
};

}  // namespace

// ---- The contract ----

int CObjectCommand::Start(int id) {
    // An unknown id is refused before the buffer or the state is touched, so what they hold stays
    // intact.
    if (id != kMakeBlock && id != kRelease && (id < kSymbolCall || id > kSymbolRefer)) return 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    ObjectModuleState& s = S();
    s.state = kWaiting;
    s.sub_command = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    s.exclude = 0;
    s.symbol = SYMBOL_PARAM{};

    // The companion of the task is asked to serve the command, or started
    // when it does not run.
    CPeerLink link;
    HWND task = 0;
    link.GetTaskHwnd(&task, id);
    // IsWindow guards against a handle whose window is gone; in that case, as with no handle at
    // all, the companion is started instead.
    if (task != 0 && IsWindow(task)) {
        const HWND own = CPeerLink::Pwnd != nullptr ? CPeerLink::Pwnd->m_hWnd : 0;
        // Nothing is sent when this program has no window of its own to name as sender, or when
        // the task's window is that very window. The request is a bare head carrying the command
        // id.
        if (own != 0 && task != own) {
            DDE_BUF request{};
            request.length = kDdeHeadSize;
            request.command = id;
            request.code = 0;
            request.kind = kDdeKindRequest;
            link.SendText(kMsgDdeData, task, own, &request);
        }
    } else {
        link.WakeUpTask(id, 0);
    }
    if (id == kSymbolCall) SendDrawingToManager();
    return 1;
}

int CObjectCommand::OnMouse(int message, unsigned flags, int x, int y) {
    ObjectModuleState& s = S();
    // Flags and position are stored before the dispatch because the steps take no arguments and
    // read them from the state and the module.
    s.key_flags = static_cast<int32_t>(flags);
    click_x = x;
    click_y = y;
    Steps steps{*this};
    switch (message) {
        case WM_MOUSEMOVE:
            if (steps.MotionFeedback() == 0) {
                steps.Navigation();
            } else {
                CNavigate::UnPrtMessage();
            }
            return 1;
        case WM_LBUTTONDOWN: steps.LeftButton(); return 1;
        case WM_RBUTTONDOWN: steps.RightButton(); return 1;
        default: return 0;
    }
}

int CObjectCommand::OnPopup(unsigned id) {
    // This range check is what lets the default branch below stand for kItemTouchAttr. An item
    // added outside the range would be dropped here.
    if (id < kItemReset || id > kItemTouchAttr) return 0;
    Steps steps{*this};
    CZemInfo zem;
    switch (id) {
        case kItemReset: Cancel(); break;
        case kItemExclude: steps.ToggleExclude(); break;
        case kItemDecide:
            if (S().sub_command == kMakeBlock) {
                MakeObjectFromSelection();
                RepaintOverPaintedOut();
            }
            if (S().sub_command == kSymbolRegister) RegisterSymbol();
            break;
        case kItemCall:
        case kItemRegister:
        // The three item ids are passed on as command ids, so both sets have to keep the same
        // values.
        case kItemRefer: SwitchSymbolCommand(static_cast<int>(id)); break;
        case kItemPen: StartTool(310); break;
        case kItemLayer: StartTool(307); break;
        case kItemTouchLayer: zem.SetTouchLayerFlag(); break;
        default: zem.SetTouchAttrFlag(); break;
    }
    return 1;
}

int CObjectCommand::OnCommand(DDE_BUF* rec) {
    if (rec == nullptr) return 0;
    // Copies a whole DDE_BUF whatever length the record states, so rec must point to a full one.
    // The copy outlives the call's argument for the handlers that run from here.
    std::memcpy(&record, rec, sizeof record);
    const int32_t code = record.code;
    S().last_code = code;
    if (CPeerLink::Fwnd != nullptr) SetForegroundWindow(CPeerLink::Fwnd->m_hWnd);
    switch (code) {
        // A cancel from the manager ends the command altogether, while the two codes after it are
        // acknowledged without any action.
        case kDdeCodeCancel: Release(); return 1;
        case kDdeCodeReleaseBar:
        case 948: return 1;
        case kDdeCodeAlternative:
        case kDdeCodeDecide: OnManagerReply(); return 1;
        default: return 0;
    }
}

int CObjectCommand::Release() {
    // Cancel has to run first: it needs sub_command and the buffer to take marks, band and image
    // off the screen before the command is ended.
    Cancel();
    EndCommand(false);
    return 1;
}

CFeedback& CObjectCommand::Feedback() { return window_band::Shown(); }

// Drops the pick but not the command: sub_command is kept and the state returns to kWaiting, so
// picking can start again. All painting out comes before the resets, because it depends on the
// state, ms.state and the buffered data that they clear.
int CObjectCommand::Cancel() {
    ObjectModuleState& s = S();
    CPeerLink link;
    link.PrtWindows(kDdeCodeHide, s.sub_command);
    bool painted_out = false;
    if (PicksByWindow(s.sub_command) && ExistData() != 0) {
        PrtRectWrkList1(2);
        PrtSelectedData1(2);
        painted_out = true;
    }
    // A window being dragged leaves no band behind on the screen, nor the
    // hover its marks (a hover where nothing lies takes them off).
    if ((PicksByWindow(s.sub_command) || s.sub_command == kRelease) && CZemInfo::ms.state == 1) Steps::WipeBand();
    if (s.sub_command == kRelease || s.sub_command == kSymbolRefer) ObjectHoverAt(kNowhere, kNowhere);
    const HWND window = DrawingWindow();
    if (s.sub_command == kSymbolCall && CZemInfo::ms.state == 1 && window != 0) {
        // The image inverted off first (the binding has done so already when
        // Esc or another command ends this one), then painted out.
        Feedback().TakeOff(CFeedback::kBand);
        CClientDC dc(window);
        PrtWrkList2(&dc, CDraw::BkColor);
        if (s.state == kTurning) {
            // The guide is converted into a window copy and recoloured there, so the one in the
            // state keeps its colour.
            LINE shown = ToWindow(s.guide);
            shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
            CDraw draw(&dc);
            draw.Line(&shown);
        }
        painted_out = true;
    }
    s.state = kWaiting;
    s.exclude = 0;
    CZemInfo::ms.state = 0;
    ClearTouched();
    ClearBuffer();
    // Comes last, with the state reset and the buffer empty, so that the repaint does not bring
    // the cancelled selection back.
    if (painted_out) RepaintOverPaintedOut();
    return 1;
}

// The selection's rectangle, a removed selection and a called symbol's
// image go in the background's colour, which cuts whatever they crossed:
// the window is painted afresh from the drawing.
void CObjectCommand::RepaintOverPaintedOut() { DspRedraw(); }

int CObjectCommand::Redraw(CDC* dc) {
    if (dc == nullptr) return 1;
    const ObjectModuleState& s = S();
    if (s.sub_command == kSymbolCall) {
        RedrawSymbol(dc);
        return 1;
    }
    if (s.state != kSelectionShown || !PicksByWindow(s.sub_command)) return 1;
    // During exclusion the rectangle is left out and only the marks are drawn, the same picture
    // ToggleExclude leaves on the screen.
    if (s.exclude == 0) PrtRectWrkList1(dc, 4);
    PrtSelectedData1(dc, 1);
    return 1;
}

int CObjectCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const ObjectModuleState& s = S();
    static const char kPick[] = "オブジェクト化するデータを選択してください。";
    static const char kParameters[] = "パラメータを入力して「決定」ボタンを押してください。";
    static const char kExclude[] =
        "除外したい部分を範囲指定して下さい、作業が済んだらもう一度右ボタンメニューで「除外」を選んでください。";
    const char* guide = nullptr;
    switch (s.sub_command) {
        case kRelease: guide = "オブジェクトを選択してください。"; break;
        case kSymbolCall:
            if (s.state == kWaiting) guide = kParameters;
            if (s.state == kSymbolFollows) guide = "マウスを移動して任意の位置で左ボタンを押してください。";
            if (s.state == kTurning) guide = "回転角度を指定して下さい。";
            break;
        case kMakeBlock:
            if (s.state <= kFirstCorner) guide = kPick;
            if (s.state == kSelectionShown) {
                guide = "ＯＫ場合は右ボタンメニューで「確定」を選んでください、選択したデータを除外したい場合は右ボタン"
                        "メニューで「除外」を選んでください。";
            }
            // Tested after the states so that the exclusion text replaces the one for the shown
            // selection, which is still the current state then.
            if (s.exclude != 0) guide = kExclude;
            break;
        case kSymbolRegister:
            if (s.state <= kFirstCorner) guide = kPick;
            if (s.state == kSelectionShown) {
                guide = "基準点を左クリックで指定して下さい、選択したデータを除外したい場合は右ボタンメニューで「除外」を"
                        "選んでください。";
            }
            if (s.state == kHandedOver) guide = kParameters;
            if (s.exclude != 0) guide = kExclude;
            break;
        default: break;
    }
    if (guide != nullptr) {
        // strncpy fills up with zeros, so all 200 bytes of text are written even for a short guide
        // and the caller's buffer must be that large. Where no guide applies, text is left
        // unchanged.
        std::strncpy(text, guide, 199);
        text[199] = '\0';
    }
    return 1;
}
