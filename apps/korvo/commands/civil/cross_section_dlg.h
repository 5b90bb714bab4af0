// "横断図" (321): the ground points of one cross section for the section
// command 1015. Modeless, made once and kept.
//
// The table (list 270) holds one row per point: name, added distance and
// ground height, the numbers as texts (an empty height: no height). Rows are
// typed in through the edits at the top, the bottom, above or below the
// selected row, changed and deleted, or read from a SIMA file, whose
// sections fill the name box: choosing one lists its points. "ＣＳＶ出力"
// writes the table; "ＯＫ" (Enter) writes the table file and hands it to the
// module, which builds the section to be placed.
//
// A SIMA file is read whole before anything changes: an unopenable, empty
// or damaged file is told (naming the line and the reason) and the table
// stays. A name typed longer than a row's name field is refused with a
// beep; "ＯＫ" without a section name says so and stays.
#pragma once

#include <string>
#include <vector>

#include "civil/sima_file.h"
#include "civil/station_table_dlg.h"

constexpr UINT kCrossSectionTemplate = 321;

class CCrossSectionDlg : public CStationTableDlg {
public:
    static constexpr int kName = 266;
    static constexpr int kUnit = 267;
    static constexpr int kPoint = 109;
    static constexpr int kDistance = 106;
    static constexpr int kHeight = 107;
    static constexpr int kDatum = 110;
    static constexpr int kTextOffset = 113;

    static constexpr const char* kCaption = "横断図";
    static constexpr const char* kNoName = "断面名を入力して下さい。";

    static CCrossSectionDlg& Instance();

    // Made hidden on the first call, then emptied for command `id`: the
    // name, the reference values, the edits and the rows cleared, the
    // insert position at the bottom. Unit, datum level and text offset stay.
    int Prepare(int id);
    int ShowPanel(int mode) { return Show(mode); }

    // For tests.
    const std::string& SectionName() const { return section_name_; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CCrossSectionDlg();

    void OnListClick(NMHDR* header, LRESULT* result);
    const char* Caption() const override { return kCaption; }

    void AddRow(int at, const std::string& name, const std::string& distance, const std::string& height);
    bool RowFromEdits(std::string* name, std::string* distance, std::string* height);
    void InsertRow();
    void ChangeRow();
    void DeleteRow();
    void ReadSima();
    void LoadSimaSection(size_t index);
    void WriteCsv();
    int Commit();

    uint8_t unit_ = 0;  // 0 metres, 0x10 millimetres
    double distance_ = 0;
    double height_ = 0;
    double datum_ = 0;
    double text_offset_ = 20.0;
    std::string section_name_;
    double reference_distance_ = 0;
    double reference_height_ = 0;
    std::vector<SimaSection> sima_;
    bool filling_ = false;

    DECLARE_MESSAGE_MAP()
};

// Binds the module's hooks to dialog 321.
void InstallCrossSectionDialog();
