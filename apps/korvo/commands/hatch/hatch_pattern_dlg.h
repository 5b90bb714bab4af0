// "ハッチング": the hatching commands' pattern chooser. Eighteen patterns
// as drawn samples in three by three cells on two pages that the spin
// switches. A click chooses a cell, "決定 (&D)" (Enter, a double click) runs
// the pattern's parameter dialog and, when that ends with OK, hides the
// chooser and hands the 114-byte pattern block to the hatching command;
// "ｷｬﾝｾﾙ" (Esc, the close box) sends the cancel event. One object for the
// whole process: its window is made on the first hatching command and then
// only shown and hidden, so the page and the block last from one command to
// the next.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hatch/hatch_records.h"
#include "platform/dialog.h"
#include "records/dde_buf.h"
#include "shared/white_dialog.h"
#include "zeminfo/zeminfo.h"

constexpr UINT kHatchPatternTemplate = 210;

// The samples: the single figures of "DATA\<name>.zem", shown at one
// drawing unit per pixel, the centre of their extent on the cell's centre.
namespace hatch_sample {

struct Figures {
    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;
};

// The points, lines, circles and ellipses behind the drawing's header; false
// when the file cannot be read or its counts do not fit in it.
bool Read(CZemInfo& info, const std::string& path, Figures* figures);
// Turns the drawing's y (upwards) into the window's and moves the figures so
// that the centre of their extent (points, line ends, five points of every
// circle or arc; not the ellipses) lies on the cell's centre. A sample of
// ellipses alone is centred by their centres.
void PlaceInCell(Figures* figures, const RECT& cell);
// A circle or arc cut back at the cell's edges to its part inside; false
// when a whole circle crosses the top or bottom edge twice, which is not
// drawn at all.
bool TrimCircle(const RECT& cell, CIRL* circle);
void TrimEllipse(const RECT& cell, DAEN* ellipse);

}  // namespace hatch_sample

class CHatchPatternDlg : public CWhiteDialog {
public:
    static constexpr int kFirstCell = 956;  // 956..964, row by row
    static constexpr int kLastCell = 964;
    static constexpr int kCaptionOffset = 9;  // a cell's caption static is its id + 9
    static constexpr int kPageSpin = 277;
    static constexpr int kPage1 = 956;
    static constexpr int kPage2 = 957;
    static constexpr int kCommand = 119;  // the records name 119 also while 120 runs

    CHatchPatternDlg();
    static CHatchPatternDlg& Instance();

    // Makes the hidden window the first time and gives the foreground back
    // to the main window. 1.
    int Open();
    // 0 when the window was never made; mode 0 hides it, 1 shows it in
    // front. 1 otherwise.
    int Show(int mode);

    // Where the chooser's events go: the decide record (length 130, command
    // 119, code 902, kind 6, the block at byte 16) and the cancel record
    // (length 16, code 323). The hatching command binds it when it is
    // installed; unbound, the events are dropped.
    static std::function<int(DDE_BUF* record)> deliver;

    // The pattern table: a name's kind (0 for an empty or unknown name) and
    // caption ("" for an unknown one), and the name in a cell of a page.
    static int GetKind(const char* name);
    static const char* GetCaption(const char* name);
    static const char* CellName(int page, int cell);

    // The operations of the buttons, keys and mouse, also for the tests.
    void SelectCell(POINT at);  // client coordinates
    void Decide();
    void CancelChoice();
    void SetPage(int page);  // 956 or 957, as the spin does

    int Page() const { return m_page; }
    int ChosenCell() const { return m_cell; }
    const char* ChosenName() const { return m_name; }
    const B_HATCH& Block() const { return m_block; }
    RECT CellRect(int cell) const;  // client coordinates

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) override;

    CZemInfo info;

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint at);
    void OnLButtonDblClk(UINT flags, CPoint at);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void ClearChoice();
    void WriteCaptions();
    void FrameChoice(const RECT& previous);
    void FillCells(CDC& dc);
    void DrawSamples();
    int DrawSample(CDC& dc, const char* name, const RECT& cell);
    int Send(int code);

    int m_created = 0;
    int m_page = kPage1;
    COLORREF m_bk_color = 0xFFFFFF;
    COLORREF m_sub_color = 0;
    B_HATCH m_block{};
    char m_name[100] = {};
    int m_cell = 0;
    RECT m_cell_rect{};
};
