// "鉄骨柱" (326): the section kind, a standard section picked from the
// kind's list or its dimensions typed, the offsets of the pillar from its
// reference point (or left to the module) and a sketch of the section. The
// decide button stores the dimensions as the kind's preset and, when the
// kind's main dimensions are all above 0, sends the steel pillar record and
// the auto-offset flag to the steel pillar module; the cancel button (Esc,
// the close box) ends the command.
//
// One object for the program's life; its record, flag and kind stay from
// one use to the next, the kind's preset read again at every start.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "records/structural.h"
#include "shared/module_dialog.h"
#include "structure/steel_pillar_command.h"

class CSteelPillarDlg : public CModuleDialogOf<CSteelPillarCommand> {
public:
    static constexpr UINT kTemplate = 326;
    static constexpr int kKindCombo = 266;
    static constexpr int kSectionCombo = 267;
    static constexpr int kAutoBox = 221;
    static constexpr int kOffsetFields[2] = {141, 143};
    // The dimension edits in the order of the kind's dimensions, and their
    // name statics.
    static constexpr int kDimensionFields[6] = {106, 139, 145, 108, 110, 147};
    static constexpr int kDimensionNames[6] = {957, 958, 961, 959, 960, 962};
    static constexpr int kHeading = 963;
    static constexpr int kCell = 965;

    CSteelPillarDlg();

    // A start of the module: the kind's preset read over the dimensions.
    void Open();
    // A picked pillar's record into the dialog, shown with the pillar's own
    // dimensions, in front.
    int LoadRecord(const B_STEEL& record);
    // The decide: the preset written, then the record sent when it passes.
    int SavePreset();

    // What the dialog holds (the record with its dimensions and offsets).
    B_STEEL Record() const;
    int32_t AutoOffset() const { return auto_; }
    int Kind() const { return record_.kind; }

    // Hands the records to `deliver` instead of a module object (tests).
    void SetDelivery(std::function<int(DDE_BUF*)> deliver) { deliver_ = std::move(deliver); }

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void ShowValues() override;
    int Deliver(DDE_BUF* record) override;

    void OnPaint();
    void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void ReadPreset();
    void KindChange();
    void SectionPick();
    void ToggleAuto();
    void LoadSectionList();
    void SetLabels();
    void EnableEdits();
    std::string PartDrawing() const;

    B_STEEL record_{};
    // The record's numbers kept apart: the record is packed, and the
    // fields bind to doubles.
    double dims_[10] = {};
    double offsets_[2] = {};
    int32_t auto_ = 1;
    // True while a picked section's texts are written: they are the values
    // already, with one decimal.
    bool picking_ = false;
    std::function<int(DDE_BUF*)> deliver_;
};

// The one dialog of the run.
CSteelPillarDlg& SteelPillarDialog();
