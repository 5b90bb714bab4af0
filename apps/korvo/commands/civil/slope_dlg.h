// The dialogs of the slope commands, modeless, made once and kept:
// - "法面" (437, 1019): rows of height, gradient "1 : X" and berm width
//   typed in at the top, the bottom, above or below the selected row,
//   changed and deleted; cut or fill; a picture of the three values from
//   "DATA\secslope.zem". "OK" writes the rows to the slope working file,
//   empties the list and hands them to the module. A value that is no
//   finite number, a text too long for its field or a 51st row beeps.
// - "文字サイズ" (438, 1020): the height and width of the gradient text
//   (3 x 3 mm at first), its font and decimals (2), kept from one use to
//   the next; a size not above 0 or decimals outside 0-16 beep.
#pragma once

#include <string>
#include <vector>

#include "civil/slope_command.h"
#include "civil/slope_shape.h"
#include "platform/listview.h"
#include "shared/module_dialog.h"

constexpr UINT kSlopeTemplate = 437;
constexpr UINT kSlopeTextTemplate = 438;

class CSlopeDlg : public CModuleDialogOf<CSlopeCommand> {
public:
    static constexpr int kPicture = 956;
    static constexpr int kHeight = 106;
    static constexpr int kGradient = 107;
    static constexpr int kBerm = 108;
    static constexpr int kTop = 225;
    static constexpr int kAbove = 222;
    static constexpr int kBelow = 223;
    static constexpr int kBottom = 224;
    static constexpr int kInsert = 212;
    static constexpr int kChange = 213;
    static constexpr int kDelete = 214;
    static constexpr int kList = 270;
    static constexpr int kCut = 220;
    static constexpr int kFill = 221;

    static CSlopeDlg& Instance();

    // Made when it is not there, emptied (rows, edits), the insert
    // position at the bottom; the cut or fill choice stays.
    int Prepare();
    int ShowDialog(int mode) { return mode == 0 ? Show(0) : ShowFor(CSlopeCommand::kSlope); }

    CListCtrl* List() const;
    // The rows as the list holds them, and the cut choice.
    slope_shape::HandOver Rows() const;
    // The rows file written and handed over: 1 when the module took it.
    int SendRows();

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The picture of the part drawing at `path` ("DATA\secslope.zem" on
    // every paint) painted into frame 956 (white, its white figures black):
    // 1 when drawn; a file missing, damaged or whose lines have no extent in
    // x or y leaves the frame blank.
    int PaintPicture(CDC* dc, const std::string& path);

private:
    CSlopeDlg();

    enum Position { kAtTop, kAtAbove, kAtBelow, kAtBottom };
    void SetPosition(int position);
    void EnableRowButtons(bool enable);
    std::string Edit(int id) const;
    // The three edits as a row; false (a beep) when one is no number or
    // too long for its field.
    bool TypedRow(slope_shape::RowTexts* row) const;
    void SetRow(int index, const slope_shape::RowTexts& row, bool insert);
    void InsertRow();
    void ChangeRow();
    void DeleteRow();
    int SelectedRow() const;
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnPaint();

    int position_ = kAtBottom;
    bool cut_ = true;

    DECLARE_MESSAGE_MAP()
};

class CSlopeTextDlg : public CModuleDialogOf<CSlopeCommand> {
public:
    static constexpr int kHeight = 106;
    static constexpr int kWidth = 107;
    static constexpr int kFont = 266;
    static constexpr int kDecimals = 109;

    static CSlopeTextDlg& Instance();

    // Made when it is not there, its font list filled from the drawing with
    // the first entry selected; the values and the font chosen stay.
    int Prepare();
    int ShowDialog(int mode) { return mode == 0 ? Show(0) : ShowFor(CSlopeCommand::kSlopeValue); }

    SlopeTextParameters Values() const;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CSlopeTextDlg();

    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void ShowValues() override;
    void FillFonts();

    double height_ = 3.0;
    double width_ = 3.0;
    int decimals_ = 2;
    std::string font_;
};

// Binds the module's hooks to dialogs 437 and 438.
void InstallSlopeDialogs();
