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
#include "text/mtext_records.h"
#include "text/text_dialog_base.h"

constexpr UINT kMtextTemplate = 160;

class CMtextDlg : public CTextDialog<B_MTEXT> {
public:
    static constexpr int kSpacing = 140;
    static constexpr int kFonts = 266;

    static constexpr int kMtext = 521;
    static constexpr int kTextChange = 522;

    CMtextDlg();
    // The object of command `command`: 521 or 522.
    static CMtextDlg& Instance(int command);

    // The text change's opening, for 522: the record taken whole, the text
    // taken from the hand-over file, both shown.
    void OpenWith(const B_MTEXT* record);
    // The record into the controls, and the hand-over file's text, when
    // there is one, into the text edit (the file is consumed).
    void FillControls();
    // Positive sizes and a text, written to the hand-over file; then hidden
    // and the decide event sent: 1. A beep and 0 when refused; 0 with the
    // writer's message when the file cannot be written, the dialog shown
    // and its text kept.
    int Decide(int code) override;

    // The text the record goes with, at most mtext_handover::kMaxTextBytes.
    const std::string& Text() const { return text_; }

    BOOL OnInitDialog() override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    void ReadText() override;

    std::string text_;
};
