// "登録情報を変更" (299), the modal dialog in which the user deletes, copies
// and renames the registered sets of layer states: the set chosen in combo
// 266, the new name typed in edit 106 (at most 99 bytes). Every change is
// written to TEMP\LAY_PAGE.DAT at once (and a failed write is told), so
// "ｷｬﾝｾﾙ" only closes the dialog. The file's current name is never changed
// here, even when it named the set renamed or deleted.
//
// Also the steps that dialogs 280, 298 and 299 share: the set names in a
// combo box and the message of a failed write.
#pragma once

#include <string>

#include "layer/layer_states.h"
#include "shared/white_dialog.h"

constexpr UINT kLayerStateEditTemplate = 299;

class CComboBox;

// Combo `combo` emptied and given every set's name; false (the combo left
// empty) when the file cannot be read. `file` keeps what was read.
bool FillSetNames(CComboBox* combo, CLayerStateFile* file);
// The item of `combo` whose text is exactly `name`; -1 for none.
int ComboItemOf(CComboBox* combo, const std::string& name);
// The text of the combo's item `index`; empty for none.
std::string ComboItemText(CComboBox* combo, int index);
// The warning that the sets could not be written.
void TellSetsNotWritten(CWnd* owner, const CLayerStateFile& file);
// Edit `id` of `dialog` with its whole text selected, scrolled to the caret
// and holding the keyboard: a name to type again.
void SelectNameField(CDialog& dialog, int id);

class CLayerStateEditDlg : public CWhiteDialog {
public:
    static constexpr int kSets = 266;
    static constexpr int kNewName = 106;
    static constexpr int kDelete = 212;
    static constexpr int kCopy = 213;
    static constexpr int kRename = 214;

    explicit CLayerStateEditDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    const std::string& Chosen() const { return chosen_; }

protected:
    void OnSetChosen();
    void OnNameChange();
    void OnDelete();
    void OnCopy();
    void OnRename();
    DECLARE_MESSAGE_MAP()

private:
    CComboBox* Sets() const;
    // Combo 266 refilled; `select_current` picks the current set's item (or
    // none), else the first item. The chosen name follows the selection.
    void Refill(bool select_current);
    // The file changed and written; false when nothing was written.
    bool Write(CLayerStateFile& file);
    void RefuseName();

    std::string chosen_;
    char new_name_[CLayerStateFile::kNameBytes] = {};
};
