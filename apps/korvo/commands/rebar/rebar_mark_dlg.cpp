/*
 * Holds the bar mark dialog's values and packs them into the B_RCBSIGN record that
 * CRebarMarkCommand::Apply reads. OnCommand copies each edited control into its member as it
 * changes, so Payload works from the members and does not read the controls. ShowValues goes the
 * other way, from members to controls.
 */
#include "rebar/rebar_mark_dlg.h"

#include <algorithm>
#include <cstring>

#include "platform/controls.h"
#include "shared/command_shared.h"
#include "rebar/bar_dialog_parts.h"
#include "shared/count_field.h"
#include "shared/dialog_fonts.h"

namespace {

constexpr UINT kRebarMarkTemplate = 370;
constexpr const char* kDiameters[] = {"D10", "D13", "D16", "D19", "D22", "D25",
                                      "D29", "D32", "D35", "D38", "D41", "D51"};
// The record's text fields hold 9 bytes and their zero.
constexpr size_t kMostTextBytes = 9;
constexpr int32_t kMostBars = 99999;

}  // namespace

CRebarMarkDlg::CRebarMarkDlg() : CModuleDialogOf(kRebarMarkTemplate) {
    NumberField(kTextHeight, &text_height);
    NumberField(kTextWidth, &text_width);
    SetFocusField(kSymbol);
}

// One dialog serves the whole run, so its values carry over from one mark to the next.
CRebarMarkDlg& CRebarMarkDlg::Instance() {
    static CRebarMarkDlg dialog;
    return dialog;
}

BOOL CRebarMarkDlg::OnInitDialog() {
    CModuleDialogOf::OnInitDialog();
    bar_dialog::FillList(this, kDiameter, kDiameters, 0);
    dialog_fonts::FillFonts(*this, kFont, "", 1);
    // The list must be filled before its entry can be chosen; the font is kept as an index into
    // it.
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kFont))) list->SetCurSel(font);
    ShowValues();
    return TRUE;
}

void CRebarMarkDlg::ShowValues() {
    SetDlgItemText(kSymbol, symbol.c_str());
    SetDlgItemText(kCount, std::to_string(count).c_str());
    SetDlgItemText(kSpacing, spacing.c_str());
    CheckDlgButton(kAbbreviated, abbreviated ? BST_CHECKED : BST_UNCHECKED);
    // The spacing can be edited just while the abbreviated display is on.
    bar_dialog::EnableItem(this, kSpacing, abbreviated);
}

void CRebarMarkDlg::TakeText(int id, std::string* field) {
    // Far larger than the 9 bytes allowed, so an overlong text is seen as such and not quietly
    // cut. On refusal the member keeps its last accepted value. The limit is in bytes, not
    // characters.
    char text[101] = {};
    GetDlgItemText(id, text, static_cast<int>(sizeof text));
    if (std::strlen(text) > kMostTextBytes) {
        command_shared::RefuseBeep();
        return;
    }
    *field = text;
}

BOOL CRebarMarkDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    // The texts are read once per change (at its update), so a refusal beeps
    // once.
    if (code == EN_CHANGE && (id == kSymbol || id == kSpacing || id == kCount)) return TRUE;
    if (code == EN_UPDATE) {
        if (id == kSymbol) {
            TakeText(kSymbol, &symbol);
            return TRUE;
        }
        if (id == kSpacing) {
            TakeText(kSpacing, &spacing);
            return TRUE;
        }
        if (id == kCount) {
            ReadCountField(*this, kCount, 0, kMostBars, &count);
            return TRUE;
        }
    }
    // The diameter may also be typed, and then obeys the same 9 byte limit as the other texts.
    if (id == kDiameter && code == CBN_EDITCHANGE) {
        TakeText(kDiameter, &diameter);
        return TRUE;
    }
    if (id == kDiameter && code == CBN_SELCHANGE) {
        // The 12 is the length of kDiameters and must follow it; a negative result leaves the
        // diameter as it was.
        const int chosen = bar_dialog::ChosenItem(this, kDiameter, 12);
        if (chosen >= 0) diameter = kDiameters[chosen];
        return TRUE;
    }
    if (id == kFont && code == CBN_SELCHANGE) {
        auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kFont));
        const int chosen = list != nullptr ? list->GetCurSel() : -1;
        if (chosen >= 0) font = static_cast<int16_t>(chosen);
        return TRUE;
    }
    if (id == kAbbreviated && code == BN_CLICKED) {
        // Without the abbreviated display the mark has no spacing.
        abbreviated = !abbreviated;
        // Cleared here because an empty spacing is what makes Apply build a mark of two texts.
        if (!abbreviated) spacing.clear();
        ShowValues();
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

bool CRebarMarkDlg::ValuesPass(int) const { return true; }

std::vector<uint8_t> CRebarMarkDlg::Payload(int) const {
    // Starts all zero, and each copy stops at 9 bytes, so every text keeps a closing zero.
    B_RCBSIGN b{};
    std::memcpy(b.name, symbol.c_str(), std::min(symbol.size(), kMostTextBytes));
    std::memcpy(b.bar, diameter.c_str(), std::min(diameter.size(), kMostTextBytes));
    std::memcpy(b.spacing, spacing.c_str(), std::min(spacing.size(), kMostTextBytes));
    b.bar_count = count;
    b.text_height = text_height;
    b.text_width = text_width;
    b.font = font;
    return PayloadOf(b);
}
