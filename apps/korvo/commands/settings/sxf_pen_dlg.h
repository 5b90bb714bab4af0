// "ＳＸＦペン" (dialog 396, command 1044): installs as the current pen table
// the pens and layers the public CAD drawing standard prescribes for one
// kind of drawing. The user picks the drawing in the tree of design
// categories (1014) and the responsibility (266), sees the pens with their
// layers, colours and line kinds (270), and OK hands the table, behind a
// default pen, to CPenSpec::SetPenSpec. Cancel changes nothing; no file is
// read or written.
//
// The tree and the tables live in shared/sxf_categories.h and
// shared/sxf_pen_tables.h, so the new-drawing and layer dialogs fill their
// trees and build a choice's pens without this dialog; FillCategoryTree and
// BuildPenTable here are the same operations for callers that hold one.
#pragma once

#include <memory>
#include <string>

#include "PenSpec/PenSpec.h"
#include "platform/dialog.h"
#include "platform/treeview.h"
#include "shared/sxf_categories.h"
#include "shared/sxf_pen_tables.h"

constexpr UINT kSxfPenTemplate = 396;

class CSxfPenDlg : public CDialog {
public:
    static constexpr int kTree = 1014;
    static constexpr int kResponsibility = 266;
    static constexpr int kPens = 270;
    static constexpr int kPath = 956;
    static constexpr const char* kNoPens = "ペンが選ばれていません、使用するペンを選び直して下さい。";
    static constexpr const char* kNoPensCaption = "注意";
    static constexpr const char* kDefaultPenName = "デフォルト";
    static constexpr const char* kDefaultLayerName = "default";

    explicit CSxfPenDlg(CWnd* parent = nullptr);
    ~CSxfPenDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The categories under `parent` of `tree`; the first category's item.
    static HTREEITEM FillCategoryTree(HTREEITEM parent, CTreeCtrl* tree);
    // The standard's pens of `selection` with the layer prefix `prefix`
    // into `table`: the chosen drawing's rows alone, count 0 when it names
    // no drawing; no default pen. 1.
    int BuildPenTable(const char* prefix, const SXF_SELECT& selection, PEN_TABLE* table);

    // What the dialog holds: the last choice, its pens and the prefix.
    const SXF_SELECT& Selection() const { return selection_; }
    const PEN_TABLE& Pens() const { return *pens_; }
    const char* Prefix() const { return prefix_; }

    static std::string ColorName(int32_t colour) { return sxf::ColorName(colour); }
    static std::string LineKindName(int line_kind) { return sxf::LineKindName(line_kind); }

protected:
    void OnSelchangedCategoryTree(NMHDR* header, LRESULT* result);
    void OnSelchangeResponsibility();

    DECLARE_MESSAGE_MAP()

private:
    int RebuildPenTable();
    int FillPenList();

    CImageList images_;
    SXF_SELECT selection_{};
    std::unique_ptr<PEN_TABLE> pens_;  // 782,004 bytes: kept off the stack
    char prefix_[sxf::kPrefixBytes + 1] = "D";
};

// Command 1044 as the main frame runs it: the dialog modal, without parent.
int RunSxfPenDialog();
