#include "settings/sxf_pen_dlg.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/listview.h"
#include "platform/ui.h"
#include "shared/install_pens.h"

namespace {

struct ListColumn {
    const char* heading;
    int width;
};
constexpr ListColumn kColumns[] = {{"ペン名", 127}, {"レイア", 127}, {"色", 50}, {"線種類", 100}};

std::string Field(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

}  // namespace

BEGIN_MESSAGE_MAP(CSxfPenDlg, CDialog)
ON_NOTIFY(TVN_SELCHANGED, CSxfPenDlg::kTree, OnSelchangedCategoryTree)
ON_CONTROL(CBN_SELCHANGE, CSxfPenDlg::kResponsibility, OnSelchangeResponsibility)
END_MESSAGE_MAP()

CSxfPenDlg::CSxfPenDlg(CWnd* parent) : CDialog(kSxfPenTemplate, parent), pens_(std::make_unique<PEN_TABLE>()) {}

CSxfPenDlg::~CSxfPenDlg() = default;

HTREEITEM CSxfPenDlg::FillCategoryTree(HTREEITEM parent, CTreeCtrl* tree) { return sxf::FillCategoryTree(parent, tree); }

int CSxfPenDlg::BuildPenTable(const char* prefix, const SXF_SELECT& selection, PEN_TABLE* table) {
    sxf::CopyPrefix(prefix, prefix_);
    selection_ = selection;
    RebuildPenTable();
    if (table != nullptr) std::memcpy(static_cast<void*>(table), pens_.get(), sizeof *table);
    return 1;
}

int CSxfPenDlg::RebuildPenTable() {
    sxf::RebuildPenTable(prefix_, selection_, pens_.get());
    return 1;
}

int CSxfPenDlg::FillPenList() {
    auto* list = dynamic_cast<CListCtrl*>(GetDlgItem(kPens));
    if (list == nullptr) return 1;
    list->DeleteAllItems();
    const int32_t held = pens_->count;  // packed: by value
    const int count = std::clamp<int32_t>(held, 0, kPenTableCapacity);
    for (int p = 0; p < count; ++p) {
        const SXFPEN_REC& pen = pens_->pen[p];
        const int32_t colour = pen.colour;
        const int row = list->InsertItem(p, Field(pen.name, sizeof pen.name).c_str());
        list->SetItemText(row, 1, Field(pen.layer_name, sizeof pen.layer_name).c_str());
        list->SetItemText(row, 2, sxf::ColorName(colour));
        list->SetItemText(row, 3, sxf::LineKindName(pen.line_kind));
    }
    return 1;
}

BOOL CSxfPenDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (auto* list = dynamic_cast<CListCtrl*>(GetDlgItem(kPens))) {
        list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        list->DeleteAllItems();
        for (int c = 0; c < static_cast<int>(std::size(kColumns)); ++c)
            list->InsertColumn(c, kColumns[c].heading, LVCFMT_LEFT, kColumns[c].width);
    }
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(kResponsibility))) {
        if (combo->GetCount() == 0) {
            for (const char* item : sxf::kResponsibilities) combo->AddString(item);
        }
        combo->SetCurSel(sxf::kDefaultResponsibility);
    }
    sxf::CopyPrefix(sxf::kPrefixes[sxf::kDefaultResponsibility], prefix_);
    auto* tree = dynamic_cast<CTreeCtrl*>(GetDlgItem(kTree));
    if (tree == nullptr) return TRUE;
    if (images_.GetImageCount() == 0) {
        images_.Create(sxf::kTreeBitmap, sxf::kTreeImageWidth, 0, RGB(255, 255, 255));
        images_.SetBkColor(GetSysColor(COLOR_WINDOW));
    }
    tree->SetImageList(&images_, TVSIL_NORMAL);
    // The first category is the tree's first item, so it shows at the top
    // as it is; choosing its first drawing fills the path and the list.
    HTREEITEM first = FillCategoryTree(TVI_ROOT, tree);
    if (first != nullptr) tree->SelectItem(tree->GetChildItem(first));
    return TRUE;
}

void CSxfPenDlg::OnSelchangedCategoryTree(NMHDR* /*header*/, LRESULT* result) {
    if (result != nullptr) *result = 0;
    auto* tree = dynamic_cast<CTreeCtrl*>(GetDlgItem(kTree));
    selection_ = tree != nullptr ? sxf::SelectionOf(*tree, tree->GetSelectedItem()) : SXF_SELECT{};
    SetDlgItemText(kPath, sxf::PathOf(selection_).c_str());
    RebuildPenTable();
    FillPenList();
}

void CSxfPenDlg::OnSelchangeResponsibility() {
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(kResponsibility));
    const int chosen = combo != nullptr ? combo->GetCurSel() : -1;
    if (chosen >= 0 && chosen < sxf::kResponsibilityCount) sxf::CopyPrefix(sxf::kPrefixes[chosen], prefix_);
    RebuildPenTable();
    FillPenList();
}

// The shown pens behind a default pen, numbered from 0, become the current
// pen table. With no pens shown (a folder chosen, or a drawing whose table
// holds none) the user is asked to choose again: a table of the default pen
// alone would throw away the drawing's pens for nothing.
void CSxfPenDlg::OnOK() {
    const int32_t held = pens_->count;  // packed: by value
    const int count = std::clamp<int32_t>(held, 0, kPenTableCapacity - 1);
    if (count == 0) {
        MessageBox(GetSafeHwnd(), kNoPens, kNoPensCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    auto table = std::make_unique<PEN_TABLE>();
    std::memset(static_cast<void*>(table.get()), 0, sizeof *table);
    table->count = count + 1;
    SXFPEN_REC& first = table->pen[0];
    std::strncpy(first.name, kDefaultPenName, sizeof first.name - 1);
    std::strncpy(first.layer_name, kDefaultLayerName, sizeof first.layer_name - 1);
    first.colour = 0x000000;
    std::copy(pens_->pen, pens_->pen + count, table->pen + 1);
    for (int p = 0; p <= count; ++p) table->pen[p].layer_index = p;
    // The drawing keeps them: its file and a switch of windows read its own table.
    InstallPenTable(*table);
    EndDialog(IDOK);
}

int RunSxfPenDialog() {
    auto dialog = std::make_unique<CSxfPenDlg>(nullptr);
    return dialog->DoModal();
}
