// Dialog 216 "ナット／座金" (CNutDlg): the nut's kind (list 266) with its
// W, H and H2 (106, 139, 141; H2 for "１型" only) and the washer's kind
// (list 267) with its W, H and W2 (107, 140, 108; none without a washer,
// W2 for the flat and spring washers only), each kind with its picture and
// its preset DATA\<stem>.dat (80 bytes: the six values). A decide that
// passes writes both kinds' presets.
//
// Two uses: the nut command's modeless dialog (owner 801, NutDialog()),
// whose decide sends the record to the module; and a modal run by another
// command (owner 800): DoModal answers IDOK after a decide that passed,
// with the record in Record(), or IDCANCEL with nothing written.
#pragma once

#include "machine/nut_command.h"
#include "machine/part_dialog.h"
#include "machine/part_presets.h"

class CNutDlg : public CPartDialogOf<CNutCommand> {
public:
    static constexpr int kNutW = 106;
    static constexpr int kNutH = 139;
    static constexpr int kNutH2 = 141;
    static constexpr int kWasherW = 107;
    static constexpr int kWasherH = 140;
    static constexpr int kWasherW2 = 108;
    static constexpr int kWasherList = 267;
    static constexpr int kModalOwner = 800;

    explicit CNutDlg(int owner = CNutCommand::kCommand);

    std::string Stem() const override;
    std::string WasherStem() const;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;

    // The presets' layouts: as written, and as a nut's and a washer's
    // preset is read.
    static const part_presets::Layout& WrittenLayout();
    static const part_presets::Layout& NutLayout();
    static const part_presets::Layout& WasherLayout();

protected:
    void ResetFields() override;
    void KindChanged() override;
    void BeforeSend() override;
    void PaintCells(CDC* dc) override;
    int Deliver(DDE_BUF* record) override;

private:
    bool Modal() const { return owner_ == kModalOwner; }
    void TakeWasher();
    void LoadPreset(const std::string& stem, const part_presets::Layout& layout, int first, int count);
    void WasherChanged();

    int owner_;  // the command the record names at offset 200
};

CNutDlg& NutDialog();
