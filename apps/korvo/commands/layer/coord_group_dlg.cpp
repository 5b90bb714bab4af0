#include "layer/coord_group_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "PeerLink/PeerLink.h"
#include "geomkit/texts.h"
#include "layer/origin_pos_dlg.h"
#include "platform/controls.h"
#include "platform/sjis.h"
#include "shared/module_record.h"
#include "shared/number_field.h"
#include "shared/undo_step.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace {

// The angles of the dialog are degrees, stored as radians with this pi.
using korvo_math::kPi;

constexpr uint8_t kAxesMask = 0xF0;
constexpr uint8_t kSurvey = 0x10;

struct Column {
    const char* heading;
    int width;
};
constexpr Column kColumns[] = {
    {"番号", 30}, {"表示状態", 30}, {"座標系", 30}, {"回転角度", 60}, {"Ｘ倍率", 60}, {"Ｙ倍率", 60}, {"名前", 200},
};
constexpr int kColumnCount = static_cast<int>(sizeof kColumns / sizeof kColumns[0]);

int LiveGroupCount() {
    if (CZemInfo::_tbl == nullptr || CZemInfo::_tbl->group == nullptr) return 0;
    return std::max<int>(0, CZemInfo::_tbl->head.groups);
}

uint8_t StateOf(const GROUP_REC& g) { return g.flags & kGroupStateMask; }
uint8_t AxesOf(const GROUP_REC& g) { return static_cast<uint8_t>(g.flags >> 4); }
void SetState(GROUP_REC* g, uint8_t state) {
    g->flags = static_cast<uint8_t>((g->flags & kAxesMask) | state);
}
void SetAxes(GROUP_REC* g, uint8_t axes) {
    g->flags = static_cast<uint8_t>((g->flags & kGroupStateMask) | (axes << 4));
}

const char* StateText(const GROUP_REC& g) {
    switch (StateOf(g)) {
        case kStateEditable: return "○";
        case kStateHidden: return "×";
        case kStateShownOnly: return "△";
        default: return "";
    }
}

// A scale is stored as 1/n and shown as n. A scale of 0 (a damaged table)
// shows 0 rather than a division by it.
double Denominator(double scale) {
    if (scale == 0 || !std::isfinite(scale)) return 0;
    const double n = 1 / scale;
    return std::isfinite(n) ? n : 0;
}

// The scale column of a row: "1/n", or "0" for a scale that gives no n
// (a damaged table), so the row does not claim a scale of one over zero.
void ScaleText(double scale, char* out, size_t size) {
    if (scale == 0 || !std::isfinite(scale)) {
        std::snprintf(out, size, "0");
        return;
    }
    char number[50];
    set_sform(1, number, Denominator(scale));
    std::snprintf(out, size, "1/%s", number);
}

// The name of a group as far as its field holds one, also without a zero.
std::string NameOf(const GROUP_REC& g) { return std::string(g.name, strnlen(g.name, sizeof g.name)); }

bool Contains(const COORD_GROUP_LIST& list, int row) {
    for (int i = 0; i < list.count; ++i) {
        if (list.group[i] == row) return true;
    }
    return false;
}

}  // namespace

BEGIN_MESSAGE_MAP(CCoordGroupDlg, CWhiteDialog)
ON_WM_PAINT()
ON_WM_CLOSE()
ON_NOTIFY(NM_CLICK, CCoordGroupDlg::kList, OnListClick)
ON_NOTIFY(LVN_ITEMCHANGED, CCoordGroupDlg::kList, OnListItemChanged)
END_MESSAGE_MAP()

CCoordGroupDlg::CCoordGroupDlg() : CWhiteDialog(kCoordGroupTemplate) {}

CCoordGroupDlg::~CCoordGroupDlg() = default;

CCoordGroupDlg& CCoordGroupDlg::Instance() {
    static CCoordGroupDlg dialog;
    return dialog;
}

bool CCoordGroupDlg::Made() const { return created_ && IsWindow(GetSafeHwnd()); }

CListCtrl* CCoordGroupDlg::List() const { return dynamic_cast<CListCtrl*>(GetDlgItem(kList)); }

GROUP_REC* CCoordGroupDlg::Working(int group) {
    if (group < 0 || group >= working_count_) return nullptr;
    return &working_[static_cast<size_t>(group)];
}

const GROUP_REC* CCoordGroupDlg::WorkingGroup(int group) const {
    if (group < 0 || group >= working_count_) return nullptr;
    return &working_[static_cast<size_t>(group)];
}

// ---------------------------------------------------------------------------
// Opening and filling.

BOOL CCoordGroupDlg::OnInitDialog() {
    // The base's OnInitDialog exchanges no data here and is not needed.
    current_ = 0;
    origin_method_ = 1;
    suppress_ = false;
    decimals_ = CPeerLink::prt_pos;
    previous_ = COORD_GROUP_LIST{};
    followed_.clear();
    followed_revision_ = ~uint64_t{0};
    // The boxes take what the text buffer holds; a longer text is refused
    // rather than read cut.
    for (int id : {kName, kScaleX, kScaleY, kAngle}) {
        if (CWnd* box = GetDlgItem(id)) box->SendMessage(EM_LIMITTEXT, kTextBytes - 1, 0);
    }
    return TRUE;
}

int CCoordGroupDlg::Open() {
    if (!Made()) {
        created_ = Create(kCoordGroupTemplate, nullptr) != FALSE;
        if (!created_) return 0;
        BringMainWindowToFront();
    }
    suppress_ = false;
    working_count_ = LiveGroupCount();
    if (working_.size() < static_cast<size_t>(working_count_)) working_.resize(static_cast<size_t>(working_count_));
    if (working_count_ > 0) {
        std::memcpy(working_.data(), CZemInfo::_tbl->group, sizeof(GROUP_REC) * static_cast<size_t>(working_count_));
    }
    // The group kept from an earlier start may lie past the table of the
    // drawing open now.
    if (current_ >= working_count_) current_ = 0;
    previous_ = COORD_GROUP_LIST{};
    FillList();
    ShowWindow(SW_SHOW);
    SetForegroundWindow(GetSafeHwnd());
    return 1;
}

int CCoordGroupDlg::ShowDialog(int show) {
    if (!Made()) return 0;
    ShowWindow(show != 0 ? SW_SHOW : SW_HIDE);
    return 1;
}

int CCoordGroupDlg::FillList() {
    CListCtrl* list = List();
    if (list == nullptr) return 0;
    MarkOriginMethod(origin_method_);
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    while (list->GetColumnCount() > 0) list->DeleteColumn(0);
    list->DeleteAllItems();
    for (int c = 0; c < kColumnCount; ++c) list->InsertColumn(c, kColumns[c].heading, LVCFMT_LEFT, kColumns[c].width);
    for (int g = 0; g < working_count_; ++g) InsertRow(g);
    if (FillFields(current_) == 0) ClearFields();
    if (current_ < working_count_) {
        list->SetItemState(current_, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        previous_.count = 1;
        previous_.group[0] = static_cast<int16_t>(current_);
    }
    RememberFollowed();
    InvalidatePreview();
    return 1;
}

int CCoordGroupDlg::FillFields(int group) {
    const GROUP_REC* g = WorkingGroup(group);
    if (g == nullptr) return 0;
    // Filling the boxes is no entry of the user's.
    const bool suppressed = suppress_;
    suppress_ = true;
    std::snprintf(text_, sizeof text_, "%d", group);
    SetDlgItemText(kNumber, text_);
    // A name longer than the box shows as much of it as the box holds, on
    // whole characters.
    CopyTextField(text_, sizeof text_, NameOf(*g).c_str());
    SetDlgItemText(kName, text_);
    switch (StateOf(*g)) {
        case kStateEditable: MarkState(kShown); break;
        case kStateHidden: MarkState(kHidden); break;
        case kStateShownOnly: MarkState(kProvisional); break;
        default: break;
    }
    MarkAxes(AxesOf(*g) == 1 ? kSurveyAxes : kMathAxes);
    set_sform(1, text_, Denominator(g->scale_x));
    SetDlgItemText(kScaleX, text_);
    set_sform(1, text_, Denominator(g->scale_y));
    SetDlgItemText(kScaleY, text_);
    set_sform(decimals_, text_, g->angle * 180 / kPi);
    SetDlgItemText(kAngle, text_);
    suppress_ = suppressed;
    return 1;
}

// A drawing without groups leaves no group's values in the boxes.
void CCoordGroupDlg::ClearFields() {
    const bool suppressed = suppress_;
    suppress_ = true;
    for (int id : {kNumber, kName, kScaleX, kScaleY, kAngle}) SetDlgItemText(id, "");
    suppress_ = suppressed;
}

int CCoordGroupDlg::InsertRow(int group) {
    CListCtrl* list = List();
    if (list == nullptr || WorkingGroup(group) == nullptr) return 0;
    list->DeleteItem(group);
    std::snprintf(text_, sizeof text_, "%d", group);
    if (list->InsertItem(group, text_) < 0) return 0;
    return UpdateRow(group);
}

int CCoordGroupDlg::UpdateRow(int group) {
    CListCtrl* list = List();
    const GROUP_REC* g = WorkingGroup(group);
    if (list == nullptr || g == nullptr) return 0;
    list->SetItemText(group, 1, StateText(*g));
    list->SetItemText(group, 2, AxesOf(*g) == 1 ? "測量座標" : "数学座標");
    set_sform(decimals_, text_, g->angle * 180 / kPi);
    list->SetItemText(group, 3, text_);
    for (int axis = 0; axis < 2; ++axis) {
        ScaleText(axis == 0 ? g->scale_x : g->scale_y, text_, sizeof text_);
        list->SetItemText(group, 4 + axis, text_);
    }
    CopyTextField(text_, sizeof text_, NameOf(*g).c_str());
    list->SetItemText(group, 6, text_);
    return 1;
}

// ---------------------------------------------------------------------------
// Requests to the command.

int CCoordGroupDlg::Deliver(DDE_BUF* record) {
    CCoordGroupCommand module;
    return module.OnCommand(record);
}

int CCoordGroupDlg::SendRequest(int code, int kind, const COORD_GROUP_LIST* groups) {
    DDE_BUF record = groups != nullptr ? DialogRecord(kCommand, code, groups, sizeof *groups) : DialogRecord(kCommand, code);
    record.kind = kind;
    return Deliver(&record);
}

int CCoordGroupDlg::Apply() {
    // The group table is written without an undo step: an open layer edit
    // ends first, as before any recorded change, so that its Cancel never
    // reads the groups back over this change.
    CUndoStep::BeforeUnrecordedChange();
    const int live = LiveGroupCount();
    const int count = std::min(live, working_count_);
    if (count > 0) std::memcpy(CZemInfo::_tbl->group, working_.data(), sizeof(GROUP_REC) * static_cast<size_t>(count));
    return SendRequest(kApplyCode, kDdeKindEvent, nullptr);
}

int CCoordGroupDlg::CancelCommand() {
    SendRequest(kCancelCode, kDdeKindEvent, nullptr);
    ShowDialog(0);
    return 1;
}

COORD_GROUP_LIST CCoordGroupDlg::SelectedRows() const {
    COORD_GROUP_LIST rows{};
    const CListCtrl* list = List();
    if (list == nullptr) return rows;
    for (int row = list->GetNextItem(-1, LVNI_SELECTED); row >= 0 && rows.count < kMaxRows;
         row = list->GetNextItem(row, LVNI_SELECTED)) {
        rows.group[rows.count++] = static_cast<int16_t>(row);
    }
    return rows;
}

int CCoordGroupDlg::ShowAxes() {
    const COORD_GROUP_LIST rows = SelectedRows();
    return SendRequest(kGroupsCode, kAxesKind, &rows);
}

int CCoordGroupDlg::SetOriginByClick() {
    ShowDialog(0);
    const COORD_GROUP_LIST rows = SelectedRows();
    return SendRequest(kGroupsCode, kOriginKind, &rows);
}

int CCoordGroupDlg::SetOriginByPosition() {
    COriginPosDlg choose;
    if (choose.DoModal() != IDOK) return 0;
    const DRAW_HEADER& paper = CZemInfo::_tbl->head.drawing;
    const DPT origin = COriginPosDlg::OriginOf(choose.Choice(), paper.paper_width, paper.paper_height);
    // Each group is applied as soon as it has its new origin.
    const COORD_GROUP_LIST rows = SelectedRows();
    for (int i = 0; i < rows.count; ++i) {
        GROUP_REC* g = Working(rows.group[i]);
        if (g == nullptr) continue;
        g->origin_x = origin.x;
        g->origin_y = origin.y;
        Apply();
    }
    return 1;
}

// ---------------------------------------------------------------------------
// The selection.

namespace {

// Every selected row, past the rows a selection list holds too.
std::vector<int> AllSelected(const CListCtrl& list) {
    std::vector<int> rows;
    for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED)) {
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

void CCoordGroupDlg::RememberFollowed() {
    const CListCtrl* list = List();
    followed_revision_ = list != nullptr ? list->Revision() : ~uint64_t{0};
    followed_ = list != nullptr ? AllSelected(*list) : std::vector<int>();
}

// The rows of one change after the first, and its click, find the selection
// as it was followed and do nothing: past the rows a list holds a second
// look would take the next row for a new one.
int CCoordGroupDlg::FollowSelection() {
    const CListCtrl* list = List();
    if (list == nullptr) return 0;
    if (list->Revision() == followed_revision_ && AllSelected(*list) == followed_) return 1;
    suppress_ = true;
    const COORD_GROUP_LIST rows = SelectedRows();
    for (int i = 0; i < rows.count; ++i) {
        if (!Contains(previous_, rows.group[i])) {
            current_ = rows.group[i];
            FillFields(current_);
            break;
        }
    }
    suppress_ = false;
    previous_ = rows;
    RememberFollowed();
    InvalidatePreview();
    return 1;
}

// A click, and each row whose state the user changed (keys too), follow
// the selection.
void CCoordGroupDlg::OnListClick(NMHDR* /*header*/, LRESULT* result) {
    FollowSelection();
    *result = 0;
}

void CCoordGroupDlg::OnListItemChanged(NMHDR* header, LRESULT* result) {
    if (reinterpret_cast<const NMLISTVIEW*>(header)->uNewState != 0) FollowSelection();
    *result = 0;
}

void CCoordGroupDlg::InvalidatePreview() {
    RECT rect{};
    if (PanelRect(&rect)) InvalidateRect(&rect, FALSE);
}

bool CCoordGroupDlg::PanelRect(RECT* rect) const {
    CWnd* panel = GetDlgItem(kPreview);
    if (panel == nullptr) return false;
    panel->GetWindowRect(rect);
    ScreenToClient(rect);
    return true;
}

int CCoordGroupDlg::PaintPreview(CDC* dc) {
    RECT rect{};
    if (!PanelRect(&rect)) return 0;
    CLayerPreview::ClearPanel(dc, rect);
    const COORD_GROUP_LIST rows = SelectedRows();
    // The figures' groups index the live table's rates.
    const int live = LiveGroupCount();
    for (int i = 0; i < rows.count; ++i) {
        if (rows.group[i] < live) preview_.DrawGroupPreview(dc, &rect, rows.group[i]);
    }
    return 1;
}

void CCoordGroupDlg::OnPaint() {
    CPaintDC dc(GetSafeHwnd());
    PaintPreview(&dc);
}

// ---------------------------------------------------------------------------
// The boxes of the current group.

void CCoordGroupDlg::OnNumberText() {
    if (suppress_) return;
    GetDlgItemText(kNumber, text_, sizeof text_);
    char* end = nullptr;
    const long number = std::strtol(text_, &end, 10);
    if (end == text_ || number < 0 || number >= working_count_) {
        SetDlgItemText(kNumber, "0");
    } else if (number != current_) {
        current_ = static_cast<int>(number);
        if (CListCtrl* list = List()) list->SetItemState(current_, LVIS_SELECTED, LVIS_SELECTED);
        FillFields(current_);
    }
    InvalidatePreview();
}

void CCoordGroupDlg::OnNameText() {
    GROUP_REC* g = Working(current_);
    if (g == nullptr) return;
    GetDlgItemText(kName, text_, sizeof text_);
    if (NameOf(*g) == text_) return;
    CopyTextField(g->name, sizeof g->name, text_);
    UpdateRow(current_);
}

void CCoordGroupDlg::OnScaleText(int id) {
    GetDlgItemText(id, text_, sizeof text_);
    // A text that gives no finite number is no entry.
    if (!ParseNumberText(text_, &number_)) return;
    if (number_ < 0) {
        // The current group's own denominator goes back into the box, and
        // counts as what was typed.
        const GROUP_REC* g = WorkingGroup(current_);
        if (g == nullptr) return;
        set_sform(decimals_, text_, Denominator(id == kScaleX ? g->scale_x : g->scale_y));
        SetDlgItemText(id, text_);
        GetDlgItemText(id, text_, sizeof text_);
        if (!ParseNumberText(text_, &number_) || number_ < 0) return;
    }
    if (!(number_ > 0) || suppress_) return;
    const double scale = 1 / static_cast<double>(number_);
    const COORD_GROUP_LIST rows = SelectedRows();
    for (int i = 0; i < rows.count; ++i) {
        GROUP_REC* g = Working(rows.group[i]);
        if (g == nullptr) continue;
        // Packed fields: read and written by name, never by reference.
        const double stored = id == kScaleX ? g->scale_x : g->scale_y;
        if (stored == scale) continue;
        if (id == kScaleX) {
            g->scale_x = scale;
        } else {
            g->scale_y = scale;
        }
        UpdateRow(rows.group[i]);
    }
}

void CCoordGroupDlg::OnAngleText() {
    GetDlgItemText(kAngle, text_, sizeof text_);
    if (!ParseNumberText(text_, &number_) || suppress_) return;
    const double angle = static_cast<double>(number_) / 180 * kPi;
    const COORD_GROUP_LIST rows = SelectedRows();
    for (int i = 0; i < rows.count; ++i) {
        GROUP_REC* g = Working(rows.group[i]);
        if (g == nullptr || g->angle == angle) continue;
        g->angle = angle;
        UpdateRow(rows.group[i]);
    }
}

// ---------------------------------------------------------------------------
// The check boxes and buttons.

void CCoordGroupDlg::MarkState(int id) {
    CheckDlgButton(kShown, id == kShown ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kHidden, id == kHidden ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kProvisional, id == kProvisional ? BST_CHECKED : BST_UNCHECKED);
}

void CCoordGroupDlg::MarkAxes(int id) {
    CheckDlgButton(kMathAxes, id == kMathAxes ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kSurveyAxes, id == kSurveyAxes ? BST_CHECKED : BST_UNCHECKED);
}

void CCoordGroupDlg::MarkOriginMethod(int method) {
    origin_method_ = method;
    CheckDlgButton(kFivePoints, method == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kByClick, method == 2 ? BST_CHECKED : BST_UNCHECKED);
}

void CCoordGroupDlg::OnStateBox(int id) {
    const uint8_t state = id == kShown ? kStateEditable : id == kHidden ? kStateHidden : kStateShownOnly;
    MarkState(id);
    // Each group is applied as soon as it changes; one already in the state
    // applies nothing.
    const COORD_GROUP_LIST rows = SelectedRows();
    for (int i = 0; i < rows.count; ++i) {
        GROUP_REC* g = Working(rows.group[i]);
        if (g == nullptr || StateOf(*g) == state) continue;
        SetState(g, state);
        UpdateRow(rows.group[i]);
        Apply();
    }
}

void CCoordGroupDlg::OnAxesBox(int id) {
    const uint8_t from = id == kMathAxes ? 1 : 0;
    const uint8_t to = id == kMathAxes ? 0 : 1;
    MarkAxes(id);
    const COORD_GROUP_LIST rows = SelectedRows();
    for (int i = 0; i < rows.count; ++i) {
        GROUP_REC* g = Working(rows.group[i]);
        // Axes 2 and 3 are neither, and stay.
        if (g == nullptr || AxesOf(*g) != from) continue;
        SetAxes(g, to);
        UpdateRow(rows.group[i]);
        Apply();
    }
}

void CCoordGroupDlg::OnStateButton(int id) {
    const COORD_GROUP_LIST rows = SelectedRows();
    for (int g = 0; g < working_count_; ++g) {
        GROUP_REC* group = Working(g);
        const uint8_t state = StateOf(*group);
        if (id == kAllShown) {
            SetState(group, kStateEditable);
        } else if (id == kSelectedShown) {
            SetState(group, Contains(rows, g) ? kStateEditable : kStateHidden);
        } else if (state == kStateEditable) {
            SetState(group, kStateHidden);
        } else if (state == kStateHidden || state == kStateShownOnly) {
            SetState(group, kStateEditable);
        }
        UpdateRow(g);
    }
    MarkState(id == kInvertShown ? kHidden : kShown);
    Apply();
}

void CCoordGroupDlg::OnOriginButton() {
    if (origin_method_ == 2) {
        SetOriginByClick();
    } else {
        SetOriginByPosition();
    }
}

void CCoordGroupDlg::OnOK() { Apply(); }

void CCoordGroupDlg::OnCancel() { CancelCommand(); }

void CCoordGroupDlg::OnClose() { CancelCommand(); }

BOOL CCoordGroupDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == EN_UPDATE) {
        switch (id) {
            case kNumber: OnNumberText(); return TRUE;
            case kName:
                if (!suppress_) OnNameText();
                return TRUE;
            case kScaleX:
            case kScaleY: OnScaleText(id); return TRUE;
            case kAngle: OnAngleText(); return TRUE;
            default: break;
        }
    } else if (code == BN_CLICKED) {
        switch (id) {
            case kShown:
            case kHidden:
            case kProvisional: OnStateBox(id); return TRUE;
            case kMathAxes:
            case kSurveyAxes: OnAxesBox(id); return TRUE;
            case kFivePoints: MarkOriginMethod(1); return TRUE;
            case kByClick: MarkOriginMethod(2); return TRUE;
            case kAllShown:
            case kSelectedShown:
            case kInvertShown: OnStateButton(id); return TRUE;
            case kChangeOrigin: OnOriginButton(); return TRUE;
            case kShowAxes: ShowAxes(); return TRUE;
            case kCancelCode: CancelCommand(); return TRUE;
            default: break;
        }
    }
    return CWhiteDialog::OnCommand(wParam, lParam);
}

void InstallCoordGroupDialog() {
    // The one dialog object of the run is built with the program; its
    // window waits for the first start.
    CCoordGroupDlg::Instance();
    CoordGroupHooks& hooks = CoordGroupDialogHooks();
    hooks.open = [] { CCoordGroupDlg::Instance().Open(); };
    hooks.show = [](int show) { CCoordGroupDlg::Instance().ShowDialog(show); };
}
