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
#include "platform/dialog.h"
#include "platform/treeview.h"
#include "records/drawing_state.h"
#include "records/frame_settings.h"
#include "shared/colour_palette.h"
#include "shared/sxf_categories.h"
#include "shared/white_dialog.h"

constexpr UINT kNewDrawingTemplate = 227;

// What a confirmed dialog hands the main frame.
struct NewDrawingSettings {
    std::string path;  // user folder and file name, without ".zem"
    DRAW_HEADER header{};
    B_PFRAME frame{};
    std::shared_ptr<PEN_TABLE> pens;
};

class CNewDrawingDlg : public CWhiteDialog {
public:
    static constexpr int kTree = 1014;
    static constexpr int kResponsibility = 267;
    static constexpr int kFolder = 956;
    static constexpr int kFileName = 106;
    static constexpr int kWhite = 222;
    static constexpr int kBlack = 223;
    static constexpr int kGridOn = 224;
    static constexpr int kGridOff = 225;
    static constexpr int kLandscapeBox = 220;
    static constexpr int kPortraitBox = 221;
    static constexpr int kPaper = 266;
    static constexpr int kPaperWidth = 107;
    static constexpr int kPaperHeight = 139;
    static constexpr int kGridX = 110;
    static constexpr int kGridY = 141;
    static constexpr int kUpdateFrame = 226;
    static constexpr int kMarginLeft = 108;
    static constexpr int kMarginRight = 109;
    static constexpr int kMarginTop = 112;
    static constexpr int kMarginBottom = 113;
    static constexpr int kWorksName = 143;
    static constexpr int kDrawingName = 144;
    static constexpr int kYear = 145;
    static constexpr int kMonth = 150;
    static constexpr int kDay = 151;
    static constexpr int kScaleText = 146;
    static constexpr int kDrawingNumber = 147;
    static constexpr int kCompany = 148;
    static constexpr int kOffice = 149;
    static constexpr int kWidth = 264;
    static constexpr int kWidthText = 957;
    static constexpr int kLayer = 268;
    static constexpr int kFont = 269;
    static const PaletteIds kPaletteIds;

    static constexpr const char* kUserRoot = "ユーザー定義";
    static constexpr const char* kStandardRoot = "国土交通省";
    static constexpr const char* kNoPens = "ペンが選ばれていません、使用するペンを選び直して下さい。";
    static constexpr const char* kCaution = "注意";
    static constexpr const char* kBadPath = "指定したパス名は無効です。再度入力してください";
    static constexpr const char* kUnnamed = "新規 ";

    explicit CNewDrawingDlg(CWnd* parent = nullptr);
    ~CNewDrawingDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The pens of `selection` into the dialog's table (count 0 when it
    // chooses none). 0 when the user's groups are asked for and
    // DATA\reg_pen.dat cannot be opened; else 1.
    int LoadPenGroup(const SXF_SELECT& selection);

    // What the dialog holds, for the main frame and the tests.
    const PEN_TABLE& Pens() const { return *pens_; }
    const DRAW_HEADER& Header() const { return header_; }
    const B_PFRAME& Frame() const { return frame_; }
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
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnSelchangedPenGroupTree(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void InitPenGroupTree();
    void InitFileName();
    void InitPaper();
    void InitFrame();
    CTreeCtrl* Tree() const;
    void LoadSelected();
    void ShowPaperSize();
    void OnPaperChosen();
    void Pair(int checked, int other);
    void OnUpdateFrame();
    void EnableFrameControls();
    void ShowWidth();
    void ReadTextField(int id);
    void ReadNumberBox(int id);
    bool ChoicesFit();

    bool filling_ = false;
    std::unique_ptr<PEN_TABLE> pens_;  // 782,004 bytes: kept off the stack
    std::string path_;
    DRAW_HEADER header_{};
    bool free_paper_ = false;
    B_PFRAME frame_{};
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
