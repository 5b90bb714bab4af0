// The dialogs of the line N-division (318 "線分Ｎ分割") and, through the
// base below, of the point on line (319, point_on_line_dlg.h). Each is one
// modeless object for the program's life, shown by the command once its
// reference segment is clicked, with the segment's length ("寸法") and
// slope ("傾き", degrees) above the fields. "表示" shows the result and
// keeps the dialog up, "決定" (also Enter) adds it; values the dialog
// refuses beep and keep it open with the first field selected. "ｷｬﾝｾﾙ",
// Esc and the close box end the command.
#pragma once

#include <cstdint>
#include <vector>

#include "edit/line_divide_command.h"
#include "shared/module_dialog.h"

constexpr UINT kLineDivideTemplate = 318;

// What both dialogs share: the segment they were shown for, the texts of
// its length and slope, and the preview button.
class CSegmentDialog : public CModuleDialogOf<CLineDivideCommand> {
public:
    static constexpr int kLengthText = 957;
    static constexpr int kSlopeText = 958;
    static constexpr int kPreview = 901;

    using CModuleDialogOf::CModuleDialogOf;

    // Shown for command `id` with the segment the command holds now.
    int ShowForSegment(int id);
    const LINE& Segment() const { return segment_; }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

protected:
    int RecordKind(int code) const override;
    void ShowValues() override;
    // The segment was taken: the dialog's own values that follow it.
    virtual void SegmentTaken() {}

    LINE segment_{};
};

class CLineDivideDlg : public CSegmentDialog {
public:
    static constexpr int kCount = 106;
    static constexpr int kLength = 139;
    static constexpr int kSlope = 108;
    // The slope typed as -1 goes to the command as it is (-1 radian).
    static constexpr double kSlopeKeptAsTyped = -1;

    CLineDivideDlg();
    static CLineDivideDlg& Instance();

    int16_t Count() const { return count_; }
    bool CountTyped() const { return typed_; }
    // The record the preview and decide buttons send.
    LINE_DIVIDE_REC Record() const;
    double length = 0;
    double slope = 0;  // degrees

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;

private:
    int16_t count_ = 0;
    bool typed_ = true;
};

// The hooks of commands 301 and 302 bound to their dialogs.
void InstallLineDivideDialogs();
