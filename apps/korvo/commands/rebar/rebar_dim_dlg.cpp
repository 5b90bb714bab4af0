/*
 * Keeps the bar dimension's parameters as members of one dialog object and the controls in step
 * with them. The number fields are bound to their members at construction; the count, check boxes
 * and lists are read in the command handler. The drawing's settings seed the sizes when the window
 * initialises, before the controls are filled. The payload is built from the members alone, so a
 * change in a control counts once it has reached its member. The preview is painted from the arrow
 * kind held at that moment.
 */
#include "rebar/rebar_dim_dlg.h"

#include <cstring>

#include "platform/controls.h"
#include "rebar/bar_dialog_parts.h"
#include "shared/count_field.h"
#include "shared/dialog_fonts.h"
#include "shared/library_preview.h"
#include "shared/number_field.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr UINT kRebarDimTemplate = 372;
// Row order is the arrow kind less one, and the file table below must keep the same order: kind 4
// is row 3, "dimension origin" here and dimension_origin.zem there.
constexpr const char* kArrowNames[CRebarDimDlg::kArrowKinds] = {
    "blanked arrow", "blanked box",     "blanked dot", "dimension origin", "filled box",    "filled arrow",
    "filled dot",    "integral symbol", "open arrow",  "slash",            "unfilled arrow",
};
constexpr const char* kArrowFiles[CRebarDimDlg::kArrowKinds] = {
    "blanked_arrow.zem", "blanked_box.zem",     "blanked_dot.zem", "dimension_origin.zem",
    "filled_box.zem",    "filled_arrow.zem",    "filled_dot.zem",  "integral_symbol.zem",
    "open_arrow.zem",    "slash.zem",           "unfilled_arrow.zem",
};
constexpr const char* kDirections[] = {"外向き", "内向き"};

// The dots and the origin mark take the dot size, the others the arrow size.
bool DotKind(int kind) { return kind == 3 || kind == 4 || kind == 7; }

// Upper limit handed to the count field's reader; the lower one is 0.
constexpr int32_t kMostBars = 99999;

}  // namespace

BEGIN_MESSAGE_MAP(CRebarDimDlg, CWhiteDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CRebarDimDlg::CRebarDimDlg() : CModuleDialogOf(kRebarDimTemplate) {
    NumberField(kPitch, &pitch);
    NumberField(kTextHeight, &text_height);
    NumberField(kTextWidth, &text_width);
    NumberField(kEndSize, &end_size);
    NumberField(kGap, &gap);
    NumberField(kOvershoot, &overshoot);
    NumberField(kExtLength, &ext_len);
    SetFocusField(kPitch);
}

CRebarDimDlg& CRebarDimDlg::Instance() {
    static CRebarDimDlg dialog;
    return dialog;
}

std::string CRebarDimDlg::ArrowPicture(int kind) {
    if (kind < 1 || kind > kArrowKinds) return std::string();
    return library_preview::PartDrawingPath(kArrowFiles[kind - 1]);
}

BOOL CRebarDimDlg::OnInitDialog() {
    // The drawing's defaults, once: the values then stay as the user left
    // them.
    const B_MODE& mode = CZemInfo::b_mode;
    gap = mode.dim_d1;
    overshoot = mode.dim_d2;
    // The kind kept from an earlier use decides the size: kind 7, a dot, takes dim_size[2], kind 1
    // takes dim_size[1].
    end_size = DotKind(arrow_kind) ? mode.dim_size[2] : mode.dim_size[1];
    ext_len = mode.ext_line1;
    text_height = mode.dim_char_height;
    text_width = mode.dim_char_width;
    CModuleDialogOf::OnInitDialog();
    bar_dialog::FillList(this, kArrowKind, kArrowNames, static_cast<uint8_t>(arrow_kind - 1));
    // Row 0 is outward (2) and row 1 inward (1). A direction never chosen (0) shows as inward, yet
    // the member stays 0 until the user selects a row.
    bar_dialog::FillList(this, kArrowDir, kDirections, arrow_dir == 2 ? 0 : 1);
    dialog_fonts::FillFonts(*this, kFont, "", 1);
    // The font is selected after the list is filled, because a selection needs its row to exist.
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kFont))) list->SetCurSel(font);
    ShowValues();
    return TRUE;
}

// Writes the members to the controls that are not bound number fields. It also runs after a check
// box click, so a count text that could not be read is then replaced by the last good count.
void CRebarDimDlg::ShowValues() {
    SetDlgItemText(kCount, std::to_string(count).c_str());
    CheckDlgButton(kShowExt1, show_ext1 == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kShowExt2, show_ext2 == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kFixedExt, fixed_ext == 1 ? BST_CHECKED : BST_UNCHECKED);
    Enable();
}

void CRebarDimDlg::Enable() { bar_dialog::EnableItem(this, kExtLength, fixed_ext == 1); }

BOOL CRebarDimDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if ((code == EN_UPDATE || code == EN_CHANGE) && id == kCount) {
        ReadCountField(*this, kCount, 0, kMostBars, &count);
        return TRUE;
    }
    // Windows sends this notification for the user's choice, not for SetCurSel, so filling the
    // lists does not overwrite the sizes.
    if (code == CBN_SELCHANGE) {
        if (id == kArrowKind) {
            const int chosen = bar_dialog::ChosenItem(this, kArrowKind, kArrowKinds);
            if (chosen < 0) return TRUE;
            arrow_kind = static_cast<uint8_t>(chosen + 1);
            // A dot takes the dot size, an arrow the arrow size, whatever
            // was typed before.
            const B_MODE& mode = CZemInfo::b_mode;
            end_size = DotKind(arrow_kind) ? mode.dim_size[2] : mode.dim_size[1];
            ShowNumberField(*this, kEndSize, end_size);
            library_preview::InvalidateCell(this, kPreview);
            return TRUE;
        }
        if (id == kArrowDir) {
            const int chosen = bar_dialog::ChosenItem(this, kArrowDir, 2);
            if (chosen >= 0) arrow_dir = chosen == 0 ? 2 : 1;
            return TRUE;
        }
        if (id == kFont) {
            auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kFont));
            const int chosen = list != nullptr ? list->GetCurSel() : -1;
            if (chosen >= 0) font = static_cast<int16_t>(chosen);
            return TRUE;
        }
    }
    if (code == BN_CLICKED && (id == kShowExt1 || id == kShowExt2 || id == kFixedExt)) {
        uint8_t& flag = id == kShowExt1 ? show_ext1 : id == kShowExt2 ? show_ext2 : fixed_ext;
        // The member is flipped, not read from the button, and ShowValues then sets the button to
        // match. For the fixed length this also enables or disables the length field.
        flag = flag == 1 ? 0 : 1;
        ShowValues();
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

bool CRebarDimDlg::ValuesPass(int) const { return true; }

std::vector<uint8_t> CRebarDimDlg::Payload(int) const {
    // Zero-initialised, so the second arrow's kind and direction, the group and the layer leave
    // here as 0. Lengths go out as typed, without scaling.
    B_RCBMSR b{};
    b.arrow_kind1 = arrow_kind;
    b.arrow_dir1 = arrow_dir;
    b.show_ext1 = show_ext1;
    b.show_ext2 = show_ext2;
    b.ext_len_flag = fixed_ext;
    b.gap = gap;
    b.overshoot = overshoot;
    b.arrow_size = end_size;
    b.ext_len = ext_len;
    b.pitch = pitch;
    b.bar_count = count;
    b.text_height = text_height;
    b.text_width = text_width;
    b.font = font;
    return PayloadOf(b);
}

void CRebarDimDlg::OnPaint() {
    // Made before the early return: beginning the paint validates the window, and without it
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(GetSafeHwnd());
    const std::string picture = ArrowPicture(arrow_kind);
    if (picture.empty()) return;
    library_preview::PaintCell(*this, &dc, picture, library_preview::kRebarDimArrow);
}
