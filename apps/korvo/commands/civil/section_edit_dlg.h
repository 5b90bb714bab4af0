// "断面の追加・変更" (439) with its height bar (441): the stations of the
// section or profile the section module picked, with one height column,
// for the commands that change a profile (1016, 1018) or add one (1046,
// 1047). Modeless, made once and kept.
//
// The module hands the pick over in the section working file; the table
// lists its stations (a change shows the profile's heights, a height
// below the datum level blank; an add starts with every height blank; a
// cross section's first row is its reference, kept aside). A click on a
// row opens the height bar on it, whose OK replaces the row (a distance
// or height that is no number, or a name too long, beeps and the bar
// stays). "ＣＳＶ出力" writes the table; "プロット" (Enter) writes the table
// file and hands it to the module. A change or add of a cross section
// needs a name.
#pragma once

#include <string>

#include "civil/station_table_dlg.h"
#include "shared/white_dialog.h"

constexpr UINT kSectionEditTemplate = 439;
constexpr UINT kSectionHeightTemplate = 441;

class CSectionEditDlg;

// The one-row bar of dialog 439.
class CSectionHeightDlg : public CWhiteDialog {
public:
    static constexpr int kName = 107;
    static constexpr int kDistance = 108;
    static constexpr int kHeight = 106;
    static constexpr int kOk = 902;

    static CSectionHeightDlg& Instance();

    int CreateHidden();
    // Row `row` of `owner` shown for editing: its height selected, or the
    // height edit empty when the row has none.
    void ShowRow(CSectionEditDlg* owner, int row, const std::string& name, const std::string& distance,
                 const std::string* height);
    void Hide();
    bool Made() const;
    int Row() const { return row_; }

    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CSectionHeightDlg() : CWhiteDialog(kSectionHeightTemplate) {}
    void Apply();

    CSectionEditDlg* owner_ = nullptr;
    int row_ = -1;
    bool created_ = false;
};

class CSectionEditDlg : public CStationTableDlg {
public:
    static constexpr int kName = 139;
    static constexpr int kUnit = 266;

    enum Column { kColName, kColDistance, kColHeight };

    static constexpr const char* kNoName = "断面名を入力して下さい。";

    static CSectionEditDlg& Instance();

    // Made hidden with its bar on the first call, then emptied for
    // command `id`, whose caption it takes.
    int Prepare(int id);
    // 0 hides the dialog and the bar; 1 shows the dialog, the bar hidden.
    int ShowPanel(int mode);
    void ClearData();
    // The hand-over file at `path` of the command prepared, shown; false
    // when it cannot be read (the dialog is shown empty).
    bool LoadStations(const std::string& path);
    // The bar's texts in place of row `row`.
    void ReplaceRow(int row, const std::string& name, const std::string& distance, const std::string& height);

    // For tests.
    const std::string& SectionName() const { return section_name_; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CSectionEditDlg();

    void OnListClick(NMHDR* header, LRESULT* result);
    const char* Caption() const override;
    bool Cross() const;
    bool Change() const;
    void WriteCsv();
    int Commit();

    int command_id_ = 0;
    uint8_t unit_ = 0;
    std::string section_name_;
    double reference_distance_ = 0;
    double reference_height_ = 0;
    double datum_ = 0;
    double text_offset_ = 0;
    bool filling_ = false;

    DECLARE_MESSAGE_MAP()
};

// Binds the section module's hooks to dialog 439.
void InstallSectionEditDialog();
