// "ペングループ設定" (248, command 766): the user's pen groups of
// DATA\reg_pen.dat kept in a working copy TEMP\reg_pen.dat: groups made,
// copied, renamed and deleted, their pens added, changed and deleted, and
// one group made the drawing's pens. "登録" and "ペン変更" commit the
// working copy, "ｷｬﾝｾﾙ" throws it away.
//
// The list of groups starts with the pens in use ("使用中のペン"), which
// reach the working copy as a group of that name when the user leaves them
// and are left out by the commit. The widths and line-kind names of the
// rows come from a private copy of DATA\init_param.dat.
#pragma once

#include <memory>
#include <string>

#include "PenSpec/PenSpec.h"
#include "platform/listview.h"
#include "homefiles/init_param_file.h"
#include "settings/pen_group_name_dlg.h"
#include "shared/colour_palette.h"
#include "shared/white_dialog.h"

constexpr UINT kPenGroupTemplate = 248;

class CPenGroupDlg : public CWhiteDialog {
public:
    static constexpr int kPenName = 106;
    static constexpr int kCommand = 267;
    static constexpr int kLayerName = 107;
    static constexpr int kLineKind = 268;
    static constexpr int kWidth = 264;
    static constexpr int kWidthText = 975;
    static constexpr int kNewGroup = 214;
    static constexpr int kAddPen = 212;
    static constexpr int kDeletePen = 215;
    static constexpr int kChangePen = 213;
    static constexpr int kGroups = 1012;
    static constexpr int kCopyGroup = 218;
    static constexpr int kDeleteGroup = 216;
    static constexpr int kPens = 270;
    static constexpr int kApplyPens = 217;

    static constexpr int kCommandCount = 21;
    static const char* const kCommands[kCommandCount];
    static constexpr int kLineKindCount = 16;
    static const char* const kLineKinds[kLineKindCount];

    static constexpr const char* kCaption = "注意";
    static constexpr const char* kNoPenName = "ペン名が入力されていません。";
    static constexpr const char* kNoLayerName = "レイア名が入力されていません。";
    static constexpr const char* kSamePenName = "ペン名が重複してます。";
    static constexpr const char* kSameCommand = "割付コマンドが重複してます。";
    static constexpr const char* kSameGroupName = "グループ名が重複します。";
    static constexpr const char* kAskDeletePen = "選択されたペンをリストから削除します。";
    static constexpr const char* kAskDeleteGroup = "選択されたペングループをリストから削除します。";

    explicit CPenGroupDlg(CWnd* parent = nullptr);
    ~CPenGroupDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The colour names of the sixteen SXF colours, and back; an empty name
    // for any other colour, and false from ColorValue for a name that is
    // none of them.
    static std::string GetColorName(int32_t colour);
    static bool GetColorValue(const std::string& name, int32_t* colour);

    // What the dialog holds, for its tests.
    const PEN_TABLE& Working() const { return *working_; }
    const SXFPEN_REC& Edited() const { return edited_; }
    const std::string& CurrentGroup() const { return group_; }

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnClickPenList(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CListCtrl* PenList() const;
    int CheckPen(std::string* message) const;
    void AppendPen();
    void InsertPenRow(int row);
    void ShowEdited();
    std::string WidthText(int widthNumber) const;
    void ShowWidthLabel(int widthNumber);
    int AskGroupName();
    bool SaveGroup(const std::string& name);
    void SaveCurrentGroup();
    void LoadGroup();
    int SelectedPenRow() const;
    std::string GroupEntry(int index) const;
    void EnablePenButtons(bool on);
    void Tell(const char* text);

    void OnAddPen();
    void OnChangePen();
    void OnDeletePen();
    void OnNewGroup();
    void OnDeleteGroup();
    void OnApplyPens();
    void OnCopyGroup();
    void OnSelchangeGroupList();
    void OnRenameGroup();
    bool Commit();

    SXFPEN_REC edited_{};
    std::unique_ptr<PEN_TABLE> working_;
    init_param::Image settings_;
    bool have_settings_ = false;
    std::string group_;
    bool filling_ = false;
};

// Fills the frame's hook of command 766.
void InstallPenGroupDialog();
