#include "civil/contour_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "IsoLineList/IsoLineList.h"
#include "PenSpec/PenSpec.h"
#include "civil/contour_work_file.h"
#include "geomkit/geometry.h"
#include "navigate/navigate.h"
#include "platform/ui.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace {

using C = CContourCommand;

// The feedback tags of the hover mark and of the selected look.
constexpr int kHoverMark = 1;
constexpr int kPickedLook = 2;

constexpr const char* kCaption = "等高線";
constexpr const char* kGiveParameters = "パラメータを入力して「OK」ボタンを押してください。";

struct ContourState {
    int command = 0;
    int step = C::kStepFirst;
    int pick = -1;  // the contour line under the cursor or picked
    // 1002: the points clicked, and the group of the first.
    std::vector<CONTOUR_VERTEX> points;
    int group = 0;
};
ContourState g;

ContourDialogHooks g_hooks;

bool IsContourCommand(int id) { return id >= C::kMake && id <= C::kPickPoints; }

bool ValidContour(int i) { return CIsoLineList::data != nullptr && i >= 0 && i < CIsoLineList::No; }

// A stored contour line copied with its vertices, for the undo step that
// records it as it was before the list lets it go.
struct ContourCopy {
    explicit ContourCopy(const CONTOUR& c) : record(c) {
        const int32_t n = c.vertices != nullptr && c.head.vertex_count > 0 ? c.head.vertex_count : 0;
        vertices.assign(c.vertices, c.vertices + n);
        record.vertices = vertices.data();
    }
    CONTOUR record;
    std::vector<CONTOUR_VERTEX> vertices;
};

LINE PieceLine(const H_FIG& header, const DPT& a, const DPT& b) {
    LINE l{};
    l.header = header;
    l.x1 = a.x;
    l.y1 = a.y;
    l.x2 = b.x;
    l.y2 = b.y;
    l.length = std::hypot(b.x - a.x, b.y - a.y);
    l.angle = std::atan2(b.y - a.y, b.x - a.x);
    return l;
}

// The pieces of contour line `rec` drawn in the hover's mark style or the
// selected look, mode 1 to show and 2 to take it off.
void DrawPieces(CDraw& draw, int rec, bool selected, int mode) {
    if (!ValidContour(rec)) return;
    CZemInfo zem;
    for (const ContourPiece& p : ContourPieces(CIsoLineList::data[rec])) {
        switch (p.kind) {
            case ContourPiece::kStraight: {
                LINE shown = p.line;
                if (zem.BasToDspLine(&p.line, &shown) != 1) break;
                selected ? draw.SelectedLine(mode, &shown) : draw.MarkLine(mode, &shown);
                break;
            }
            case ContourPiece::kArc: {
                CIRL shown = p.arc;
                if (zem.BasToDspCircle(&p.arc, &shown) != 1) break;
                selected ? draw.SelectedCircle(mode, &shown) : draw.MarkCircle(mode, &shown);
                break;
            }
            case ContourPiece::kSpline: {
                DPT base[3] = {p.spline[0], p.spline[1], p.spline[2]};
                DPT window[3] = {};
                SPLN from{};
                from.header = p.line.header;
                from.type = 0;
                from.count = 3;
                from.points = base;
                SPLN shown = from;
                shown.points = window;
                if (zem.BasToDspSpline(&from, &shown) != 1) break;
                selected ? draw.SelectedSpline(mode, &shown) : draw.MarkSpline(mode, &shown);
                break;
            }
        }
    }
}

// The first contour line whose straight pieces or arcs lie under the
// cursor, in list order; -1 when none does.
int ContourUnder(int x, int y) {
    const POINT cursor{x, y};
    CZemInfo zem;
    for (int i = 0; ValidContour(i); ++i) {
        for (const ContourPiece& p : ContourPieces(CIsoLineList::data[i])) {
            if (p.kind == ContourPiece::kStraight) {
                LINE shown = p.line;
                DPT end{};
                if (zem.BasToDspLine(&p.line, &shown) == 1 && zem.IsLine(cursor, &shown, &end) != 0) return i;
            } else if (p.kind == ContourPiece::kArc) {
                CIRL shown = p.arc;
                if (zem.BasToDspCircle(&p.arc, &shown) == 1 && zem.IsCircle(cursor, &shown) != 0) return i;
            }
        }
    }
    return -1;
}

void Tell(const std::string& text) {
    ::MessageBox(command_shared::DrawingWindow(), text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
}

const char* GuideText(int command, int step, size_t points) {
    switch (command) {
        case C::kMake: return kGiveParameters;
        case C::kChange:
            return step == C::kStepThird ? kGiveParameters
                                         : "マウスカーソルを等高線に移動し左クリックで選択して下さい。";
        case C::kPickPoints:
            if (step != C::kStepFirst) return kGiveParameters;
            if (points == 0) return "左クリックでポイントを指定してください。";
            if (points >= 2) return "左クリックでポイントを指定してください、選択が終わったら右ボタンを押してください。";
            return nullptr;
        default: return nullptr;
    }
}

}  // namespace

std::vector<ContourPiece> ContourPieces(const CONTOUR& contour) {
    std::vector<ContourPiece> pieces;
    const CONTOUR_VERTEX* v = contour.vertices;
    const int32_t n = v != nullptr ? contour.head.vertex_count : 0;
    const H_FIG& header = contour.head.header;
    for (int32_t i = 0; i + 1 < n; ++i) {
        const int32_t k = i + 1;
        const bool curved = v[k].kind == kContourArcMiddle || v[k].kind == kContourSplineMiddle;
        if (curved && k + 1 < n) {
            ContourPiece p;
            p.line.header = header;
            const DPT three[3] = {v[i].point, v[k].point, v[k + 1].point};
            if (v[k].kind == kContourSplineMiddle) {
                p.kind = ContourPiece::kSpline;
                std::copy(three, three + 3, p.spline);
                pieces.push_back(p);
            } else if (MakeCircle(three, &p.arc) == 1) {
                p.kind = ContourPiece::kArc;
                p.arc.header = header;
                pieces.push_back(p);
            } else {
                // Three points on one line: the two straight pieces.
                ContourPiece a, b;
                a.line = PieceLine(header, three[0], three[1]);
                b.line = PieceLine(header, three[1], three[2]);
                pieces.push_back(a);
                pieces.push_back(b);
            }
            i = k;
            continue;
        }
        if (v[k].kind <= kContourSplineMiddle) {
            // A straight piece, also to a curved middle that is the last
            // vertex.
            ContourPiece p;
            p.line = PieceLine(header, v[i].point, v[k].point);
            pieces.push_back(p);
        }
    }
    return pieces;
}

ContourDialogHooks& ContourHooks() { return g_hooks; }
void ResetContourHooks() { g_hooks = ContourDialogHooks{}; }

int CContourCommand::Command() { return g.command; }
int CContourCommand::Step() { return g.step; }
int CContourCommand::Picked() { return g.pick; }
const std::vector<CONTOUR_VERTEX>& CContourCommand::PickedPoints() { return g.points; }

CFeedback& CContourCommand::Feedback() {
    static CFeedback feedback;
    return feedback;
}

int CContourCommand::Start(int id) {
    if (!IsContourCommand(id)) return 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    g = ContourState{};
    g.command = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    if (g_hooks.prepare) g_hooks.prepare();
    if (id == kMake && g_hooks.show) g_hooks.show(1);
    return 1;
}

int CContourCommand::OnMouse(int message, unsigned, int x, int y) {
    switch (message) {
        case WM_MOUSEMOVE:
            if (HoverContour(x, y) == 1) {
                CNavigate::UnPrtMessage();
            } else if (g.command == kPickPoints && g.step == kStepFirst) {
                // The snap sign shows where a click takes its point.
                command_shared::NavigationSigns(x, y, false, false);
            }
            return 1;
        case WM_LBUTTONDOWN:
            if (g.command == kMake) {
                if (g_hooks.show) g_hooks.show(1);
            } else if (g.command == kChange && g.step == kStepSecond) {
                TakePickedContour();
            } else if (g.command == kPickPoints && g.step == kStepFirst) {
                AddPickedPoint(x, y);
            }
            return 1;
        case WM_RBUTTONDOWN:
            if (g.command == kPickPoints && g.step == kStepFirst && g.points.size() >= 2) {
                FinishPointPicking();
            } else {
                Cancel();
            }
            return 1;
        default: return 0;
    }
}

int CContourCommand::HoverContour(int x, int y) {
    if (g.command != kChange || g.step > kStepSecond) return 0;
    const int found = ContourUnder(x, y);
    if (found >= 0 && found == g.pick && g.step == kStepSecond && Feedback().Count() > 0) return 1;
    Feedback().TakeFigureOff(kHoverMark);
    g.step = kStepFirst;
    g.pick = -1;
    if (found < 0) return 0;
    g.step = kStepSecond;
    g.pick = found;
    ShowPicked(kHoverMark);
    return 1;
}

void CContourCommand::ShowPicked(int tag) {
    const int rec = g.pick;
    const bool selected = tag == kPickedLook;
    Feedback().Figure([rec, selected](CDraw& draw) { DrawPieces(draw, rec, selected, 1); },
                      [rec, selected](CDraw& draw) { DrawPieces(draw, rec, selected, 2); }, CFeedback::kKept, tag);
}

int CContourCommand::TakePickedContour() {
    if (!ValidContour(g.pick)) return 0;
    const CONTOUR& c = CIsoLineList::data[g.pick];
    contour_work::ContourForm form;
    form.head = c.head;
    const int32_t n = c.vertices != nullptr && c.head.vertex_count > 0 ? c.head.vertex_count : 0;
    form.vertices.assign(c.vertices, c.vertices + n);
    const std::string path = contour_work::Path();
    if (!contour_work::Write(path, form)) {
        Tell("等高線の作業ファイルに書き込めません。\n" + path);
        return 0;
    }
    Feedback().TakeFigureOff(kHoverMark);
    ShowPicked(kPickedLook);
    g.step = kStepThird;
    if (!g_hooks.load || !g_hooks.load(path)) return 0;
    return 1;
}

int CContourCommand::AddPickedPoint(int x, int y) {
    DPT at{static_cast<double>(x), static_cast<double>(y)};
    DPT snapped = at;
    int group = Snap(POINT{x, y}, &snapped);
    if (group == -1) {
        group = CPenSpec::hfig.group;
    } else {
        at = snapped;
    }
    // The point in the group of the figure it snapped to.
    const DPT base = command_shared::ToBase(at.x, at.y, group);
    contour_work::ContourForm form;
    form.head.header.group = static_cast<decltype(form.head.header.group)>(g.points.empty() ? group : g.group);
    form.vertices = g.points;
    form.vertices.push_back(CONTOUR_VERTEX{kContourStraight, base});
    const std::string path = contour_work::Path();
    if (!contour_work::Write(path, form)) {
        Tell("等高線の作業ファイルに書き込めません。\n" + path);
        return 0;
    }
    if (g.points.empty()) g.group = group;
    g.points = std::move(form.vertices);
    return 1;
}

int CContourCommand::FinishPointPicking() {
    const std::string path = contour_work::Path();
    if (!g_hooks.load || !g_hooks.load(path)) return 0;
    if (!command_shared::ScreenFresh()) command_shared::TakeSignsOff(false);
    g.step = kStepSecond;
    g.points.clear();
    return 1;
}

int CContourCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    if (record->code == kRelease) return Release();
    if (record->code == kApply) return ApplyParameters();
    return 1;
}

int CContourCommand::ApplyParameters() {
    const int command = g.command;
    const int pick = g.pick;
    const auto done = [](int result) {
        g.step = kStepFirst;
        g.pick = -1;
        g.points.clear();
        CWorkList::obj = OBJ_LST{};
        return result;
    };
    if (!IsContourCommand(command)) return done(0);
    // The new list is read whole and checked before the drawing changes:
    // a list that cannot be read keeps the contour line it would replace.
    const std::string path = contour_work::Path();
    contour_work::ContourForm form;
    const contour_work::ReadFault fault = contour_work::Read(path, &form);
    contour_work::Remove(path);
    Feedback().TakeOff();
    if (fault != contour_work::ReadFault::kNone) {
        Tell("等高線の作業ファイルを読めません。\n" + path + "\n" + contour_work::FaultText(fault));
        return done(0);
    }
    if (form.vertices.size() < 2) {
        command_shared::RefuseBeep();
        return done(0);
    }
    CUndoStep step;
    CIsoLineList list;
    // The replaced line as it was, kept until the step is written.
    std::unique_ptr<ContourCopy> old;
    if (command == kChange && ValidContour(pick)) {
        old = std::make_unique<ContourCopy>(CIsoLineList::data[pick]);
        step.Add(CUndoStep::kReplaces, kObjContour, &old->record);
        list.Delete(pick);
        CONTOUR made{form.head, form.vertices.data()};
        made.head.header = CPenSpec::hfig;
        made.head.vertex_count = static_cast<int32_t>(form.vertices.size());
        if (list.MakeContour(&made) != 1) {
            // Memory ran out: the old line goes back as it was.
            list.MakeContour(&old->record);
            GetDataFromList();
            command_shared::RefuseBeep();
            return done(0);
        }
    } else {
        CONTOUR made{form.head, form.vertices.data()};
        made.head.header = CPenSpec::hfig;
        made.head.vertex_count = static_cast<int32_t>(form.vertices.size());
        if (list.MakeContour(&made) != 1) {
            command_shared::RefuseBeep();
            return done(0);
        }
    }
    const CONTOUR& stored = CIsoLineList::data[CIsoLineList::No - 1];
    list.Draw(&stored);
    GetDataFromList();
    step.Add(CUndoStep::kMakes, kObjContour, &stored);
    step.Commit();
    return done(1);
}

int CContourCommand::Redraw(CDC*) {
    // The selected look is kept by the feedback set.
    return 1;
}

int CContourCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    if (const char* guide = GuideText(g.command, g.step, g.points.size())) std::snprintf(text, 200, "%s", guide);
    return 1;
}

int CContourCommand::Cancel() {
    Feedback().TakeOff();
    if (g.command == kPickPoints && g.step == kStepFirst && !command_shared::ScreenFresh()) {
        command_shared::TakeSignsOff(false);
    }
    HideDialog();
    const int command = g.command;
    g = ContourState{};
    g.command = command;
    CWorkList::obj = OBJ_LST{};
    return 1;
}

int CContourCommand::Release() {
    HideDialog();
    return Cancel();
}

int CContourCommand::HideDialog() {
    if (g_hooks.show) g_hooks.show(0);
    return 1;
}
