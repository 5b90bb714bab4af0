/*
 * Keeps the slope rows as texts in the list control and sends them to the module through a file,
 * while the text size goes straight into the record as a packed structure. A row passes the number
 * check before it enters the list, and the list is the one store of rows: sending reads them back
 * from it, writes the file, then delivers the file's path. What the module answers decides whether
 * the list is emptied and the window hidden. Both dialogs are single instances reached through the
 * hooks, so InstallSlopeDialogs must have run before the commands can show them.
 */
#include "civil/slope_dlg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "civil/civil_lists.h"
#include "civil/civil_numbers.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/ui.h"
#include "shared/library_preview.h"
#include "shared/module_record.h"
#include "shared/part_drawing.h"
#include "zeminfo/zeminfo.h"

namespace {

// The value -1 asks Windows for the plain beep instead of one of the sounds of the system's
// scheme.
void Beep() { MessageBeep(static_cast<UINT>(-1)); }

// The picture of dialog 437: white, its white figures black, shrunk to 0.8
// of the frame when it does not fit comfortably.
const library_preview::Caller kSlopePicture{static_cast<int>(kSlopeTemplate), CSlopeDlg::kPicture, 0xFFFFFF,
                                            COLORREF{0}, 0.8};

constexpr const char* kPictureFile = "secslope.zem";

}  // namespace

// ---------------------------------------------------------------- 437

BEGIN_MESSAGE_MAP(CSlopeDlg, CModuleDialog)
ON_NOTIFY(NM_CLICK, CSlopeDlg::kList, OnListClick)
ON_WM_PAINT()
END_MESSAGE_MAP()

CSlopeDlg::CSlopeDlg() : CModuleDialogOf(kSlopeTemplate) {}

// The dialog is constructed at the first call, so binding the hooks at the program's start makes
// no dialog yet.
CSlopeDlg& CSlopeDlg::Instance() {
    static CSlopeDlg dialog;
    return dialog;
}

// Null when the control is not there or is no list, so callers test the result before they use it.
CListCtrl* CSlopeDlg::List() const { return dynamic_cast<CListCtrl*>(GetDlgItem(kList)); }

BOOL CSlopeDlg::OnInitDialog() {
    CModuleDialogOf::OnInitDialog();
    // Cut is the choice of a newly made window. Prepare does not touch these buttons, so a fill
    // chosen later outlasts the next start.
    cut_ = true;
    CheckDlgButton(kCut, BST_CHECKED);
    CheckDlgButton(kFill, BST_UNCHECKED);
    if (CListCtrl* list = List()) {
        list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        // Rows and columns go first, so that setting up a list that already has its three columns
        // does not double them.
        list->DeleteAllItems();
        while (list->GetColumnCount() > 0) list->DeleteColumn(0);
        const char* const names[] = {"高さ", "1 : X", "ｽﾃｯﾌﾟ"};
        for (int c = 0; c < 3; ++c) list->InsertColumn(c, names[c], LVCFMT_LEFT, 70);
    }
    return TRUE;
}

int CSlopeDlg::Prepare() {
    // Without a window there is nothing to empty, and the caller gets 0 with the insert position
    // unchanged.
    if (Open() == 0) return 0;
    for (int id : {kHeight, kGradient, kBerm}) SetDlgItemText(id, "");
    if (CListCtrl* list = List()) list->DeleteAllItems();
    EnableRowButtons(false);
    SetPosition(kAtBottom);
    return 1;
}

// All four buttons are set from the one value, so a single one is checked whatever was shown
// before. InsertRow goes by position_ and does not read the buttons back.
void CSlopeDlg::SetPosition(int position) {
    position_ = position;
    CheckDlgButton(kTop, position == kAtTop ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kAbove, position == kAtAbove ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kBelow, position == kAtBelow ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kBottom, position == kAtBottom ? BST_CHECKED : BST_UNCHECKED);
}

void CSlopeDlg::EnableRowButtons(bool enable) {
    for (int id : {kChange, kDelete}) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(enable ? TRUE : FALSE);
    }
}

// The buffer is larger than the file's 100-byte field on purpose of the length check in TypedRow:
// a text of 150 characters arrives whole and is refused there, where a 100-byte buffer would
// shorten it to 99 and let it pass.
std::string CSlopeDlg::Edit(int id) const {
    char text[256] = {};
    GetDlgItemText(id, text, sizeof text);
    return text;
}

bool CSlopeDlg::TypedRow(slope_shape::RowTexts* row) const {
    slope_shape::RowTexts typed{Edit(kHeight), Edit(kGradient), Edit(kBerm)};
    for (const std::string* text : {&typed.height, &typed.gradient, &typed.berm}) {
        double value = 0;
        // The field must also hold the closing zero, so 99 characters fit and 100 do not. The
        // parser is called as in slope_shape::Numbers, so a text accepted here is read the same
        // way when the file is turned into numbers. The caller's row stays as it was unless all
        // three texts pass.
        if (text->size() >= slope_shape::kTextField || !ParseCivilNumber(*text, &value, true)) return false;
    }
    *row = typed;
    return true;
}

// The last row the list reports selected; -1 when none is.
int CSlopeDlg::SelectedRow() const {
    const CListCtrl* list = List();
    if (list == nullptr) return -1;
    int last = -1;
    // The search starts before row 0 and goes on behind the row last found until the list answers
    // -1. With rows 1 and 4 selected the result is 4.
    for (int row = list->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list->GetNextItem(row, LVNI_SELECTED)) {
        last = row;
    }
    return last;
}

void CSlopeDlg::SetRow(int index, const slope_shape::RowTexts& row, bool insert) {
    CListCtrl* list = List();
    if (list == nullptr) return;
    // A new row must exist before its texts can be set; without the insert the texts replace those
    // of the row already at the index.
    if (insert) list->InsertItem(index, row.height.c_str());
    list->SetItemText(index, 0, row.height.c_str());
    list->SetItemText(index, 1, row.gradient.c_str());
    list->SetItemText(index, 2, row.berm.c_str());
}

void CSlopeDlg::InsertRow() {
    CListCtrl* list = List();
    slope_shape::RowTexts row;
    // The count is tested before the insert, so the list stays within the 50 rows that
    // slope_shape::Write accepts. A refused row leaves list and edits as they are, ready to be
    // corrected.
    if (list == nullptr || list->GetItemCount() >= slope_shape::kMaxRows || !TypedRow(&row)) {
        Beep();
        return;
    }
    const int rows = list->GetItemCount();
    const int selected = SelectedRow();
    // Above or below a row needs one selected.
    if ((position_ == kAtAbove || position_ == kAtBelow) && selected < 0) {
        Beep();
        return;
    }
    // With three rows and row 1 selected the new row goes in at 0 for the top, 1 for above, 2 for
    // below and 3 for the bottom. The rows from that index on move down by one.
    int at = rows;
    if (position_ == kAtTop) at = 0;
    if (position_ == kAtAbove) at = selected;
    if (position_ == kAtBelow) at = selected + 1;
    SetRow(at, row, true);
    // Change and delete wait for the next click in the list, which loads the edits from the row
    // they will act on.
    EnableRowButtons(false);
}

void CSlopeDlg::ChangeRow() {
    CListCtrl* list = List();
    const int selected = SelectedRow();
    slope_shape::RowTexts row;
    if (list == nullptr || selected < 0 || !TypedRow(&row)) {
        Beep();
        return;
    }
    // The three texts are replaced together in place, so the order of the rows and their number
    // stay the same.
    SetRow(selected, row, false);
    EnableRowButtons(false);
}

void CSlopeDlg::DeleteRow() {
    CListCtrl* list = List();
    const int selected = SelectedRow();
    if (list == nullptr || selected < 0) {
        Beep();
        return;
    }
    // The rows below move up by one, so an index taken before this call no longer fits them. The
    // buttons are switched off for the same reason as after an insert.
    list->DeleteItem(selected);
    EnableRowButtons(false);
}

// Copies the selected row into the edits, so that a change starts from its present values, and
// then allows change and delete. Without a selected row both edits and buttons stay as they are.
void CSlopeDlg::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    const CListCtrl* list = List();
    const int row = SelectedRow();
    if (list == nullptr || row < 0) return;
    SetDlgItemText(kHeight, list->GetItemText(row, 0).c_str());
    SetDlgItemText(kGradient, list->GetItemText(row, 1).c_str());
    SetDlgItemText(kBerm, list->GetItemText(row, 2).c_str());
    EnableRowButtons(true);
}

// Reads the controls at the moment of the call, the cut choice from its button and the rows from
// top to bottom. That order matters: slope_shape::Build starts each row where the one before it
// ended. Without a list the result has no rows.
slope_shape::HandOver CSlopeDlg::Rows() const {
    slope_shape::HandOver rows;
    rows.cut = IsDlgButtonChecked(kCut) == BST_CHECKED;
    if (const CListCtrl* list = List()) {
        for (int i = 0; i < list->GetItemCount(); ++i) {
            rows.rows.push_back({list->GetItemText(i, 0), list->GetItemText(i, 1), list->GetItemText(i, 2)});
        }
    }
    return rows;
}

// The file has to be complete before the record is delivered, because the record carries just its
// path. If writing fails the user is told, nothing is delivered and the list keeps its rows.
int CSlopeDlg::SendRows() {
    const std::string path = slope_shape::Path();
    if (!slope_shape::Write(path, Rows())) {
        const std::string text = "法面の作業ファイルに書き込めません。\n" + path;
        ::MessageBox(GetSafeHwnd(), text.c_str(), "法面", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    std::vector<uint8_t> payload(path.begin(), path.end());
    // The closing zero marks the end of the path inside the fixed payload, and it counts towards
    // the size tested next.
    payload.push_back(0);
    if (payload.size() > sizeof(DDE_BUF::payload)) return 0;
    DDE_BUF record = DialogRecord(CSlopeCommand::kSlope, kDecide, payload.data(), payload.size());
    // Rows the module refuses stay for mending.
    if (Deliver(&record) != 1) return 0;
    // Reached after the module has taken the rows; from here on they live in its shape, and the
    // next slope starts with an empty list.
    if (CListCtrl* list = List()) list->DeleteAllItems();
    EnableRowButtons(false);
    if (Made()) ShowWindow(SW_HIDE);
    return 1;
}

// The Enter key takes the same way as the button. The base handler is not called, so it is
// SendRows that decides whether the window goes away, and refused rows stay in view.
void CSlopeDlg::OnOK() { SendRows(); }

BOOL CSlopeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        switch (id) {
            case kDecide: SendRows(); return TRUE;
            case kInsert: InsertRow(); return TRUE;
            case kChange: ChangeRow(); return TRUE;
            case kDelete: DeleteRow(); return TRUE;
            case kTop: SetPosition(kAtTop); return TRUE;
            case kAbove: SetPosition(kAtAbove); return TRUE;
            case kBelow: SetPosition(kAtBelow); return TRUE;
            case kBottom: SetPosition(kAtBottom); return TRUE;
            case kCut:
            case kFill:
                // Both buttons are set, so exactly one is checked, and a click on the one already
                // checked leaves it checked.
                CheckDlgButton(kCut, id == kCut ? BST_CHECKED : BST_UNCHECKED);
                CheckDlgButton(kFill, id == kFill ? BST_CHECKED : BST_UNCHECKED);
                return TRUE;
            default: break;
        }
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

int CSlopeDlg::PaintPicture(CDC* dc, const std::string& path) {
    RECT cell{};
    if (!library_preview::CellRect(*this, kPicture, &cell)) return 0;
    dc->DPtoLP(&cell);
    // The frame is filled before the drawing is read, so each early return below leaves it white
    // instead of showing what was there before.
    CBrush fill(kSlopePicture.background);
    dc->FillRect(&cell, &fill);
    // The picture is placed by its lines; without extent in x or y there
    // is nothing to scale it by.
    part_drawing::Figures lines;
    if (!part_drawing::Read(path, part_drawing::kLines, &lines)) return 0;
    const part_drawing::Box box = part_drawing::BoundingBox(lines);
    // Left must be less than right, but top and bottom need only differ, so either of them may be
    // the larger.
    if (box.empty || !(box.right > box.left) || !(box.bottom != box.top)) return 0;
    return library_preview::PaintCell(*this, dc, path, kSlopePicture);
}

void CSlopeDlg::OnPaint() {
    // The paint object must be made even when no picture can be drawn: it marks the area as
    // painted, and without it Windows would send the paint message again and again.
    CPaintDC dc(GetSafeHwnd());
    PaintPicture(&dc, library_preview::PartDrawingPath(kPictureFile));
}

// ---------------------------------------------------------------- 438

CSlopeTextDlg::CSlopeTextDlg() : CModuleDialogOf(kSlopeTextTemplate) {
    // The two sizes are registered with the base class, and OnCommand below passes the messages of
    // their edits on to it. The decimals and the font are handled here.
    NumberField(kHeight, &height_);
    NumberField(kWidth, &width_);
}

CSlopeTextDlg& CSlopeTextDlg::Instance() {
    static CSlopeTextDlg dialog;
    return dialog;
}

BOOL CSlopeTextDlg::OnInitDialog() {
    CModuleDialogOf::OnInitDialog();
    ShowValues();
    return TRUE;
}

void CSlopeTextDlg::FillFonts() {
    civil_lists::FillFonts(dynamic_cast<CComboBox*>(GetDlgItem(kFont)), 0);
}

int CSlopeTextDlg::Prepare() {
    if (Open() == 0) return 0;
    FillFonts();
    return 1;
}

// Setting the text comes back to OnCommand as a change of the edit, which parses the same number
// and so leaves decimals_ as it is.
void CSlopeTextDlg::ShowValues() { SetDlgItemText(kDecimals, std::to_string(decimals_).c_str()); }

SlopeTextParameters CSlopeTextDlg::Values() const {
    // Starting from zeros leaves the bytes behind the font's name zero too, so the record holds no
    // stray memory. OnCommand takes names of up to 99 characters, so the copy does not shorten
    // them.
    SlopeTextParameters p{};
    p.height = height_;
    p.width = width_;
    std::snprintf(p.font, sizeof p.font, "%s", font_.c_str());
    p.decimals = decimals_;
    return p;
}

bool CSlopeTextDlg::ValuesPass(int) const {
    return height_ > 0 && width_ > 0 && decimals_ >= 0 && decimals_ <= 16;
}

std::vector<uint8_t> CSlopeTextDlg::Payload(int) const { return PayloadOf(Values()); }

BOOL CSlopeTextDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (id == kDecimals && (code == EN_UPDATE || code == EN_CHANGE)) {
        // A whole number of decimals; any other text keeps the last one.
        char text[64] = {};
        GetDlgItemText(kDecimals, text, sizeof text);
        char* end = nullptr;
        const long n = std::strtol(text, &end, 10);
        // "3" is taken. An empty text parses nothing, "2x" stops at the x and "17" is out of
        // range, so each of these keeps the former value while the user is still typing.
        if (end != text && *end == '\0' && n >= 0 && n <= 16) decimals_ = static_cast<int>(n);
        return TRUE;
    }
    if (id == kFont && code == CBN_SELCHANGE) {
        auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kFont));
        if (list != nullptr && list->GetCurSel() >= 0) {
            std::string name;
            list->GetLBText(list->GetCurSel(), name);
            // The font is sent in a 100-byte field with its zero.
            if (name.size() < sizeof(SlopeTextParameters::font)) font_ = name;
        }
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

// The hooks look the instance up when they are called, not now. They return nothing, so a dialog
// that could not be made is not reported to the module through them.
void InstallSlopeDialogs() {
    SlopeDialogHooks& hooks = SlopeHooks();
    hooks.prepare_rows = [] { CSlopeDlg::Instance().Prepare(); };
    hooks.show_rows = [](int mode) { CSlopeDlg::Instance().ShowDialog(mode); };
    hooks.prepare_text = [] { CSlopeTextDlg::Instance().Prepare(); };
    hooks.show_text = [](int mode) { CSlopeTextDlg::Instance().ShowDialog(mode); };
}
