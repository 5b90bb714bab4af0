// The placement parameter dialog.
#include "libmanager/lib_param_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "geomkit/texts.h"
#include "homefiles/palette_colours.h"
#include "partexchange/library_records.h"
#include "partexchange/request_checks.h"
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "zeminfo/zeminfo.h"

namespace libmanager {

namespace {

// Edits how a called part is placed, on a working copy, so that the choices made reach the
// caller's block when OK is pressed. OnInitDialog brings the block's group and layer into range,
// shows its values, takes the copy and then fills the lists from the main program's table file.
// The switch, list and colour handlers change the copy; OnOK writes it back and derives the scale
// and the reference point from it. The groups and layers go into the shared CZemInfo::_tbl, so
// opening the dialog can replace what that table held.
constexpr int kGroupLimit = 10;   // groups 0-9
constexpr int kLayerLimit = 256;  // layers 0-255

// The rectangle of control `id` in the dialog's client coordinates.
bool ControlRect(const CDialog& dialog, int id, RECT* rect) {
    CWnd* control = dialog.GetDlgItem(id);
    if (control == nullptr) return false;
    // GetWindowRect answers in screen coordinates; the conversion is needed because callers draw
    // with a client DC and compare with client mouse points.
    control->GetWindowRect(rect);
    dialog.ScreenToClient(rect);
    return true;
}

// Paints straight over the control's area and keeps nothing, so OnPaint has to repeat it whenever
// the dialog is redrawn. A control the template lacks is skipped.
void FillControl(const CDialog& dialog, int id, COLORREF colour, bool framed) {
    RECT rect{};
    if (!ControlRect(dialog, id, &rect)) return;
    CClientDC dc(dialog.GetSafeHwnd());
    CBrush brush(colour);
    dc.FillRect(&rect, &brush);
    if (framed) {
        CBrush black(RGB(0, 0, 0));
        dc.FrameRect(&rect, &black);
    }
}

// The leading number of a text, as a "%f" reads it: spaces, a sign, digits
// with a point and an exponent. False when the text starts with none.
bool LeadingNumber(const std::string& text, double* value) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    // A number too large for a double, such as "1e999", comes back from strtod as infinity and is
    // refused like a text without a number. Trailing text does no harm: "12abc" gives 12.
    if (end == begin || !std::isfinite(v)) return false;
    // strtod also reads "inf", "nan" and hexadecimal forms, which "%f" of
    // the number fields never meant: only decimal digits count.
    const char* p = begin;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '+' || *p == '-') ++p;
    if (!((*p >= '0' && *p <= '9') || (*p == '.' && p[1] >= '0' && p[1] <= '9'))) return false;
    // For "0x1F" strtod would give 31; here the number ends at the "x", so the result is 0 and
    // still counts as read.
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        *value = 0;
        return true;
    }
    *value = v;
    return true;
}

}  // namespace

// Entry i is the control that shows kPaletteColours[i]. Painting and clicking both rely on this
// shared index, so the order must follow the palette, and the ids need not be consecutive.
const int CLibParamDlg::kSwatches[16] = {876, 878, 879, 880, 881, 882, 883, 884,
                                         965, 966, 967, 968, 969, 970, 971, 972};

// The nine cells are numbered row by row from the top left, with y growing upwards. The corners
// may come in either order, since the edges are taken by minimum and maximum.
DPT ReferencePoint(int32_t cell, const DPT& corner1, const DPT& corner2) {
    // By value: the corners may lie unaligned inside packed records.
    const double x1 = corner1.x, y1 = corner1.y, x2 = corner2.x, y2 = corner2.y;
    const double left = std::min(x1, x2);
    const double right = std::max(x1, x2);
    const double bottom = std::min(y1, y2);
    const double top = std::max(y1, y2);
    const double middleX = (x1 + x2) / 2.0;
    const double middleY = (y1 + y2) / 2.0;
    // A cell outside the range gives the middle of the extent. The check also keeps the indexes
    // below within their three entries, which holds as long as the range spans no more than nine
    // ids.
    if (cell < CLibParamDlg::kFirstReference || cell > CLibParamDlg::kLastReference) return DPT{middleX, middleY};
    const int k = cell - CLibParamDlg::kFirstReference;
    const double xs[3] = {left, middleX, right};
    const double ys[3] = {top, middleY, bottom};
    // For corners (0, 0) and (40, 20) and k = 5, the column is 5 % 3 = 2 (right) and the row 5 / 3
    // = 1 (middle), giving (40, 10).
    return DPT{xs[k % 3], ys[k / 3]};
}

// Shows a scale as its reciprocal: 0.02 becomes 1 / 0.02 = 50 after the "1/". A zero scale is
// shown as 0 instead of being divided by.
std::string GroupEntry(int index, double scale_x, double scale_y) {
    char x[50] = {};
    char y[50] = {};
    set_sform(1, x, scale_x != 0.0 ? 1.0 / scale_x : 0.0);
    set_sform(1, y, scale_y != 0.0 ? 1.0 / scale_y : 0.0);
    return std::to_string(index) + "  1/" + x + "  1/" + y;
}

CLibParamDlg::CLibParamDlg(B_LIBRARY& block, const DPT& corner1, const DPT& corner2, int decimals, CWnd* parent)
    : CDialog(kTemplate, parent), block_(block), corner1_(corner1), corner2_(corner2), decimals_(decimals) {}

BOOL CLibParamDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CheckDlgButton(kColourSwitch, block_.colour_set != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kGroupSwitch, block_.to_group != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kLayerSwitch, block_.to_layer != 0 ? BST_CHECKED : BST_UNCHECKED);
    // Exactly one of the two boxes starts ticked, whatever the block holds: any by_size other than
    // 1 counts as placing by scale.
    if (block_.by_size == 1) {
        CheckDlgButton(kSizeSwitch, BST_CHECKED);
    } else {
        CheckDlgButton(kScaleSwitch, BST_CHECKED);
    }
    // A block whose point is already fixed shows no cell ticked; its point stays until the user
    // picks a cell.
    if (block_.point_set == 0 && block_.cell >= kFirstReference && block_.cell <= kLastReference) {
        CheckRadioButton(kFirstReference, kLastReference, block_.cell);
    }
    // OnOK stores -1 for a switch that is off, so a block used before can arrive with it. Zero
    // gives the lists a valid row to select.
    if (block_.group < 0 || block_.group >= kGroupLimit) block_.group = 0;
    if (block_.layer < 0 || block_.layer >= kLayerLimit) block_.layer = 0;

    // The texts are set before the copy: their change notices read them
    // back into the copy, which is then made afresh from the block.
    ShowNumber(kAngle, block_.angle);
    ShowNumber(kSizeX, block_.size_x);
    ShowNumber(kSizeY, block_.size_y);
    ShowNumber(kScaleX, block_.scale_x);
    ShowNumber(kScaleY, block_.scale_y);
    ShowNumber(kOffsetX, block_.offset_x);
    ShowNumber(kOffsetY, block_.offset_y);
    // The sizes on opening are the base OnOK divides by. They come from the block, not from the
    // texts, so the rounding for display does not enter the scale.
    initial_width_ = block_.size_x;
    initial_height_ = block_.size_y;
    copy_ = block_;

    // The tables must be loaded before the lists are filled, because both lists take their counts
    // and records from CZemInfo::_tbl.
    LoadMainTables();
    FillGroupList();
    FillLayerList();
    return TRUE;
}

void CLibParamDlg::ShowNumber(int id, double value) {
    char text[50] = {};
    set_sform(decimals_, text, value);
    SetDlgItemText(id, text);
}

// A field that is empty or half typed, such as a lone "-", yields `held`, so the caller's value
// survives while the user is still typing.
double CLibParamDlg::ReadNumber(int id, double held) const {
    std::string text;
    GetDlgItemText(id, text);
    double value = 0;
    return LeadingNumber(text.substr(0, 500), &value) ? value : held;
}

// When the file is refused, the reason is kept in table_refusal_ and _tbl is left alone; the lists
// then show the groups and layers it already held.
void CLibParamDlg::LoadMainTables() {
    table_refusal_.clear();
    const std::string path = library_records::HandOverPath(kTableHandOverFile);
    library_records::TableFile table;
    const library_records::Check check = library_records::ReadDrawingTable(path, &table);
    if (check != library_records::Check::kSound) {
        table_refusal_ = library_records::Reason(check);
        return;
    }
    // Only the groups and layers are taken: the dialog offers nothing else
    // of the main program's drawing, and a count without its records would
    // leave the other tables holding records nobody read.
    CZemInfo zem;
    _TABLE* tbl = CZemInfo::_tbl;
    const int16_t groups = tbl->head.groups;
    const int16_t layers = tbl->head.layers;
    // The allocation calls take no count, so the new counts are put into the head first; the old
    // ones are kept aside to be put back if either call fails.
    tbl->head.groups = static_cast<int16_t>(table.groups.size());
    tbl->head.layers = static_cast<int16_t>(table.layers.size());
    if (zem.AllocLocalMemory1() != 1 || zem.AllocLocalMemory2() != 1) {
        tbl->head.groups = groups;
        tbl->head.layers = layers;
        table_refusal_ = library_records::Reason(library_records::Check::kOutsideTable);
        return;
    }
    std::copy(table.groups.begin(), table.groups.end(), tbl->group);
    std::copy(table.layers.begin(), table.layers.end(), tbl->layer);
}

void CLibParamDlg::FillGroupList() {
    auto* list = static_cast<CComboBox*>(GetDlgItem(kGroupList));
    if (list == nullptr) return;
    list->ResetContent();
    const _TABLE* tbl = CZemInfo::_tbl;
    for (int i = 0; i < tbl->head.groups; ++i) {
        list->AddString(GroupEntry(i, tbl->group[i].scale_x, tbl->group[i].scale_y).c_str());
    }
    // Row i is group i, which lets OnGroupChosen store the row index as the group number. With 4
    // groups and a held group of 6, row 0 is selected.
    list->SetCurSel(copy_.group < tbl->head.groups ? copy_.group : 0);
}

void CLibParamDlg::FillLayerList() {
    auto* list = static_cast<CComboBox*>(GetDlgItem(kLayerList));
    if (list == nullptr) return;
    list->ResetContent();
    const _TABLE* tbl = CZemInfo::_tbl;
    for (int i = 0; i < tbl->head.layers; ++i) {
        const LAYER_REC& layer = tbl->layer[i];
        // The length is bounded by the field, as a name that fills it completely has no ending
        // NUL.
        const std::string name(layer.name, strnlen(layer.name, sizeof layer.name));
        list->AddString((std::to_string(i) + "  " + name).c_str());
    }
    list->SetCurSel(copy_.layer < tbl->head.layers ? copy_.layer : 0);
}

void CLibParamDlg::OnGroupSwitch() { copy_.to_group = IsDlgButtonChecked(kGroupSwitch) == BST_CHECKED ? 1 : 0; }

void CLibParamDlg::OnLayerSwitch() { copy_.to_layer = IsDlgButtonChecked(kLayerSwitch) == BST_CHECKED ? 1 : 0; }

// Here the field decides and the box is set to match, while the group and layer switches read the
// state their box already has.
void CLibParamDlg::OnColourSwitch() {
    copy_.colour_set = copy_.colour_set != 0 ? 0 : 1;
    CheckDlgButton(kColourSwitch, copy_.colour_set != 0 ? BST_CHECKED : BST_UNCHECKED);
}

// Keeps exactly one of the pair on. Clicking the box that is already ticked swaps them too: with
// size on, a click on size leaves by_size 0 and by_scale 1.
void CLibParamDlg::Exclusive(int clicked, uint8_t* clickedField, int other, uint8_t* otherField) {
    // The two boxes are plain check boxes: a click turns the clicked one.
    const bool set = IsDlgButtonChecked(clicked) != BST_CHECKED;
    CheckDlgButton(clicked, set ? BST_CHECKED : BST_UNCHECKED);
    *clickedField = set ? 1 : 0;
    CheckDlgButton(other, set ? BST_UNCHECKED : BST_CHECKED);
    *otherField = set ? 0 : 1;
}

void CLibParamDlg::OnSizeSwitch() { Exclusive(kSizeSwitch, &copy_.by_size, kScaleSwitch, &copy_.by_scale); }

void CLibParamDlg::OnScaleSwitch() { Exclusive(kScaleSwitch, &copy_.by_scale, kSizeSwitch, &copy_.by_size); }

// Clearing point_set makes OnOK work out the point afresh from this cell, replacing one fixed
// earlier.
void CLibParamDlg::OnReference(UINT id) {
    copy_.cell = static_cast<int32_t>(id);
    copy_.point_set = 0;
}

void CLibParamDlg::OnGroupChosen() {
    const auto* list = static_cast<const CComboBox*>(GetDlgItem(kGroupList));
    // GetCurSel is negative when no row is selected; the held group then stays.
    if (list != nullptr && list->GetCurSel() >= 0) copy_.group = list->GetCurSel();
    FillLayerList();
}

void CLibParamDlg::OnLayerChosen() {
    const auto* list = static_cast<const CComboBox*>(GetDlgItem(kLayerList));
    if (list != nullptr && list->GetCurSel() >= 0) copy_.layer = list->GetCurSel();
}

void CLibParamDlg::ShowChosenColour() { FillControl(*this, kChosenColour, static_cast<COLORREF>(copy_.colour), true); }

void CLibParamDlg::OnOtherColour() {
    CColorDialog chooser(static_cast<COLORREF>(copy_.colour), CC_RGBINIT, this);
    // Cancelling the chooser keeps the held colour, and the field is painted again either way.
    if (chooser.DoModal() == IDOK) copy_.colour = static_cast<int32_t>(chooser.GetColor());
    ShowChosenColour();
}

void CLibParamDlg::OnPaint() {
    // Nothing is drawn through this DC, but it must exist: its construction and destruction mark
    // the window as painted, without which WM_PAINT would keep coming. FillControl draws through
    // client DCs of its own.
    CPaintDC dc(this);
    FillControl(*this, kChosenColour, static_cast<COLORREF>(copy_.colour), false);
    for (int i = 0; i < kPaletteSwatches; ++i) FillControl(*this, kSwatches[i], kPaletteColours[i], false);
}

void CLibParamDlg::OnLButtonDown(UINT, CPoint point) {
    // A swatch gives its own colour, whatever the screen shows over it.
    for (int i = 0; i < kPaletteSwatches; ++i) {
        RECT r{};
        if (!ControlRect(*this, kSwatches[i], &r)) continue;
        // Left and top edges belong to the swatch, right and bottom do not, so a point on the
        // border of two touching swatches matches one of them.
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) {
            copy_.colour = static_cast<int32_t>(kPaletteColours[i]);
        }
    }
    ShowChosenColour();
}

void CLibParamDlg::OnOK() {
    block_ = copy_;
    // -1 tells the receiver that no group was chosen, whatever row the list still shows; the layer
    // works the same way.
    if (block_.to_group == 0) block_.group = -1;
    if (block_.to_layer == 0) block_.layer = -1;
    // The scale is the wanted size over the size on opening: a width of 200 changed to 300 gives
    // 300 / 200 = 1.5, replacing any scale held.
    if (block_.by_size == 1) {
        // A part without width or height keeps the scale it has.
        if (initial_width_ != 0.0) block_.scale_x = block_.size_x / initial_width_;
        if (initial_height_ != 0.0) block_.scale_y = block_.size_y / initial_height_;
    }
    // After OK the point counts as fixed, so opening the dialog again on the same block keeps it
    // unless a cell is picked.
    if (block_.point_set == 0) {
        block_.point_set = 1;
        block_.point = ReferencePoint(block_.cell, corner1_, corner2_);
    }
    EndDialog(IDOK);
}

// EN_UPDATE also comes when the program sets a field's text, so the number handlers run during
// OnInitDialog as well as while the user types.
BEGIN_MESSAGE_MAP(CLibParamDlg, CDialog)
    ON_CONTROL(EN_UPDATE, CLibParamDlg::kAngle, OnAngleChanged)
    ON_CONTROL(EN_UPDATE, CLibParamDlg::kSizeX, OnSizeXChanged)
    ON_CONTROL(EN_UPDATE, CLibParamDlg::kSizeY, OnSizeYChanged)
    ON_CONTROL(EN_UPDATE, CLibParamDlg::kScaleX, OnScaleXChanged)
    ON_CONTROL(EN_UPDATE, CLibParamDlg::kScaleY, OnScaleYChanged)
    ON_CONTROL(EN_UPDATE, CLibParamDlg::kOffsetX, OnOffsetXChanged)
    ON_CONTROL(EN_UPDATE, CLibParamDlg::kOffsetY, OnOffsetYChanged)
    ON_CONTROL(BN_CLICKED, CLibParamDlg::kGroupSwitch, OnGroupSwitch)
    ON_CONTROL(BN_CLICKED, CLibParamDlg::kLayerSwitch, OnLayerSwitch)
    ON_CONTROL(BN_CLICKED, CLibParamDlg::kColourSwitch, OnColourSwitch)
    ON_CONTROL(BN_CLICKED, CLibParamDlg::kSizeSwitch, OnSizeSwitch)
    ON_CONTROL(BN_CLICKED, CLibParamDlg::kScaleSwitch, OnScaleSwitch)
    ON_CONTROL(BN_CLICKED, CLibParamDlg::kOtherColour, OnOtherColour)
    ON_CONTROL_RANGE(BN_CLICKED, CLibParamDlg::kFirstReference, CLibParamDlg::kLastReference, OnReference)
    ON_CONTROL(CBN_SELCHANGE, CLibParamDlg::kGroupList, OnGroupChosen)
    ON_CONTROL(CBN_SELCHANGE, CLibParamDlg::kLayerList, OnLayerChosen)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

}  // namespace libmanager
