/*
 * Edits four line sets and a size flag in two members, block_ and flag_, which stay current while
 * the dialog is open. OnInitDialog loads them from the saved file and shows them; after that
 * OnCommand and OnHScroll write each change straight back, one set at a time through Set and
 * PutSet. OnOK therefore reads no control: it saves the two members and closes. ApplyTo is a
 * separate step for the caller, since OnOK does not touch the target hatching.
 */
#include "hatch/hatch_four_line_dlg.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "PeerLink/PeerLink.h"
#include "geomkit/texts.h"
#include "platform/controls.h"
#include "shared/colour_palette.h"
#include "shared/number_field.h"
#include "zeminfo/zeminfo.h"

// Entry i must name kPaletteColours[i]: ColorToIndex and ColorFromName both rely on the two tables
// sharing one order.
const char* const CHatchFourLineDlg::kColourNames[kColours] = {
    "赤色", "黄色", "緑色", "水色", "青色", "桃色", "牡丹", "茶色",
    "橙色", "薄緑色", "明青色", "青紫色", "白色", "黒色", "明灰色", "暗灰色",
};

// The position is the stored lkind (一点鎖線（１） is 7), so reordering the names would change what saved
// sets mean.
const char* const CHatchFourLineDlg::kLineKindNames[hatch_files::kLineKinds] = {
    "実線",           "点線（１）",     "点線（２）",     "点線（３）",     "破線（１）",     "破線（２）",
    "破線（３）",     "一点鎖線（１）", "一点鎖線（２）", "一点鎖線（３）", "二点鎖線（１）", "二点鎖線（２）",
    "二点鎖線（３）", "三点鎖線（１）", "三点鎖線（２）", "三点鎖線（３）",
};

namespace {
constexpr int kEditTextBytes = 100;
}

BEGIN_MESSAGE_MAP(CHatchFourLineDlg, CWhiteDialog)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

CHatchFourLineDlg::CHatchFourLineDlg() : CWhiteDialog(kHatchFourLineTemplate) {}

int CHatchFourLineDlg::ColorToIndex(COLORREF colour) {
    for (int i = 0; i < kColours; ++i) {
        if (kPaletteColours[i] == colour) return i;
    }
    // Only the display falls back to the first item; the set keeps its unlisted colour until the
    // user picks another.
    return 0;
}

COLORREF CHatchFourLineDlg::ColorFromName(const char* name) {
    for (int i = 0; name != nullptr && i < kColours; ++i) {
        if (std::strcmp(kColourNames[i], name) == 0) return kPaletteColours[i];
    }
    return 0;
}

std::string CHatchFourLineDlg::WidthLabel(int width) {
    // The range test comes before the lookup because width indexes line_width directly, counting
    // from 1.
    if (width < 1 || width > hatch_files::kMaxLineWidth || CZemInfo::_tbl == nullptr) return "";
    char text[kEditTextBytes] = {};
    set_sform(CPeerLink::prt_pos, text, CZemInfo::_tbl->line_width[width]);
    return std::string(text) + "mm";
}

// Gives a copy, so a changed set reaches block_ only through PutSet. k must be 0 to 3; it is not
// checked.
LINE_SET CHatchFourLineDlg::Set(int k) const {
    LINE_SET set;
    std::memcpy(&set, &block_.sets[k], sizeof set);
    return set;
}

void CHatchFourLineDlg::PutSet(int k, const LINE_SET& set) { std::memcpy(&block_.sets[k], &set, sizeof set); }

BOOL CHatchFourLineDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    flag_ = 0;
    // Clearing both members first also drops edits left from an earlier showing of the same object
    // that was cancelled.
    std::memset(&block_, 0, sizeof block_);
    hatch_files::FOUR_LINE_FILE file{};
    // A missing, cut or damaged file starts from the zeroed block at 原寸.
    if (hatch_files::ReadFourLine(hatch_files::HomeFile(hatch_files::kFourLineFileName), &file) ==
        hatch_files::FileRead::kRead) {
        flag_ = file.flag;
        block_ = file.block;
    }
    ShowFlag();
    for (int k = 0; k < 4; ++k) {
        const LINE_SET set = Set(k);
        ShowNumberField(*this, kPitch[k], set.pitch);
        ShowNumberField(*this, kAngle[k], set.angle);
        if (auto* colours = dynamic_cast<CComboBox*>(GetDlgItem(kColour[k]))) {
            colours->ResetContent();
            for (const char* name : kColourNames) colours->AddString(name);
            colours->SetCurSel(ColorToIndex(static_cast<COLORREF>(set.colour)));
        }
        if (auto* kinds = dynamic_cast<CComboBox*>(GetDlgItem(kLineKind[k]))) {
            kinds->ResetContent();
            for (const char* name : kLineKindNames) kinds->AddString(name);
            // A kind past the list shows the first item; the stored kind
            // stays until another is chosen.
            kinds->SetCurSel(set.lkind < hatch_files::kLineKinds ? set.lkind : 0);
        }
        if (auto* width = dynamic_cast<CSliderCtrl*>(GetDlgItem(kWidth[k]))) {
            width->SetRange(0, hatch_files::kMaxLineWidth - 1);
            // Slider positions count from 0 and widths from 1: width 3 sits at position 2, width 0
            // at position 0, and one above the maximum at the last position. The stored width is
            // not clamped.
            const int pos = set.lwidth < 1 ? 0 : set.lwidth > hatch_files::kMaxLineWidth ? hatch_files::kMaxLineWidth - 1
                                                                                          : set.lwidth - 1;
            width->SetPos(pos);
        }
        // The label uses the stored width, not the slider position, so a width out of range shows
        // an empty label.
        SetDlgItemText(kWidthLabel[k], WidthLabel(set.lwidth).c_str());
    }
    return TRUE;
}

void CHatchFourLineDlg::ShowFlag() {
    CheckDlgButton(kActualSize, flag_ == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kPrintSize, flag_ == 0 ? BST_UNCHECKED : BST_CHECKED);
}

BOOL CHatchFourLineDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    for (int k = 0; k < 4; ++k) {
        // EN_UPDATE arrives at every change of the text, so the set follows the typing and needs
        // no final read on OK.
        if (code == EN_UPDATE && (id == kPitch[k] || id == kAngle[k])) {
            char text[kEditTextBytes] = {};
            GetDlgItemText(id, text, kEditTextBytes);
            LINE_SET set = Set(k);
            // A text that is not a number keeps the field's value.
            float parsed = id == kPitch[k] ? set.pitch : set.angle;
            if (ParseNumberText(text, &parsed)) (id == kPitch[k] ? set.pitch : set.angle) = parsed;
            PutSet(k, set);
            return TRUE;
        }
        if (code == CBN_SELCHANGE && (id == kColour[k] || id == kLineKind[k])) {
            auto* list = dynamic_cast<CComboBox*>(GetDlgItem(id));
            // A missing list or no selection gives -1, which fails both range tests below and
            // leaves the set as it was.
            const int index = list != nullptr ? list->GetCurSel() : -1;
            LINE_SET set = Set(k);
            if (id == kColour[k] && index >= 0 && index < kColours) {
                std::string name;
                list->GetLBText(index, name);
                set.colour = static_cast<int32_t>(ColorFromName(name.c_str()));
            } else if (id == kLineKind[k] && index >= 0 && index < hatch_files::kLineKinds) {
                set.lkind = static_cast<uint8_t>(index);
            }
            PutSet(k, set);
            return TRUE;
        }
    }
    if (code == BN_CLICKED && (id == kActualSize || id == kPrintSize)) {
        flag_ = id == kActualSize ? 0 : 1;
        ShowFlag();
        return TRUE;
    }
    // Everything else, the OK and Cancel buttons included, must reach the base class or the dialog
    // would not close.
    return CWhiteDialog::OnCommand(wParam, lParam);
}

void CHatchFourLineDlg::SliderMoved(int k) {
    auto* width = dynamic_cast<CSliderCtrl*>(GetDlgItem(kWidth[k]));
    if (width == nullptr) return;
    LINE_SET set = Set(k);
    // Turns the position back into a width: 0 becomes 1.
    set.lwidth = static_cast<uint8_t>(width->GetPos() + 1);
    PutSet(k, set);
    SetDlgItemText(kWidthLabel[k], WidthLabel(set.lwidth).c_str());
}

void CHatchFourLineDlg::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    for (int k = 0; k < 4; ++k) {
        CWnd* slider = GetDlgItem(kWidth[k]);
        // Window handles are compared because MFC may give different CWnd objects for one control.
        // The pos argument is not used for the width, as it holds a position only for thumb codes;
        // SliderMoved asks the slider itself.
        if (slider != nullptr && bar != nullptr &&
            reinterpret_cast<CWnd*>(bar)->GetSafeHwnd() == slider->GetSafeHwnd()) {
            SliderMoved(k);
        }
    }
    CWhiteDialog::OnHScroll(code, pos, bar);
}

void CHatchFourLineDlg::OnOK() {
    hatch_files::FOUR_LINE_FILE file{};
    file.flag = flag_;
    file.block = block_;
    // Not saved when the file cannot be written; the block still gets the values.
    hatch_files::WriteFourLine(hatch_files::HomeFile(hatch_files::kFourLineFileName), file);
    EndDialog(IDOK);
}

void CHatchFourLineDlg::ApplyTo(B_HATCH* block) {
    if (block == nullptr) return;
    // These three fields are set at each call, whatever the loaded block held, so the size mode
    // follows the current flag_.
    block_.kind = 271;
    block_.size_mode = flag_;
    block_.n_set = 4;
    *block = FromFourLine(block_);
}
