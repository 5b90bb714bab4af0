// "測量点" (267): the point table of one survey record for the survey
// commands 1003, 1004 and 1011. Modeless, made once and kept.
//
// The table (list 270) holds one row per point: name, X, Y, elevation and
// point kind, the numbers as texts exactly as typed, read or formatted. Rows
// are typed in through the edits (insert at the top, the bottom, above or
// below the selected row; change or delete the selected row), read from a
// SIMA file, or loaded from a record the module hands over (its numbers
// with the decimals of the setting, more where they hold more, so that a
// plot puts the points back where they were). "ＣＳＶ出力"
// writes the table; the two plot buttons write it to the working file in
// its table form and hand it to the module, which plots it (901
// mathematical axes, after asking whether X and Y are to be exchanged; 902
// and Enter survey axes).
//
// A SIMA file is read whole before the table changes: an unopenable, empty
// or damaged file is told, naming the line and the reason, and the rows
// typed before stay. Names cut to a point's name field are counted in a
// message. A name typed longer than a point's name field is refused with a
// beep. A plot that the module refuses leaves the dialog shown with its
// table.
#pragma once

#include <string>

#include "civil/survey_point_command.h"
#include "platform/listview.h"
#include "shared/module_dialog.h"

constexpr UINT kSurveyTableTemplate = 267;

class CSurveyPointTableDlg : public CModuleDialogOf<CSurveyPointCommand> {
public:
    static constexpr int kUnit = 267;
    static constexpr int kSima = 212;
    static constexpr int kList = 270;
    static constexpr int kName = 109;
    static constexpr int kX = 106;
    static constexpr int kY = 107;
    static constexpr int kZ = 108;
    static constexpr int kPointSize = 110;
    static constexpr int kPreview = 956;
    static constexpr int kKindSpin = 277;
    static constexpr int kNamesShown = 220;
    static constexpr int kNamesHidden = 221;
    static constexpr int kTop = 225;
    static constexpr int kAbove = 222;
    static constexpr int kBelow = 223;
    static constexpr int kBottom = 224;
    static constexpr int kInsert = 213;
    static constexpr int kChange = 215;
    static constexpr int kDelete = 214;
    static constexpr int kCsv = 216;
    static constexpr int kProperties = 217;

    // Where the next inserted row goes.
    enum Position { kAtAbove = 1, kAtBelow = 2, kAtBottom = 3, kAtTop = 4 };

    static constexpr const char* kCaption = "測量点";
    static constexpr const char* kExchangeQuestion =
        "測量データは一般的にＸ、Ｙ座標が逆になっています。Ｘ、Ｙ座標を入れ替えますか。";

    static CSurveyPointTableDlg& Instance();

    // Made hidden on the first call, then emptied for a new command: the
    // edits and rows cleared, the insert position at the bottom, names
    // shown, the plot and CSV buttons greyed. Unit, point kind and point
    // size stay.
    int CreateOnce();
    // 0 when never made; 0 hides, 1 shows with the caret in X.
    int ShowDialog(int mode) { return Show(mode); }
    // The dialog filled from the record form in the working file at
    // `path`, shown; false when the file cannot be read (the dialog is
    // then as it was). The file is removed once read.
    bool LoadRecord(const std::string& path);

    // For tests: the state the buttons and edits work on.
    int PointKind() const { return kind_; }
    int SelectedRow() const { return selected_; }
    int InsertPosition() const { return position_; }
    double PointSize() const { return point_size_; }
    CListCtrl* List() const;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CSurveyPointTableDlg();

    void OnListClick(NMHDR* header, LRESULT* result);
    void OnPaint();
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);

    void SetPosition(int position);
    void SetNamesShown(bool shown);
    void EnableRowButtons(bool enable);
    void EnableTableButtons(bool enable);
    void AddRow(int at, const std::string& name, const std::string& x, const std::string& y, const std::string& z,
                int kind);
    bool TypedNameFits();
    void InsertRow();
    void ChangeRow();
    void DeleteRow();
    void ReadSima();
    void WriteCsv();
    // The table to the working file and the module: 1 when the module
    // took it (the dialog then hides).
    int SendTable(int code);
    void ShowKind();
    std::string Edit(int id) const;

    uint8_t names_ = 1;    // 1 names shown
    uint8_t unit_ = 0;     // 0 metres, 0x10 millimetres
    int kind_ = 1;         // of the next row and of the preview
    int selected_ = 0;
    int position_ = kAtBottom;
    double point_size_ = 0;

    DECLARE_MESSAGE_MAP()
};

// Binds the module's hooks to dialog 267.
void InstallSurveyTableDialog();
