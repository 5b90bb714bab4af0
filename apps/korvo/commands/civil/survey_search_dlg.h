// "測量点の検索" (435): the points of one survey record for the survey
// command 1045. Modeless, made once and kept; the module's cancel leaves it
// shown. A point is found by its exact name or by a click in the list or
// in the drawing: the view pans to put it in the middle and rings it, and
// its display state (shown, hidden, marked) can be switched, which redraws
// the record at once as one undo step.
#pragma once

#include "civil/survey_point_command.h"
#include "platform/listview.h"
#include "shared/module_dialog.h"

constexpr UINT kSurveySearchTemplate = 435;

class CSurveyPointSearchDlg : public CModuleDialogOf<CSurveyPointCommand> {
public:
    static constexpr int kName = 106;
    static constexpr int kSearch = 212;
    static constexpr int kRecord = 267;
    static constexpr int kList = 270;
    static constexpr int kShown = 220;
    static constexpr int kHidden = 221;
    static constexpr int kMarked = 222;

    static CSurveyPointSearchDlg& Instance();

    // Made on the first call and shown, refilled for record 0.
    int Prepare();
    int ShowDialog(int mode) { return Show(mode); }
    // The point clicked in the drawing shown in the list: 0 for a record
    // outside the list.
    int ShowPoint(int record, int point);

    int CurrentRecord() const { return record_; }
    CListCtrl* List() const;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CSurveyPointSearchDlg();

    void OnListClick(NMHDR* header, LRESULT* result);
    void FillList();
    void Search();
    // The view panned to put point i of the current record in its middle,
    // rung by a circle; the state's box checked.
    void Locate(int i);
    void CheckState(int state);
    void SetDisplayState(int state);
    int SelectedRow() const;

    int record_ = 0;

    DECLARE_MESSAGE_MAP()
};

// Binds the module's hooks to dialog 435.
void InstallSurveySearchDialog();
