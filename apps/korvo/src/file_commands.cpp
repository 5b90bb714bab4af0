// The main frame's drawing file commands: the new drawing, and the start of
// the drawing windows (their host on the dispatcher and the command hook).
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "PeerLink/PeerLink.h"
#include "ZemFile/ZemFile.h"
#include "compactset/compactlist.h"
#include "main_frame.h"
#include "platform/home.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr const char* kUnnamedDrawing = "新規 ";
constexpr const char* kPathTooLong = "指定したパス名は無効です。再度入力してください";

bool PathInUse(const std::string& path) {
    const BMDI& mdi = CZemInfo::b_mdi;
    for (int r = 1; r <= mdi.count && r < kWindowRecordCount; ++r) {
        if (strcasecmp(mdi.wnd[r].path, path.c_str()) == 0) return true;
    }
    return false;
}

// The drawing's paper, group count and per-group view values into window
// record `record`, as far as its per-group arrays reach.
void FillRecord(BMDI_WND* record, const std::string& path) {
    const _TABLE& table = *CZemInfo::_tbl;
    CopyTextField(record->path, sizeof(record->path), path.c_str());
    record->paper_width = table.head.drawing.paper_width;
    record->paper_height = table.head.drawing.paper_height;
    record->groups = table.head.groups;
    const int groups = std::min<int>(table.head.groups, CZemInfo::GroupCapacity());
    for (int g = 0; g < groups; ++g) {
        const GROUP_REC& group = table.group[g];
        if (record->group_flags != nullptr) record->group_flags[g] = group.flags;
        if (record->origin != nullptr) record->origin[g] = DPT{group.origin_x, group.origin_y};
        if (record->angle != nullptr) record->angle[g] = group.angle;
        if (record->x_rate != nullptr) record->x_rate[g] = CZemInfo::xRate[g];
        if (record->y_rate != nullptr) record->y_rate[g] = CZemInfo::yRate[g];
        if (record->scale_x != nullptr) record->scale_x[g] = group.scale_x;
        if (record->scale_y != nullptr) record->scale_y[g] = group.scale_y;
    }
}

// The empty drawing of the table: every group shown at the origin and at
// display rate 1, every layer shown, one layer page of all layers.
void ResetDrawing() {
    CZemFile().EmptyDrawing();
    _TABLE& table = *CZemInfo::_tbl;
    const int groups = std::min<int>(table.head.groups, CZemInfo::GroupCapacity());
    for (int g = 0; g < groups; ++g) {
        table.group[g].origin_x = table.group[g].origin_y = 0.0;
        CZemInfo::xRate[g] = CZemInfo::yRate[g] = 1.0;
    }
    CZemInfo::f_dsp.repainted = 1;
}

}  // namespace

std::string CMainFrame::UnusedDrawingPath() {
    const std::string home = HomeDir();
    for (int n = 1;; ++n) {
        const std::string path = home + kUnnamedDrawing + std::to_string(n);
        if (!PathInUse(path)) return path;
    }
}

int CMainFrame::NewDrawing() {
    CMDIFrameWnd* main = dynamic_cast<CMDIFrameWnd*>(CPeerLink::Pwnd);
    if (main == nullptr || CZemInfo::_tbl == nullptr) return 0;
    if (CZemInfo::b_mdi.count >= kMostWindows) {
        MessageBox(main->m_hWnd, kWindowLimit, kLimitCaption, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    const std::string path = UnusedDrawingPath();
    if (path.size() >= sizeof(CZemInfo::b_mdi.wnd[0].path)) {
        MessageBox(main->m_hWnd, kPathTooLong, kLimitCaption, MB_OK | MB_ICONINFORMATION);
        return 0;
    }

    // The live drawing goes out first; one that cannot be written stays
    // live, and no window is made that would take its place.
    const HWND previous = CZemInfo::b_mdi.wnd[0].window;
    CCompactList store;
    if (CZemInfo::b_mdi.count > 0 && store.SwapData() == CCompactList::kSwapFailed) {
        if (ChildServices().report) ChildServices().report(CChildFrame::kSwapOutFailed);
        return 0;
    }
    const bool swappedOut = CCompactList::LastSwapError() == CCompactList::kSwapOk && CZemInfo::b_mdi.count > 0;

    ReadStartTable();
    UINT style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW;
    if (CZemInfo::_tbl->head.drawing.maximised == 1) style |= WS_MAXIMIZE;
    auto frame = std::make_unique<CChildFrame>();
    if (!frame->CreateDrawingFrame(path.c_str(), style, main)) {
        // Nothing took the live drawing's place: it comes back.
        if (swappedOut) store.LoadSwappedData(previous);
        return 0;
    }
    CChildFrame* made = frame.release();
    made->autoDelete_ = true;
    const int record = WindowRecordOf(made->DrawWindow().m_hWnd);

    ResetDrawing();
    ResetLayerPages();
    NameGroups();
    FillRecord(&CZemInfo::b_mdi.wnd[0], path);
    if (record != 0) FillRecord(&CZemInfo::b_mdi.wnd[record], path);
    CDisplayList view;
    view.GetDataFromList();
    view.ReMagnification(328);
    made->DrawWindow().Invalidate();
    return 1;
}

int CMainFrame::FileCommand(int id, int code) {
    (void)code;
    if (id == 360) return NewDrawing();
    MessageBeep(0xFFFFFFFF);
    return 1;
}

void CMainFrame::InstallDrawingWindows() {
    static CDispatcherHost host;
    CDrawWnd::SetHost(&host);
    if (!Hooks().command) Hooks().command = FileCommand;
}
