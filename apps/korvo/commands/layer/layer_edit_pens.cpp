// The layer edit's pen sets and attributes: the pen tree and the working
// pens and layers it chooses, the pen, target layer, line kind, width and
// colour that "属性変更" writes into the data of the picked layer.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "PenSpec/PenSpec.h"
#include "dialogs/line_kind_names.h"
#include "geomkit/texts.h"
#include "layer/layer_edit_dlg.h"
#include "shared/pen_group_file.h"
#include "shared/sxf_pen_tables.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr int kWidths = 10;
constexpr int kFolderImage = 0;
constexpr int kPenSetImage = 2;
constexpr int kTreeImageWidth = 16;
constexpr UINT kTreeBitmap = 401;

// Gives null when the control is missing or is not a combo box, so callers test the result.
CComboBox* Combo(const CDialog& dialog, int id) { return dynamic_cast<CComboBox*>(dialog.GetDlgItem(id)); }

// The fixed name fields may be filled to the last byte without a terminator, so the length is
// bounded by the field.
std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// Gives the control's rectangle in the dialog's client coordinates, the ones its device context
// and PickSwatch use. Without the control it returns false and leaves rect alone.
bool WindowRect(const CDialog& dialog, int id, RECT* rect) {
    CWnd* control = dialog.GetDlgItem(id);
    if (control == nullptr) return false;
    control->GetWindowRect(rect);
    dialog.ScreenToClient(rect);
    return true;
}

}  // namespace

const int CLayerEditDlg::kSwatchIds[kSwatchCount] = {973, 974, 991, 992, 993, 994, 995, 996,
                                                     997, 998, 999, 1000, 1002, 1003, 1004, 1005};
// Entry i belongs to the control kSwatchIds[i], so both arrays must keep the same order. A
// COLORREF has red in its lowest byte: 0x0000FF is red and 0xFF0000 is blue.
const COLORREF CLayerEditDlg::kSwatchColours[kSwatchCount] = {
    0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x8000C0, 0x4080C0,
    0x0080FF, 0x80C080, 0xFF8000, 0xFF4080, 0xFFFFFF, 0x000000, 0xC0C0C0, 0x808080,
};

// Once, when the window is made: the current pen's header, then width 1,
// a solid line and white; no flag ticked; the fixed lists filled.
void CLayerEditDlg::InitAttributes() {
    apply_layer = apply_colour = apply_width = apply_kind = 0;
    // Fields not overwritten below, such as the target layer, keep the current pen's values.
    attr = CPenSpec::hfig;
    attr.line_width = 1;
    attr.line_kind = 0;
    attr.colour = 0xFFFFFF;
    if (CComboBox* kinds = Combo(*this, kKindCombo)) {
        kinds->ResetContent();
        for (const char* name : kLineKindNames) kinds->AddString(name);
    }
    if (CComboBox* responsibility = Combo(*this, kResponsibility)) {
        responsibility->ResetContent();
        for (const char* name : sxf::kResponsibilities) responsibility->AddString(name);
        responsibility->SetCurSel(sxf::kDefaultResponsibility);
    }
    // The slider counts from 0 and widths from 1, so positions 0 to 9 stand for widths 1 to 10.
    if (auto* bar = dynamic_cast<CSliderCtrl*>(GetDlgItem(kWidthBar))) bar->SetRange(0, kWidths - 1);
    for (int id : {kApplyLayer, kApplyKind, kApplyWidth, kApplyColour}) CheckDlgButton(id, BST_UNCHECKED);
}

void CLayerEditDlg::SetTreeImages() {
    auto* tree = dynamic_cast<CTreeCtrl*>(GetDlgItem(kPenTree));
    if (tree == nullptr) return;
    // The images are loaded once and reused on later calls. The tree refers to the list without
    // owning it, so it must be a member that lives on after this call.
    if (images_.GetImageCount() == 0) {
        images_.Create(kTreeBitmap, kTreeImageWidth, 0, RGB(255, 255, 255));
        images_.SetBkColor(GetSysColor(COLOR_WINDOW));
    }
    tree->SetImageList(&images_, TVSIL_NORMAL);
}

// ---------------------------------------------------------------- pen tree

void CLayerEditDlg::FillPenTree() {
    if (CComboBox* responsibility = Combo(*this, kResponsibility)) responsibility->SetCurSel(1);
    auto* tree = dynamic_cast<CTreeCtrl*>(GetDlgItem(kPenTree));
    if (tree == nullptr) return;
    // Emptying the tree, and selecting an item in it, can send selection messages.
    // OnTreeSelChanged ignores them while this flag is set, so a half-built tree loads no pens;
    // the one load follows at the end, when the flag is down again.
    filling_tree_ = true;
    tree->DeleteAllItems();
    HTREEITEM in_use = tree->InsertItem(kInUseRoot, kPenSetImage, kPenSetImage);
    HTREEITEM user = tree->InsertItem(kUserRoot, kFolderImage, kFolderImage);
    CPenGroupFile groups;
    const PenFileResult read = groups.Read(CPenGroupFile::HomeFile());
    // A result that is neither done nor damaged leaves the user folder empty without a message.
    if (read == PenFileResult::kDone) {
        for (const PenGroup& group : groups.Groups()) tree->InsertItem(group.name.c_str(), kPenSetImage, kPenSetImage, user);
    } else if (read == PenFileResult::kDamaged) {
        AfxMessageBox("ペングループのファイル（DATA\\reg_pen.dat）が壊れているため、ユーザー定義のグループは表示されません。",
                      MB_OK | MB_ICONEXCLAMATION);
    }
    sxf::FillCategoryTree(tree->InsertItem(kStandardRoot, kFolderImage, kFolderImage), tree);
    tree->SelectItem(in_use);
    filling_tree_ = false;
    OnPenSetChanged();
}

void CLayerEditDlg::OnTreeSelChanged(NMHDR* /*header*/, LRESULT* result) {
    if (result != nullptr) *result = 0;
    if (!filling_tree_) OnPenSetChanged();
}

// The selected item's text, and for a pen set (an item without children)
// the texts of its ancestors up to its root.
void CLayerEditDlg::OnPenSetChanged() {
    // The path runs from the selected item up to its root: a user group G gives {G, kUserRoot}. An
    // item with children gives its own text alone. LoadPenSet therefore asks for at least two
    // entries before it loads a user or standard set, and a root without children loads nothing
    // either.
    auto* tree = dynamic_cast<CTreeCtrl*>(GetDlgItem(kPenTree));
    std::vector<std::string> path;
    HTREEITEM item = tree != nullptr ? tree->GetSelectedItem() : nullptr;
    if (item != nullptr) {
        path.push_back(tree->GetItemText(item));
        if (tree->ItemHasChildren(item) == FALSE) {
            for (HTREEITEM up = tree->GetParentItem(item); up != nullptr; up = tree->GetParentItem(up))
                path.push_back(tree->GetItemText(up));
        }
    }
    LoadPenSet(path);
}

// Rebuilds the pens first and then the working layers, because for a set other than the drawing's
// own the layers are derived from the pens. The combos and pages are refreshed last, from the new
// counts.
void CLayerEditDlg::LoadPenSet(const std::vector<std::string>& path) {
    pen_count = 0;
    const bool in_use = !path.empty() && path.front() == kInUseRoot;
    if (in_use) {
        const PEN_TABLE& drawing = CPenSpec::_pen;
        const int32_t in_drawing = drawing.count;  // the table is packed: by value
        pen_count = std::clamp<int32_t>(in_drawing, 0, kMaxPens);
        std::copy(drawing.pen, drawing.pen + pen_count, pens);
    } else if (path.size() >= 2 && path.back() == kUserRoot) {
        // Loads straight into the working pens, at most kMaxPens of them, and counts only those
        // read.
        const GroupPens loaded = CPenGroupFile::LoadGroup(CPenGroupFile::HomeFile(), path.front(), pens, kMaxPens);
        pen_count = loaded.read;
        if (loaded.Cut()) {
            // The working lists hold fewer pens than a group may: the user
            // is told which pens are left out rather than finding them gone.
            const std::string notice = "このペングループには " + std::to_string(loaded.stored) + " 本のペンがあります。先頭の " +
                                       std::to_string(loaded.read) + " 本だけを使用します。";
            AfxMessageBox(notice.c_str(), MB_OK | MB_ICONEXCLAMATION);
        }
    } else if (path.size() >= 2 && path.back() == kStandardRoot) {
        LoadStandardPens(path);
    }
    // A folder gives no pens.

    if (CComboBox* combo = Combo(*this, kPenCombo)) {
        // Keeps the position, not the pen: the same row is selected in the new set, or none if the
        // set is shorter.
        const int kept = combo->GetCurSel();
        combo->ResetContent();
        for (int p = 0; p < pen_count; ++p) combo->AddString(Text(pens[p].name, sizeof pens[p].name).c_str());
        combo->SetCurSel(kept < pen_count ? kept : -1);
    }

    // Must be 0 before the loop below, since NameTaken then searches only the layers collected so
    // far.
    layer_count = 0;
    // The drawing's own set takes over its layer table in order, so a working index equals the
    // layer's number there.
    if (in_use) {
        const _TABLE* t = CZemInfo::_tbl;
        const int count = t != nullptr && t->layer != nullptr ? std::clamp<int>(t->head.layers, 0, kMaxLayers) : 0;
        std::copy(t->layer, t->layer + count, layers);
        layer_count = count;
    } else {
        // Each distinct layer name becomes one working layer, in order of first appearance: pens
        // on A, B, A give A at 0 and B at 1. These indices follow the pens and need not match the
        // drawing's table, which is why OnAttrChange looks the target up by name.
        for (int p = 0; p < pen_count && layer_count < kMaxLayers; ++p) {
            char name[sizeof pens[p].layer_name] = {};
            std::memcpy(name, pens[p].layer_name, sizeof name - 1);
            if (NameTaken(name)) continue;
            LAYER_REC& layer = layers[layer_count++];
            layer = LAYER_REC{};
            std::memcpy(layer.name, name, sizeof layer.name);
        }
    }
    // Comes after the layers are rebuilt, because it checks attr.layer against the new count.
    FillTargetCombo();
    // The captions and the pages follow the working list; the previews go
    // on showing the drawing's own layers.
    ShowPage();
    SetPageRange();
}

// The standard's pens of the drawing `path` names (its root last) behind a
// default pen, with the layer prefix of the chosen responsibility.
void CLayerEditDlg::LoadStandardPens(const std::vector<std::string>& path) {
    SXF_SELECT selection{};
    const int depth = static_cast<int>(std::min<size_t>(path.size(), 5));
    // The selection starts zeroed and the last byte of each name is never written, so a text that
    // is cut short still ends. At most five levels are taken.
    for (int i = 0; i < depth; ++i) std::strncpy(selection.name[i], path[i].c_str(), sizeof selection.name[i] - 1);
    selection.depth = static_cast<uint8_t>(depth);
    sxf::DropRoot(&selection);
    CComboBox* responsibility = Combo(*this, kResponsibility);
    const int chosen = responsibility != nullptr ? responsibility->GetCurSel() : -1;
    // No combo, no choice or an index past the table falls back to the default, so the prefix
    // table is not read outside its range.
    const char* prefix = sxf::kPrefixes[chosen >= 0 && chosen < sxf::kResponsibilityCount ? chosen : sxf::kDefaultResponsibility];
    auto built = std::make_unique<PEN_TABLE>();
    sxf::RebuildPenTable(prefix, selection, built.get());
    const int32_t count = built->count;  // packed: by value
    pens[0] = SXFPEN_REC{};
    std::strncpy(pens[0].name, "デフォルト", sizeof pens[0].name - 1);
    std::strncpy(pens[0].layer_name, "default", sizeof pens[0].layer_name - 1);
    // One slot is kept for the default pen in front. With 40 pens built the count is 41 and they
    // fill 1 to 40; with 256 or more only the first 255 fit.
    pen_count = 1 + std::clamp<int32_t>(count, 0, kMaxPens - 1);
    std::copy(built->pen, built->pen + (pen_count - 1), pens + 1);
}

// ---------------------------------------------------------------- a pen

void CLayerEditDlg::OnPenChosen() {
    // Takes the chosen pen's colour, width, kind and layer into attr, then shows attr in the
    // controls. The controls are refreshed even when nothing is chosen or no pen matches.
    CComboBox* combo = Combo(*this, kPenCombo);
    const int chosen = combo != nullptr ? combo->GetCurSel() : -1;
    if (chosen >= 0) {
        char text[300] = "";
        combo->GetLBText(chosen, text);
        // The pen is found by the text shown in the combo, not by its row; of several pens with
        // the same name the first one counts.
        for (int p = 0; p < pen_count; ++p) {
            const SXFPEN_REC& pen = pens[p];
            if (std::strncmp(pen.name, text, sizeof pen.name) != 0) continue;
            attr.colour = pen.colour;
            attr.line_width = pen.line_width;
            attr.line_kind = pen.line_kind;
            // A pen names its layer, while attr holds a working index, so the name is looked up
            // here. If no working layer has it, the earlier target stays.
            for (int l = 0; l < layer_count; ++l) {
                if (std::strncmp(layers[l].name, pen.layer_name, sizeof layers[l].name) != 0) continue;
                attr.layer = static_cast<int16_t>(l);
                break;
            }
            break;
        }
    }
    ShowColour();
    if (CComboBox* target = Combo(*this, kTargetCombo)) target->SetCurSel(attr.layer >= 0 && attr.layer < layer_count ? attr.layer : -1);
    // A kind past the sixteen the list is checked for shows as no selection; attr keeps it.
    if (CComboBox* kinds = Combo(*this, kKindCombo)) kinds->SetCurSel(attr.line_kind < 16 ? attr.line_kind : -1);
    ShowWidth();
}

void CLayerEditDlg::OnTargetChosen() {
    CComboBox* combo = Combo(*this, kTargetCombo);
    const int chosen = combo != nullptr ? combo->GetCurSel() : -1;
    // FillTargetCombo adds the layers in index order, so the chosen row is the working index. This
    // holds only while the combo keeps the order in which items are added.
    if (chosen >= 0) attr.layer = static_cast<int16_t>(chosen);
}

void CLayerEditDlg::OnKindChosen() {
    CComboBox* combo = Combo(*this, kKindCombo);
    const int chosen = combo != nullptr ? combo->GetCurSel() : -1;
    if (chosen >= 0) attr.line_kind = static_cast<uint8_t>(chosen);
}

// ---------------------------------------------------------------- width

std::string CLayerEditDlg::WidthText() const {
    const _TABLE* t = CZemInfo::_tbl;
    const int width = attr.line_width;
    char number[50] = "";
    // Widths count from 1 and the table from 0: width 3 reads line_width[2]. A width outside 1 to
    // 10, or a missing table, leaves the number empty and the text is just "mm".
    if (width >= 1 && width <= kWidths && t != nullptr) set_sform(decimals_, number, t->line_width[width - 1]);
    return std::string(number) + "mm";
}

void CLayerEditDlg::ShowWidth() {
    SetDlgItemText(kWidthText, WidthText().c_str());
    if (auto* bar = dynamic_cast<CSliderCtrl*>(GetDlgItem(kWidthBar))) {
        bar->SetRange(0, kWidths - 1);
        // The clamp affects only the slider: a width of 0 shows at position 0 and one of 12 at 9,
        // while attr.line_width keeps its value.
        bar->SetPos(std::clamp<int>(attr.line_width, 1, kWidths) - 1);
    }
}

void CLayerEditDlg::OnWidthScroll() {
    auto* bar = dynamic_cast<CSliderCtrl*>(GetDlgItem(kWidthBar));
    if (bar == nullptr) return;
    // The reverse of ShowWidth: position 4 gives width 5.
    attr.line_width = static_cast<uint8_t>(std::clamp(bar->GetPos(), 0, kWidths - 1) + 1);
    SetDlgItemText(kWidthText, WidthText().c_str());
}

// ---------------------------------------------------------------- flags

void CLayerEditDlg::OnApplyBox(UINT id) {
    uint8_t* flag = nullptr;
    switch (static_cast<int>(id)) {
        case kApplyLayer: flag = &apply_layer; break;
        case kApplyKind: flag = &apply_kind; break;
        case kApplyWidth: flag = &apply_width; break;
        case kApplyColour: flag = &apply_colour; break;
        default: return;
    }
    *flag = *flag == 1 ? 0 : 1;
    // The flag decides and the box follows it, so the tick always matches what the attribute
    // change will apply.
    CheckDlgButton(static_cast<int>(id), *flag == 1 ? BST_CHECKED : BST_UNCHECKED);
    UpdateButtons();
}

// ---------------------------------------------------------------- colours

void CLayerEditDlg::ShowColour() {
    RECT rect{};
    // The colour can change before the window exists, and then there is nothing to draw on.
    // Otherwise this paints at once, outside a paint message, so PaintSwatches has to draw the
    // same field again when the dialog repaints.
    if (!Made() || !WindowRect(*this, kSwatch, &rect)) return;
    CClientDC dc(GetSafeHwnd());
    CBrush brush(static_cast<COLORREF>(attr.colour));
    dc.FillRect(&rect, &brush);
    CBrush black(RGB(0, 0, 0));
    dc.FrameRect(&rect, &black);
}

void CLayerEditDlg::PaintSwatches(CDC* dc) {
    if (dc == nullptr) return;
    const auto fill = [&](int id, COLORREF colour) {
        RECT rect{};
        if (!WindowRect(*this, id, &rect)) return;
        CBrush brush(colour);
        dc->FillRect(&rect, &brush);
    };
    // The chosen colour uses the same rectangle as ShowColour, but without its black frame.
    fill(kSwatch, static_cast<COLORREF>(attr.colour));
    for (int i = 0; i < kSwatchCount; ++i) fill(kSwatchIds[i], kSwatchColours[i]);
}

// A fixed swatch gives the colour shown under the click (edges included);
// a click anywhere shows the chosen colour again.
void CLayerEditDlg::PickSwatch(int x, int y) {
    for (int id : kSwatchIds) {
        RECT rect{};
        // A missing control is passed over, and the search goes on with the next swatch.
        if (!WindowRect(*this, id, &rect)) continue;
        if (x < rect.left || x > rect.right || y < rect.top || y > rect.bottom) continue;
        CClientDC dc(GetSafeHwnd());
        const COLORREF shown = dc.GetPixel(x, y);
        // GetPixel gives CLR_INVALID for a point outside the clipping region; the chosen colour is
        // then kept.
        if (shown != CLR_INVALID) attr.colour = static_cast<int32_t>(shown);
        break;
    }
    ShowColour();
}

// ---------------------------------------------------------------- 212

void CLayerEditDlg::OnAttrChange() {
    // Applies the ticked attributes to the picked layer's data. If the target layer exists only in
    // the working list, the data is not moved; instead the picked layer of the drawing takes the
    // target's name.
    if (a < 0 || a >= layer_count) return;
    _TABLE* t = CZemInfo::_tbl;
    const int table_layers = t != nullptr && t->layer != nullptr ? std::max<int>(t->head.layers, 0) : 0;
    // The flag may be switched off for the run below, so the user's choice is kept to be restored
    // afterwards.
    const uint8_t remembered = apply_layer;
    const int target = attr.layer;
    bool renamed = false;
    if (apply_layer == 1) {
        bool found = false;
        if (target >= 0 && target < layer_count) {
            // Compared by name against the drawing's own table, since the working layers may come
            // from another pen set.
            for (int l = 0; l < table_layers && !found; ++l)
                found = std::strncmp(t->layer[l].name, layers[target].name, sizeof layers[target].name) == 0;
        }
        if (!found) {
            // Example: A is 3 and the target is working layer 7, named X, which the drawing lacks.
            // The records keep layer 3 and the drawing's layer 3 is renamed X. A target outside
            // the working list switches the flag off without a rename.
            apply_layer = 0;
            renamed = target >= 0 && target < layer_count;
        }
    }
    ChangeLayerAttrs();
    // Writes into the drawing's table, not the working copy. The test on table_layers also proves
    // that t is set, because the count is 0 without a table.
    if (remembered == 1 && renamed && a < table_layers) std::memcpy(t->layer[a].name, layers[target].name, sizeof t->layer[a].name);
    ClearSelection();
    UpdateButtons();
    ShowPage();
    // Restored only after ChangeLayerAttrs has run, so that the flag again agrees with its ticked
    // box.
    apply_layer = remembered;
    RepaintPanels();
}
