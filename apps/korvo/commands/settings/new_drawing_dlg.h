// "新規設定" (227), the new-drawing dialog of command 360: the pens of the
// new drawing (a user pen group of DATA\reg_pen.dat or the public drawing
// standard's pens for one kind of drawing), its file name in the user
// folder, the paper, background and grid, and the paper frame with its
// title block that the main frame makes in the new window.
//
// The dialog runs before the live drawing goes out and changes nothing of
// it: its pens, header and frame record are its own copies, taken from the
// settings files. OK checks the choices and keeps them (Settings()); the
// main frame makes the window, reads the start table and then hands the
// choices to ApplyNewDrawing. Cancel leaves every table and file as it was.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "PenSpec/PenSpec.h"
#include "platform/treeview.h"
#include "settings/paper_frame_dlg.h"
#include "shared/sxf_categories.h"

constexpr UINT kNewDrawingTemplate = 227;

// What a confirmed dialog hands the main frame.
struct NewDrawingSettings {
    std::string path;  // user folder and file name, without ".zem"
    DRAW_HEADER header{};
    B_PFRAME frame{};
    std::shared_ptr<PEN_TABLE> pens;
};

class CNewDrawingDlg : public CPaperFrameDlg {
public:
    static constexpr int kTree = 1014;
    static constexpr int kResponsibility = 267;
    static constexpr int kFolder = 956;
    static constexpr int kFileName = 106;

    static constexpr const char* kUserRoot = "ユーザー定義";
    static constexpr const char* kStandardRoot = "国土交通省";
    static constexpr const char* kNoPens = "ペンが選ばれていません、使用するペンを選び直して下さい。";
    static constexpr const char* kCaution = "注意";
    static constexpr const char* kBadPath = "指定したパス名は無効です。再度入力してください";
    static constexpr const char* kUnnamed = "新規 ";

    explicit CNewDrawingDlg(CWnd* parent = nullptr);
    ~CNewDrawingDlg() override;

    void OnOK() override;

    // The pens of `selection` into the dialog's table (count 0 when it
    // chooses none). 0 when the user's groups are asked for and
    // DATA\reg_pen.dat cannot be opened; else 1.
    int LoadPenGroup(const SXF_SELECT& selection);

    // What the dialog holds, for the main frame and the tests.
    const PEN_TABLE& Pens() const { return *pens_; }
    const std::string& Path() const { return path_; }
    // The confirmed choices, after OK.
    NewDrawingSettings Settings() const;

    // The user folder of new drawings, with its "/".
    static std::string UserFolder();
    // "新規 n" with the lowest n that no open window's path uses and whose
    // file the user folder does not hold.
    static std::string ProposedName();
    // Whether `name` may name a drawing file: not empty, no folder in it
    // ("/" or "\" as a character, ".."), no control character.
    static bool PlainName(const std::string& name);

protected:
    void InitFields() override;
    double FrameLineWidth(int index) const override;
    void OnOwnEdit(int id) override;
    void OnSelchangedPenGroupTree(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void InitPenGroupTree();
    void InitFileName();
    void InitPaper();
    void InitFrame();
    CTreeCtrl* Tree() const;
    void LoadSelected();
    void ReadDate(int id);
    bool ChoicesFit();

    std::unique_ptr<PEN_TABLE> pens_;  // 782,004 bytes: kept off the stack
    std::string path_;
    // The line widths and fonts the new drawing gets (DATA\init_param.dat,
    // else the live drawing's): the width label and font list show them.
    double widths_[kLineWidthCount] = {};
    std::vector<std::string> fonts_;
    CImageList images_;
};

// The choices made the live drawing's, once the new window is live and the
// start table read: the header, the paper extent and background, the pens
// (the start table's layers kept), and the frame record into TEMP\fig_frame.dat (for the main
// frame to build) and DATA\fig_frame.dat (the next dialog's defaults), and
// the user folder made when it is missing. A settings file that cannot be
// written (or a folder that cannot be made) is named in one message. 1; 0 when
// a file was not written.
int ApplyNewDrawing(const NewDrawingSettings& settings);

// Fills the frame's hook of command 360.
void InstallNewDrawingDialog();
