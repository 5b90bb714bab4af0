// The pattern parameter dialogs: one small modal dialog per pattern family,
// run by the chooser when a pattern is decided. Each shows the values of its
// settings file, lets the user change them, checks them on OK (a length or
// count not above 0 beeps; an angle outside -90 to 90 degrees is told),
// writes the file and, through the runner, its fields into the chooser's
// pattern block. Cancel writes neither. An edit whose text is not a number
// keeps its field's previous value.
#pragma once

#include <vector>

#include "hatch/hatch_pattern_files.h"
#include "hatch/hatch_records.h"
#include "shared/white_dialog.h"

// What makes one dialog of the family: its template, its file, its edits
// with the file fields they show, which fields OK refuses when not above 0
// and which must be angles, its list and the field the list selects, and
// how its values go into the block.
struct HatchParamDialogTable {
    struct Edit {
        int id;
        const char* field;
    };
    UINT template_id;
    hatch_files::PatternFile file;
    std::vector<Edit> edits;
    std::vector<const char*> positive;
    std::vector<const char*> angles;
    int list_id;  // 0 for none
    const char* list_field;
    std::vector<const char*> list_items;
    void (*apply)(const hatch_files::Values& values, B_HATCH* block);
};

class CHatchParamDlg : public CWhiteDialog {
public:
    static constexpr int kActualSize = 220;
    static constexpr int kPrintSize = 221;
    static constexpr int kList = 266;

    explicit CHatchParamDlg(const HatchParamDialogTable& table);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The stored fields into the block, as the runner calls it after IDOK.
    void ApplyTo(B_HATCH* block) const;

    const hatch_files::Values& Stored() const { return stored_; }
    const hatch_files::Values& Working() const { return working_; }
    const HatchParamDialogTable& Table() const { return table_; }

private:
    double& WorkingField(const char* name);
    void ReadEdit(const HatchParamDialogTable::Edit& edit);
    void ShowSizeMode();

    const HatchParamDialogTable& table_;
    hatch_files::Values stored_;
    hatch_files::Values working_;
    int size_field_ = -1;
};

// The dialogs by the names the pattern table gives them.
#define KORVO_HATCH_PARAM_DIALOG(Name) \
    class Name : public CHatchParamDlg { \
    public: \
        Name(); \
    };
KORVO_HATCH_PARAM_DIALOG(CHatchSingleDlg)      // 332, kind 100
KORVO_HATCH_PARAM_DIALOG(CHatchCrossDlg)       // 285, 110
KORVO_HATCH_PARAM_DIALOG(CHatchNLineDlg)       // 286, 120
KORVO_HATCH_PARAM_DIALOG(CHatchBrickDlg)       // 287, 160 and 170
KORVO_HATCH_PARAM_DIALOG(CHatchCircleDlg)      // 288, 200
KORVO_HATCH_PARAM_DIALOG(CHatchPointDlg)       // 289, 210
KORVO_HATCH_PARAM_DIALOG(CHatchMixedDlg)       // 294, 240
KORVO_HATCH_PARAM_DIALOG(CHatchRubbleDlg)      // 295, 260
KORVO_HATCH_PARAM_DIALOG(CHatchZigzagDlg)      // 292, 270
KORVO_HATCH_PARAM_DIALOG(CHatchGroundDlg)      // 296, 250
KORVO_HATCH_PARAM_DIALOG(CHatchInsulationDlg)  // 293, 230
KORVO_HATCH_PARAM_DIALOG(CHatchSymbolDlg)      // 357, 130 and 140
#undef KORVO_HATCH_PARAM_DIALOG

// The mixed pattern's seven list items as the program's line kinds: the
// kind whose name the item reads ("点線" is "点線（１）", "破線" "破線（１）").
constexpr int kMixedLineKinds[7] = {0, 1, 7, 10, 4, 8, 11};

// The dialog's settings file of a pattern kind; false for a kind without a
// dialog of the family (125, 180, 220, 271 and unknown kinds).
bool HatchParamFileOf(int kind, hatch_files::PatternFile* file);

// Runs the parameter dialog of the block's kind modally; on IDOK its values
// go into the block (the symbol kinds 130 and 140 keep their kind). A kind
// without a dialog (125, 180, 220) counts as OK at once; an unknown kind as
// cancelled.
class CHatchParamRunner {
public:
    explicit CHatchParamRunner(B_HATCH* block) : block_(block) {}
    int Run();

private:
    int RunDialog();
    B_HATCH* block_;
};
