// The dispatcher object and the command start.
#include "mode_dispatcher.h"

#include <cstring>

#include "UndoStack/UndoStack.h"
#include "dispatcher_services.h"
#include "module_registry.h"
#include "zeminfo/zeminfo.h"

int dispatcher_busy = 0;

const char* const CModeDispatcher::kSelectionGuide = "選択モード（範囲指定後右ボタンメニューよりコマンド選択）";

namespace {

// Inline commands.
constexpr int kRedrawAll = 325;     // 再描画
constexpr int kRelease = 323;       // Esc
constexpr int kCentre = 324;        // センタ割付
constexpr int kUndo = 326;
constexpr int kRedo = 327;
constexpr int kFitPaper = 328;
constexpr int kZoomWindow = 333;
constexpr int kZoomOut = 334;
constexpr int kPreviousZoom = 342;
constexpr int kPenPalette = 310;
constexpr int kCoordGroup = 309;
constexpr int kReset = 956;  // 処理を初期状態に戻す

// Undo and redo cancel the running command when the work buffer holds a
// selection, which the command would otherwise commit back. The undo runs
// inside the dispatcher that started it: the busy flag that dispatcher set
// stays set when this one ends.
void CancelRunningCommand() {
    const int busy = dispatcher_busy;
    {
        CModeDispatcher dispatcher;
        dispatcher.CancelMode();
    }
    dispatcher_busy = busy;
}
const bool kUndoCancels = (CUndoStack::CancelCommand = CancelRunningCommand, true);

bool Between(int id, int low, int high) { return id >= low && id <= high; }

// The commands that change the view and are followed by the feedback's
// redraw.
bool ViewCommand(int id) { return id == kRedrawAll || Between(id, kFitPaper, 339); }

// The inline commands whose dialog comes with a later part of the program:
// greyed while their hook is not installed.
bool WaitsForDialog(int id) {
    if (id == 345 || id == 346) return !Services().select_condition;
    if (Between(id, 379, 382)) return !Services().batch_export;
    return false;
}

void ClearNaviBuffer() { std::memset(&NaviBuffer(), 0, sizeof(NaviRecord)); }

// Starts `id` on its registered module (a module that refuses keeps the
// mode as it was; the result is not looked at).
void StartModule(int id) {
    if (const ModuleBinding* b = CModuleRegistry::Find(id, ModuleRoute::kStart, kOpStart)) b->start(id);
}

}  // namespace

CModeDispatcher::CModeDispatcher() : CDrawData() {
    mode = command = static_cast<uint16_t>(CWorkList::data.mode);
}

CModeDispatcher::~CModeDispatcher() { dispatcher_busy = 0; }

HWND CModeDispatcher::CurrentWindow() {
    return CZemInfo::_tbl != nullptr ? CZemInfo::_tbl->head.drawing.window : 0;
}

POINT CModeDispatcher::SignPoint() {
    return POINT{CDisplayList::sgn_navi.sign_a, CDisplayList::sgn_navi.sign_b};
}

void CModeDispatcher::ClearSign() { std::memset(&CDisplayList::sgn_navi, 0, sizeof(SGN_NAVI)); }

int CModeDispatcher::CommandEnabled(int id) {
    if (CModuleRegistry::InTable(id)) return CModuleRegistry::Ready(id) ? 1 : 0;
    return WaitsForDialog(id) ? 0 : 1;
}

int CModeDispatcher::StartCommand(int id) {
    DispatcherServices& s = Services();
    dispatcher_busy = 1;
    CWorkList::data.wnd = CurrentWindow();
    // A command whose module is not part of the program is handled as an id
    // the dispatcher does not know: it cancels nothing and starts nothing.
    const bool known = !(CModuleRegistry::InTable(id) && !CModuleRegistry::Ready(id)) && !WaitsForDialog(id);

    if (known && (id == kRedrawAll || id == kFitPaper || Between(id, 335, 339))) s.un_prt_message();
    if (known && id == kReset) {
        CancelMode();
        return 1;
    }
    // The guide takes off only the signs it knows are shown (a repaint
    // forgets them), whether or not the screen counts as fresh.
    s.un_prt_sign();
    s.un_prt_sign_at(SignPoint());
    ClearNaviBuffer();
    if (known) {
        if (Between(id, 560, 599)) OnPopup(id);
        if (id == 901 || id == 902 || id == 904) ForwardButton(id);
        if (id == kUndo) {
            s.un_prt_sign_at(SignPoint());
            ClearNaviBuffer();
            ClearSign();
            s.undo();
        }
        if (id == kRedo) {
            // The sign record stays: only its image is taken away.
            s.un_prt_sign_at(SignPoint());
            ClearNaviBuffer();
            s.redo();
        }
        if (id == kRedrawAll) DspRedraw();
        if (id == kRelease) ReleaseMode();
        if (id == kCentre && CDisplayList::ext_zoom != 1) AjustCenter();
        if (id == kZoomWindow || id == kZoomOut) CDisplayList::ext_zoom = 1;
        if (CDisplayList::ext_zoom != 1) {
            if (Between(id, kFitPaper, 332) || id == kPreviousZoom) ReMagnification(id);
            if (Between(id, 335, 339)) PanView(id);
        }
        // The pen palette, the layer and the coordinate-group commands open
        // beside the running command.
        if (Between(id, 307, kCoordGroup) || id == kPenPalette) StartModule(id);
        if (Between(id, 379, 382)) s.batch_export(id);
        if (id == 345 || id == 346) s.select_condition(id);
        if (CModuleRegistry::InTable(id) && !Between(id, 307, kPenPalette)) {
            CancelMode();
            StartModule(id);
            // The guide that ends the start is the new command's.
            mode = command = static_cast<uint16_t>(CWorkList::data.mode);
        }
        if (id == 2222) s.track_popup(448);  // 機械
        if (id == 1111) s.track_popup(450);  // 建築
        if (id == 3333) s.track_popup(449);  // 土木
        if (ViewCommand(id)) Redraw();
    }
    ShowGuide();
    return 1;
}

int CModeDispatcher::ReleaseMode() {
    DispatcherServices& s = Services();
    s.un_prt_sign_at(SignPoint());
    s.un_prt_message();
    ClearSign();
    TakeFeedbackOff(ModuleRoute::kRelease);
    const ModuleBinding* release = CModuleRegistry::Find(mode, ModuleRoute::kRelease, kOpRelease);
    if (release != nullptr) release->release();
    // A module without a release of its own leaves its marks, bands and
    // previews to Esc alone: the window is painted afresh from the drawing
    // so that none of them stays on it.
    const bool repaint = release == nullptr && mode != 0 && CModuleRegistry::InTable(mode);
    HideAllDialogs();
    std::memset(&CZemInfo::ms, 0, sizeof(MS_LST));
    std::memset(&CWorkList::data, 0, sizeof(WRK_LST));
    if (repaint && CurrentWindow() != 0) InvalidateRect(CurrentWindow(), nullptr, FALSE);
    // The object follows: the guide shown after Esc is the selection mode's,
    // not the released command's.
    mode = command = 0;
    return 1;
}

int CModeDispatcher::CancelMode() {
    DispatcherServices& s = Services();
    s.un_prt_sign();
    s.un_prt_sign_at(SignPoint());
    ClearSign();
    // Dialogs first, then the module: its cancel may show its own again.
    HideAllDialogs();
    TakeFeedbackOff(ModuleRoute::kMode);
    if (const ModuleBinding* b = CModuleRegistry::Find(mode, ModuleRoute::kMode, kOpCancel)) b->cancel();
    return 1;
}

void CModeDispatcher::TakeFeedbackOff(ModuleRoute route) const {
    // Before the module's own release or cancel, which may count the screen
    // as repainted; its binding's call then finds the set empty.
    if (const ModuleBinding* b = CModuleRegistry::Find(mode, route, kOpFeedback)) b->take_feedback_off();
}

int CModeDispatcher::HideAllDialogs() {
    int count = 0;
    const char* const* order = CModuleRegistry::HideOrder(&count);
    for (int i = 0; i < count; ++i) {
        if (const ModuleBinding* b = CModuleRegistry::FindByName(order[i], kOpHideDialog)) b->hide_dialog();
    }
    Services().prt_windows(341, 100);
    return 1;
}

int CModeDispatcher::PanView(int id) {
    if (!Between(id, 335, 339)) return 0;
    const DPT pointer = CZemInfo::ms.pt[2];
    const double w = CZemInfo::WndRect.right;
    const double h = CZemInfo::WndRect.bottom;
    double dx = 0.0;
    double dy = 0.0;
    switch (id) {
        case 335:  // the point under the cursor to the middle
            dx = pointer.x - w / 2.0;
            dy = pointer.y - h / 2.0;
            break;
        case 336: dx = w / 5.0; break;
        case 337: dx = -w / 5.0; break;
        case 338: dy = -h / 5.0; break;
        default: dy = h / 5.0; break;
    }
    RenewList(dx, dy);
    CZemInfo::ms.pt[2] = pointer;
    return 1;
}

// ---------------------------------------------------------------- the drawing window's host

void CDispatcherHost::StartCommand(int id) {
    CModeDispatcher dispatcher;
    dispatcher.StartCommand(id);
}

void CDispatcherHost::OnMouse(CDrawWnd* window, UINT message, UINT flags, int x, int y) {
    CModeDispatcher dispatcher;
    dispatcher.OnMouse(window, static_cast<int>(message), flags, x, y);
}

bool CDispatcherHost::FirstPointHeld() const { return CZemInfo::ms.state == 1; }

bool CDispatcherHost::ScreenFresh() const { return CZemInfo::f_dsp.repainted == 1; }

void CDispatcherHost::SetPanAnchor(int x, int y) {
    CZemInfo::ms.pt[2] = DPT{static_cast<double>(x), static_cast<double>(y)};
}

bool CDispatcherHost::IsCurrentDrawingWindow(HWND window) const {
    return CZemInfo::_tbl == nullptr || CZemInfo::_tbl->head.drawing.window == window;
}
