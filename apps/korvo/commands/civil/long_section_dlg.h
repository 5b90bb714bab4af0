// "縦断図" (333): the stations of a longitudinal section for the section
// command 1017. Modeless, made once and kept.
//
// The table (list 270) holds one row per station: name, added distance,
// ground height, station kind ("1" a station of the line and the table,
// "2" a change point of the line only), plan height, and the cut and fill
// heights that follow from the two. The ground and plan columns are
// switched on and off (220, 221); a column that is off gives empty cells.
// Rows are typed in as in the cross-section dialog, or read from the H01
// records of a SIMA file (its ground heights; the table read whole first,
// a damaged file told and the table kept). "ＣＳＶ出力" writes six columns
// (the kind left out); "プロット" (Enter) writes the longitudinal table
// file and hands it to the module.
//
// A distance or a height that is no number, or a name longer than a
// row's field, is refused with a beep.
#pragma once

#include <string>

#include "civil/station_table_dlg.h"

constexpr UINT kLongSectionTemplate = 333;

class CLongSectionDlg : public CStationTableDlg {
public:
    static constexpr int kUnit = 266;
    static constexpr int kKind = 267;
    static constexpr int kStation = 109;
    static constexpr int kDistance = 106;
    static constexpr int kDatum = 112;
    static constexpr int kGroundOn = 220;
    static constexpr int kGround = 110;
    static constexpr int kPlanOn = 221;
    static constexpr int kPlan = 111;
    static constexpr int kCut = 113;
    static constexpr int kFill = 114;

    // The table's columns.
    enum Column { kColName, kColDistance, kColGround, kColKind, kColPlan, kColCut, kColFill, kColumns };

    static constexpr const char* kCaption = "縦断図";

    static CLongSectionDlg& Instance();

    // Made hidden on the first call, then emptied: the edits, the rows and
    // the SIMA file chosen cleared, the insert position at the bottom.
    // Unit, datum level, kind and the column switches stay.
    int Prepare();
    int ShowPanel(int mode) { return Show(mode); }

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CLongSectionDlg();

    void OnListClick(NMHDR* header, LRESULT* result);
    const char* Caption() const override { return kCaption; }

    void SwitchColumn(int check, int edit, bool on);
    // The cut or fill height of plan less ground, while both columns are
    // on; a height left empty counts with its last value, the value of the
    // row chosen last or typed since.
    void ShowCutAndFill();
    static void CutAndFillOf(float ground, float plan, std::string* cut, std::string* fill);
    // Takes the heights of a row clicked as the last ones.
    void HeightsOfRow(int row);
    void TakeHeight(int id);
    // The cells of a row from the edits; false (with a beep) when a number
    // is none or the name too long.
    bool RowFromEdits(std::string cells[kColumns]);
    void AddRow(int at, const std::string cells[kColumns]);
    void InsertRow();
    void ChangeRow();
    void ReadSima();
    void WriteCsv();
    int Commit();

    uint8_t unit_ = 0;  // 0 metres, 0x10 millimetres
    bool ground_on_ = true;
    bool plan_on_ = false;
    double datum_ = 0;
    float ground_ = 0;  // the last heights typed
    float plan_ = 0;
    bool ground_known_ = true;  // false while the row chosen has no such height
    bool plan_known_ = true;
    char kind_ = '1';
    std::string sima_path_;
    bool filling_ = false;

    DECLARE_MESSAGE_MAP()
};

// Binds the section module's hooks to dialog 333.
void InstallLongSectionDialog();
