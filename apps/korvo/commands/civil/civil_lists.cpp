#include "civil/civil_lists.h"

#include <cstring>
#include <string>

#include "platform/controls.h"
#include "zeminfo/zeminfo.h"

namespace civil_lists {

const char* const kLineKindNames[kLineKinds] = {
    "実線",           "点線（１）",     "点線（２）",     "点線（３）",     "破線（１）",     "破線（２）",
    "破線（３）",     "一点鎖線（１）", "一点鎖線（２）", "一点鎖線（３）", "二点鎖線（１）", "二点鎖線（２）",
    "二点鎖線（３）", "三点鎖線（１）", "三点鎖線（２）", "三点鎖線（３）",
};

namespace {

void Choose(CComboBox* list, int32_t selected) {
    list->SetCurSel(selected >= 0 && selected < list->GetCount() ? selected : -1);
}

}  // namespace

void FillLayers(CComboBox* list, int32_t selected) {
    if (list == nullptr) return;
    list->ResetContent();
    const _TABLE* t = CZemInfo::_tbl;
    for (int l = 0; t != nullptr && t->layer != nullptr && l < t->head.layers; ++l) {
        const LAYER_REC& layer = t->layer[l];
        list->AddString(std::string(layer.name, strnlen(layer.name, sizeof layer.name)).c_str());
    }
    Choose(list, selected);
}

void FillFonts(CComboBox* list, int32_t selected) {
    if (list == nullptr) return;
    list->ResetContent();
    const _TABLE* t = CZemInfo::_tbl;
    for (int f = 0; t != nullptr && t->font != nullptr && f < t->head.fonts; ++f) {
        const FONT_REC& font = t->font[f];
        const size_t length = strnlen(font.name, sizeof font.name);
        if (length == 0) break;
        list->AddString(std::string(font.name, length).c_str());
    }
    Choose(list, selected);
}

int32_t ChosenFont(const CComboBox* list, int32_t current) {
    const _TABLE* t = CZemInfo::_tbl;
    if (list == nullptr || t == nullptr || t->font == nullptr || list->GetCurSel() < 0) return current;
    std::string wanted;
    list->GetLBText(list->GetCurSel(), wanted);
    for (int f = 0; f < t->head.fonts; ++f) {
        if (std::string(t->font[f].name, strnlen(t->font[f].name, sizeof t->font[f].name)) == wanted) return f;
    }
    return current;
}

void FillLineKinds(CComboBox* list, int32_t selected) {
    if (list == nullptr) return;
    list->ResetContent();
    for (const char* name : kLineKindNames) list->AddString(name);
    Choose(list, selected);
}

}  // namespace civil_lists
