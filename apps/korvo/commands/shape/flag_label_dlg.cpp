/*
 * Keeps the flag label's settings in the fields of one dialog object and packs them into a
 * FLAG_PARAM for the command. OnCommand writes combo choices and typed texts to those fields as
 * they change, while the constructor ties the numeric controls to theirs. Values gathers the
 * fields on demand and Payload turns the result into bytes.
 */
#include "shape/flag_label_dlg.h"

#include <algorithm>
#include <cstring>

#include "platform/controls.h"
#include "shape/label_balloon_dlg.h"
#include "zeminfo/zeminfo.h"

const FlagArrowChoice kFlagArrowChoices[4] = {
    {"filled arrow", 6},
    {"filled dot", 7},
    {"open arrow", 9},
    {"なし", 0},
};


CFlagLabelDlg::CFlagLabelDlg() : CModuleDialogOf(kFlagLabelTemplate) {
    NumberField(kArrowSize, &arrow_size);
    NumberField(kWidth, &width);
    NumberField(kHeight, &height);
    NumberField(kSpacing, &spacing);
    SetFocusField(kArrowSize);
}

CFlagLabelDlg& CFlagLabelDlg::Instance() {
    static CFlagLabelDlg dialog;
    return dialog;
}

BOOL CFlagLabelDlg::OnInitDialog() {
    CModuleDialogOf::OnInitDialog();
    if (font.empty()) font = FirstFontName();
    if (auto* kinds = dynamic_cast<CComboBox*>(GetDlgItem(kArrowKind))) {
        kinds->ResetContent();
        // Row 0 is the fallback when no entry has the current kind. The initial arrow_kind of 0
        // matches at k = 3, so SetCurSel gets 3.
        int shown = 0;
        for (int k = 0; k < 4; ++k) {
            kinds->AddString(kFlagArrowChoices[k].name);
            if (kFlagArrowChoices[k].kind == arrow_kind) shown = k;
        }
        kinds->SetCurSel(shown);
    }
    return TRUE;
}

void CFlagLabelDlg::ShowValues() { FillFontList(*this, kFont, font.c_str()); }

FLAG_PARAM CFlagLabelDlg::Values() const {
    FLAG_PARAM p{};
    p.arrow_kind = arrow_kind;
    p.char_width = width;
    p.char_height = height;
    p.spacing = spacing;
    p.arrow_size = arrow_size;
    p.reserved = 2.5;
    CopyText(p.font, font);
    CopyText(p.text1, text1);
    CopyText(p.text2, text2);
    return p;
}

// Text 2, spacing and arrow size do not hold the values back; a width or height of 0 does.
bool CFlagLabelDlg::ValuesPass(int) const { return width > 0 && height > 0 && !text1.empty(); }

std::vector<uint8_t> CFlagLabelDlg::Payload(int) const { return PayloadOf(Values()); }

BOOL CFlagLabelDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && (id == kArrowKind || id == kFont)) {
        const std::string chosen = ChosenText(*this, id);
        if (id == kFont) {
            // An empty choice keeps the former font.
            if (!chosen.empty()) font = chosen;
        } else {
            // The kind is found by the row's text, not its index, so names in the table must stay
            // distinct. Text matching none leaves arrow_kind unchanged.
            for (const FlagArrowChoice& choice : kFlagArrowChoices) {
                if (chosen == choice.name) arrow_kind = choice.kind;
            }
        }
        return TRUE;
    }
    if (code == EN_CHANGE && (id == kText1 || id == kText2)) {
        std::string typed;
        GetDlgItemText(id, typed);
        (id == kText1 ? text1 : text2) = CutText(typed, 199);
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

void InstallFlagLabelDialog() {
    FlagLabelHooks& hooks = FlagLabelDialogHooks();
    // Installing does not construct the dialog; the first call to Instance does.
    hooks.show = [] { CFlagLabelDlg::Instance().ShowFor(CFlagLabelCommand::kCommand); };
    hooks.hide = [] { CFlagLabelDlg::Instance().Show(0); };
}
