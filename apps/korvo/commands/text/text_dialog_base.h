// What the single-line (313) and multi-line (160) text dialogs do alike:
// the four number edits (angle, width, height, spacing) following the
// record, the font list, the colour swatches and "その他の色", the window
// made once and kept, and decide and cancel sent to the command being
// served. Each dialog adds its own controls, text and decide check.
//
// `R` is the dialog's packed record (B_WORD, B_MTEXT): both carry
// angle, width, height, spacing, colour and font under the same names.
// The derived dialog declares the message map that routes WM_PAINT and
// WM_LBUTTONDOWN to OnPaint and OnLButtonDown here.
#pragma once

#include <cstddef>

#include "platform/dialog.h"
#include "platform/types.h"
#include "shared/white_dialog.h"

template <class R>
class CTextDialog : public CWhiteDialog {
public:
    static constexpr int kAngle = 106;
    static constexpr int kWidth = 139;
    static constexpr int kHeight = 108;
    static constexpr int kText = 110;
    static constexpr int kOtherColour = 18;
    static constexpr int kDecide = 902;
    static constexpr int kCancel = 323;

    // Makes the window the first time, then brings the main window forward
    // and fills the font list again from the drawing's font table, the
    // record's font selected.
    void CreateOnce();
    // Serves command `command` from now on, shown.
    void Open(int command);
    // Shown in front with the angle's whole text selected and the focus.
    void Activate();
    // 0 when the window was never made; else 0 hides, 1 activates: 1.
    int ShowDialog(int show);
    // The record checked and sent as the decide event `code`: 1 when sent.
    virtual int Decide(int code) = 0;
    // The cancel event, then hidden.
    void Abort();

    bool Made() const;
    int Command() const { return command_; }
    const R& Record() const { return record_; }

    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    // `spacing` and `fonts` are the ids of the two controls the templates
    // number differently.
    CTextDialog(UINT templateId, int command, int spacing, int fonts);

    // What OnInitDialog starts from: a fresh record of 3 by 3 in the
    // table's first font, and the decimals of the drawing.
    void StartRecord();
    // The record's numbers into their edits, rounded to the decimals.
    void FillNumbers();
    void FillFonts();
    void SelectFont();
    // The typed text taken into the dialog's own keeping.
    virtual void ReadText() = 0;
    void Send(int code, const void* payload, size_t bytes);

    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);

    R record_{};
    int command_;
    int decimals_ = 1;
    bool created_ = false;
    // True while FillControls writes the edits: what they show is rounded
    // to the decimals, and reading it back would change values the user
    // never touched.
    bool filling_ = false;

private:
    static constexpr int kNumberEdits = 4;

    void ReadNumber(int edit);
    void TakeFont();

    const UINT template_;
    const int fonts_;
    const int number_ids_[kNumberEdits];
    // What each number edit last read as a number: a text that is none
    // keeps its own field's value, never another edit's.
    float parsed_[kNumberEdits] = {};
};

// The dialog of `command` made if needed and opened for it: what a text
// command's "open the dialog" hook does.
template <class Dialog>
Dialog& OpenTextDialog(int command) {
    Dialog& dialog = Dialog::Instance(command);
    dialog.CreateOnce();
    dialog.Open(command);
    return dialog;
}
