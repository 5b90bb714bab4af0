/*
 * Lets the user edit the conditions by which elements are selected. OnInitDialog copies
 * CWorkList::f_select into conditions and sets the boxes and lists from it. The box handlers
 * change that copy at once, whereas list selections stay in the controls until OnDecide collects
 * them and writes the whole record back. Table entries, list positions and stored values are tied
 * by index, so the order of the tables matters on both ways.
 */
#include "dialogs/select_condition_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "geomkit/texts.h"
#include "zeminfo/zeminfo.h"

namespace {

// Red sits in the lowest byte, as in a COLORREF: Rgb(255, 128, 0) is 255 + 128 * 256 = 33023.
constexpr int32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// A count of the record that may index an array of `room` entries.
int Fitting(int16_t count, int room) { return std::clamp<int>(count, 0, room); }

// Without a drawing table the count is 0, so the list stays empty and GroupEntry, which reads the
// table unchecked, is never called from Fill. Layers gives the layer list the same protection.
int Groups() { return CZemInfo::_tbl != nullptr ? std::max<int>(CZemInfo::_tbl->head.groups, 0) : 0; }
int Layers() { return CZemInfo::_tbl != nullptr ? std::max<int>(CZemInfo::_tbl->head.layers, 0) : 0; }

// T is deduced from the array and from the value, so the two types must match exactly; hence the
// casts at the calls. `count` must not exceed N, which callers ensure through Fitting.
template <typename T, size_t N>
bool Holds(const T (&values)[N], int count, T value) {
    return std::find(values, values + count, value) != values + count;
}

}  // namespace

// The position in this table is the position in the list, and the code is what the record stores.
// Codes may repeat: 4 stands at positions 7 and 8.
const CSelectConditionDlg::Named CSelectConditionDlg::kKinds[30] = {
    {"点", 81},           {"線", 82},       {"円", 83},         {"楕円", 84},         {"スプライン", 23},
    {"文字", 85},         {"通り芯", 1},    {"ハッチング", 4},  {"オブジェクト", 4},  {"壁", 8},
    {"柱", 16},           {"建具", 32},     {"開口", 64},       {"鉄骨柱", 128},      {"建築記号", 17},
    {"寸法線", 18},       {"階段", 19},     {"躯体", 20},       {"マルチテキスト", 21}, {"画像", 22},
    {"折れ線", 24},       {"ラベル", 25},   {"バルーン", 26},   {"等高線", 27},       {"測量点", 28},
    {"断面図", 29},       {"配筋", 30},     {"配筋寸法", 31},   {"配筋記号", 2},      {"図枠", 3},
};

const CSelectConditionDlg::Named CSelectConditionDlg::kColours[16] = {
    {"赤色", Rgb(255, 0, 0)},       {"黄色", Rgb(255, 255, 0)},    {"緑色", Rgb(0, 255, 0)},
    {"水色", Rgb(0, 255, 255)},     {"青色", Rgb(0, 0, 255)},      {"桃色", Rgb(255, 0, 255)},
    {"牡丹色", Rgb(192, 0, 128)},   {"茶色", Rgb(192, 128, 64)},   {"橙色", Rgb(255, 128, 0)},
    {"薄緑色", Rgb(128, 192, 128)}, {"明青色", Rgb(0, 128, 255)},  {"青紫色", Rgb(128, 64, 255)},
    {"白色", Rgb(255, 255, 255)},   {"黒色", Rgb(0, 0, 0)},        {"明灰色", Rgb(192, 192, 192)},
    {"暗灰色", Rgb(128, 128, 128)},
};

// There is no separate code here: the index itself is stored as the line kind, so reordering the
// names would change what saved conditions mean.
const char* const CSelectConditionDlg::kLineKinds[16] = {
    "実線",       "点線１",     "点線２",     "点線３",     "破線１",     "破線２",
    "破線３",     "一点鎖線１", "一点鎖線２", "一点鎖線３", "二点鎖線１", "二点鎖線２",
    "二点鎖線３", "三点鎖線１", "三点鎖線２", "三点鎖線３",
};

BEGIN_MESSAGE_MAP(CSelectConditionDlg, CDialog)
ON_CONTROL_RANGE(BN_CLICKED, CSelectConditionDlg::kEnvelopeBox, CSelectConditionDlg::kColourBox, OnSwitch)
ON_CONTROL(BN_CLICKED, CSelectConditionDlg::kKindBox, OnKindSwitch)
ON_CONTROL(BN_CLICKED, CSelectConditionDlg::kOrBox, OnOr)
ON_CONTROL(BN_CLICKED, CSelectConditionDlg::kAndBox, OnAnd)
ON_CONTROL(BN_CLICKED, CSelectConditionDlg::kOkButton, OnDecide)
ON_CONTROL(BN_CLICKED, CSelectConditionDlg::kCancelButton, OnQuit)
END_MESSAGE_MAP()

CSelectConditionDlg::CSelectConditionDlg(CWnd* parent) : CDialog(kSelectConditionTemplate, parent) {}

// `group` must be a valid index of a loaded table. The text holds the number, the name and the x
// and y scales.
std::string CSelectConditionDlg::GroupEntry(int group) {
    const GROUP_REC& g = CZemInfo::_tbl->group[group];
    // The table keeps 1/n: an enlargement (a scale above 1, 2 for 2:1) is
    // written as the scale over 1, the rest as 1 over n. A scale that gives
    // no n (0 in a damaged table) shows 1/0.
    const auto scale = [](double stored, const char* reduced) {
        char number[64] = {};
        // A stored 2 is printed as it is, over 1. Values up to 1, and any that are not finite, go
        // through GroupScaleDenominator instead.
        if (std::isfinite(stored) && stored > 1) {
            set_sform(1, number, stored);
            return std::string("  ") + number + "/1";
        }
        set_sform(1, number, GroupScaleDenominator(stored));
        return std::string(reduced) + number;
    };
    return std::to_string(group) + " " + std::string(g.name, strnlen(g.name, sizeof g.name)) +
           scale(g.scale_x, "  1/") + scale(g.scale_y, " 1/");
}

CListBox* CSelectConditionDlg::List(int id) { return dynamic_cast<CListBox*>(GetDlgItem(id)); }

template <typename Entry, typename Selected>
void CSelectConditionDlg::Fill(int id, int count, Entry entry, Selected selected) {
    CListBox* list = List(id);
    if (list == nullptr) return;
    list->ResetContent();
    for (int i = 0; i < count; ++i) list->AddString(std::string(entry(i)).c_str());
    // Selection waits for a second pass, when all entries exist and the indexes given to SetSel
    // are final.
    for (int i = 0; i < count; ++i) {
        if (selected(i)) list->SetSel(i, TRUE);
    }
}

std::vector<int> CSelectConditionDlg::Chosen(int id, int room) {
    std::vector<int> items;
    CListBox* list = List(id);
    if (list == nullptr) return items;
    // GetSelCount returns a negative error code for a list that is not multiple-selection; that
    // counts as nothing selected.
    const int n = std::max(list->GetSelCount(), 0);
    items.resize(static_cast<size_t>(n));
    // The vector is cut to the number of indexes really delivered, so no unfilled zeros pass for a
    // selection of entry 0.
    if (n > 0) items.resize(static_cast<size_t>(std::max(list->GetSelItems(n, items.data()), 0)));
    // Sorting comes before the cut, so the lowest positions survive: with 25 selected and room for
    // 20, the last five in list order are dropped.
    std::sort(items.begin(), items.end());
    // The record holds `room` entries; more selected ones are left out.
    if (static_cast<int>(items.size()) > room) items.resize(static_cast<size_t>(room));
    return items;
}

BOOL CSelectConditionDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    conditions = CWorkList::f_select;
    SELECT_INFO& c = conditions;
    // The count comes from the record and is limited to the array's size before Holds searches
    // that many entries.
    const int kinds = Fitting(c.kind_count, kSelectKinds);
    CheckDlgButton(kKindBox, c.kind_on == 1 ? 1 : 0);
    // A code selects the first entry that carries it.
    Fill(kKindList, 30, [](int i) { return kKinds[i].name; }, [&](int i) {
        // With code 4 in the record, position 7 is selected and position 8 is not, because the
        // search for the first carrier of 4 stops at 7.
        const auto first = std::find_if(kKinds, kKinds + 30, [&](const Named& k) { return k.code == kKinds[i].code; });
        return first == kKinds + i && Holds(c.kinds, kinds, kKinds[i].code);
    });
    CheckDlgButton(kColourBox, c.colour_on == 1 ? 1 : 0);
    Fill(kColourList, 16, [](int i) { return kColours[i].name; },
         [&](int i) { return Holds(c.colours, Fitting(c.colour_count, 20), kColours[i].code); });
    CheckDlgButton(kLineKindBox, c.line_kind_on == 1 ? 1 : 0);
    Fill(kLineKindList, 16, [](int i) { return kLineKinds[i]; },
         [&](int i) { return Holds(c.line_kinds, Fitting(c.line_kind_count, 20), static_cast<uint8_t>(i)); });
    CheckDlgButton(kWidthBox, c.width_on == 1 ? 1 : 0);
    // The smaller of the two limits keeps the index inside both the list's range and the table's
    // line widths.
    Fill(kWidthList, std::min(kWidths, kLineWidthCount),
         [](int i) {
             char number[64] = {};
             set_sform(3, number, CZemInfo::_tbl->line_width[i]);
             return std::string(number) + "mm";
         },
         [&](int i) { return Holds(c.widths, Fitting(c.width_count, 20), static_cast<uint8_t>(i)); });
    CheckDlgButton(kGroupBox, c.group_on == 1 ? 1 : 0);
    Fill(kGroupList, Groups(), GroupEntry,
         [&](int i) { return Holds(c.groups, Fitting(c.group_count, 1024), static_cast<int32_t>(i)); });
    CheckDlgButton(kLayerBox, c.layer_on == 1 ? 1 : 0);
    Fill(kLayerList, Layers(),
         [](int i) {
             const LAYER_REC& l = CZemInfo::_tbl->layer[i];
             return std::to_string(i) + " " + std::string(l.name, strnlen(l.name, sizeof l.name));
         },
         [&](int i) { return Holds(c.layers, Fitting(c.layer_count, 1024), static_cast<int32_t>(i)); });
    CheckDlgButton(kEnvelopeBox, c.enclose == 1 ? 1 : 0);
    // Mode 0 is "or"; any other value shows as "and", so exactly one of the two boxes is checked.
    CheckDlgButton(kOrBox, c.mode == 0 ? 1 : 0);
    CheckDlgButton(kAndBox, c.mode == 0 ? 0 : 1);
    return TRUE;
}

void CSelectConditionDlg::OnSwitch(UINT id) {
    // The order must follow the consecutive control ids from kEnvelopeBox to kColourBox: the id at
    // kEnvelopeBox + 3 switches width_on. The message map sends only ids of that range here.
    uint8_t* switches[] = {&conditions.enclose, &conditions.group_on, &conditions.layer_on,
                           &conditions.width_on, &conditions.line_kind_on, &conditions.colour_on};
    uint8_t& value = *switches[id - kEnvelopeBox];
    // Any value other than 1 counts as off and turns to 1, matching how OnInitDialog shows the
    // boxes.
    value = value == 1 ? 0 : 1;
    CheckDlgButton(static_cast<int>(id), value);
}

void CSelectConditionDlg::OnKindSwitch() {
    conditions.kind_on = conditions.kind_on == 1 ? 0 : 1;
    CheckDlgButton(kKindBox, conditions.kind_on);
}

void CSelectConditionDlg::OnOr() {
    // Both boxes are set by hand on each click, which keeps them exclusive and keeps a second
    // click from clearing the active one.
    conditions.mode = 0;
    CheckDlgButton(kOrBox, 1);
    CheckDlgButton(kAndBox, 0);
}

void CSelectConditionDlg::OnAnd() {
    conditions.mode = 1;
    CheckDlgButton(kOrBox, 0);
    CheckDlgButton(kAndBox, 1);
}

void CSelectConditionDlg::OnDecide() {
    SELECT_INFO& c = conditions;
    // Each list is rewritten in list order; what is not selected drops out.
    const auto take = [&](int id, int room, int16_t* count, auto store) {
        const std::vector<int> items = Chosen(id, room);
        *count = static_cast<int16_t>(items.size());
        for (size_t k = 0; k < items.size(); ++k) store(k, items[k]);
    };
    // Positions are turned back into codes here, so selecting both entries that carry 4 stores it
    // twice and counts two.
    take(kKindList, kSelectKinds, &c.kind_count, [&](size_t k, int i) { c.kinds[k] = kKinds[i].code; });
    take(kColourList, 20, &c.colour_count, [&](size_t k, int i) { c.colours[k] = kColours[i].code; });
    take(kLineKindList, 20, &c.line_kind_count, [&](size_t k, int i) { c.line_kinds[k] = static_cast<uint8_t>(i); });
    take(kWidthList, 20, &c.width_count, [&](size_t k, int i) { c.widths[k] = static_cast<uint8_t>(i); });
    // Groups and layers are stored as their table indexes, the same numbers that OnInitDialog
    // looks for.
    take(kGroupList, 1024, &c.group_count, [&](size_t k, int i) { c.groups[k] = i; });
    take(kLayerList, 1024, &c.layer_count, [&](size_t k, int i) { c.layers[k] = i; });
    // Lists are saved whether or not their switch is on, so a selection is still there when the
    // switch is turned on later. The record is written before the dialog ends, so it is in place
    // when the caller sees IDOK.
    CWorkList::f_select = c;
    EndDialog(IDOK);
}
