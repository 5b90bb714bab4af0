// "マルチテキスト" (160): the modeless dialog where the user sets a
// multi-line text: angle, width and height, spacing, font, colour and the
// lines. It keeps the numbers, colour and font in a B_MTEXT and the text in
// a buffer of its own. On decide the text goes to the hand-over file
// "TEMP\mtext.txt" first, and only then is the record sent to the command
// as a decide event (902); a cancel (323) carries nothing.
//
// The multi-line text (521) and the text change (522) each own one object
// for the program's life; its window is made on the command's first start
// and kept, so the values persist from one use to the next.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dialog.h"
#include "platform/types.h"
#include "shared/white_dialog.h"
#include "text/mtext_records.h"

constexpr UINT kMtextTemplate = 160;

class CMtextDlg : public CWhiteDialog {
public:
    static constexpr int kAngle = 106;
    static constexpr int kWidth = 139;
    static constexpr int kHeight = 108;
    static constexpr int kSpacing = 140;
    static constexpr int kText = 110;
    static constexpr int kFonts = 266;
    static constexpr int kOtherColour = 18;
    static constexpr int kDecide = 902;
    static constexpr int kCancel = 323;

    static constexpr int kMtext = 521;
    static constexpr int kTextChange = 522;

    CMtextDlg();
    // The object of command `command`: 521 or 522.
    static CMtextDlg& Instance(int command);

    // Makes the window the first time, then brings the main window forward
    // and fills the font list again from the drawing's font table, the
    // record's font selected.
    void CreateOnce();
    // Serves command `command` from now on, shown.
    void Open(int command);
    // The text change's opening, for 522: the record taken whole, the text
    // taken from the hand-over file, both shown.
    void OpenWith(const B_MTEXT* record);
    // Shown in front with the angle's whole text selected and the focus.
    void Activate();
    // 0 when the window was never made; else 0 hides, 1 activates: 1.
    int ShowDialog(int show);
    // The record into the controls, and the hand-over file's text, when
    // there is one, into the text edit (the file is consumed).
    void FillControls();
    // Positive sizes and a text, written to the hand-over file; then hidden
    // and the decide event sent: 1. A beep and 0 when refused; 0 with the
    // writer's message when the file cannot be written, the dialog shown
    // and its text kept.
    int Decide(int code);
    // The cancel event, then hidden.
    void Abort();

    bool Made() const;
    int Command() const { return command_; }
    const B_MTEXT& Record() const { return record_; }
    // The text the record goes with, at most mtext_handover::kMaxTextBytes.
    const std::string& Text() const { return text_; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) override;

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void ReadNumber(int edit);
    void ReadText();
    void TakeFont();
    void FillFonts();
    void SelectFont();
    void Send(int code, const void* payload, size_t bytes);

    B_MTEXT record_{};
    std::string text_;
    int command_ = kMtext;
    int decimals_ = 1;
    bool created_ = false;
    // True while FillControls writes the edits: what they show is rounded
    // to the decimals, and reading it back would change values the user
    // never touched.
    bool filling_ = false;
    // What each number edit last read as a number: a text that is none
    // keeps its own field's value, never another edit's.
    float parsed_[4] = {};
};
