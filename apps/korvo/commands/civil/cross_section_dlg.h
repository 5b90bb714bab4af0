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

#include "civil/section_command.h"
#include "civil/sima_file.h"
#include "platform/listview.h"
#include "shared/module_dialog.h"

constexpr UINT kCrossSectionTemplate = 321;

class CCrossSectionDlg : public CModuleDialogOf<CSectionCommand> {
public:
    static constexpr int kName = 266;
    static constexpr int kUnit = 267;
    static constexpr int kSima = 212;
    static constexpr int kList = 270;
    static constexpr int kPoint = 109;
    static constexpr int kDistance = 106;
    static constexpr int kHeight = 107;
    static constexpr int kDatum = 110;
    static constexpr int kTextOffset = 113;
    static constexpr int kTop = 225;
    static constexpr int kAbove = 222;
    static constexpr int kBelow = 223;
    static constexpr int kBottom = 224;
    static constexpr int kInsert = 213;
    static constexpr int kChange = 215;
    static constexpr int kDelete = 214;
    static constexpr int kCsv = 216;
    static constexpr int kProperties = 217;

    enum Position { kAtTop = 0, kAtAbove = 1, kAtBelow = 2, kAtBottom = 3 };

    static constexpr const char* kCaption = "横断図";
    static constexpr const char* kNoName = "断面名を入力して下さい。";

    static CCrossSectionDlg& Instance();

    // Made hidden on the first call, then emptied for command `id`: the
    // name, the reference values, the edits and the rows cleared, the
    // insert position at the bottom. Unit, datum level and text offset stay.
    int Prepare(int id);
    int ShowPanel(int mode) { return Show(mode); }

    // For tests.
    int SelectedRow() const { return selected_; }
    const std::string& SectionName() const { return section_name_; }
    CListCtrl* List() const;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CCrossSectionDlg();

    void OnListClick(NMHDR* header, LRESULT* result);

    void SetPosition(int position);
    void EnableRowButtons(bool enable);
    void EnableTableButtons(bool enable);
    void AddRow(int at, const std::string& name, const std::string& distance, const std::string& height);
    bool RowFromEdits(std::string* name, std::string* distance, std::string* height);
    void InsertRow();
    void ChangeRow();
    void DeleteRow();
    void ReadSima();
    void LoadSimaSection(size_t index);
    void WriteCsv();
    int Commit();
    std::string Edit(int id) const;

    uint8_t unit_ = 0;  // 0 metres, 0x10 millimetres
    int selected_ = 0;
    int position_ = kAtBottom;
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
