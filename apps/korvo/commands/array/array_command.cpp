// The array move and copy: the range, the removal of parts of it, the
// popup, and the apply with its commit and undo step.
#include "array/array_command.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "array/array_elements.h"
#include "array/array_figures.h"
#include "draw/draw.h"
#include "gridset/gridset.h"
#include "navigate/navigate.h"
#include "platform/dc.h"
#include "platform/ui.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "shared/window_band.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;
using namespace array_command;

namespace {

constexpr unsigned kShiftFlag = 4;
constexpr unsigned kMiddleFlag = 0x10;
constexpr const char* kCaption = "配列";

struct ArrayState {
    int step = 1;  // 1 no corner, 2 a corner anchored, 3 a selection held
    int command = kMove;
    bool removal = false;
    DPT corner1{};  // the range's corners, unturned base millimetres
    DPT corner2{};
};
ArrayState g_state;
Hooks g_hooks;

bool Anchored() { return CZemInfo::ms.state == 1; }

void HideArrayDialog() {
    if (g_hooks.hide_dialog) g_hooks.hide_dialog();
}

void Tell(const std::string& text) { MessageBox(DrawingWindow(), text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION); }

// A decide record the module can use: the whole parameter record, finite
// pitches and angle.
bool ParametersSound(const DDE_BUF& record, ARRAY_COPY_PARAM* out) {
    if (record.length < 16 + static_cast<int32_t>(sizeof(ARRAY_COPY_PARAM))) return false;
    ARRAY_COPY_PARAM p;
    std::memcpy(&p, record.payload, sizeof p);
    if (!std::isfinite(p.pitch_x) || !std::isfinite(p.pitch_y) || !std::isfinite(p.angle)) return false;
    *out = p;
    return true;
}

bool CommitWhole() {
    const COMMIT_REPORT& report = CWorkList::LastCommitReport();
    for (int32_t n : report.figures) {
        if (n != 0) return false;
    }
    for (int k = 0; k < kObjKinds; ++k) {
        if (report.refused[k] != 0 || report.unmatched[k] != 0) return false;
    }
    return true;
}

}  // namespace

namespace array_command {
Hooks& DialogHooks() { return g_hooks; }
void ResetHooks() { g_hooks = Hooks{}; }
}  // namespace array_command

int CArrayCommand::Step() { return g_state.step; }
bool CArrayCommand::Removing() { return g_state.removal; }
int CArrayCommand::Command() { return g_state.command; }

CFeedback& CArrayCommand::Feedback() { return window_band::Shown(); }

// ---- The contract ----

int CArrayCommand::Start(int id) {
    if (id != kMove && id != kCopy) return 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    g_state = ArrayState{};
    g_state.command = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    if (g_hooks.open_dialog) g_hooks.open_dialog(id);
    return 1;
}

int CArrayCommand::OnMouse(int message, unsigned flags, int x, int y) {
    if (message != 512 && message != 513 && message != 516) return 0;
    switch (message) {
        case 512:
            if (Anchored() && (g_state.removal || g_state.step <= 2)) {
                if (!g_state.removal) {
                    // The first corner stays on its drawing point when the
                    // view changes between the clicks.
                    CZemInfo::ms.pt[0] = ToWindow(g_state.corner1, CPenSpec::hfig.group, true);
                }
                window_band::Follow(POINT{x, y});
                CNavigate::UnPrtMessage();
            } else if (!g_state.removal) {
                NavigationSigns(x, y, false, Anchored());
                CZemInfo::f_dsp.repainted = 0;
            }
            break;
        case 513:
            TakeSignsOff(false);
            if (g_state.removal) {
                const bool closing = Anchored();
                if (closing) window_band::TakeOff();
                RemoveBuffer(static_cast<int>(flags), POINT{x, y});
                // The removal paints over its window in the background's
                // colour, which cuts what it crossed: the whole drawing and
                // the marks of what is left are painted anew.
                if (closing && DrawingWindow() != 0) InvalidateRect(DrawingWindow(), nullptr, TRUE);
            } else if (g_state.step == 1) {
                g_state.step = 2;
                CZemInfo::ms.state = 1;
                CZemInfo::ms.pt[0] = DPT{static_cast<double>(x), static_cast<double>(y)};
                CZemInfo::ms.pt[1] = CZemInfo::ms.pt[0];
                CZemInfo::f_dsp.repainted = 1;
                g_state.corner1 = ToBase(x, y, CPenSpec::hfig.group, true);
            } else if (g_state.step == 2) {
                TakeRange(flags);
            }
            break;
        default:
            TakeSignsOff(false);
            if (Anchored()) {
                // The rectangle given up; a removal's leaves removal mode on.
                window_band::TakeOff();
                CZemInfo::ms.state = 0;
                if (g_state.step == 2) g_state.step = 1;
            } else {
                const PopupState state{g_state.command, g_state.removal, ExistData() == 0};
                if (!g_hooks.popup || g_hooks.popup(x, y, state) == 0) Cancel();
            }
            break;
    }
    return 1;
}

void CArrayCommand::TakeRange(unsigned flags) {
    window_band::TakeOff();
    // The range ends at the corner the band was last dragged to.
    DPT c1 = CZemInfo::ms.pt[0];
    DPT c2 = CZemInfo::ms.pt[1];
    const bool inside = (flags & (kShiftFlag | kMiddleFlag)) != 0;
    int group = inside ? GetExtentGroup2(&c1, &c2) : GetExtentGroup(&c1, &c2);
    if (group == -1) group = CPenSpec::hfig.group;
    DPT b1 = ToBase(c1.x, c1.y, group, true);
    DPT b2 = ToBase(c2.x, c2.y, group, true);
    g_state.corner1 = b1;
    g_state.corner2 = b2;
    const int taken = inside ? GetZemData2(group, &b1, &b2) : GetZemData(group, &b1, &b2);
    CZemInfo::ms.state = 0;
    if (taken == kPagingFailed) {
        ClearBuffer();
        g_state.step = 1;
        Tell("選択した図形を作業領域の一時ファイル（TEMP）に書き込めません。");
        return;
    }
    // Bitmaps are never moved or copied by an array; a copy leaves the
    // paper frame too, since a drawing holds one.
    if (obj.num[kObjBitmap] > 0) ReleaseBmpMemory();
    obj.num[kObjBitmap] = 0;
    if (g_state.command == kCopy) {
        if (obj.num[kObjFrame] > 0) ReleasePfrmMemory();
        obj.num[kObjFrame] = 0;
    }
    if (ExistData() == 1) {
        g_state.step = 3;
        PrtSelectedData1(1);
        if (g_hooks.show_dialog) g_hooks.show_dialog();
    } else {
        g_state.step = 1;
    }
}

int CArrayCommand::OnPopup(unsigned id) {
    switch (id) {
        case 560:
        case 561: {
            const int command = id == 560 ? kMove : kCopy;
            CWorkList::data.mode = static_cast<int16_t>(command);
            g_state.command = command;
            Cancel();
            if (g_hooks.open_dialog) g_hooks.open_dialog(command);
            return 1;
        }
        case 562: return Cancel();
        case 563: ToggleRemove(); return 1;
        default: return CommonPopupItem(id, 564, false, g_hooks.start_command);
    }
}

int CArrayCommand::ToggleRemove() {
    if (g_state.step < 3 || Anchored()) {
        RefuseBeep();
        return 0;
    }
    g_state.step = 3;
    if (!g_state.removal) {
        g_state.removal = true;
        HideArrayDialog();
    } else {
        g_state.removal = false;
        PrtSelectedData1(1);
        if (g_hooks.show_dialog) g_hooks.show_dialog();
    }
    return 1;
}

int CArrayCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    switch (record->code) {
        case kReset: return Cancel();
        case kEnd: return Release();
        case kSameAttributes:
        case kPenAttributes: return Apply(*record);
        case kRemoval: ToggleRemove(); return 1;
        default: return 0;
    }
}

int CArrayCommand::Refuse(const std::string& why) {
    Tell(why);
    return 0;
}

void CArrayCommand::GiveUp(bool move, const std::string& why) {
    // Nothing reached the drawing: the selection shows as it was and the
    // command waits for a new range.
    if (move) PrtWrkList1(static_cast<unsigned long>(-1));
    FinishApply();
    Tell(why);
}

bool CArrayCommand::ShowCopiesInView(int variant, const ARRAY_COPY_PARAM& p, std::vector<char>* element_places) {
    // Most places of a large array lie off the window, and block 2 would
    // be read back from its spill pages and every copy painted: the copies
    // at the places that can show are built alone first and painted as
    // block 2 is (its figures, kind by kind), before the whole array is
    // built. Places off the window paint nothing either way.
    const auto v = static_cast<array_positions::Variant>(variant);
    const HWND view = CZemInfo::_tbl != nullptr ? CZemInfo::_tbl->head.drawing.window : 0;
    CClientDC dc(view);
    const CSurface* surface = dc.GetSurface();
    if (surface == nullptr) return false;
    const std::vector<char> keep = array_figures::PlacesInView(v, p, surface->Width(), surface->Height());
    if (keep.empty() || std::find(keep.begin(), keep.end(), 0) == keep.end()) return false;
    // The elements' copies, once built, are painted at their own places in
    // view alone: block 2 holds them place by place.
    *element_places = array_elements::PlacesInView(v, p, surface->Width(), surface->Height());
    if (array_figures::CopySome(v, p, keep) != 1) return false;
    // The elements are painted once they are copied: none is counted
    // while block 2's figures are.
    int32_t elements[kObjKinds];
    std::memcpy(elements, CWorkList::obj.num, sizeof elements);
    std::memset(CWorkList::obj.num, 0, sizeof elements);
    PrtWrkList2(&dc, static_cast<unsigned long>(-1));
    std::memcpy(CWorkList::obj.num, elements, sizeof elements);
    return true;
}

void CArrayCommand::FinishApply() {
    g_state.step = 1;
    g_state.removal = false;
    CZemInfo::ms.state = 0;
    ClearBuffer();
}

int CArrayCommand::Apply(const DDE_BUF& record) {
    if (ExistData() != 1) {
        g_state.step = 1;
        g_state.removal = false;
        return 1;
    }
    ARRAY_COPY_PARAM p;
    if (!ParametersSound(record, &p)) {
        RefuseBeep();
        return 0;
    }
    if (p.pitch_x == 0.0) p.count_x = 0;
    if (p.pitch_y == 0.0) p.count_y = 0;
    const bool move = g_state.command == kMove;
    const array_positions::Variant variant = move ? array_positions::kMove : array_positions::CopyVariant(p);
    if (variant == array_positions::kNothing) {
        RefuseBeep();
        return 0;
    }
    if (!array_positions::OffsetsFinite(variant, p)) return Refuse("配列の位置が座標の範囲を超えます。");
    if (!move) {
        const int64_t places = array_positions::Places(variant, p);
        std::string why;
        if (!array_figures::CopiesFit(places, &why) || !array_elements::CopiesFit(places, CStreetList::No, &why)) {
            return Refuse(why);
        }
    }

    PrtSelectedData1(2);
    // The unmark draws the selection's outlines alone: over a blanked
    // arrowhead it leaves the line the head covers. The originals that stay
    // get their elements painted again as a repaint paints them.
    if (move) {
        PrtWrkList1(CDraw::BkColor);
    } else {
        PrtObjList1(-1L);
    }
    const POS taken = CWorkList::data.pos;
    std::vector<char> element_places;
    const bool shown = !move && record.code == kSameAttributes && ShowCopiesInView(variant, p, &element_places);
    CWorkList::data.pos = taken;
    // Copies already painted that the drawing will not hold go with the
    // window's next paint.
    const auto give_up = [this, move, shown](const char* why) {
        if (shown && DrawingWindow() != 0) InvalidateRect(DrawingWindow(), nullptr, TRUE);
        GiveUp(move, why);
    };
    const int figures = move ? array_figures::Move(p) : array_figures::Copy(variant, p);
    if (figures == kPagingFailed) {
        give_up("作業領域の一時ファイル（TEMP）を読み書きできません。配列は作成されませんでした。");
        return 1;
    }
    const int elements = move ? array_elements::Move(p) : array_elements::Copy(variant, p);
    if (elements != 1) {
        give_up("メモリが不足しています。配列は作成されませんでした。");
        return 1;
    }
    if (record.code == kPenAttributes && SetAttribute(&CPenSpec::hfig) == kPagingFailed) {
        give_up("作業領域の一時ファイル（TEMP）を読み書きできません。配列は作成されませんでした。");
        return 1;
    }
    if (shown) {
        CClientDC dc(DrawingWindow());
        PrtObjList2Runs(&dc, -1L, element_places);
    } else {
        PrtWrkList2(static_cast<unsigned long>(-1));
    }
    const int committed = move ? RenewSelectedData() : SaveDataToList();
    if (committed != 1 || !CommitWhole()) {
        // What the lists took stays in the drawing; without the rest it is
        // no step the history could take back whole.
        FinishApply();
        Tell("配列の一部を図面に書き込めませんでした。この操作は元に戻せません。");
        return 1;
    }
    CUndoStep step;
    if (move) {
        // The history reads block 1 through the counts and cursors of the
        // selection as taken.
        CWorkList::data.pos = taken;
        step.AddBlock(CUndoStep::kReplaces, 1);
    }
    step.AddBlock(CUndoStep::kMakes, 2);
    // A step the history refuses is told by the step itself.
    step.Commit();
    FinishApply();
    return 1;
}

// ---- Reset and end ----

int CArrayCommand::Cancel() {
    TakeSignsOff(false);
    window_band::TakeOff();
    if (g_state.step >= 3) {
        PrtSelectedData1(2);
        PrtWrkList1(static_cast<unsigned long>(-1));
    }
    g_state.step = 1;
    g_state.removal = false;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    HideArrayDialog();
    return 1;
}

int CArrayCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

int CArrayCommand::Redraw(CDC* dc) {
    if (g_state.step >= 3 && dc != nullptr) PrtSelectedData1(dc, 1);
    return 1;
}

int CArrayCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const char* guide = "パラメータを入力し「決定」を押してください。";
    if (g_state.removal) {
        guide = "除去する部分を範囲指定してください。(右ボタンを押すと除去作業を中止)";
    } else if (g_state.step <= 2) {
        guide = "範囲指定を行ってください。";
    }
    std::strncpy(text, guide, 199);
    text[199] = '\0';
    return 1;
}

int CArrayCommand::HideDialog() {
    HideArrayDialog();
    return 1;
}
