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

constexpr const char* kPapers[] = {"A0", "A1", "A2", "A3", "A4", "A5", "A6", "B3", "B4", "B5", "B6", "FREE"};
constexpr const char* kFreePaper = "FREE";
constexpr int kBoxBytes = 100;

struct Column {
    const char* heading;
    int width;
};
constexpr Column kColumns[] = {{"番号", 50}, {"Ｘ倍率", 80}, {"Ｙ倍率", 80}};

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

std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

CComboBox* Combo(const CDialog& dialog, int id) { return dynamic_cast<CComboBox*>(dialog.GetDlgItem(id)); }

// The title-block texts by their edits.
char* TitleText(B_PFRAME* frame, int id) {
    switch (id) {
        case CPaperScaleDlg::kWorksName: return frame->works_name;
        case CPaperScaleDlg::kDrawingName: return frame->drawing_name;
        case CPaperScaleDlg::kScaleText: return frame->scale_text;
        case CPaperScaleDlg::kDrawingNumber: return frame->drawing_number;
        case CPaperScaleDlg::kCompany: return frame->company_name;
        case CPaperScaleDlg::kOffice: return frame->office_name;
        default: return nullptr;
    }
}
constexpr int kTitleIds[] = {CPaperScaleDlg::kWorksName,     CPaperScaleDlg::kDrawingName, CPaperScaleDlg::kScaleText,
                             CPaperScaleDlg::kDrawingNumber, CPaperScaleDlg::kCompany,     CPaperScaleDlg::kOffice};

// The boxes holding whole numbers, in the order of the dialog's parsed_.
constexpr int kNumberIds[] = {CPaperScaleDlg::kMarginLeft, CPaperScaleDlg::kMarginRight, CPaperScaleDlg::kMarginTop,
                              CPaperScaleDlg::kMarginBottom, CPaperScaleDlg::kPaperWidth, CPaperScaleDlg::kPaperHeight,
                              CPaperScaleDlg::kGridX,       CPaperScaleDlg::kGridY};
constexpr int kDateIds[] = {CPaperScaleDlg::kYear, CPaperScaleDlg::kMonth, CPaperScaleDlg::kDay};

// The leading whole number of a box's text; false when there is none.
bool LeadingInteger(const std::string& text, long* value) {
    const char* start = text.c_str();
    char* end = nullptr;
    const long read = std::strtol(start, &end, 10);
    if (end == start) return false;
    *value = read;
    return true;
}

}  // namespace

const PaletteIds CPaperScaleDlg::kPaletteIds = {
    958, {959, 960, 961, 962, 963, 964, 965, 966, 967, 968, 969, 970, 971, 974, 972, 973}};

BEGIN_MESSAGE_MAP(CPaperScaleDlg, CWhiteDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_HSCROLL()
ON_NOTIFY(NM_CLICK, CPaperScaleDlg::kScaleList, OnScaleListClick)
END_MESSAGE_MAP()

CPaperScaleDlg::CPaperScaleDlg(CWnd* parent) : CWhiteDialog(kPaperScaleTemplate) { m_pParentWnd = parent; }

CListCtrl* CPaperScaleDlg::List() const { return dynamic_cast<CListCtrl*>(GetDlgItem(kScaleList)); }

double CPaperScaleDlg::RowScaleX(int row) const {
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(row)].x : 0;
}
double CPaperScaleDlg::RowScaleY(int row) const {
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(row)].y : 0;
}

BOOL CPaperScaleDlg::OnInitDialog() {
    CWhiteDialog::OnInitDialog();
    filling_ = true;
    for (int id : {kScaleX, kScaleY}) {
        if (CWnd* box = GetDlgItem(id)) box->SendMessage(EM_LIMITTEXT, kBoxBytes - 1, 0);
    }
    for (int id : kTitleIds) {
        if (CWnd* box = GetDlgItem(id)) box->SendMessage(EM_LIMITTEXT, kFrameTextBytes - 1, 0);
    }
    InitScaleList();
    InitPaper();
    InitFrame();
    filling_ = false;
    return TRUE;
}

void CPaperScaleDlg::InitScaleList() {
    CListCtrl* list = List();
    const int groups = LiveGroups();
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
    if (CZemInfo::_tbl != nullptr) header_ = CZemInfo::_tbl->head.drawing;
    std::memset(header_.reserved, 0, sizeof header_.reserved);
    const std::string paper = FieldText(header_.paper, sizeof header_.paper);
    free_paper_ = paper == kFreePaper;
    ShowPaperSize();
    CheckDlgButton(kWhite, header_.background == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kBlack, header_.background == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kGridOn, header_.grid_shown == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kGridOff, header_.grid_shown == 0 ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemInt(kGridX, static_cast<uint16_t>(header_.grid_x), FALSE);
    SetDlgItemInt(kGridY, static_cast<uint16_t>(header_.grid_y), FALSE);
    parsed_[6] = static_cast<float>(static_cast<uint16_t>(header_.grid_x));
    parsed_[7] = static_cast<float>(static_cast<uint16_t>(header_.grid_y));
    if (CComboBox* papers = Combo(*this, kPaper)) {
        papers->ResetContent();
        for (const char* name : kPapers) papers->AddString(name);
        int chosen = -1;
        for (int i = 0; i < papers->GetCount(); ++i) {
            std::string item;
            papers->GetLBText(i, item);
            if (item == paper) chosen = i;
        }
        papers->SetCurSel(chosen);
        if (chosen < 0) SetDlgItemText(kPaper, paper.c_str());
    }
    CheckDlgButton(kLandscapeBox, header_.orientation == kLandscape ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kPortraitBox, header_.orientation == kPortrait ? BST_CHECKED : BST_UNCHECKED);
}

void CPaperScaleDlg::ShowPaperSize() {
    const bool filling = filling_;
    filling_ = true;
    char number[16];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(header_.paper_width));
    SetDlgItemText(kPaperWidth, number);
    std::snprintf(number, sizeof number, "%d", static_cast<int>(header_.paper_height));
    SetDlgItemText(kPaperHeight, number);
    parsed_[4] = static_cast<float>(header_.paper_width);
    parsed_[5] = static_cast<float>(header_.paper_height);
    if (CWnd* box = GetDlgItem(kPaperWidth)) box->EnableWindow(free_paper_ ? TRUE : FALSE);
    if (CWnd* box = GetDlgItem(kPaperHeight)) box->EnableWindow(free_paper_ ? TRUE : FALSE);
    filling_ = filling;
}

void CPaperScaleDlg::InitFrame() {
    // A missing or damaged file starts from the zero record.
    frame_ = B_PFRAME{};
    B_PFRAME read{};
    if (frame_settings::ReadDefaults(&read) == FrameFileRead::kRead) frame_ = read;
    const int margins[] = {frame_.margin_left, frame_.margin_right, frame_.margin_top, frame_.margin_bottom};
    for (int i = 0; i < 4; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", margins[i]);
        SetDlgItemText(kNumberIds[i], number);
        parsed_[i] = static_cast<float>(margins[i]);
    }
    SetDlgItemInt(kYear, static_cast<UINT>(frame_.year), FALSE);
    SetDlgItemInt(kMonth, static_cast<UINT>(frame_.month), FALSE);
    SetDlgItemInt(kDay, static_cast<UINT>(frame_.day), FALSE);
    for (int id : kTitleIds) SetDlgItemText(id, FieldText(TitleText(&frame_, id), kFrameTextBytes).c_str());
    // The widths shown are the drawing's own: the frame is drawn with them.
    // The drawing's table is not reloaded from the defaults, so a cancelled
    // dialog leaves it as it was.
    const int index = std::clamp<int>(int{frame_.width_index}, 0, frame_settings::kWidthIndices - 1);
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(kWidth))) {
        slider->SetRange(0, frame_settings::kWidthIndices - 1);
        slider->SetPos(index);
    }
    ShowWidth();
    CheckDlgButton(kUpdateFrame, frame_.update_flag == 1 ? BST_CHECKED : BST_UNCHECKED);
    const _TABLE* table = CZemInfo::_tbl;
    if (CComboBox* layers = Combo(*this, kLayer)) {
        layers->ResetContent();
        for (int i = 0; table != nullptr && table->layer != nullptr && i < table->head.layers; ++i) {
            layers->AddString(FieldText(table->layer[i].name, sizeof table->layer[i].name).c_str());
        }
        layers->SetCurSel(frame_.layer);
    }
    if (CComboBox* fonts = Combo(*this, kFont)) {
        fonts->ResetContent();
        for (int i = 0; table != nullptr && table->font != nullptr && i < table->head.fonts; ++i) {
            fonts->AddString(FieldText(table->font[i].name, sizeof table->font[i].name).c_str());
        }
        fonts->SetCurSel(frame_.font);
    }
    EnableFrameControls();
}

void CPaperScaleDlg::ShowWidth() {
    const int index = std::clamp<int>(int{frame_.width_index}, 0, frame_settings::kWidthIndices - 1);
    const double width = CZemInfo::_tbl != nullptr ? CZemInfo::_tbl->line_width[index + 1] : 0;
    char number[64];
    set_sform(3, number, width);
    SetDlgItemText(kWidthText, (std::string(number) + "mm").c_str());
}

void CPaperScaleDlg::EnableFrameControls() {
    const BOOL on = frame_.update_flag == 1 ? TRUE : FALSE;
    for (int id : {kMarginLeft, kMarginRight, kMarginTop, kMarginBottom, kLayer, kFont, kWidth}) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
    }
}

// ---------------------------------------------------------------------------
// The user's edits: the dialog's copies only.

void CPaperScaleDlg::OnScaleListClick(NMHDR* /*header*/, LRESULT* result) {
    if (result != nullptr) *result = 0;
    CListCtrl* list = List();
    if (list == nullptr) return;
    int chosen = -1;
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
    if (!ParseNumberText(typed.c_str(), &number) || !(number > 0)) return;
    RowScale& row = rows_[static_cast<size_t>(current_)];
    const double scale = 1.0 / static_cast<double>(number);
    if (id == kScaleX) {
        row.x = scale;
    } else {
        row.y = scale;
    }
    if (CListCtrl* list = List()) list->SetItemText(current_, id == kScaleX ? 1 : 2, ScaleText(scale).c_str());
}

void CPaperScaleDlg::OnPaperChosen() {
    CComboBox* papers = Combo(*this, kPaper);
    const int item = papers != nullptr ? papers->GetCurSel() : -1;
    if (item < 0) return;
    std::string name;
    papers->GetLBText(item, name);
    CopyTextField(header_.paper, sizeof header_.paper, name.c_str());
    free_paper_ = name == kFreePaper;
    if (!free_paper_) {
        int width = header_.paper_width, height = header_.paper_height;
        CZemInfo().GetPaperSize(header_.paper, header_.orientation, &width, &height);
        header_.paper_width = width;
        header_.paper_height = height;
    }
    ShowPaperSize();
}

void CPaperScaleDlg::Pair(int checked, int other) {
    CheckDlgButton(checked, BST_CHECKED);
    CheckDlgButton(other, BST_UNCHECKED);
}

void CPaperScaleDlg::OnUpdateFrame() {
    frame_.update_flag = frame_.update_flag == 0 ? 1 : 0;
    CheckDlgButton(kUpdateFrame, frame_.update_flag == 1 ? BST_CHECKED : BST_UNCHECKED);
    EnableFrameControls();
}

void CPaperScaleDlg::ReadTextField(int id) {
    char* field = TitleText(&frame_, id);
    if (field == nullptr) return;
    std::string typed;
    GetDlgItemText(id, typed);
    CopyTextField(field, kFrameTextBytes, typed.c_str());
}

// A text that is no number keeps the field's value.
void CPaperScaleDlg::ReadNumberBox(int id) {
    std::string typed;
    GetDlgItemText(id, typed);
    long value = 0;
    for (int i = 0; i < 3; ++i) {
        if (id != kDateIds[i]) continue;
        if (!LeadingInteger(typed, &value)) return;
        const int32_t number = static_cast<int32_t>(std::clamp<long>(value, 0, INT32_MAX));
        if (i == 0) frame_.year = number;
        if (i == 1) frame_.month = number;
        if (i == 2) frame_.day = number;
        return;
    }
    for (int i = 0; i < 8; ++i) {
        if (id != kNumberIds[i]) continue;
        if (!LeadingInteger(typed, &value)) return;
        parsed_[i] = static_cast<float>(value);
        const int32_t number = static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
        switch (i) {
            case 0: frame_.margin_left = number; break;
            case 1: frame_.margin_right = number; break;
            case 2: frame_.margin_top = number; break;
            case 3: frame_.margin_bottom = number; break;
            case 4: header_.paper_width = std::max(0, number); break;
            case 5: header_.paper_height = std::max(0, number); break;
            case 6: header_.grid_x = static_cast<int16_t>(std::clamp(number, 0, 65535)); break;
            default: header_.grid_y = static_cast<int16_t>(std::clamp(number, 0, 65535)); break;
        }
        return;
    }
}

BOOL CPaperScaleDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == EN_CHANGE) {
        if (filling_) return TRUE;
        if (id == kScaleX || id == kScaleY) {
            OnScaleText(id);
        } else if (TitleText(&frame_, id) != nullptr) {
            ReadTextField(id);
        } else {
            ReadNumberBox(id);
        }
        return TRUE;
    }
    if (code == CBN_SELCHANGE) {
        if (filling_) return TRUE;
        if (id == kPaper) OnPaperChosen();
        if (id == kLayer || id == kFont) {
            const CComboBox* list = Combo(*this, id);
            const int item = list != nullptr ? list->GetCurSel() : -1;
            if (item >= 0) (id == kLayer ? frame_.layer : frame_.font) = item;
        }
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
            case kLandscapeBox: header_.orientation = kLandscape; Pair(kLandscapeBox, kPortraitBox); return TRUE;
            case kPortraitBox: header_.orientation = kPortrait; Pair(kPortraitBox, kLandscapeBox); return TRUE;
            case kWhite: header_.background = 1; Pair(kWhite, kBlack); return TRUE;
            case kBlack: header_.background = 0; Pair(kBlack, kWhite); return TRUE;
            case kGridOn: header_.grid_shown = 1; Pair(kGridOn, kGridOff); return TRUE;
            case kGridOff: header_.grid_shown = 0; Pair(kGridOff, kGridOn); return TRUE;
            case kUpdateFrame: OnUpdateFrame(); return TRUE;
            default: break;
        }
    }
    return CWhiteDialog::OnCommand(wParam, lParam);
}

void CPaperScaleDlg::OnHScroll(UINT /*code*/, UINT /*pos*/, CScrollBar* /*bar*/) {
    auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(kWidth));
    if (slider == nullptr) return;
    frame_.width_index = std::clamp(slider->GetPos(), 0, frame_settings::kWidthIndices - 1);
    ShowWidth();
}

void CPaperScaleDlg::OnPaint() {
    CPaintDC dc(GetSafeHwnd());
    PaintPalette(*this, kPaletteIds, static_cast<COLORREF>(frame_.colour));
}

void CPaperScaleDlg::OnLButtonDown(UINT /*flags*/, CPoint point) {
    int32_t colour = frame_.colour;
    PickPaletteColour(*this, kPaletteIds, POINT{point.x, point.y}, &colour);
    frame_.colour = colour;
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
    int width = header_.paper_width, height = header_.paper_height;
    if (!free_paper_) CZemInfo().GetPaperSize(header_.paper, header_.orientation, &width, &height);
    if (frame_.update_flag == 1 && !frame_settings::MarginsFit(frame_, width, height)) {
        MessageBeep(static_cast<UINT>(-1));
        return;
    }
    ApplyToDrawing();
    EndDialog(IDOK);
}

bool CPaperScaleDlg::ApplyToDrawing() {
    _TABLE* table = CZemInfo::_tbl;
    const HWND window = table->head.drawing.window;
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
    const int windows = std::clamp<int32_t>(int32_t{mdi.count}, 0, kWindowRecordCount - 1);
    for (int i = 1; i <= windows; ++i) {
        if (window == 0 || mdi.wnd[i].window != window) continue;
        mdi.wnd[i].paper_width = table->head.drawing.paper_width;
        mdi.wnd[i].paper_height = table->head.drawing.paper_height;
    }
    if (windows > 0) {
        CPenSpec().SetVariableColor();
        const COLORREF brush = table->head.drawing.background == 1 ? RGB(255, 255, 255) : RGB(0, 0, 0);
        for (int i = 1; i <= windows; ++i) {
            const HWND open = mdi.wnd[i].window;
            if (open == 0 || !SetWindowBackground(open, brush)) continue;
            if (CWnd* shown = CWnd::FromHandle(open)) shown->InvalidateRect(nullptr, TRUE);
        }
    }
    const int groups = std::min<int>(LiveGroups(), static_cast<int>(rows_.size()));
    for (int g = 0; g < groups; ++g) {
        table->group[g].scale_x = rows_[static_cast<size_t>(g)].x;
        table->group[g].scale_y = rows_[static_cast<size_t>(g)].y;
    }
    CPenSpec().SetGrpInfo();
    frame_settings::FillConfirmed(&frame_, table->head.drawing.paper_width, table->head.drawing.paper_height);
    if (!frame_settings::WriteHandOver(frame_)) {
        // The main frame finds no hand-over file and makes no frame: say so.
        AfxMessageBox("図枠の設定ファイル（TEMP\\fig_frame.dat）に書き込めませんでした。図枠は作成されません。",
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void InstallPaperScaleDialog() {
    CMainFrame::ToolDialogs().paper_scale = [] {
        CPaperScaleDlg dialog(nullptr);
        return dialog.DoModal();
    };
}
