// "シングルテキスト" (313): the modeless dialog where the user sets a single
// line of text: angle, width and height, spacing, decoration, direction,
// font, colour and the text. It draws nothing and changes nothing in the
// drawing; it keeps a B_WORD that follows every change of its controls and
// hands the whole record to its command as a decide event (902), or a
// cancel (323), through the mode dispatcher.
//
// The single-line text (520), the text change (522) and the distance and
// on-line texts (531, 532, sharing one) each own one object for the
// program's life; its window is made on the command's first start and kept,
// so a restart shows the values as the user last left them.
//
// "文字変更項目" (320) asks which items a change of several texts applies
// to; its six ticks are shared by every instance.
#pragma once

#include <cstdint>

#include "platform/dialog.h"
#include "platform/types.h"
#include "shared/white_dialog.h"
#include "text/text_dialog_base.h"
#include "text/text_records.h"

constexpr UINT kSingleTextTemplate = 313;
constexpr UINT kTextItemsTemplate = 320;

// The items a change of several texts applies to (angle, size, decoration,
// text, colour, font), 1 = apply; all set to 1 whenever a 313 window is made.
extern uint8_t text_change_items[6];

class CTextItemsDlg : public CWhiteDialog {
public:
    static constexpr int kFirstItem = 220;  // 220-225, one per item

    CTextItemsDlg();

    BOOL OnInitDialog() override;
    // Closes only when some item is ticked; else a beep.
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CSingleTextDlg : public CTextDialog<B_WORD> {
public:
    static constexpr int kSpacing = 141;
    static constexpr int kDecoration = 266;
    static constexpr int kFonts = 267;
    static constexpr int kHorizontal = 220;
    static constexpr int kVertical = 221;

    static constexpr int kSingleText = 520;
    static constexpr int kTextChange = 522;
    static constexpr int kDistanceText = 531;
    static constexpr int kLineText = 532;

    CSingleTextDlg();
    // The object of command `command`: 520, 522, or 531 and 532 sharing one.
    static CSingleTextDlg& Instance(int command);

    // The text change's opening: the record taken whole and shown, for 522.
    void OpenWith(const B_WORD* record);
    // The record into the controls.
    void FillControls();
    // The record checked (positive sizes, a text unless 531) and, for a
    // change of several texts, the items asked for; then hidden and the
    // decide event sent: 1. A beep and 0 when the record is refused.
    int Decide(int code) override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    void ReadText() override;
    void TakeDecoration();
    void TakeDirection(bool vertical);
};
