/*
 * Moves font names between a dialog's list, the drawing's font table and a record's fixed-size
 * field. The fields need not be terminated, so names pass through FieldName before they are
 * compared or listed. FillFonts ends with SelectFont, and TakeFont is the way back from the list
 * to the record.
 */
#include "shared/dialog_fonts.h"

#include <cstring>

#include "platform/controls.h"
#include "platform/sjis.h"
#include "zeminfo/zeminfo.h"

namespace dialog_fonts {

namespace {
// Null when the control is missing or is not a combo box; the callers test for it.
CComboBox* Combo(const CDialog& dialog, int id) { return dynamic_cast<CComboBox*>(dialog.GetDlgItem(id)); }
}  // namespace

// `field` must be at least 1. An 8-byte field with no terminator gives its first 7 bytes.
std::string FieldName(const char* name, size_t field) { return std::string(name, strnlen(name, field - 1)); }

size_t WholeCharacters(std::string_view text, size_t bytes) {
    if (text.size() <= bytes) return text.size();
    size_t end = 0;
    const SjisChars chars(text);
    for (auto it = chars.begin(); it != chars.end(); ++it) {
        const size_t next = it.offset() + (*it).size();
        // For a one-byte character followed by two double-byte ones, the ends are 1, 3 and 5, so a
        // limit of 4 gives 3.
        if (next > bytes) break;
        end = next;
    }
    return end;
}

void FillFonts(CDialog& dialog, int id, const char* font, size_t field) {
    CComboBox* list = Combo(dialog, id);
    if (list == nullptr) return;
    list->ResetContent();
    const _TABLE* t = CZemInfo::_tbl;
    if (t != nullptr && t->font != nullptr) {
        for (int i = 0; i < t->head.fonts; ++i) {
            const std::string name = FieldName(t->font[i].name, sizeof t->font[i].name);
            if (name.empty()) break;
            list->AddString(name.c_str());
        }
    }
    // Emptying the list dropped its selection. A font the table does not hold leaves nothing
    // selected, and TakeFont then returns false.
    SelectFont(dialog, id, font, field);
}

void SelectFont(CDialog& dialog, int id, const char* font, size_t field) {
    CComboBox* list = Combo(dialog, id);
    if (list == nullptr) return;
    const std::string wanted = FieldName(font, field);
    for (int i = 0; i < list->GetCount(); ++i) {
        std::string item;
        list->GetLBText(i, item);
        if (item == wanted) {
            list->SetCurSel(i);
            return;
        }
    }
}

bool TakeFont(const CDialog& dialog, int id, char* font, size_t field) {
    const CComboBox* list = Combo(dialog, id);
    const int item = list != nullptr ? list->GetCurSel() : -1;
    if (item < 0) return false;
    std::string chosen;
    list->GetLBText(item, chosen);
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->font == nullptr) return false;
    for (int i = 0; i < t->head.fonts; ++i) {
        const std::string name = FieldName(t->font[i].name, sizeof t->font[i].name);
        // Looked up by name rather than by list position. A name needs room for its terminator, so
        // one of `field` bytes or more is passed over.
        if (name != chosen || name.size() >= field) continue;
        // Clearing the whole field first ends the name and leaves no bytes of a longer old one.
        std::memset(font, 0, field);
        std::memcpy(font, name.data(), name.size());
        return true;
    }
    return false;
}

void Activate(CDialog& dialog, int focus) {
    dialog.ShowWindow(SW_SHOW);
    SetForegroundWindow(dialog.GetSafeHwnd());
    if (CWnd* edit = dialog.GetDlgItem(focus)) {
        edit->SendMessage(EM_SETSEL, 0, 0xFFFF);
        edit->SendMessage(EM_SCROLLCARET, 0, 0);
        edit->SetFocus();
    }
}

}  // namespace dialog_fonts
