// "サイズ設定": the sizes of the door or window kind chosen in the fitting
// catalogue, run modally once per choice. It edits the shared parameter
// record directly: the kind and sill switch from the kind's stem, the base
// point (middle) and offset (0) afresh at every opening, and the sizes from
// the kind's preset "DATA\<stem>.dat" (or as the last run left them when
// there is none). OK stores the sizes back into the preset; ｷｬﾝｾﾙ writes
// nothing, but what was typed stays in the record.
#pragma once

#include <string>

#include "platform/dialog.h"
#include "records/annotation.h"

constexpr UINT kFittingSizeTemplate = 331;

// The record the catalogue and this dialog share; it outlives each run.
B_ARCOBJ& FittingSizeParam();

class CFittingSizeDlg : public CDialog {
public:
    // Pictures.
    static constexpr int kLeafPicture = 965;
    static constexpr int kFramePicture = 966;
    static constexpr int kJambPicture = 967;
    // Size fields.
    static constexpr int kOffsetField = 141;
    static constexpr int kLeafFields[4] = {106, 139, 108, 110};    // T1-T4
    static constexpr int kFrameFields[5] = {149, 151, 153, 117, 119};  // F1-F5
    static constexpr int kRevealFields[2] = {143, 145};            // D1, D2
    static constexpr int kShiftField = 147;
    // Labels: T1-T4 (956-959), F1-F5 (960-964), D1 and D2.
    static constexpr int kFirstLabel = 956;
    static constexpr int kRevealLabels[2] = {970, 971};
    static constexpr int kSillBox = 220;
    // Base point: left, middle, right; each sets the value of its own id
    // less 277 (956, 957, 958).
    static constexpr int kBaseRadios[3] = {233, 234, 235};

    // Edits `param` (the shared record when none is given).
    explicit CFittingSizeDlg(B_ARCOBJ* param = nullptr);

    // The kind's stem ("door1" ... "window3"), set before DoModal.
    std::string stem;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void OnPaint();
    void ToggleSill();
    DECLARE_MESSAGE_MAP()

private:
    void SetLabels(int kind);
    void EnableEdits(int kind);
    // The record's offset of field `id`'s size, 0 for an id of no field.
    static size_t FieldOffset(int id);

    B_ARCOBJ* param_;
    COLORREF bg_ = 0xFFFFFF;
    COLORREF ink_ = 0;
    float parsed_ = 0;
    // Showing the values must not round them through their own text.
    bool showing_ = false;
};
