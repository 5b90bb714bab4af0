// "座標グループ設定" (179), the modeless dialog of the coordinate-group
// setting (309): every group of the drawing in a list with its state, axes,
// angle, scales and name, the boxes of the current group, the buttons that
// show or hide groups, show their axis marks or move their origins, and a
// preview of the selected groups.
//
// The dialog edits a working copy of the group table. The state, axes and
// origin buttons and "更新" (also Enter) copy it whole into the live table
// and ask the command to recompute the display rates and repaint; the name,
// scale and angle boxes change only the working copy. Each start of the
// command takes the copy anew from the live table. The dialog talks to the
// command by DDE_BUF records given to a CCoordGroupCommand made on the
// stack; the command reaches the dialog through Instance().
//
// The list selects several rows (Ctrl and Shift extend); the newest row
// selected becomes the current group, a row deselected leaves it.
#pragma once

#include <cstdint>
#include <vector>

#include "layer/coord_group_command.h"
#include "layer/layer_preview.h"
#include "platform/listview.h"
#include "records/dde_buf.h"
#include "records/drawing_state.h"
#include "shared/white_dialog.h"

constexpr UINT kCoordGroupTemplate = 179;

class CCoordGroupDlg : public CWhiteDialog {
public:
    static constexpr int kCommand = 309;
    static constexpr int kMaxRows = COORD_GROUP_LIST::kMax;  // rows a selection list holds
    static constexpr int kTextBytes = 100;  // the text buffer of the boxes and rows

    // Controls.
    static constexpr int kList = 270;
    static constexpr int kPreview = 956;
    static constexpr int kNumber = 106;  // read-only
    static constexpr int kName = 110;
    static constexpr int kShown = 220;
    static constexpr int kHidden = 221;
    static constexpr int kProvisional = 226;
    static constexpr int kMathAxes = 222;
    static constexpr int kSurveyAxes = 223;
    static constexpr int kScaleX = 139;
    static constexpr int kScaleY = 140;
    static constexpr int kAngle = 108;
    static constexpr int kUpdate = 1;
    static constexpr int kAllShown = 213;
    static constexpr int kSelectedShown = 214;
    static constexpr int kInvertShown = 215;
    static constexpr int kShowAxes = 216;
    static constexpr int kFivePoints = 224;
    static constexpr int kByClick = 225;
    static constexpr int kChangeOrigin = 212;

    // Requests to the command (DDE_BUF code, kind, length used).
    static constexpr int kApplyCode = CCoordGroupCommand::kApply;
    static constexpr int kCancelCode = CCoordGroupCommand::kCancelRequest;
    static constexpr int kGroupsCode = CCoordGroupCommand::kGroupRequest;
    static constexpr int kAxesKind = CCoordGroupCommand::kKindAxes;     // 903: show the axis marks
    static constexpr int kOriginKind = CCoordGroupCommand::kKindEvent;  // 903: origins by a click
    static constexpr int kPlainLength = CCoordGroupCommand::kPlainLength;
    static constexpr int kGroupsLength = CCoordGroupCommand::kListLength;

    CCoordGroupDlg();
    ~CCoordGroupDlg() override;
    // The one dialog of the run.
    static CCoordGroupDlg& Instance();

    // Makes the window the first time, takes the working copy anew from the
    // live table, fills the list and boxes and shows the dialog. 0 when the
    // window cannot be made.
    int Open();
    // 0 hides, 1 shows; 0 and nothing done while the window was never made.
    int ShowDialog(int show);
    // The columns and every row anew, the boxes of the current group, its
    // row selected.
    int FillList();
    // The boxes and check marks from group `group` of the working copy.
    int FillFields(int group);
    // Row `group` made anew with its seven texts; columns 1 to 6 rewritten.
    int InsertRow(int group);
    int UpdateRow(int group);
    // The working copy into the live table, then the command recomputes the
    // display rates and repaints. The state and axes boxes apply once after
    // each group they changed, and not at all when they changed none.
    int Apply();
    // The command cancels itself; the dialog hides.
    int CancelCommand();
    // The newest row selected becomes the current group.
    int FollowSelection();
    // The command shows the axis marks of the selected groups.
    int ShowAxes();
    // Dialog 392, then the chosen paper point as the origin of each
    // selected group, applied after each group.
    int SetOriginByPosition();
    // The dialog hides; the command moves the selected groups' origins to
    // the next left click.
    int SetOriginByClick();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // What the dialog holds, for the command's tests and the preview.
    bool Made() const;
    int CurrentGroup() const { return current_; }
    int OriginMethod() const { return origin_method_; }
    int WorkingCount() const { return working_count_; }
    const GROUP_REC* WorkingGroup(int group) const;
    // The selected rows in list order, at most kMaxRows.
    COORD_GROUP_LIST SelectedRows() const;
    // Panel 956 cleared, then the selected groups drawn into it one over
    // the other in list order. 0 without the panel.
    int PaintPreview(CDC* dc);
    // Panel 956 in the dialog's client coordinates.
    bool PanelRect(RECT* rect) const;

protected:
    // Hands a request to the command: a module object made on this call's
    // stack, as the routers make one.
    virtual int Deliver(DDE_BUF* record);

    void OnPaint();
    void OnClose();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnListItemChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CListCtrl* List() const;
    GROUP_REC* Working(int group);
    int SendRequest(int code, int kind, const COORD_GROUP_LIST* groups);
    void InvalidatePreview();
    // The selection as previous_ was set from it, whole, with the list's
    // revision.
    void RememberFollowed();
    void ClearFields();
    void MarkState(int id);
    void MarkAxes(int id);
    void MarkOriginMethod(int method);
    void OnNumberText();
    void OnNameText();
    void OnScaleText(int id);
    void OnAngleText();
    void OnStateBox(int id);
    void OnAxesBox(int id);
    void OnStateButton(int id);
    void OnOriginButton();

    bool created_ = false;
    int decimals_ = 3;
    int current_ = 0;
    int origin_method_ = 1;  // 1 from five points, 2 by a click
    bool suppress_ = false;  // true while the dialog fills its own boxes
    char text_[kTextBytes] = {};
    float number_ = 0;  // the last number a scale or angle box read
    COORD_GROUP_LIST previous_{};  // the rows selected at the last selection change
    // The whole selection and the list's revision when previous_ was set: a
    // change the list tells row by row, then as a click, is followed once.
    std::vector<int> followed_;
    uint64_t followed_revision_ = ~uint64_t{0};
    std::vector<GROUP_REC> working_;
    int working_count_ = 0;
    CLayerPreview preview_;
};

// Builds the one dialog object of the run and binds the command's hooks to
// it (Open and ShowDialog).
void InstallCoordGroupDialog();
