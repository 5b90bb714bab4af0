// The parameter dialog of a placed part: the kind chosen in list 266 (its
// name goes into the record), the record's numbers in their edits, an
// option list 267 where the part has one, and the kind's picture in cell
// 956. The decide (902, Enter) sends the whole 884-byte record when the
// module would build a part of it, else beeps and the dialog stays as
// typed; the cancel (323, the close box) ends the command. Esc ends it
// too in the dialogs that say so; in the others it only hides the dialog.
//
// One object per module for the program's life, its window made on the
// first start and then only shown and hidden: the kind and the numbers
// stay as the user left them for the rest of the run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/part_figures.h"
#include "machine/placed_part.h"
#include "shared/library_preview.h"
#include "shared/module_dialog.h"

class CPartDialog : public CModuleDialog {
public:
    static constexpr int kKindList = 266;
    static constexpr int kOptionList = 267;

    struct Setup {
        UINT dialog;
        const placed_part::Row* row;
        std::vector<const char*> kinds;    // list 266's items, the record's kind names
        std::vector<const char*> options;  // list 267's items; none without the list
        library_preview::Caller preview;
        bool esc_ends;                      // Esc sends the cancel, else hides
        bool reset_each_start;              // every start begins from the defaults
    };

    explicit CPartDialog(Setup setup);

    // The record as the dialog would send it now.
    B_PART Record() const;
    // The list's item `item` chosen, as the user would choose it.
    void ChooseKind(int item);
    void ChooseOption(int item);
    // The dialog at a start of command `id`: made, or back at its
    // defaults where it begins every start so, and shown.
    int StartFor(int id);
    // The picture's stem of the kind chosen now.
    virtual std::string Stem() const = 0;

    // The decide (902, Enter): the record sent when the module would build
    // a part of it, else a beep and the dialog stays. 1 when sent.
    int Decide();

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

protected:
    // The record's defaults (its kind the list's first item is set
    // before), once when the window is made.
    virtual void ResetFields() = 0;
    // The edits the new kind uses enabled, the others disabled.
    virtual void KindChanged() {}
    // What a decide that passed does before the record goes (a preset
    // written).
    virtual void BeforeSend() {}
    // The user told that preset file `path` could not be written.
    void TellUnwritten(const std::string& path);
    // Edit `id` bound to value `k` of the record.
    void BindNumber(int id, int k);
    // Edit `id` enabled or disabled.
    void EnableField(int id, bool on);
    bool KindIs(const char* name) const;

    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;

    // The preview: the kind's picture in its cell. A dialog with more than
    // one cell paints them all.
    virtual void PaintCells(CDC* dc);
    void OnPaint();
    void OnClose();
    DECLARE_MESSAGE_MAP()

    // The kind, the second text and the option; the numbers are kept apart
    // in `values_`, which the number fields are bound to (the record is
    // packed, its doubles not aligned).
    B_PART record_{};
    double values_[85] = {};
    Setup setup_;
    std::vector<int> number_ids_;
    std::vector<int> number_values_;  // the values the edits are bound to

private:
    void TakeKind();
};

template <typename Module>
class CPartDialogOf : public CPartDialog {
public:
    using CPartDialog::CPartDialog;

protected:
    int Deliver(DDE_BUF* record) override {
        Module module;
        return module.OnCommand(record);
    }
};

// The module's dialog bound to its state: the module shows and hides it.
template <typename Dialog>
void BindPartDialog(placed_part::State& state, Dialog& (*dialog)()) {
    state.dialog.start = [dialog](int id) { dialog().StartFor(id); };
    state.dialog.show_for = [dialog](int id) { dialog().ShowFor(id); };
    state.dialog.show = [dialog](int mode) { dialog().Show(mode); };
}
