/*
 * Keeps the label and balloon parameters in the members of one dialog object and moves them
 * between the controls and the command's record. OnInitDialog fills controls from the members, and
 * OnCommand writes a new arrow kind, font, direction or text straight back, while the numeric
 * fields are bound in the constructor. ValuesPass and Payload then work from the members, not from
 * the controls. InstallLabelBalloonDialog ties the command's hooks to this one object, so a text
 * entered for a label is still there for a balloon.
 */
#include "shape/label_balloon_dlg.h"

#include <algorithm>
#include <cstring>

#include "platform/controls.h"
#include "shared/command_popup.h"
#include "zeminfo/zeminfo.h"

// The order matters: an entry's position plus 1 is the kind sent, so the default kind 6 is entry
// 5, "filled arrow". Moving a name would make the same choice send another kind.
const char* const kLabelArrowNames[11] = {
    "blanked arrow", "blanked box", "blanked dot",    "dimension origin", "filled box", "filled arrow",
    "filled dot",    "integral symbol", "open arrow", "slash",            "unfilled arrow",
};


// Walks whole characters, taking 0x81-0x9F and 0xE0-0xFC as Shift JIS lead bytes that own the byte
// after them. With a limit of 3 and two two-byte characters, the first brings i to 2, the second
// would reach 4, so 2 bytes are returned. A lead byte that ends the text counts as one byte.
std::string CutText(const std::string& text, size_t bytes) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t step = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && i + 1 < text.size() ? 2 : 1;
        if (i + step > bytes) break;
        i += step;
    }
    return text.substr(0, i);
}

std::string ChosenText(CDialog& dialog, int id) {
    auto* list = dynamic_cast<CComboBox*>(dialog.GetDlgItem(id));
    std::string chosen;
    if (list != nullptr && list->GetCurSel() >= 0) list->GetLBText(list->GetCurSel(), chosen);
    return chosen;
}

std::string FirstFontName() {
    const _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr || table->font == nullptr || table->head.fonts <= 0) return std::string();
    // strnlen stops at the field's size, so a name that fills the field without a zero is still
    // read within it.
    return std::string(table->font[0].name, strnlen(table->font[0].name, sizeof table->font[0].name));
}

void FillFontList(CDialog& dialog, int id, const char* selected) {
    auto* list = dynamic_cast<CComboBox*>(dialog.GetDlgItem(id));
    if (list == nullptr) return;
    list->ResetContent();
    const _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr || table->font == nullptr) return;
    const int n = table->head.fonts;
    for (int k = 0; k < n; ++k) {
        const std::string name(table->font[k].name, strnlen(table->font[k].name, sizeof table->font[k].name));
        // Ending here, rather than skipping the empty name, keeps k equal to the entry's position
        // in the list, which SetCurSel below relies on.
        if (name.empty()) break;
        list->AddString(name.c_str());
        if (selected != nullptr && name == selected) list->SetCurSel(k);
    }
}

CLabelBalloonDlg::CLabelBalloonDlg() : CModuleDialogOf(kLabelBalloonTemplate) {
    NumberField(kArrowSize, &arrow_size);
    NumberField(kRadius, &radius);
    NumberField(kWidth, &width);
    NumberField(kHeight, &height);
    NumberField(kSpacing, &spacing);
}

CLabelBalloonDlg& CLabelBalloonDlg::Instance() {
    static CLabelBalloonDlg dialog;
    return dialog;
}

BOOL CLabelBalloonDlg::OnInitDialog() {
    CModuleDialogOf::OnInitDialog();
    if (font.empty()) font = FirstFontName();
    if (auto* kinds = dynamic_cast<CComboBox*>(GetDlgItem(kArrowKind))) {
        kinds->ResetContent();
        for (const char* name : kLabelArrowNames) kinds->AddString(name);
        // Kinds 2 to 11 select entries 1 to 10; kind 1 and a kind out of range both show entry 0.
        kinds->SetCurSel(arrow_kind >= 2 && arrow_kind <= 11 ? arrow_kind - 1 : 0);
    }
    CheckDlgButton(kHorizontal, direction == 1 ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(kVertical, direction == 1 ? BST_CHECKED : BST_UNCHECKED);
    if (!text.empty()) SetDlgItemText(kText, text.c_str());
    return TRUE;
}

void CLabelBalloonDlg::ShowValues() {
    const bool label = Command() == CLabelBalloonCommand::kLabel;
    SetWindowText(label ? "ラベル" : "バルーン");
    if (CWnd* r = GetDlgItem(kRadius)) r->EnableWindow(label ? FALSE : TRUE);
    for (int id : {kWidth, kHeight, kSpacing}) {
        if (CWnd* field = GetDlgItem(id)) field->EnableWindow(label ? TRUE : FALSE);
    }
    FillFontList(*this, kFont, font.c_str());
}

LABEL_PARAM CLabelBalloonDlg::Values() const {
    // Zeroed first, because CopyText writes nothing behind the closing zero of the font and the
    // text.
    LABEL_PARAM p{};
    p.arrow_kind = arrow_kind;
    p.direction = direction;
    p.char_width = width;
    p.char_height = height;
    p.spacing = spacing;
    p.arrow_size = arrow_size;
    p.radius = radius;
    CopyText(p.font, font);
    CopyText(p.text, text);
    return p;
}

// Both commands are held to the same test, so a balloon needs positive character sizes too,
// although those fields are disabled for it. NaN fails the comparisons as well.
bool CLabelBalloonDlg::ValuesPass(int) const { return width > 0 && height > 0 && !text.empty(); }

std::vector<uint8_t> CLabelBalloonDlg::Payload(int) const { return PayloadOf(Values()); }

BOOL CLabelBalloonDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && (id == kArrowKind || id == kFont)) {
        const std::string chosen = ChosenText(*this, id);
        if (id == kFont) {
            // An empty result means nothing is chosen, and the previous font stays.
            if (!chosen.empty()) font = chosen;
        } else {
            for (int k = 0; k < 11; ++k) {
                if (chosen == kLabelArrowNames[k]) arrow_kind = static_cast<uint8_t>(k + 1);
            }
        }
        return TRUE;
    }
    if (code == BN_CLICKED && (id == kHorizontal || id == kVertical)) {
        direction = id == kVertical ? 1 : 0;
        CheckDlgButton(kHorizontal, direction == 0 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(kVertical, direction == 1 ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
    }
    if (code == EN_CHANGE && id == kText) {
        std::string typed;
        GetDlgItemText(kText, typed);
        // The cut applies to the member; the control is not rewritten here.
        text = CutText(typed, 400);
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

void InstallLabelBalloonDialog() {
    LabelBalloonHooks& hooks = LabelBalloonDialogHooks();
    // The dialog is constructed when a show or hide hook first calls Instance, not when the hooks
    // are installed.
    hooks.show = [](int id) { CLabelBalloonDlg::Instance().ShowFor(id); };
    hooks.hide = [] { CLabelBalloonDlg::Instance().Show(0); };
    hooks.popup = [](int x, int y, int id) {
        return TrackCommandPopup(kLabelBalloonMenu, x, y, [id](CMenu& popup) {
            popup.CheckMenuItem(CLabelBalloonCommand::kLabelItem,
                                MF_BYCOMMAND | (id == CLabelBalloonCommand::kLabel ? MF_CHECKED : MF_UNCHECKED));
            popup.CheckMenuItem(CLabelBalloonCommand::kBalloonItem,
                                MF_BYCOMMAND | (id == CLabelBalloonCommand::kBalloon ? MF_CHECKED : MF_UNCHECKED));
        });
    };
    hooks.start_command = StartInterruptCommand;
}
