#include "settings/line_type_page.h"

#include <cstring>
#include <string>

#include "platform/controls.h"
#include "settings/options_apply.h"
#include "shared/number_field.h"
#include "zeminfo/defaults.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr int kNone = 0;
constexpr int kFirstSxfKind = 16;
constexpr int kLastSxfKind = 30;
constexpr int kLastPageKind = 15;

enum Letter { kA, kB, kC };

CComboBox* Combo(const CDialog& dialog, int id) { return dynamic_cast<CComboBox*>(dialog.GetDlgItem(id)); }

// The records are packed: their lengths go through locals.
double Element(const L_TYPE& kind, int e) {
    double value = 0;
    std::memcpy(&value, reinterpret_cast<const char*>(kind.pattern) + sizeof value * e, sizeof value);
    return value;
}

void SetElement(L_TYPE& kind, int e, double value) {
    std::memcpy(reinterpret_cast<char*>(kind.pattern) + sizeof value * e, &value, sizeof value);
}

}  // namespace

// One list with its edits: the kinds first .. first + kinds - 1; `dots` is
// 0 for the dotted and dashed lines, else the dots of the chain line.
struct CLineSize::Family {
    int list;
    int first;
    int kinds;
    int dots;
    int edits[3];  // A, B, C; kNone where the family has no such length
};

namespace {

constexpr CLineSize::Family kFamilies[] = {
    {CLineSize::kDashList, 1, 6, 0, {110, 106, kNone}},
    {CLineSize::kChain1List, 7, 3, 1, {117, 119, 121}},
    {CLineSize::kChain2List, 10, 3, 2, {113, 108, 115}},
    {CLineSize::kChain3List, 13, 3, 3, {114, 109, 116}},
};

// The element a letter shows: A the stroke or long dash, B the gap of a
// dotted or dashed line and the dot of a chain line, C the chain's gap.
int ShownElement(const CLineSize::Family& family, int letter) {
    if (letter == kA) return 0;
    if (letter == kB) return family.dots == 0 ? 1 : 2;
    return 1;
}

// The line kinds as a new drawing has them: the fixed names, counts and
// SXF patterns come from there.
const DefaultTableParts& Defaults() {
    static const DefaultTableParts table = DefaultTable();
    return table;
}

}  // namespace

void CLineSize::FixKinds(L_TYPE* area) {
    const DefaultTableParts& defaults = Defaults();
    for (int k = 0; k <= kLastPageKind; ++k) {
        std::memcpy(area[k].name, defaults.lkind[k].name, sizeof area[k].name);
        area[k].count = defaults.lkind[k].count;
    }
    for (int k = kFirstSxfKind; k <= kLastSxfKind; ++k) area[k] = defaults.lkind[k];
    area[kSelectionLineKind] = defaults.lkind[kSelectionLineKind];
}

CLineSize::CLineSize() : COptionsPage(kLineTypePageTemplate) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t != nullptr) std::memcpy(work_, t->lkind, sizeof work_);
}

BOOL CLineSize::OnInitDialog() {
    COptionsPage::OnInitDialog();
    for (const Family& family : kFamilies) {
        CComboBox* list = Combo(*this, family.list);
        if (list == nullptr) continue;
        list->ResetContent();
        for (int k = 0; k < family.kinds; ++k) list->AddString(Defaults().lkind[family.first + k].name);
        list->SetCurSel(0);
        Show(family);
    }
    return TRUE;
}

// The kind of the family's list selection, found by its name (the list is
// sorted); -1 for none.
int CLineSize::Chosen(const Family& family) const {
    const CComboBox* list = Combo(*this, family.list);
    const int item = list != nullptr ? list->GetCurSel() : -1;
    if (item < 0) return -1;
    std::string name;
    list->GetLBText(item, name);
    for (int k = family.first; k < family.first + family.kinds; ++k) {
        if (name == Defaults().lkind[k].name) return k;
    }
    return -1;
}

void CLineSize::Show(const Family& family) {
    const int kind = Chosen(family);
    if (kind < 0) return;
    filling_ = true;
    for (int letter = kA; letter <= kC; ++letter) {
        if (family.edits[letter] == kNone) continue;
        const double value = Element(work_[kind], ShownElement(family, letter));
        ShowNumberField(*this, family.edits[letter], value);
    }
    filling_ = false;
}

// A length typed: every element of that letter in the chosen kind. A text
// that is no number leaves the kind's lengths as they were.
void CLineSize::Take(const Family& family, int letter) {
    const int kind = Chosen(family);
    if (kind < 0) return;
    char text[100] = {};
    GetDlgItemText(family.edits[letter], text, sizeof text);
    float typed = 0;
    if (!ParseNumberText(text, &typed)) return;
    const double value = typed;
    L_TYPE& edited = work_[kind];
    switch (letter) {
        case kA: SetElement(edited, 0, value); break;
        case kB:
            if (family.dots == 0) {
                SetElement(edited, 1, value);
            } else {
                for (int d = 1; d <= family.dots; ++d) SetElement(edited, 2 * d, value);
            }
            break;
        default:
            for (int d = 0; d <= family.dots; ++d) SetElement(edited, 2 * d + 1, value);
            break;
    }
}

BOOL CLineSize::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    for (const Family& family : kFamilies) {
        if (code == CBN_SELCHANGE && id == family.list) {
            Show(family);
            return TRUE;
        }
        if (code != EN_CHANGE) continue;
        for (int letter = kA; letter <= kC; ++letter) {
            if (family.edits[letter] == kNone || family.edits[letter] != id) continue;
            if (!filling_) Take(family, letter);
            return TRUE;
        }
    }
    return COptionsPage::OnCommand(wParam, lParam);
}

int CLineSize::Apply(int /*answer*/) {
    _TABLE* t = CZemInfo::_tbl;
    FixKinds(work_);
    // A length that is not positive would draw no dash or no gap: the
    // drawing keeps the length it had.
    for (int k = 1; k <= kLastPageKind; ++k) {
        const int count = work_[k].count;
        for (int e = 0; e < count && e < kPatternValueCount; ++e) {
            if (Element(work_[k], e) > 0) continue;
            SetElement(work_[k], e, Element(t != nullptr ? t->lkind[k] : Defaults().lkind[k], e));
        }
    }
    if (t != nullptr) std::memcpy(t->lkind, work_, sizeof work_);
    COptionsApply* apply = COptionsApply::Current();
    init_param::Image* image = apply != nullptr ? apply->InitParam() : nullptr;
    if (image != nullptr) std::memcpy(image->lkind, work_, sizeof work_);
    return 1;
}
