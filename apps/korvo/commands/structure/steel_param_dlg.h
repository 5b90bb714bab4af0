// "鉄骨柱のパラメータ設定" (195, the Tools command 763): the section lists of
// the six steel section kinds kept up by the user. For the kind chosen in
// the combo box the dialog shows its sketch, its list of standard sections
// and an edit per dimension; add, change and delete edit the list.
//
// The lists are edited in working copies "TEMP\<stem>.lst": the kind left
// for another is written to its copy, OK writes the kind shown and commits
// every copy over "DATA\<stem>.lst", cancel throws the copies away. A copy
// that cannot replace its list is kept (it is read again the next time the
// kind is shown) and OK names the lists that were not saved; a kind whose
// edits cannot even reach its working copy keeps the dialog on it.
#pragma once

#include <string>
#include <vector>

#include "platform/dialog.h"
#include "structure/steel_lists.h"

class CListBox;

constexpr UINT kSteelParamTemplate = 195;

class CSteelParamDlg : public CDialog {
public:
    static constexpr int kPreview = 965;
    static constexpr int kKind = 266;
    static constexpr int kList = 270;
    static constexpr int kHeading = 962;
    static constexpr int kAdd = 212;
    static constexpr int kChange = 214;
    static constexpr int kDelete = 215;
    // The dimension edits in the order of a kind's dimensions, and the
    // statics that name them.
    static constexpr int kEdits[6] = {106, 108, 110, 113, 115, 117};
    static constexpr int kNames[6] = {956, 957, 958, 959, 960, 961};

    static constexpr const char* kCaption = "注意";
    static constexpr const char* kWorkCopyFailed = "作業ファイル（TEMP\\%s.lst）に書き込めませんでした。";
    static constexpr const char* kNotCommitted =
        "次の断面リストを保存できませんでした。編集内容は作業ファイル（TEMP）に残してあります。";

    explicit CSteelParamDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // What the dialog holds, for its tests.
    int Kind() const { return kind_; }
    const steel_lists::SectionRecord& Record() const { return record_; }

    // The working copies' and the lists' folders; the home's TEMP and DATA
    // unless a test gives its own.
    void SetFolders(const std::string& temp, const std::string& data);

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CListBox* List() const;
    void SetLabels();
    bool LoadList();
    void EnableEdits();
    void ClearEdits();
    bool FormatEntry(char text[steel_lists::kEntryTextBytes]) const;
    bool SaveWorkList();
    void InvalidatePreview();
    void Tell(const std::string& text);

    void OnKindChange();
    void OnEntryPick();
    void OnEditChange(int id);
    void OnAdd();
    void OnChange();
    void OnDelete();

    int kind_ = 0;
    steel_lists::SectionRecord record_{};
    std::string temp_folder_;
    std::string data_folder_;
    bool filling_ = false;
};

// Runs dialog 195 modally over the main frame, its answer ignored; 1.
int RunSteelParamDialog();
