/*
 * Edits the value text, text size and font of one picked dimension and hands the result to its
 * module. ShowForChange copies the record into members, ShowValues writes the text and font to the
 * controls, and OnCommand brings the user's changes to them back into the members. On a decide,
 * ValuesPass checks the members and Payload merges them into the kept record. The flag filling_
 * separates the dialog's own writes from the user's.
 */
#include "dimension/dim_text_dlg.h"

#include <cstring>

#include "dimension/drawing_fonts.h"
#include "platform/controls.h"
#include "records/text_item.h"
#include "zeminfo/zeminfo.h"

namespace {

// The edits hold at most 99 characters.
constexpr size_t kEditChars = 99;

}  // namespace

CDimTextDlg::CDimTextDlg() : CModuleDialogOf<CDimChangeCommand>(kDimTextTemplate) {
    NumberField(kTextWidth, &text_width_);
    NumberField(kTextHeight, &text_height_);
    SetFocusField(kTextWidth);
}

CDimTextDlg& CDimTextDlg::Instance() {
    static CDimTextDlg dialog;
    return dialog;
}

BOOL CDimTextDlg::OnInitDialog() {
    // EM_LIMITTEXT restrains typing but not text set by the program, so OnCommand cuts the text to
    // the same length again.
    if (CWnd* edit = GetDlgItem(kValue)) edit->SendMessage(EM_LIMITTEXT, kEditChars, 0);
    return CModuleDialogOf<CDimChangeCommand>::OnInitDialog();
}

void CDimTextDlg::FillFonts() {
    auto* fonts = dynamic_cast<CComboBox*>(GetDlgItem(kFont));
    if (fonts == nullptr) return;
    fonts->ResetContent();
    const int count = drawing_fonts::Count();
    for (int i = 0; i < count; ++i) {
        const std::string name = drawing_fonts::Name(i);
        if (name.empty()) break;
        fonts->AddString(name.c_str());
    }
}

int CDimTextDlg::ShowForChange(const MEASURE& record) {
    text_msr_ = record;
    text_width_ = record.text_width;
    text_height_ = record.text_height;
    const TEXT& t = text_msr_.texts[0];
    // The item's text may fill its array without a terminator, hence strnlen.
    value_.assign(t.text, strnlen(t.text, sizeof t.text));
    font_name_.clear();
    const int16_t font = t.header.font;
    if (font >= 0 && font < drawing_fonts::Count()) font_name_ = drawing_fonts::Name(font);
    // Shown last, because ShowValues reads value_ and font_name_.
    return ShowFor(dim_change_command::kValue);
}

void CDimTextDlg::ShowValues() {
    // SetDlgItemText raises EN_CHANGE at once; without the flag OnCommand would take the dialog's
    // own write for an edit.
    filling_ = true;
    SetDlgItemText(kValue, value_.c_str());
    FillFonts();
    if (auto* fonts = dynamic_cast<CComboBox*>(GetDlgItem(kFont))) {
        fonts->SetCurSel(-1);
        for (int i = 0; i < fonts->GetCount(); ++i) {
            std::string item;
            fonts->GetLBText(i, item);
            if (!font_name_.empty() && item == font_name_) {
                fonts->SetCurSel(i);
                break;
            }
        }
        // A font missing from the list is forgotten, so unless the user picks another, a decide
        // carries an empty name.
        if (fonts->GetCurSel() < 0) font_name_.clear();
    }
    filling_ = false;
}

void CDimTextDlg::OnFont() { drawing_fonts::Chosen(*this, kFont, kFontNameBytes, &font_name_); }

BOOL CDimTextDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (!filling_ && code == EN_CHANGE && id == kValue) {
        std::string text;
        GetDlgItemText(kValue, text);
        if (text.size() > kEditChars) text.resize(kEditChars);
        value_ = text;
    } else if (!filling_ && code == CBN_SELCHANGE && id == kFont) {
        OnFont();
    }
    return CModuleDialogOf<CDimChangeCommand>::OnCommand(wParam, lParam);
}

bool CDimTextDlg::ValuesPass(int code) const {
    // A value cut to its item would read as another number.
    if (code == kDecide && value_.size() >= static_cast<size_t>(kTextItemBytes)) return false;
    return text_width_ > 0 && text_height_ > 0;
}

std::vector<uint8_t> CDimTextDlg::Payload(int code) const {
    if (code != kDecide) return {};
    // Starting from the picked record keeps the fields the dialog does not edit. The font name
    // follows as exactly 256 zero-padded bytes, so the payload's length does not depend on the
    // name.
    MEASURE sent = text_msr_;
    sent.text_width = text_width_;
    sent.text_height = text_height_;
    TEXT& t = sent.texts[0];
    std::memset(t.text, 0, sizeof t.text);
    std::memcpy(t.text, value_.data(), value_.size() < sizeof t.text ? value_.size() : sizeof t.text - 1);
    std::vector<uint8_t> bytes = PayloadOf(sent);
    char font[kFontNameBytes] = {};
    std::memcpy(font, font_name_.data(), font_name_.size() < sizeof font ? font_name_.size() : sizeof font - 1);
    bytes.insert(bytes.end(), font, font + sizeof font);
    return bytes;
}

int CDimTextDlg::Deliver(DDE_BUF* record) {
    // Copied before the base class gets the record, so LastSent shows it as it was built.
    last_sent_ = *record;
    return CModuleDialogOf<CDimChangeCommand>::Deliver(record);
}
