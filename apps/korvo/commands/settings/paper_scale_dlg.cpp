/*
 * Lets the user change each group's scale, the paper and the drawing frame, and carries the result
 * into the open drawing. InitFields fills rows_, header_ and frame_ from the live table and the
 * frame defaults, and the edit handlers then write to those members alone. OnOK checks the margins
 * and calls ApplyToDrawing, which writes the paper first, then the scales, then the frame record,
 * because the later steps use what the earlier ones stored. Row g of the list, rows_[g] and group
 * g of the table share one index, so rows are never sorted or removed.
 */
#include "settings/paper_scale_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "PenSpec/PenSpec.h"
#include "geomkit/texts.h"
#include "main_frame.h"
#include "platform/controls.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "platform/wnd.h"
#include "shared/frame_settings_file.h"
#include "shared/number_field.h"
#include "zeminfo/zeminfo.h"

namespace {

// Size in bytes counting the terminator: the scale boxes accept 99 bytes of text.
constexpr int kBoxBytes = 100;

struct Column {
    const char* heading;
    int width;
};
constexpr Column kColumns[] = {{"番号", 50}, {"Ｘ倍率", 80}, {"Ｙ倍率", 80}};

// Number of groups that can be indexed right now. A missing table, a missing group array or a
// negative count all give 0, so callers can loop without checks of their own.
int LiveGroups() {
    if (CZemInfo::_tbl == nullptr || CZemInfo::_tbl->group == nullptr) return 0;
    return std::max<int>(0, CZemInfo::_tbl->head.groups);
}

// "1/n" of a scale, or "0" for one that gives no n (a damaged table).
std::string ScaleText(double scale) {
    const double n = GroupScaleDenominator(scale);
    if (n == 0) return "0";
    char number[64];
    set_sform(1, number, n);
    return std::string("1/") + number;
}

// A name that fills its field to the last byte has no terminator, so the length is bounded by the
// field's size.
std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

}  // namespace

BEGIN_MESSAGE_MAP(CPaperScaleDlg, CPaperFrameDlg)
ON_NOTIFY(NM_CLICK, CPaperScaleDlg::kScaleList, OnScaleListClick)
END_MESSAGE_MAP()

CPaperScaleDlg::CPaperScaleDlg(CWnd* parent) : CPaperFrameDlg(kPaperScaleTemplate) { m_pParentWnd = parent; }

// Null when the control is absent or is no list control; each caller tests for it.
CListCtrl* CPaperScaleDlg::List() const { return dynamic_cast<CListCtrl*>(GetDlgItem(kScaleList)); }

// A row outside rows_ gives 0, which no typed number can produce, since OnScaleText stores only
// 1/n of a positive n.
double CPaperScaleDlg::RowScaleX(int row) const {
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(row)].x : 0;
}
double CPaperScaleDlg::RowScaleY(int row) const {
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(row)].y : 0;
}

void CPaperScaleDlg::InitFields() {
    for (int id : {kScaleX, kScaleY}) {
        if (CWnd* box = GetDlgItem(id)) box->SendMessage(EM_LIMITTEXT, kBoxBytes - 1, 0);
    }
    InitScaleList();
    InitPaper();
    InitFrame();
}

void CPaperScaleDlg::InitScaleList() {
    CListCtrl* list = List();
    const int groups = LiveGroups();
    // rows_ is filled before the control is looked at, so the scales exist for OnOK even when the
    // dialog has no list.
    rows_.clear();
    for (int g = 0; g < groups; ++g) {
        const GROUP_REC& group = CZemInfo::_tbl->group[g];
        rows_.push_back(RowScale{group.scale_x, group.scale_y});
    }
    current_ = 0;
    if (list == nullptr) return;
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    while (list->GetColumnCount() > 0) list->DeleteColumn(0);
    list->DeleteAllItems();
    // Old columns are gone by now, so opening again does not double them. Column 0 holds the group
    // number, 1 the x scale and 2 the y scale; OnScaleText relies on these positions.
    for (int c = 0; c < 3; ++c) list->InsertColumn(c, kColumns[c].heading, LVCFMT_LEFT, kColumns[c].width);
    for (int g = 0; g < groups; ++g) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", g);
        list->InsertItem(g, number);
        list->SetItemText(g, 1, ScaleText(rows_[static_cast<size_t>(g)].x).c_str());
        list->SetItemText(g, 2, ScaleText(rows_[static_cast<size_t>(g)].y).c_str());
    }
    ShowRow(0);
}

// Boxes 106 and 111 from a row's scales.
void CPaperScaleDlg::ShowRow(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    // The flag is saved and put back, not simply cleared, so a call made while an outer fill is
    // running does not end that fill early.
    const bool filling = filling_;
    filling_ = true;
    char number[64];
    set_sform(1, number, GroupScaleDenominator(rows_[static_cast<size_t>(row)].x));
    SetDlgItemText(kScaleX, number);
    set_sform(1, number, GroupScaleDenominator(rows_[static_cast<size_t>(row)].y));
    SetDlgItemText(kScaleY, number);
    filling_ = filling;
}

void CPaperScaleDlg::InitPaper() {
    // The whole drawing header is copied, and ApplyToDrawing later writes the copy back whole.
    // Without a table header_ keeps what it had.
    if (CZemInfo::_tbl != nullptr) header_ = CZemInfo::_tbl->head.drawing;
    ShowPaper();
}

void CPaperScaleDlg::InitFrame() {
    // Comes first because the date boxes below show what frame_ holds after it.
    ReadFrameDefaults();
    SetDlgItemInt(kYear, static_cast<UINT>(frame_.year), FALSE);
    SetDlgItemInt(kMonth, static_cast<UINT>(frame_.month), FALSE);
    SetDlgItemInt(kDay, static_cast<UINT>(frame_.day), FALSE);
    // The widths shown are the drawing's own: the frame is drawn with them.
    // The drawing's table is not reloaded from the defaults, so a cancelled
    // dialog leaves it as it was.
    ShowFrame();
    const _TABLE* table = CZemInfo::_tbl;
    std::vector<std::string> layers, fonts;
    // The table and its array are tested in the loop condition, so a drawing without layers or
    // fonts gives empty lists.
    for (int i = 0; table != nullptr && table->layer != nullptr && i < table->head.layers; ++i) {
        layers.push_back(FieldText(table->layer[i].name, sizeof table->layer[i].name));
    }
    for (int i = 0; table != nullptr && table->font != nullptr && i < table->head.fonts; ++i) {
        fonts.push_back(FieldText(table->font[i].name, sizeof table->font[i].name));
    }
    ShowLists(layers, fonts);
}

double CPaperScaleDlg::FrameLineWidth(int index) const {
    // Entry 0 of the table's widths is skipped: index 0 reads line_width[1], index 2 reads
    // line_width[3]. Without a table the width is 0.
    return CZemInfo::_tbl != nullptr ? CZemInfo::_tbl->line_width[index + 1] : 0;
}

// ---------------------------------------------------------------------------
// The user's edits: the dialog's copies only.

void CPaperScaleDlg::OnScaleListClick(NMHDR* /*header*/, LRESULT* result) {
    if (result != nullptr) *result = 0;
    CListCtrl* list = List();
    if (list == nullptr) return;
    int chosen = -1;
    // The selection is read from the list, not from the notification. If several rows are selected
    // the last one wins, and with none selected the current row and its boxes stay as they are.
    for (int row = 0; row < list->GetItemCount(); ++row) {
        if (list->GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) chosen = row;
    }
    if (chosen < 0) return;
    current_ = chosen;
    ShowRow(current_);
    SelectNumberField(*this, kScaleX);
}

// A positive number typed gives the current row its scale 1/n.
void CPaperScaleDlg::OnScaleText(int id) {
    if (current_ < 0 || current_ >= static_cast<int>(rows_.size())) return;
    std::string typed;
    GetDlgItemText(id, typed);
    float number = 0;
    // Written as !(number > 0) so that a NaN is refused along with zero and negative numbers. A
    // half-typed or cleared box therefore leaves the row's last good scale in place.
    if (!ParseNumberText(typed.c_str(), &number) || !(number > 0)) return;
    RowScale& row = rows_[static_cast<size_t>(current_)];
    // Typing 50 stores 1.0 / 50 = 0.02. In the x box it goes to row.x and list column 1, in the y
    // box to row.y and column 2.
    const double scale = 1.0 / static_cast<double>(number);
    if (id == kScaleX) {
        row.x = scale;
    } else {
        row.y = scale;
    }
    if (CListCtrl* list = List()) list->SetItemText(current_, id == kScaleX ? 1 : 2, ScaleText(scale).c_str());
}

// Any id that is not a scale box goes to ReadDate, which ignores ids other than the three date
// boxes.
void CPaperScaleDlg::OnOwnEdit(int id) {
    if (id == kScaleX || id == kScaleY) {
        OnScaleText(id);
    } else {
        ReadDate(id);
    }
}

// A date text that is no number keeps the field's value.
void CPaperScaleDlg::ReadDate(int id) {
    if (id != kYear && id != kMonth && id != kDay) return;
    std::string typed;
    GetDlgItemText(id, typed);
    long value = 0;
    if (!LeadingInteger(typed, &value)) return;
    // Negative values become 0 and large ones stop at INT32_MAX, so the narrowing cast cannot
    // wrap. Whether the day exists in the month is not checked here.
    const int32_t number = static_cast<int32_t>(std::clamp<long>(value, 0, INT32_MAX));
    if (id == kYear) frame_.year = number;
    if (id == kMonth) frame_.month = number;
    if (id == kDay) frame_.day = number;
}

// ---------------------------------------------------------------------------
// OK

void CPaperScaleDlg::OnOK() {
    _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr) {
        EndDialog(IDCANCEL);
        return;
    }
    // A frame with nothing inside the paper cannot be made.
    if (frame_.update_flag == 1 && !MarginsFitPaper()) {
        MessageBeep(static_cast<UINT>(-1));
        return;
    }
    ApplyToDrawing();
    EndDialog(IDOK);
}

// Needs a non-null table, which OnOK has checked. The result is false only when the hand-over file
// could not be written; by then the paper and scales are already in the drawing.
bool CPaperScaleDlg::ApplyToDrawing() {
    _TABLE* table = CZemInfo::_tbl;
    const HWND window = table->head.drawing.window;
    // The live header is copied before it is overwritten, because its reserved bytes must survive
    // the assignment below.
    const DRAW_HEADER kept = table->head.drawing;
    table->head.drawing = header_;
    // The view window is the live one, never the copy's.
    table->head.drawing.window = window;
    std::memcpy(table->head.drawing.reserved, kept.reserved, sizeof kept.reserved);
    CZemInfo zem;
    zem.SetWrkExtent(table->head.drawing.paper, table->head.drawing.orientation);
    BMDI& mdi = CZemInfo::b_mdi;
    mdi.wnd[0].paper_width = table->head.drawing.paper_width;
    mdi.wnd[0].paper_height = table->head.drawing.paper_height;
    // Record 0 is set separately above and the windows start at record 1, hence the limit of
    // kWindowRecordCount - 1. A count of 3 visits records 1, 2 and 3.
    const int windows = std::clamp<int32_t>(int32_t{mdi.count}, 0, kWindowRecordCount - 1);
    for (int i = 1; i <= windows; ++i) {
        // Only records of this drawing's own window get the new size; a window of 0 matches none,
        // so unused records are not taken for it.
        if (window == 0 || mdi.wnd[i].window != window) continue;
        mdi.wnd[i].paper_width = table->head.drawing.paper_width;
        mdi.wnd[i].paper_height = table->head.drawing.paper_height;
    }
    ShowLiveBackground();
    // The smaller of the two counts keeps both arrays in range if the table's number of groups
    // differs from the number read at opening.
    const int groups = std::min<int>(LiveGroups(), static_cast<int>(rows_.size()));
    for (int g = 0; g < groups; ++g) {
        table->group[g].scale_x = rows_[static_cast<size_t>(g)].x;
        table->group[g].scale_y = rows_[static_cast<size_t>(g)].y;
    }
    // Called after the loop so that it works on the new scales.
    CPenSpec().SetGrpInfo();
    // Takes the size from the live header, which already holds the new paper, and must run before
    // frame_ is written out.
    frame_settings::FillConfirmed(&frame_, table->head.drawing.paper_width, table->head.drawing.paper_height);
    if (!frame_settings::WriteHandOver(frame_)) {
        // The main frame finds no hand-over file and makes no frame: say so.
        AfxMessageBox("図枠の設定ファイル（TEMP\\fig_frame.dat）に書き込めませんでした。図枠は作成されません。",
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// The hook builds a new dialog for each call, so edits from a cancelled run cannot show up in the
// next one. The caller gets DoModal's result.
void InstallPaperScaleDialog() {
    CMainFrame::ToolDialogs().paper_scale = [] {
        CPaperScaleDlg dialog(nullptr);
        return dialog.DoModal();
    };
}
