// The main frame's tool and setting commands: the settings dialogs and what
// the live drawing and the window table need after them, the grid and
// background switches, the pen bar's choices and their broadcast to the
// modules with pens of their own, and the help commands on the router.
#include <algorithm>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "dialogs/data_count_dlg.h"
#include "dialogs/manual_command.h"
#include "dialogs/start_dlg.h"
#include "dialogs/version_info_dlg.h"
#include "korvo_app.h"
#include "main_frame.h"
#include "mode_dispatcher.h"
#include "module_registry.h"
#include "pick_hooks.h"
#include "platform/ui.h"
#include "platform/wnd.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr int kWhiteBackground = 50;
constexpr int kBlackBackground = 51;
constexpr int kManual = 888;
constexpr int kHelpTopics = 999;
constexpr int kVersionInfo = 57664;
constexpr const char* kCaution = "注意";

void Beep() { MessageBeep(0xFFFFFFFF); }

// The settings dialog of `id`; null for an id without one.
std::function<int()>* DialogOf(int id) {
    CMainFrame::ToolDialogHooks& d = CMainFrame::ToolDialogs();
    switch (id) {
        case 343: return &d.snap_settings;
        case 761: return &d.options_sheet;
        case 763: return &d.steel_parameters;
        case 766: return &d.pen_groups;
        case 767: return &d.paper_scale;
        case 1005: return &d.survey_settings;
        case 1023: return &d.cross_section;
        case 1024: return &d.long_section;
        case 1044: return &d.sxf_pen;
        default: return nullptr;
    }
}

// Runs the settings dialog of `id` modally; a missing one beeps. 1.
int RunDialog(int id) {
    std::function<int()>* dialog = DialogOf(id);
    if (dialog == nullptr || !*dialog) {
        Beep();
        return 1;
    }
    (*dialog)();
    return 1;
}

HWND MainWindow() { return CPeerLink::Pwnd != nullptr ? CPeerLink::Pwnd->m_hWnd : kNoWindow; }

int GroupsInUse() {
    if (CZemInfo::_tbl == nullptr) return 0;
    return std::clamp<int>(CZemInfo::_tbl->head.groups, 0, CZemInfo::GroupCapacity());
}

int WindowCount() { return std::clamp<int32_t>(CZemInfo::b_mdi.count, 0, kWindowRecordCount - 1); }

// A group's display rate per unit of its drawing scale, so that the group
// keeps its size on screen when the scale changes. A scale of 0 gives no
// ratio: the group then keeps its display rate.
struct Ratio {
    bool known = false;
    double x = 0.0;
    double y = 0.0;
};

Ratio RatioOf(int g) {
    const GROUP_REC& group = CZemInfo::_tbl->group[g];
    const double sx = group.scale_x;
    const double sy = group.scale_y;
    if (sx == 0.0 || sy == 0.0) return {};
    return {true, CZemInfo::xRate[g] / sx, CZemInfo::yRate[g] / sy};
}

// The display rates after the groups' scales changed: each group as its
// kept ratio says, a group added since with the ratio of group 0.
void ReapplyRatios(const std::vector<Ratio>& kept) {
    const int groups = GroupsInUse();
    BMDI_WND& active = CZemInfo::b_mdi.wnd[0];
    for (int g = 0; g < groups; ++g) {
        const GROUP_REC& group = CZemInfo::_tbl->group[g];
        Ratio ratio;
        if (g < static_cast<int>(kept.size())) {
            ratio = kept[static_cast<size_t>(g)];
        } else if (!kept.empty()) {
            ratio = kept.front();
            // Without a ratio of group 0 the new group shows at its rate.
            if (!ratio.known) {
                CZemInfo::xRate[g] = CZemInfo::xRate[0];
                CZemInfo::yRate[g] = CZemInfo::yRate[0];
            }
        }
        const double sx = group.scale_x;
        const double sy = group.scale_y;
        if (ratio.known && sx != 0.0 && sy != 0.0) {
            CZemInfo::xRate[g] = sx * ratio.x;
            CZemInfo::yRate[g] = ratio.y * sy;
        }
        if (active.x_rate != nullptr) active.x_rate[g] = CZemInfo::xRate[g];
        if (active.y_rate != nullptr) active.y_rate[g] = CZemInfo::yRate[g];
    }
}

// The group scales of the drawing table into a window record.
void CopyScales(BMDI_WND* record, int groups) {
    for (int g = 0; g < groups; ++g) {
        if (record->scale_x != nullptr) record->scale_x[g] = CZemInfo::_tbl->group[g].scale_x;
        if (record->scale_y != nullptr) record->scale_y[g] = CZemInfo::_tbl->group[g].scale_y;
    }
}

// The live drawing's view, through which the grid is drawn alone.
struct GridView : public CDrawData {
    using CDisplayList::DrawGrid;
};

}  // namespace

CMainFrame::ToolDialogHooks& CMainFrame::ToolDialogs() {
    static ToolDialogHooks hooks;
    return hooks;
}

bool CMainFrame::IsToolCommand(int id) {
    switch (id) {
        case kWhiteBackground:
        case kBlackBackground:
        case 344:
        case 760:
        case kManual:
        case kHelpTopics:
        case kVersionInfo:
            return true;
        default:
            return DialogOf(id) != nullptr;
    }
}

int CMainFrame::ToolCommandEnabled(int id) {
    // The help entries open the manual: offered while it is installed.
    if (id == kManual || id == kHelpTopics) return ManualInstalled() ? 1 : 0;
    std::function<int()>* dialog = DialogOf(id);
    if (dialog != nullptr) return *dialog ? 1 : 0;
    return IsToolCommand(id) ? 1 : 0;
}

int CMainFrame::ToolCommand(int id) {
    switch (id) {
        case kWhiteBackground:
        case kBlackBackground: return SetBackgroundColor(id);
        case 343: return SnapSettings();
        case 344: return ToggleGrid();
        case 760: return ShowDataCount();
        case 761: return Options();
        case 763: return SteelParameters();
        case 766: return SetPenGroups();
        case 767: return ChangePaperScale();
        case 1005: return SurveySettings();
        case 1023: return CrossSectionSettings();
        case 1024: return LongSectionSettings();
        case 1044: return SxfPenSelect();
        case kManual:
        case kHelpTopics: OpenManual(); return 1;
        case kVersionInfo: ShowVersionInfo(); return 1;
        default: return 0;
    }
}

bool CMainFrame::UpdateHelpEntry(int id, CCmdUI* entry) {
    // The help topics stand on the manual too: there is no help file.
    const char* text = id == kManual ? "マニュアル(&M)" : id == kHelpTopics ? "トピックの検索(&S)" : nullptr;
    if (text == nullptr || entry == nullptr) return false;
    const bool installed = ManualInstalled();
    entry->Enable(installed ? TRUE : FALSE);
    entry->SetText(installed ? text : (std::string(text) + kNoManualSuffix).c_str());
    return true;
}

// ---------------------------------------------------------------------------
// The settings dialogs

int CMainFrame::ShowDataCount() {
    CModeDispatcher().HideAllDialogs();
    CDataCountDlg dialog(CPeerLink::Pwnd);
    dialog.DoModal();
    return 1;
}

int CMainFrame::SteelParameters() { return RunDialog(763); }
int CMainFrame::SetPenGroups() { return RunDialog(766); }
int CMainFrame::SnapSettings() { return RunDialog(343); }
int CMainFrame::SurveySettings() { return RunDialog(1005); }
int CMainFrame::CrossSectionSettings() { return RunDialog(1023); }
int CMainFrame::LongSectionSettings() { return RunDialog(1024); }
int CMainFrame::SxfPenSelect() { return RunDialog(1044); }

int CMainFrame::Options() {
    ToolDialogHooks& d = ToolDialogs();
    if (!d.options_sheet || CZemInfo::_tbl == nullptr) {
        Beep();
        return 1;
    }
    std::vector<Ratio> kept;
    for (int g = 0; g < GroupsInUse(); ++g) kept.push_back(RatioOf(g));
    CModeDispatcher().HideAllDialogs();
    if (d.options_sheet() != IDOK) return 1;
    const int asDefault =
        MessageBox(MainWindow(), kOptionsAsDefault, kCaution, MB_YESNO | MB_ICONWARNING) == IDYES ? 1 : 0;
    if (d.apply_options) d.apply_options(asDefault);
    // The mode page may have changed the auto save.
    RearmAutoSaveTimer();
    ReapplyRatios(kept);
    CDrawData view;
    view.RenewList(0, 0);
    view.RenewInfo();
    return 1;
}

int CMainFrame::ChangePaperScale() {
    ToolDialogHooks& d = ToolDialogs();
    if (!d.paper_scale || CZemInfo::_tbl == nullptr) {
        Beep();
        return 1;
    }
    if (d.paper_scale() != IDOK) return 1;
    const int groups = GroupsInUse();
    CopyScales(&CZemInfo::b_mdi.wnd[0], groups);
    // The window's own entry too, so that a switch away and back keeps them.
    const HWND current = CZemInfo::_tbl->head.drawing.window;
    for (int i = 1; i <= WindowCount(); ++i) {
        if (current != 0 && CZemInfo::b_mdi.wnd[i].window == current) CopyScales(&CZemInfo::b_mdi.wnd[i], groups);
    }
    // The frame of the new paper, from the settings the dialog left.
    MakePaperFrame();
    CDisplayList().ReMagnification(328);
    return 1;
}

void CMainFrame::RearmAutoSaveTimer() {
    CWnd* main = CPeerLink::Pwnd;
    if (main == nullptr || main->m_hWnd == 0) return;
    if (CZemInfo::id_timer != 0) main->KillTimer(CZemInfo::id_timer);
    CZemInfo::id_timer = 0;
    if (CZemInfo::b_mode.auto_save == 1) {
        const UINT seconds = static_cast<UINT>(std::max<int16_t>(CZemInfo::b_mode.auto_save_interval, 1));
        CZemInfo::id_timer = main->SetTimer(0, seconds * 1000);
    }
}

// ---------------------------------------------------------------------------
// Grid and background

int CMainFrame::ToggleGrid() {
    _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr) return 1;
    // Without a drawing window the switch changes, nothing is drawn.
    CWnd* window = WindowCount() > 0 ? CWnd::FromHandle(table->head.drawing.window) : nullptr;
    if (table->head.drawing.grid_shown == 1) {
        table->head.drawing.grid_shown = 0;
        if (window != nullptr) CDrawData().DspRedraw();
    } else {
        table->head.drawing.grid_shown = 1;
        if (window != nullptr) {
            CClientDC dc(window);
            GridView().DrawGrid(&dc);
        }
    }
    return 1;
}

int CMainFrame::SetBackgroundColor(int command) {
    if (command == current_background || (command != kWhiteBackground && command != kBlackBackground)) return 0;
    const bool white = command == kWhiteBackground;
    const COLORREF brush = white ? RGB(255, 255, 255) : RGB(0, 0, 0);
    for (int i = 1; i <= WindowCount(); ++i) {
        const HWND window = CZemInfo::b_mdi.wnd[i].window;
        if (window == 0 || !SetWindowBackground(window, brush)) continue;
        if (CWnd* shown = CWnd::FromHandle(window)) shown->InvalidateRect(nullptr, TRUE);
    }
    if (CZemInfo::_tbl != nullptr) CZemInfo::_tbl->head.drawing.background = white ? 1 : 0;
    CPenSpec().SetVariableColor();
    current_background = command;
    return 1;
}

// ---------------------------------------------------------------------------
// The pen bar

int CMainFrame::OnPenBarSelect(UINT id) {
    CPenSpec& pen = data_;
    switch (id) {
        case CPenSpec::kPenList: pen.SelectPen(); return BroadcastPenChange(1);
        case CPenSpec::kGroupList: pen.SelectGroup(); return BroadcastPenChange(2);
        case CPenSpec::kLayerList: pen.SelectLayer(); return BroadcastPenChange(3);
        case CPenSpec::kLkindList: pen.SelectLkind(); return BroadcastPenChange(4);
        case CPenSpec::kWideList: pen.SelectWide(); return BroadcastPenChange(5);
        case CPenSpec::kColorList: pen.SelectColor(); return BroadcastPenChange(6);
        default: return 0;
    }
}

int CMainFrame::BroadcastPenChange(int kind) {
    int count = 0;
    const char* const* order = CModuleRegistry::PenBarBroadcastOrder(&count);
    for (int i = 0; i < count; ++i) {
        if (const ModuleBinding* module = CModuleRegistry::FindByName(order[i], kOpSyncPen)) module->sync_pen(kind);
    }
    return 1;
}

// ---------------------------------------------------------------------------

void CMainFrame::InstallFrameTools() {
    ChildServices().set_background = [](int id) { SetBackgroundColor(id); };
    CKorvoApp::StartHooks().start_dialog = [] { RunStartupDialog(); };
    InstallPickHooks();
}
