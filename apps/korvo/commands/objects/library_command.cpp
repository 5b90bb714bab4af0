// The parts-library module's contract: start, mouse, records, popup,
// repaint, guide, cancel and release, and the register window of 701.
#include "objects/library_command.h"

#include <cstring>
#include <string>

#include "PeerLink/PeerLink.h"
#include "draw/draw.h"
#include "navigate/navigate.h"
#include "partexchange/library_records.h"
#include "PenSpec/PenSpec.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/wnd.h"
#include "shared/command_popup.h"
#include "shared/command_shared.h"
#include "shared/fitting_place_entry.h"
#include "shared/placement_drag.h"
#include "shared/window_band.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

LibraryModuleState& LibraryState() {
    static LibraryModuleState state;
    return state;
}

void ResetLibraryState() { LibraryState() = LibraryModuleState{}; }

LibraryHooks& LibraryCommandHooks() {
    static LibraryHooks hooks;
    return hooks;
}

void ResetLibraryHooks() { LibraryCommandHooks() = LibraryHooks{}; }

namespace {

constexpr unsigned kShiftFlag = 0x4;
constexpr unsigned kMiddleFlag = 0x10;
// The manager waits for its window to come up before it reads the file.
constexpr DWORD kShowPause = 500;

bool IsLibraryCommand(int id) {
    return id == CLibraryCommand::kCall || id == CLibraryCommand::kRegister || id == CLibraryCommand::kEdit;
}

bool PartInHand() {
    return LibraryState().command == CLibraryCommand::kCall && CZemInfo::ms.state == 1;
}

POINT SignPoint() { return POINT{CDisplayList::sgn_navi.sign_a, CDisplayList::sgn_navi.sign_b}; }

// The register band, inverted as it was drawn: drawn once more it is gone.
void TakeBandOff() {
    window_band::TakeOff();
    CZemInfo::f_dsp.repainted = 1;
}

// The guide sign of the last move taken off before a click acts.
void TakeGuideSignOff() {
    if (!PartInHand()) return;
    CClientDC dc(DrawingWindow());
    dc.SetROP2(R2_NOT);
    if (CNavigate::SquareShown()) {
        CNavigate::buf_navi = MSG_NAVI{};
        CNavigate::PrtSign(&dc);
    }
    CNavigate::buf_navi = MSG_NAVI{};
}

}  // namespace

void TakeGuideCrossOff() {
    // The guide knows where its cross is shown, if anywhere.
    CNavigate::UnPrtSign(SignPoint());
}

// ---------------------------------------------------------------- start

CFeedback& CLibraryCommand::Feedback() { return window_band::Shown(); }

int CLibraryCommand::Start(int id) {
    if (!IsLibraryCommand(id)) return 0;
    LibraryModuleState& st = LibraryState();
    ClearBuffer();
    st.step = kStepStarted;
    CZemInfo::ms.state = 0;
    st.command = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    st.param = B_LIBRARY{};
    st.aid = 0;
    st.rotating = 0;
    st.centre = DPT{};
    st.refpoint = DPT{};
    st.rubber = LINE{};
    st.refline = LINE{};
    CNavigate::buf_navi = MSG_NAVI{};
    library_exchange::WriteTable();
    library_exchange::AddressManager(id);
    return 1;
}

// ---------------------------------------------------------------- mouse

int CLibraryCommand::OnMouse(int message, unsigned flags, int x, int y) {
    if (message != WM_MOUSEMOVE && message != WM_LBUTTONDOWN && message != WM_RBUTTONDOWN) return 0;
    key_flags = flags;
    click_x = x;
    click_y = y;
    LibraryModuleState& st = LibraryState();
    if (message == WM_MOUSEMOVE) {
        const bool quiet = st.command == kEdit || (st.command == kRegister && CZemInfo::ms.state == 1);
        if (!quiet) {
            CClientDC dc(DrawingWindow());
            dc.SetROP2(R2_NOT);
            const bool in_hand = PartInHand();
            if (in_hand) CNavigate::TakeSignsOff(&dc);
            MSG_NAVI navi{};
            navi.x = x;
            navi.y = y;
            if (CNavigate::Seek(&navi) == 1) {
                CNavigate::PrtMessage(&navi);
                if (in_hand) CNavigate::PrtSign(&dc);
            } else {
                if (!in_hand) CNavigate::UnPrtMessage();
                CNavigate::buf_navi = MSG_NAVI{};
            }
            if (in_hand) CNavigate::PrtSign(&dc, POINT{x, y});
        }
        if (CZemInfo::ms.state != 1) return 1;
        if (st.step == kStepFitting) {
            FittingPlaceDrag(x, y);
        } else if (st.command == kRegister) {
            CZemInfo::ms.pt[0] = ToWindow(st.corner1, CPenSpec::hfig.group, true);
            window_band::Follow(POINT{x, y});
        } else if (st.command == kCall) {
            DragPart();
        }
        return 1;
    }
    if (message == WM_LBUTTONDOWN) {
        if (st.step == kStepFitting) {
            FittingPlaceClick(x, y);
            return 1;
        }
        TakeGuideSignOff();
        if (st.command == kCall) CallClick();
        if (st.command == kRegister) RegisterClick();
        return 1;
    }
    if (st.step == kStepFitting) {
        FittingPlaceCancel();
        Cancel();
        return 1;
    }
    TakeGuideSignOff();
    if (st.command == kRegister && CZemInfo::ms.state == 1) {
        ResetRegister();
        return 1;
    }
    LibraryPopupState shown;
    shown.command = st.command;
    shown.part_in_hand = PartInHand();
    shown.aid = st.aid;
    const auto& popup = LibraryCommandHooks().popup;
    if (!popup || popup(x, y, shown) == 0) Cancel();
    return 1;
}

// ---------------------------------------------------------------- register (701)

int CLibraryCommand::RegisterClick() {
    LibraryModuleState& st = LibraryState();
    if (st.step == kStepStarted) {
        st.step = kStepArmed;
        CZemInfo::ms.state = 1;
        CZemInfo::ms.pt[0] = DPT{static_cast<double>(click_x), static_cast<double>(click_y)};
        CZemInfo::ms.pt[1] = CZemInfo::ms.pt[0];
        // No band is on the screen until the first move draws one.
        CZemInfo::f_dsp.repainted = 1;
        st.corner1 = ToBase(click_x, click_y, CPenSpec::hfig.group, true);
        return 1;
    }
    if (st.step != kStepArmed) return 0;
    // The window ends where the last move left it: the second click only
    // closes it.
    DPT c1 = CZemInfo::ms.pt[0];
    DPT c2 = CZemInfo::ms.pt[1];
    const bool inside = (key_flags & (kShiftFlag | kMiddleFlag)) != 0;
    int group = inside ? GetExtentGroup2(&c1, &c2) : GetExtentGroup(&c1, &c2);
    if (group == -1) group = CPenSpec::hfig.group;
    st.corner1 = ToBase(c1.x, c1.y, group, true);
    st.corner2 = ToBase(c2.x, c2.y, group, true);
    st.step = kStepStarted;
    CZemInfo::ms.state = 0;
    TakeBandOff();
    const std::string file = library_records::HandOverPath(kLibraryPartFile);
    char path[1024] = {};
    if (file.empty() || file.size() >= sizeof path) {
        RefuseBeep();
        return 1;
    }
    std::memcpy(path, file.data(), file.size());
    const int written = inside ? SaveExtendData2(path, group, &st.corner1, &st.corner2)
                               : SaveExtendData1(path, group, &st.corner1, &st.corner2);
    if (written != 1) {
        // Nothing caught hands nothing over; a file that could not be
        // written is told, so the user does not wait for the manager.
        if (ExistData() == 1) {
            MessageBox(DrawingWindow(), "部品の図面ファイルを書き込めません。", "注意", MB_OK | MB_ICONEXCLAMATION);
        }
        return 1;
    }
    const HWND manager = library_exchange::ManagerSlotWindow();
    if (manager != 0) {
        CPeerLink link;
        link.ShowPeerWindow(manager, SW_SHOW);
        link.BringPeerWindowToFront(manager);
    }
    Sleep(kShowPause);
    st.step = kStepHandedOver;
    library_exchange::Send(library_records::SelectionReady(st.command), manager);
    return 1;
}

int CLibraryCommand::ResetRegister() {
    LibraryModuleState& st = LibraryState();
    Feedback().TakeOff(CFeedback::kBand);
    if (CZemInfo::ms.state == 1) TakeBandOff();
    st.step = kStepStarted;
    CZemInfo::ms.state = 0;
    st.aid = 0;
    st.rotating = 0;
    return 1;
}

// ---------------------------------------------------------------- switches

int CLibraryCommand::SwitchLibraryCommand(int id, int code) {
    LibraryState().command = id;
    Cancel();
    const HWND manager = library_exchange::ManagerWindow(id);
    library_exchange::Send(library_records::SwitchRequest(id), manager);
    if (manager != 0 && (code == kLibraryModeCall || code == kLibraryModeEdit)) {
        CPeerLink().BringPeerWindowToFront(manager);
    }
    return 1;
}

int CLibraryCommand::SetEditMode() {
    LibraryState().command = kEdit;
    return 1;
}

int CLibraryCommand::SetRegisterMode() {
    LibraryModuleState& st = LibraryState();
    library_exchange::MainWindowToFront();
    if (record_command == kCall || st.command != kRegister) st.step = kStepStarted;
    st.command = kRegister;
    if (st.step == kStepHandedOver) {
        st.step = kStepStarted;
        CZemInfo::ms.state = 0;
    }
    return 1;
}

// ---------------------------------------------------------------- records

int CLibraryCommand::OnCommand(DDE_BUF* rec) {
    if (rec == nullptr) return 0;
    record = *rec;
    record_command = record.command;
    record_code = record.code;
    LibraryModuleState& st = LibraryState();
    CZemInfo::ms.state = 0;
    st.aid = 0;
    switch (record_code) {
        case kCodeDecide:
            return 1;
        case kCodeOpen:
            OpenSentDrawing();
            return 1;
        case kLibraryModeEdit:
            SetEditMode();
            return 1;
        case kLibraryModeRegister:
            SetRegisterMode();
            return 1;
        case kLibraryModeCall:
            LoadPart();
            return 1;
        case kCodeCancel:
            library_exchange::MainWindowToFront();
            Release();
            return 1;
        default:
            return 0;
    }
}

// ---------------------------------------------------------------- popup

int CLibraryCommand::OnPopup(unsigned id) {
    if (id < kItemCall || id > kItemLast) return 0;
    if (id >= kItemAngleByValue && id <= kItemFixLine && !PartInHand()) {
        RefuseBeep();
        return 1;
    }
    switch (id) {
        case kItemCall:
            SwitchLibraryCommand(kCall, kLibraryModeCall);
            break;
        case kItemRegister:
            SwitchLibraryCommand(kRegister, kLibraryModeRegister);
            break;
        case kItemEdit:
            SwitchLibraryCommand(kEdit, kLibraryModeEdit);
            break;
        case kItemReset:
            Cancel();
            break;
        case kItemAngleByValue:
        case kItemAngleFreehand:
            SetRotation(static_cast<int>(id));
            break;
        case kItemBaseCell:
        case kItemBasePick:
            SetDragBase(static_cast<int>(id));
            break;
        case kItemOffset:
            SetOffset();
            break;
        case kItemFixX:
        case kItemFixY:
        case kItemFixLine:
            SetPositionAid(static_cast<int>(id));
            break;
        default:
            CommonPopupItem(id, kItemPen, false, [](int command) { StartInterruptCommand(command); });
            break;
    }
    return 1;
}

// ---------------------------------------------------------------- repaint and guide

int CLibraryCommand::Redraw(CDC* dc) {
    const LibraryModuleState& st = LibraryState();
    if (st.command != kCall || dc == nullptr) return 1;
    if (st.aid == placement_drag::kFixLine && st.step > kStepPart) placement_drag::ReferenceLine(dc, st.refline, 1);
    if (CZemInfo::ms.state == 0 && st.step == kStepPickBase) {
        PrtSelectedData2(dc, 1);
        PrtRectWrkList2(dc, 4);
    }
    return 1;
}

int CLibraryCommand::GetGuide(char* text) {
    const LibraryModuleState& st = LibraryState();
    if (!IsLibraryCommand(st.command)) return 0;
    const char* guide = nullptr;
    const bool in_hand = CZemInfo::ms.state == 1;
    if (st.command == kCall) {
        if (st.step <= kStepPart) guide = "データを選択し、「決定」を押してください。";
        if (st.step == kStepPickBase) guide = "基準点を指定してください。";
        if (st.aid == 0 && in_hand) guide = "位置決めを行ってください。";
        if (st.aid != 0 && in_hand && st.step == kStepAidRef) guide = "基準位置を指定してください。";
        if (st.rotating == 1) guide = "マウスを移動し任意の位置で左ボタンを押してください。";
    } else if (st.command == kRegister) {
        if (st.step <= kStepArmed) guide = "範囲指定を行ってください。";
        if (st.step == kStepHandedOver) guide = "パス名、ファイル名を入力後、「決定」を押してください。";
    } else {
        guide = "データを編集し、パス名、ファイル名を入力後、「決定」ボタンを押してください。";
    }
    if (guide != nullptr && text != nullptr) std::strcpy(text, guide);
    return 1;
}

// ---------------------------------------------------------------- cancel and release

int CLibraryCommand::Cancel() {
    LibraryModuleState& st = LibraryState();
    if (st.command == kCall) TakeGuideCrossOff();
    CDisplayList::sgn_navi = SGN_NAVI{};
    CPeerLink().PrtWindows(kCodeHideWindow, st.command);
    if (st.command == kRegister) ResetRegister();
    if (st.command == kCall) ResetCall();
    ClearBuffer();
    return 1;
}

int CLibraryCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}
