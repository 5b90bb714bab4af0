// The part the manager delivers for the call (700): read into block 1,
// dragged as block 2 scaled, turned and moved into its group and layer,
// held by the position aids, turned by value or by hand, given a new base
// point or offset, and committed with one undo step per click. A part that
// is one single fitting is handed to the fittings' own placement.
#include <cmath>
#include <cstdio>
#include <string>

#include "PeerLink/PeerLink.h"
#include "draw/draw.h"
#include "navigate/navigate.h"
#include "objects/library_command.h"
#include "partexchange/library_records.h"
#include "platform/file.h"
#include "platform/ui.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "shared/copy_pick.h"
#include "shared/fitting_place_entry.h"
#include "shared/placement_drag.h"
#include "shared/selection_transform.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

using namespace command_shared;
using placement_drag::kFixLine;
using placement_drag::kFixX;
using placement_drag::kFixY;

namespace {

using korvo_math::kPi;
constexpr unsigned kShiftFlag = 0x4;
constexpr unsigned kCtrlFlag = 0x8;
// The rubber line of a freehand rotation.
constexpr int kRubberKind = 16;
// Element kinds the single-fitting test counts: grids to bar marks; the
// clothoids and roads are left out.
constexpr int kCountedKinds = 26;

bool PartInHand() { return CZemInfo::ms.state == 1; }

// The feedback set's tag of the freehand rotation's rubber line.
constexpr int kRubberTag = 1;

// The rubber line from the rotation's centre to window point (x, y), shown
// inverted in the feedback set and kept in `rubber`.
void ShowRubber(LINE* rubber, const DPT& centre, int group, int x, int y) {
    const DPT from = ToWindow(centre, group);
    rubber->header.line_kind = static_cast<decltype(rubber->header.line_kind)>(kRubberKind);
    rubber->x1 = from.x;
    rubber->y1 = from.y;
    rubber->x2 = x;
    rubber->y2 = y;
    const LINE shown = *rubber;
    const auto invert = [shown](CDraw&) {
        CClientDC dc(DrawingWindow());
        dc.SetROP2(R2_NOT);
        LINE line = shown;
        CDraw(&dc).Line(&line);
    };
    CLibraryCommand::Feedback().Figure(invert, invert, CFeedback::kBand, kRubberTag);
}

// The rubber line taken off and forgotten; the part's image stays.
void TakeRubberOff(LINE* rubber) {
    CLibraryCommand::Feedback().TakeFigureOff(kRubberTag);
    *rubber = LINE{};
}

// The part's image and the rubber line of the last move taken off, so that
// the drag's next step only draws.
void TakeImageOff() {
    CLibraryCommand::Feedback().TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 1;
}

// The drag origin: the reference point less the offset.
void SetOrigin() {
    const B_LIBRARY& p = LibraryState().param;
    const DPT ref = p.point;
    CZemInfo::ms.pt[0] = DPT{ref.x - p.offset_x, ref.y - p.offset_y};
}

int GroupCount() { return CZemInfo::_tbl != nullptr ? CZemInfo::_tbl->head.groups : 0; }
int LayerCount() { return CZemInfo::_tbl != nullptr ? CZemInfo::_tbl->head.layers : 0; }

DPT Whole(DPT p) { return DPT{std::trunc(p.x), std::trunc(p.y)}; }

// Why a part file was refused, as the user is told.
const char* ReadRefusal(int error) {
    switch (error) {
        case CWorkList::kWorkFileCannotOpen:
            return "部品の図面ファイルを開けません。";
        case CWorkList::kWorkFileDamaged:
            return "部品の図面ファイルが壊れているか、バージョンが異なる為読み込めません。";
        case CWorkList::kWorkFileMemory:
            return "メモリが不足しているため部品を読み込めません。";
        default:
            return "部品の図面ファイルを読み込めません。";
    }
}

void Tell(const char* text) { MessageBox(DrawingWindow(), text, "注意", MB_OK | MB_ICONEXCLAMATION); }

}  // namespace

// The group the part's figures are placed in, and the angle the drag
// turns block 1 by in that group's frame.
namespace {
struct Placement {
    int group;
    double angle;
};
Placement PlacementOf(CWorkList& buffer) {
    const B_LIBRARY& p = LibraryState().param;
    const int32_t g = p.group;
    const int group = g >= 0 && g < GroupCount() ? g : buffer.GetSelectedGroup();
    const double a = p.angle;
    return Placement{group, a - GroupAngle(group)};
}
}  // namespace

// ---------------------------------------------------------------- load

int CLibraryCommand::LoadPart() {
    LibraryModuleState& st = LibraryState();
    if (record_command == kCall && st.step > kStepStarted) st.step = kStepPart;
    if (st.command != kCall) st.step = kStepStarted;
    st.command = kCall;
    if (st.step == kStepStarted) {
        // The manager confirms its call mode: armed, nothing to read.
        st.step = kStepArmed;
        return 1;
    }
    if (st.step != kStepPart && st.step != kStepAidRef && st.step != kStepHandedOver) return 0;
    // A mode notification of the manager carries no part: the call goes
    // on waiting for the next one, without a beep.
    if (record.length == kDdeHeadSize) return 1;

    library_exchange::MainWindowToFront();
    B_LIBRARY param{};
    if (library_records::ReadPartDelivery(record, GroupCount(), LayerCount(), &param) !=
        library_records::Check::kSound) {
        // A damaged record would divide by a zero scale or place at an
        // infinite point: nothing of it is used.
        RefuseBeep();
        ClearBuffer();
        CZemInfo::f_dsp.repainted = 1;
        return 1;
    }
    st.param = param;
    ClearBuffer();
    const std::string file = library_records::HandOverPath(kLibraryPartFile);
    char path[1024] = {};
    int read = 0;
    int error = kWorkFileCannotOpen;
    if (!file.empty() && file.size() < sizeof path) {
        file.copy(path, file.size());
        CWnd* main = CPeerLink::Fwnd;
        if (main != nullptr) main->BeginWaitCursor();
        read = ReadZemFormat(path);
        error = LastFileError();
        if (main != nullptr) main->EndWaitCursor();
        std::remove(path);
    }
    if (read != 1) {
        ClearBuffer();
        CZemInfo::f_dsp.repainted = 1;
        Tell(ReadRefusal(error));
        return 1;
    }
    const double sx = param.scale_x;
    const double sy = param.scale_y;
    if (sx != sy && CResizeCommand::CurvesToPolylines() == 0) {
        Cancel();
        return 1;
    }
    SetOrigin();
    st.step = kStepPart;
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    SetLayerToList1(param.group, param.layer);
    if (param.colour_set == 1) SetColorToList1(static_cast<unsigned long>(static_cast<uint32_t>(param.colour)));

    int64_t held = 0;
    for (int k = 0; k < kWorkKinds; ++k) held += CWorkList::data.pos.count[k];
    for (int k = 0; k < kCountedKinds; ++k) held += CWorkList::obj.num[k];
    const auto* fitting = static_cast<const ARCOBJ*>(CWorkList::obj.blk1[kObjArcObj]);
    if (held == 1 && CWorkList::obj.num[kObjArcObj] == 1 && fitting != nullptr) {
        const B_ARCOBJ record_of_fitting = fitting->param;
        if (FittingPlaceBegin(&record_of_fitting) == 1) st.step = kStepFitting;
    }
    return 1;
}

// ---------------------------------------------------------------- drag

int CLibraryCommand::DragPart() {
    LibraryModuleState& st = LibraryState();
    if ((key_flags & kShiftFlag) != 0 && (key_flags & kCtrlFlag) == 0) return 1;
    const int group = GetSelectedGroup();
    DPT point{static_cast<double>(click_x), static_cast<double>(click_y)};
    if ((st.aid == kFixX || st.aid == kFixY) && st.step == kStepAidRef) {
        point = Whole(placement_drag::FixedTarget(point, st.aid, st.refpoint, st.refline, group));
    }
    if (st.aid == kFixLine && st.step > kStepPart) {
        point = Whole(placement_drag::FixedTarget(point, kFixLine, st.refpoint, st.refline, group));
    }
    TakeImageOff();
    if (st.rotating == 1) {
        st.param.angle = placement_drag::FreehandAngle(st.centre, group, click_x, click_y);
        point = Whole(ToWindow(st.centre, group));
    }
    const Placement at = PlacementOf(*this);
    const B_LIBRARY& p = st.param;
    DragWrkList(&point, p.group, p.layer, p.scale_x, p.scale_y, at.angle);
    Feedback().DragImage();
    // After the step: a band drawn before it would make the step take an
    // image off that is not there.
    if (st.rotating == 1) ShowRubber(&st.rubber, st.centre, group, click_x, click_y);
    return 1;
}

// ---------------------------------------------------------------- clicks

int CLibraryCommand::CallClick() {
    LibraryModuleState& st = LibraryState();
    DPT point{static_cast<double>(click_x), static_cast<double>(click_y)};
    if (!(st.aid == kFixLine && st.step != kStepAidRef)) point = placement_drag::SnappedClick(*this, click_x, click_y);
    if (!PartInHand() && st.step != kStepPickBase) {
        // One delivery is placed once: the next part comes from the manager.
        const HWND manager = library_exchange::ManagerSlotWindow();
        library_exchange::Send(library_records::ShowWindowRequest(st.command), manager);
        if (manager != 0) CPeerLink().BringPeerWindowToFront(manager);
        return 1;
    }
    const int group = GetSelectedGroup();
    if (st.aid == 0 && st.rotating == 0 && PartInHand()) return CommitPart(&point);
    if (st.step == kStepPickBase) return PickBasePoint();
    if (st.rotating == 1) {
        st.rotating = 0;
        TakeRubberOff(&st.rubber);
        st.param.angle = placement_drag::FreehandAngle(st.centre, group, click_x, click_y);
        return 1;
    }
    if (st.aid == kFixLine && st.step == kStepPart) {
        LINE near{};
        if (GetNearLine(POINT{click_x, click_y}, &near) != 1) return 0;
        st.step = kStepAidRef;
        st.refline = ToBase(near);
        placement_drag::ReferenceLine(st.refline, 1);
        return 1;
    }
    if (st.aid == kFixLine && st.step == kStepAidRef) {
        DPT foot = placement_drag::FixedTarget(point, kFixLine, st.refpoint, st.refline, group);
        return CommitPart(&foot);
    }
    if ((st.aid == kFixX || st.aid == kFixY) && st.step == kStepPart) {
        st.step = kStepAidRef;
        st.refpoint = ToBase(point.x, point.y, group);
        return 1;
    }
    if ((st.aid == kFixX || st.aid == kFixY) && st.step == kStepAidRef) {
        DPT fixed = placement_drag::FixedTarget(point, st.aid, st.refpoint, st.refline, group);
        return CommitPart(&fixed);
    }
    return 0;
}

int CLibraryCommand::CommitPart(DPT* point) {
    TakeGuideCrossOff();
    const Placement at = PlacementOf(*this);
    const B_LIBRARY& p = LibraryState().param;
    TakeImageOff();
    DragWrkList(point, p.group, p.layer, p.scale_x, p.scale_y, at.angle);
    placement_drag::TakeDragImageOff(*this);
    PrtWrkList2(static_cast<unsigned long>(-1));
    if (SaveDataToList() == 1) {
        CUndoStep step;
        step.AddBlockTwo(CUndoStep::kMakes);
        step.Commit();
    }
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CLibraryCommand::PickBasePoint() {
    LibraryModuleState& st = LibraryState();
    TopWorkList();
    const B_LIBRARY& p = st.param;
    DPT origin{};
    if (copy_pick::PointOnSelection(*this, POINT{click_x, click_y}, copy_pick::BoxOrder::kTopRowFirst, p.angle,
                                    p.scale_x, p.scale_y, &origin)) {
        st.param.point = origin;
    }
    // A part without lines, circles, ellipses or texts keeps its point.
    SetOrigin();
    st.step = kStepPart;
    CZemInfo::ms.state = 1;
    TakeImageOff();
    PrtSelectedData2(2);
    PrtRectWrkList2(2);
    return 1;
}

// ---------------------------------------------------------------- cancel

int CLibraryCommand::ResetCall() {
    LibraryModuleState& st = LibraryState();
    // The part's image and the rubber line, inverted as they were drawn, go
    // by being drawn once more, also when a record of the manager let go of
    // the part meanwhile.
    TakeImageOff();
    st.rubber = LINE{};
    if (st.aid == kFixLine && st.step == kStepAidRef) placement_drag::ReferenceLine(st.refline, 2);
    const bool picking = st.step == kStepPickBase;
    if (picking) {
        PrtRectWrkList2(2);
        PrtSelectedData2(2);
    }
    st.step = kStepPart;
    CZemInfo::ms.state = 0;
    st.aid = 0;
    st.rotating = 0;
    ClearBuffer();
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

// ---------------------------------------------------------------- popup items

int CLibraryCommand::SetRotation(int item) {
    LibraryModuleState& st = LibraryState();
    const int group = GetSelectedGroup();
    if (item == kItemAngleByValue) {
        if (st.rotating == 1) TakeRubberOff(&st.rubber);
        st.rotating = 0;
        const auto& ask = LibraryCommandHooks().ask_angle;
        if (!ask) {
            RefuseBeep();
            return 1;
        }
        double degrees = st.param.angle * 180.0 / kPi;
        if (ask(&degrees) && std::isfinite(degrees)) st.param.angle = degrees / 180.0 * kPi;
        return 1;
    }
    if (item != kItemAngleFreehand) return 0;
    st.rotating = 1;
    DPT centre = CZemInfo::ms.pt[2];
    if (st.aid == kFixX || st.aid == kFixY || (st.aid == kFixLine && st.step > kStepPart)) {
        centre = placement_drag::FixedTarget(centre, st.aid, st.refpoint, st.refline, group);
    }
    st.centre = ToBase(centre.x, centre.y, group);
    // Nothing is on the screen yet: the first move draws the line.
    st.rubber = LINE{};
    return 1;
}

int CLibraryCommand::SetDragBase(int item) {
    LibraryModuleState& st = LibraryState();
    if (item == kItemBasePick) {
        st.step = kStepPickBase;
        CZemInfo::ms.state = 0;
        PrtSelectedData2(1);
        PrtRectWrkList2(4);
        return 1;
    }
    if (item != kItemBaseCell) return 0;
    const auto& ask = LibraryCommandHooks().ask_base;
    int cell = 0;
    if (!ask) {
        RefuseBeep();
        return 1;
    }
    if (!ask(&cell) || cell < 956 || cell > 964) return 0;
    DPT low{}, high{};
    if (GetOutsideRect1(&low, &high) != 1) return 0;
    const int k = cell - 956;
    const int column = k % 3;
    const int row = k / 3;
    const double xs[3] = {low.x, (low.x + high.x) / 2, high.x};
    const double ys[3] = {high.y, (low.y + high.y) / 2, low.y};
    st.param.point = DPT{xs[column], ys[row]};
    st.param.cell = cell;
    SetOrigin();
    return 1;
}

int CLibraryCommand::SetOffset() {
    LibraryModuleState& st = LibraryState();
    const auto& ask = LibraryCommandHooks().ask_offset;
    if (!ask) {
        RefuseBeep();
        return 1;
    }
    double x = st.param.offset_x;
    double y = st.param.offset_y;
    if (!ask(&x, &y)) return 0;
    if (!std::isfinite(x) || !std::isfinite(y)) {
        RefuseBeep();
        return 0;
    }
    st.param.offset_x = x;
    st.param.offset_y = y;
    SetOrigin();
    return 1;
}

int CLibraryCommand::SetPositionAid(int item) {
    LibraryModuleState& st = LibraryState();
    if (st.aid == kFixLine && st.step > kStepPart) placement_drag::ReferenceLine(st.refline, 2);
    const int wanted = item == kItemFixX ? kFixX : item == kItemFixY ? kFixY : kFixLine;
    if (placement_drag::ToggleFix(&st.aid, wanted)) st.step = kStepPart;
    return 1;
}
