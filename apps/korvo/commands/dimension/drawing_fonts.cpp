/*
 * Looks the fonts up in the global zeminfo table on every call and keeps no copy. Name reads the
 * table without a check of its own, so a caller first bounds the index by Count, as Chosen does.
 */
#include "dimension/drawing_fonts.h"

#include <cstring>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "zeminfo/zeminfo.h"

namespace drawing_fonts {

int Count() {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->font == nullptr) return 0;
    return t->head.fonts > 0 ? t->head.fonts : 0;
}

std::string Name(int index) {
    const char* name = CZemInfo::_tbl->font[index].name;
    return std::string(name, strnlen(name, sizeof CZemInfo::_tbl->font[index].name));
}

bool Chosen(const CDialog& dialog, int list, size_t room, std::string* name) {
    auto* fonts = dynamic_cast<CComboBox*>(dialog.GetDlgItem(list));
    if (fonts == nullptr || fonts->GetCurSel() < 0) return false;
    std::string chosen;
    fonts->GetLBText(fonts->GetCurSel(), chosen);
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        // Strictly shorter leaves a byte for the closing zero: room 256 takes names up to 255
        // bytes.
        if (Name(i) == chosen && chosen.size() < room) {
            *name = chosen;
            return true;
        }
    }
    return false;
}

}  // namespace drawing_fonts
