/*
 * Edits one ATTR_CHANGE record through a modeless dialog and sends it to the module once a modal
 * dialog has settled which attributes apply. The controls write their choices into the record as
 * they are used, and what the dialog shows is filled from the record, so the record holds the
 * state. Group and layer picks are kept as indices and reach the record's header only at sending.
 * The hooks bound at installation are the way in: one prepares the single dialog object, the other
 * passes on how to show it.
 */
#include "select/attr_change_dlg.h"

#include <cstring>

#include "PeerLink/PeerLink.h"
#include "dialogs/line_kind_names.h"
#include "geomkit/texts.h"
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "shared/colour_palette.h"
#include "shared/group_layer_lists.h"
#include "zeminfo/zeminfo.h"

namespace {

// Width numbers run from 1 to 10, while the slider's positions and the table's entries run from 0
// to 9, so each crossing shifts by one.
constexpr int kWidths = 10;

// Null when the control does not exist or is not a combo box.
CComboBox* Combo(const CDialog& dialog, int id) { return dynamic_cast<CComboBox*>(dialog.GetDlgItem(id)); }

}  // namespace

// ---- "変更属性" ----

BEGIN_MESSAGE_MAP(CAttrChoiceDlg, CWhiteDialog)
ON_CONTROL_RANGE(BN_CLICKED, CAttrChoiceDlg::kGroup, CAttrChoiceDlg::kLineKind, OnBox)
END_MESSAGE_MAP()

CAttrChoiceDlg::CAttrChoiceDlg(ATTR_CHANGE* record) : CWhiteDialog(kAttrChoiceTemplate), record_(record) {}

namespace {
// The check box of each change flag, in the order of the record.
constexpr int kBoxes[5] = {CAttrChoiceDlg::kGroup, CAttrChoiceDlg::kLayer, CAttrChoiceDlg::kLineKind,
                           CAttrChoiceDlg::kColour, CAttrChoiceDlg::kLineWidth};
}  // namespace

// The flags follow the order of kBoxes, which is not that of the control ids: line kind comes
// third but has the highest id. The copies here, the boxes and the assignments in OnOK must keep
// one order.
BOOL CAttrChoiceDlg::OnInitDialog() {
    CWhiteDialog::OnInitDialog();
    const ATTR_CHANGE& r = *record_;
    const uint8_t now[5] = {r.change_group, r.change_layer, r.change_line_kind, r.change_colour, r.change_line_width};
    std::memcpy(flags, now, sizeof flags);
    for (int i = 0; i < 5; ++i) CheckDlgButton(kBoxes[i], flags[i] == 1 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// The box is set from the toggled flag, so the two agree whatever state the control had. A flag
// other than 1 counts as off and becomes 1.
void CAttrChoiceDlg::OnBox(UINT id) {
    for (int i = 0; i < 5; ++i) {
        if (kBoxes[i] != static_cast<int>(id)) continue;
        flags[i] = flags[i] == 1 ? 0 : 1;
        CheckDlgButton(kBoxes[i], flags[i] == 1 ? BST_CHECKED : BST_UNCHECKED);
    }
}

void CAttrChoiceDlg::OnOK() {
    ATTR_CHANGE& r = *record_;
    r.change_group = flags[0];
    r.change_layer = flags[1];
    r.change_line_kind = flags[2];
    r.change_colour = flags[3];
    r.change_line_width = flags[4];
    EndDialog(IDOK);
}

// ---- "属性変更" ----


BEGIN_MESSAGE_MAP(CAttrChangeDlg, CAttrChangeDlgBase)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_HSCROLL()
END_MESSAGE_MAP()

CAttrChangeDlg::CAttrChangeDlg() : CAttrChangeDlgBase(kAttrChangeTemplate) { SetFocusField(kGroups); }

CAttrChangeDlg& CAttrChangeDlg::Instance() {
    static CAttrChangeDlg dialog;
    return dialog;
}

// The first time: every attribute chosen, width 1, a solid black line in
// group and layer 0.
BOOL CAttrChangeDlg::OnInitDialog() {
    CAttrChangeDlgBase::OnInitDialog();
    // Read when the window is made; a later change of prt_pos does not reach this window's width
    // text.
    decimals_ = CPeerLink::prt_pos;
    record_ = ATTR_CHANGE{};
    record_.header.line_width = 1;
    record_.change_group = record_.change_layer = record_.change_line_kind = 1;
    record_.change_colour = record_.change_line_width = 1;
    if (CComboBox* kinds = Combo(*this, kLineKinds)) {
        kinds->ResetContent();
        for (const char* name : kLineKindNames) kinds->AddString(name);
    }
    if (auto* width = dynamic_cast<CSliderCtrl*>(GetDlgItem(kWidth))) width->SetRange(0, kWidths - 1);
    return TRUE;
}

// Returns 1 on each path, also when ShowFor gives 0; the values are then not filled and the main
// window is not brought forward.
int CAttrChangeDlg::Prepare() {
    if (!Made()) {
        if (ShowFor(CAttrChangeCommand::kRange) == 0) return 1;
        Show(0);
    }
    ShowValues();
    BringMainWindowToFront();
    return 1;
}

// Width 3 reads entry 2 of the table's widths. Without a table, or with a number outside 1 to 10,
// the text is just the unit.
std::string CAttrChangeDlg::WidthText() const {
    const _TABLE* t = CZemInfo::_tbl;
    const int width = record_.header.line_width;
    char number[50] = "";
    if (width >= 1 && width <= kWidths && t != nullptr) set_sform(decimals_, number, t->line_width[width - 1]);
    return std::string(number) + "mm";
}

void CAttrChangeDlg::ShowWidth() {
    SetDlgItemText(kWidthText, WidthText().c_str());
    if (auto* width = dynamic_cast<CSliderCtrl*>(GetDlgItem(kWidth))) {
        width->SetRange(0, kWidths - 1);
        width->SetPos(record_.header.line_width - 1);
    }
}

// The pen groups of the drawing by name, none chosen.
void CAttrChangeDlg::FillPenGroups() {
    CComboBox* list = Combo(*this, kPenGroups);
    if (list == nullptr) return;
    list->ResetContent();
    const _TABLE* t = CZemInfo::_tbl;
    for (int p = 0; t != nullptr && t->pen != nullptr && p < t->head.pens; ++p) {
        // A name that fills its whole field has no terminator, so the length is bounded by the
        // field's size.
        const std::string name(t->pen[p].name, strnlen(t->pen[p].name, sizeof t->pen[p].name));
        list->AddString(name.c_str());
    }
    list->SetCurSel(-1);
}

void CAttrChangeDlg::FillLists() {
    FillGroupList(Combo(*this, kGroups), record_.group_index);
    FillLayerList(Combo(*this, kLayers), record_.layer_index);
}

void CAttrChangeDlg::ShowValues() {
    FillPenGroups();
    FillLists();
    // Kinds 0 to 15 are list positions; for a higher one the list shows no choice while the record
    // keeps its value.
    if (CComboBox* kinds = Combo(*this, kLineKinds)) kinds->SetCurSel(record_.header.line_kind < 16 ? record_.header.line_kind : -1);
    ShowWidth();
}

void CAttrChangeDlg::ShowCurrentColour() {
    ShowPaletteColour(*this, kStandardPaletteIds, static_cast<COLORREF>(record_.header.colour));
}

// The colour, line width and line kind of the chosen pen group, and the
// first layer of its layer's name; a name no pen group has changes nothing.
void CAttrChangeDlg::TakePenGroup() {
    CComboBox* list = Combo(*this, kPenGroups);
    const _TABLE* t = CZemInfo::_tbl;
    const int chosen = list != nullptr ? list->GetCurSel() : -1;
    if (chosen >= 0 && t != nullptr && t->pen != nullptr) {
        char name[300] = "";
        list->GetLBText(chosen, name);
        // The pen is found again by its name, not by its list position, so of pens with equal
        // names the first supplies the values.
        for (int p = 0; p < t->head.pens; ++p) {
            const SXFPEN_REC& pen = t->pen[p];
            if (std::strncmp(pen.name, name, sizeof pen.name) != 0) continue;
            record_.header.colour = pen.colour;
            record_.header.line_width = pen.line_width;
            record_.header.line_kind = pen.line_kind;
            for (int l = 0; t->layer != nullptr && l < t->head.layers; ++l) {
                if (std::strncmp(t->layer[l].name, pen.layer_name, sizeof pen.layer_name) != 0) continue;
                // Both copies of the layer are set: SendAttributes copies the index over the
                // header's layer, so a change to the header alone would be lost. With no layer of
                // that name both stay as they were.
                record_.header.layer = static_cast<int16_t>(l);
                record_.layer_index = l;
                break;
            }
            break;
        }
    }
    ShowCurrentColour();
    if (CComboBox* kinds = Combo(*this, kLineKinds)) kinds->SetCurSel(record_.header.line_kind < 16 ? record_.header.line_kind : -1);
    FillLayerList(Combo(*this, kLayers), record_.layer_index);
    ShowWidth();
}

void CAttrChangeDlg::OtherColour() {
    CColorDialog dialog(static_cast<COLORREF>(record_.header.colour), CC_RGBINIT, nullptr);
    if (dialog.DoModal() == IDOK) record_.header.colour = static_cast<int32_t>(dialog.GetColor());
    ShowCurrentColour();
}

BOOL CAttrChangeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == CBN_SELCHANGE) {
        CComboBox* list = Combo(*this, id);
        const int chosen = list != nullptr ? list->GetCurSel() : -1;
        switch (id) {
            case kGroups:
                // The list position itself becomes the group number on sending; -1, no selection,
                // keeps the earlier one.
                if (chosen >= 0) record_.group_index = chosen;
                FillLayerList(Combo(*this, kLayers), record_.layer_index);
                return TRUE;
            case kLayers:
                if (chosen >= 0) record_.layer_index = chosen;
                return TRUE;
            case kLineKinds:
                if (chosen >= 0) record_.header.line_kind = static_cast<uint8_t>(chosen);
                return TRUE;
            case kPenGroups: TakePenGroup(); return TRUE;
            default: break;
        }
    }
    if (code == BN_CLICKED && id == kOtherColour) {
        OtherColour();
        return TRUE;
    }
    if (code == BN_CLICKED && id == kDecide) {
        SendAttributes();
        return TRUE;
    }
    // Whatever was not handled above goes on to the base class, including a selection change in a
    // list not named here.
    return CAttrChangeDlgBase::OnCommand(wParam, lParam);
}

void CAttrChangeDlg::OnOK() { SendAttributes(); }

int CAttrChangeDlg::SendAttributes() {
    CAttrChoiceDlg choice(&record_);
    if (choice.DoModal() != IDOK) return 0;
    // The lists change only the indices; without these copies the header would still carry an
    // earlier group and layer.
    record_.header.group = static_cast<int16_t>(record_.group_index);
    record_.header.layer = static_cast<int16_t>(record_.layer_index);
    return SendParameters(kDecide);
}

// The records name command 260 whichever of the module's commands runs.
int CAttrChangeDlg::RecordKind(int) const { return 7; }
bool CAttrChangeDlg::ValuesPass(int) const { return true; }
std::vector<uint8_t> CAttrChangeDlg::Payload(int) const { return PayloadOf(record_); }

void CAttrChangeDlg::OnPaint() {
    // The palette is painted through the dialog, not through this context, which must exist all
    // the same: beginning the paint validates the update region, and without that WM_PAINT would
    // keep arriving.
    CPaintDC dc(GetSafeHwnd());
    PaintPalette(*this, kStandardPaletteIds, static_cast<COLORREF>(record_.header.colour));
}

void CAttrChangeDlg::OnLButtonDown(UINT /*flags*/, CPoint point) {
    // The copy starts as the current colour, so a pick that leaves it alone changes nothing in the
    // record.
    int32_t colour = record_.header.colour;
    PickPaletteColour(*this, kStandardPaletteIds, POINT{point.x, point.y}, &colour);
    record_.header.colour = colour;
}

void CAttrChangeDlg::OnHScroll(UINT /*code*/, UINT /*pos*/, CScrollBar* /*bar*/) {
    auto* width = dynamic_cast<CSliderCtrl*>(GetDlgItem(kWidth));
    if (width == nullptr) return;
    // The position is read from the control because the message's own pos is meaningful only for
    // thumb movements. Position 4 gives width 5.
    record_.header.line_width = static_cast<uint8_t>(width->GetPos() + 1);
    SetDlgItemText(kWidthText, WidthText().c_str());
}

// No dialog is constructed here: the object comes into being when a hook first calls Instance.
void InstallAttrChangeDialog() {
    AttrChangeHooks& hooks = AttrChangeDialogHooks();
    hooks.prepare = [] { CAttrChangeDlg::Instance().Prepare(); };
    hooks.show = [](int how) { CAttrChangeDlg::Instance().Show(how); };
}
