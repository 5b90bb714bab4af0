/*
 * Keeps one contour line as rows of a list control and trades it with the command module through
 * the working file. Edits feed two members, head_ for name and elevation and scratch_ for the next
 * point, and insertion copies from them into a row. Kind and coordinates then live only as cell
 * text, which Rows() scans back into vertices when the line is sent. The hooks bound at the end
 * are the module's way in; SendRows() is the way out, and it writes the file before it notifies
 * the module.
 */
#include "civil/contour_dlg.h"

#include <string>

#include "PeerLink/PeerLink.h"
#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "platform/controls.h"
#include "platform/listview.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "shared/number_field.h"

namespace {

// The values are the list's column indexes, so their order has to match kHeadings and kWidths in
// OnInitDialog.
enum Column { kColKind, kColX, kColY, kColElevation };

// These texts are storage as well as display: a row's kind is kept nowhere else, and KindOf
// compares against the same constants that KindText put into the cell.
constexpr const char* kArcText = "円弧";
constexpr const char* kSplineText = "スプライン";

std::string Formatted(int decimals, double value) {
    char text[128] = {};
    set_sform(decimals, text, value);
    return text;
}

const char* KindText(uint8_t kind) {
    if (kind == kContourArcMiddle) return kArcText;
    if (kind == kContourSplineMiddle) return kSplineText;
    return "";
}

// Any other text, the empty cell included, counts as straight.
uint8_t KindOf(const std::string& text) {
    if (text == kArcText) return kContourArcMiddle;
    if (text == kSplineText) return kContourSplineMiddle;
    return kContourStraight;
}

// A cell's or edit's text through the dialogs' one-float scan; a text that
// does not scan keeps `*value`.
void Scan(const std::string& text, float* value) {
    // Scanning into a copy keeps the caller's value even if a failed scan has already written
    // something.
    float read = *value;
    if (ParseNumberText(text.c_str(), &read)) *value = read;
}

void Beep() { MessageBeep(static_cast<UINT>(-1)); }

}  // namespace

BEGIN_MESSAGE_MAP(CContourDlg, CModuleDialog)
ON_NOTIFY(NM_CLICK, CContourDlg::kList, OnListClick)
END_MESSAGE_MAP()

CContourDlg::CContourDlg() : CModuleDialogOf(kContourTemplate) { SetFocusField(kX); }

CContourDlg& CContourDlg::Instance() {
    static CContourDlg dialog;
    return dialog;
}

// Null while there is no list control to find, so callers test the result before using it.
CListCtrl* CContourDlg::List() const { return dynamic_cast<CListCtrl*>(GetDlgItem(kList)); }

BOOL CContourDlg::OnInitDialog() {
    CModuleDialogOf::OnInitDialog();
    decimals_ = CPeerLink::prt_pos;
    head_ = CONTOUR_HEAD{};
    scratch_ = CONTOUR_VERTEX{};
    if (CListCtrl* list = List()) {
        list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        // Rows and old columns go first, so that the list ends with exactly the four columns below
        // whatever it held before.
        list->DeleteAllItems();
        while (list->GetColumnCount() > 0) list->DeleteColumn(0);
        static const char* const kHeadings[] = {"属性", "Ｘ座標", "Ｙ座標", "標高"};
        static const int kWidths[] = {60, 100, 100, 100};
        for (int c = 0; c < 4; ++c) list->InsertColumn(c, kHeadings[c], LVCFMT_LEFT, kWidths[c]);
    }
    return TRUE;
}

int CContourDlg::Prepare() {
    if (Open() == 0) return 0;
    // The flag and the box are set together because a click toggles closed_ and then paints the
    // box from it, without reading the box.
    closed_ = 1;
    CheckDlgButton(kClosed, BST_CHECKED);
    GreyRowButtons();
    if (CListCtrl* list = List()) list->DeleteAllItems();
    head_.vertex_count = 0;
    BringMainWindowToFront();
    return 1;
}

// The buttons were enabled for the position and neighbours of the clicked row, which an insertion,
// deletion or change of kind makes stale. They stay grey until the next click on the list judges
// the row again.
void CContourDlg::GreyRowButtons() {
    for (int id : {kDelete, kArc, kLine}) {
        if (CWnd* button = GetDlgItem(id)) button->EnableWindow(FALSE);
    }
}

void CContourDlg::Activate() { Show(1); }

int CContourDlg::Selected() const {
    const CListCtrl* list = List();
    return list != nullptr ? list->GetNextItem(-1, LVNI_SELECTED) : -1;
}

// Takes the point from scratch_ and the elevation from head_, so a caller sets both before the
// call. The new row is left selected, since Selected() is where the next insertion starts from.
void CContourDlg::InsertRowAt(int at, uint8_t kind) {
    CListCtrl* list = List();
    if (list == nullptr) return;
    const int row = list->InsertItem(at, KindText(kind));
    if (row < 0) return;
    list->SetItemText(row, kColX, Formatted(decimals_, scratch_.point.x).c_str());
    list->SetItemText(row, kColY, Formatted(decimals_, scratch_.point.y).c_str());
    list->SetItemText(row, kColElevation, Formatted(decimals_, head_.elevation).c_str());
    list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    head_.vertex_count = list->GetItemCount();
}

void CContourDlg::InsertRow() {
    GreyRowButtons();
    const CListCtrl* list = List();
    if (list == nullptr) return;
    const int selected = Selected();
    // With row 1 of four selected the new row becomes row 2; with nothing selected it is appended
    // as row 4.
    InsertRowAt(selected >= 0 ? selected + 1 : list->GetItemCount(), kContourStraight);
    Activate();
}

void CContourDlg::DeleteRow() {
    GreyRowButtons();
    CListCtrl* list = List();
    const int selected = Selected();
    if (list != nullptr && selected >= 0) {
        list->DeleteItem(selected);
        head_.vertex_count = list->GetItemCount();
    }
    Activate();
}

void CContourDlg::SetRowKind(bool arc) {
    GreyRowButtons();
    CListCtrl* list = List();
    const int selected = Selected();
    // Row 0 is refused because an arc's middle needs a vertex before it to start from.
    if (list != nullptr && selected >= 1) list->SetItemText(selected, kColKind, arc ? kArcText : "");
}

void CContourDlg::Clear() {
    if (CListCtrl* list = List()) list->DeleteAllItems();
    head_.vertex_count = 0;
    Activate();
}

bool CContourDlg::LoadWorkFile(const std::string& path) {
    Show(1);
    CListCtrl* list = List();
    if (list == nullptr) return false;
    list->DeleteAllItems();
    head_.vertex_count = 0;
    contour_work::ContourForm form;
    if (contour_work::Read(path, &form) != contour_work::ReadFault::kNone) return false;
    // The head is taken before the rows, since InsertRowAt prints its elevation into each of them.
    // Its count restarts at zero and follows the list as the rows arrive.
    head_ = form.head;
    head_.vertex_count = 0;
    for (const CONTOUR_VERTEX& v : form.vertices) {
        scratch_ = v;
        const int selected = Selected();
        InsertRowAt(selected >= 0 ? selected + 1 : list->GetItemCount(), v.kind);
    }
    // Reached only after a successful read; a file that was refused stays on disk.
    contour_work::Remove(path);
    return true;
}

contour_work::ContourForm CContourDlg::Rows() const {
    contour_work::ContourForm form;
    form.head = head_;
    const CListCtrl* list = List();
    if (list == nullptr) return form;
    for (int i = 0; i < list->GetItemCount(); ++i) {
        // A cell that does not scan falls back to the coordinate in scratch_, not to zero.
        float x = static_cast<float>(scratch_.point.x), y = static_cast<float>(scratch_.point.y);
        Scan(list->GetItemText(i, kColX), &x);
        Scan(list->GetItemText(i, kColY), &y);
        form.vertices.push_back(CONTOUR_VERTEX{KindOf(list->GetItemText(i, kColKind)), DPT{x, y}});
    }
    if (closed_ != 0 && !form.vertices.empty()) {
        const DPT first = form.vertices.front().point, last = form.vertices.back().point;
        // Rows (0,0), (10,0), (10,10) give four vertices, the last one (0,0) again. A line loaded
        // already closed ends on its first point, so sending it again adds no second closing
        // vertex.
        if (SamePoint(&last, &first) == 0) form.vertices.push_back(CONTOUR_VERTEX{kContourStraight, first});
    }
    form.head.vertex_count = static_cast<int32_t>(form.vertices.size());
    return form;
}

int CContourDlg::SendRows() {
    const CListCtrl* list = List();
    if (list == nullptr) return 0;
    const int rows = list->GetItemCount();
    // A curved middle needs a vertex after it, and a closed line two
    // vertices to close.
    if ((rows > 0 && KindOf(list->GetItemText(rows - 1, kColKind)) != kContourStraight) ||
        (closed_ != 0 && rows < 2)) {
        Beep();
        return 0;
    }
    const std::string path = contour_work::Path();
    // A failed write returns before the module is notified and before the list is emptied, so the
    // typed rows survive for another try.
    if (!contour_work::Write(path, Rows())) {
        const std::string text = "等高線の作業ファイルに書き込めません。\n" + path;
        ::MessageBox(GetSafeHwnd(), text.c_str(), "等高線", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // The file must be complete by now, because it is what carries the vertices to the module.
    SendParameters(kDecide);
    if (CListCtrl* l = List()) l->DeleteAllItems();
    head_.vertex_count = 0;
    return 1;
}

void CContourDlg::OnOK() { SendRows(); }

void CContourDlg::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    if (CWnd* button = GetDlgItem(kDelete)) button->EnableWindow(TRUE);
    for (int id : {kArc, kLine}) {
        if (CWnd* button = GetDlgItem(id)) button->EnableWindow(FALSE);
    }
    const CListCtrl* list = List();
    const int k = Selected();
    // Only rows with a neighbour on each side go further: in a list of five, rows 1 to 3. The
    // first and last row can merely be deleted.
    if (list == nullptr || k <= 0 || k >= list->GetItemCount() - 1) return;
    if (KindOf(list->GetItemText(k, kColKind)) != kContourStraight) {
        if (CWnd* button = GetDlgItem(kLine)) button->EnableWindow(TRUE);
    }
    // An arc uses the rows before and after it as its ends, so neither may itself be a curved
    // middle; a spline neighbour rules it out just as an arc does.
    if (list->GetItemText(k - 1, kColKind).empty() && list->GetItemText(k + 1, kColKind).empty()) {
        if (CWnd* button = GetDlgItem(kArc)) button->EnableWindow(TRUE);
    }
}

BOOL CContourDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    // Both notifications may arrive for one keystroke; handling it twice is harmless because each
    // case just stores the edit's current text.
    if (code == EN_UPDATE || code == EN_CHANGE) {
        char text[256] = {};
        switch (id) {
            case kName:
                GetDlgItemText(kName, text, sizeof text);
                CopyTextField(head_.name, sizeof head_.name, text);
                return TRUE;
            case kX:
            case kY: {
                GetDlgItemText(id, text, 100);
                // The old value goes in as the default, so a half-typed number such as a lone
                // minus sign leaves the last good coordinate in place.
                float value = static_cast<float>(id == kX ? scratch_.point.x : scratch_.point.y);
                Scan(text, &value);
                if (id == kX) {
                    scratch_.point.x = value;
                } else {
                    scratch_.point.y = value;
                }
                return TRUE;
            }
            case kElevation: {
                GetDlgItemText(kElevation, text, 100);
                float value = static_cast<float>(head_.elevation);
                Scan(text, &value);
                head_.elevation = value;
                if (CListCtrl* list = List()) {
                    // The column is for display: Rows() takes the elevation from head_ and never
                    // reads these cells back.
                    for (int i = 0; i < list->GetItemCount(); ++i) list->SetItemText(i, kColElevation, text);
                }
                return TRUE;
            }
            default: break;
        }
    }
    if (code == BN_CLICKED) {
        switch (id) {
            case kInsert: InsertRow(); return TRUE;
            case kDelete: DeleteRow(); return TRUE;
            case kClear: Clear(); return TRUE;
            case kArc: SetRowKind(true); return TRUE;
            case kLine: SetRowKind(false); return TRUE;
            case kClosed:
                closed_ = closed_ != 0 ? 0 : 1;
                CheckDlgButton(kClosed, closed_ != 0 ? BST_CHECKED : BST_UNCHECKED);
                return TRUE;
            case kDecide: SendRows(); return TRUE;
            default: break;
        }
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

void InstallContourDialog() {
    ContourDialogHooks& hooks = ContourHooks();
    hooks.prepare = [] { CContourDlg::Instance().Prepare(); };
    hooks.show = [](int mode) {
        CContourDlg& d = CContourDlg::Instance();
        // When the dialog still belongs to another command it is shown for the module's current
        // one; otherwise only its visibility changes.
        if (mode == 1 && d.Command() != CContourCommand::Command()) {
            d.ShowFor(CContourCommand::Command());
        } else {
            d.ShowDialog(mode);
        }
    };
    hooks.load = [](const std::string& path) {
        CContourDlg& d = CContourDlg::Instance();
        // The switch of command comes before loading, because LoadWorkFile shows the window
        // without changing the command it serves.
        if (d.Command() != CContourCommand::Command()) d.ShowFor(CContourCommand::Command());
        return d.LoadWorkFile(path);
    };
}
