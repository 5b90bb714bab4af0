// The windows of the library view laid over its form: nine cells showing
// library drawings (cell 0 is also the one large drawing window) and the
// guide strip under them that tells the running step or what went wrong.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/frame.h"

namespace libmanager {

// A drawing window over one of the form's frames.
class CLibraryCellWnd : public CFrameWnd {
public:
    // Made over control `control` of `form`; `scrollBars` shows both bars.
    BOOL CreateCell(CWnd* form, int control, bool scrollBars);

    // The commands of the cells' editing popup and of the keys relayed to
    // the library drawing: the display modes, the base point, undo, redo,
    // decide, the fourteen editing commands and 943, which starts again the
    // command that ran before the running one. 1 when the id was taken; 0
    // for an id the cells do not know, for the running command's own id and,
    // outside the one-window mode, for every command but the display
    // modes, undo, redo and decide (the frame hands those ids on).
    int StartCommand(int id);
    static bool TakesCommand(int id);

    // The editing popup at a client point (at the top-left corner for the
    // view's menu button), its display mode checked; its commands come back
    // to this cell.
    void ShowMenu(POINT client);
    void ShowMenuAtCorner() { ShowMenu(POINT{0, 0}); }

    // Nine cells only: this cell's file becomes the chosen one (the
    // placement block's name and the browser's name field); the frame goes
    // from the cell chosen before to this one. A cell without a file
    // changes nothing.
    void SelectCell();
    // Whether this cell shows the file the name field names.
    bool IsChosen() const;

    // The part's base point of a call (700) picked at client point `at` of
    // the one large window: snapped to the drawing, marked (the mark of the
    // point picked before taken off) and kept in the placement block in
    // base millimetres. Nothing on an empty drawing.
    void PickBasePoint(POINT at);

    std::string path;  // the file the cell shows; empty for none

    // The cell's picture of the drawing the lists hold now (painted and
    // kept), which it shows until it is forgotten; the one large window
    // shows the live drawing instead.
    void TakePicture();
    void ForgetPicture();
    // The picture as it is on background `now` after background `was`:
    // the two colours change places, as a figure in the background's
    // colour is drawn in the other.
    void RecolourPicture(COLORREF was, COLORREF now);
    bool HoldsPicture() const { return picture_.GetSafeHandle() != 0; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void PaintPicture(CDC* dc);
    void Frame(CBrush* brush);
    CBitmap picture_;
};

// One step of a cell's scroll bar: the amount the view pans (0 when it
// does not) and the bar's new position, for scroll code `code` (0/1 line,
// 2/3 page towards the minimum/maximum, 4 thumb at `thumb`, 8 end) with the
// view's offset `offset` on that axis, the client's extent `extent` on it
// and the bar's range.
struct ScrollStep {
    double pan = 0;
    int position = 0;
    bool pans = false;
};
ScrollStep StepScrollBar(UINT code, int thumb, double offset, int extent, int minimum, int maximum);

// The one-line strip with the guide text.
class CGuideStripWnd : public CWnd {
public:
    BOOL CreateStrip(CWnd* form, int control);
    void ShowGuide(const std::string& text);
    const std::string& Text() const { return text_; }
    void OnPaint();

private:
    std::string text_;
    DECLARE_MESSAGE_MAP()
};

// The cells and the strip live as long as the process; their windows are
// made the first time the library view is shown.
struct LibraryWindows {
    std::array<CLibraryCellWnd, 9> cells;
    CGuideStripWnd strip;
    CFormView* view = nullptr;  // the library view they lie on
    bool made = false;
};
LibraryWindows& Cells();

// Makes the cells and the strip over the form of `view` (once): cell 0
// over the large frame 956 with both scroll bars, cells 1-8 over 966-973
// hidden, the strip over 957. False when a window could not be made.
bool MakeLibraryWindows(CFormView* view);
// The nine cells' windows (none before they are made).
std::vector<HWND> CellWindows();
// Every cell blank: pictures and captions forgotten, the cells repainted.
void ClearCells();
// Destroys them (the frame's end).
void ForgetLibraryWindows();
// One large drawing window (43) or nine cells (44); cell 0 moves between
// the large frame and the first cell's place, no command runs afterwards
// and the base point is to be picked again. Nine cells are refused with a
// beep while a part is registered or edited (request codes 946 and 40).
// 1 when the mode was set; 0 for the mode already shown, a refusal or
// another mode.
int SetDisplayMode(int mode);

// The drawing state draws into cell 0 again (its window and rectangle).
void UseCellsForDrawing();

// Nine cells only: the caption under the cell the drawing state draws into
// becomes `name`, and the cell is cleared to its background (black or
// white; another background is left as it is). 0 in the one-window mode or
// when no cell is the drawing window, else 1.
int ShowCellCaption(const std::string& name);

// Tells the user through the guide strip (and keeps the text when the
// strip has no window yet).
void TellUser(const std::string& text);
// The last text told.
const std::string& LastToldText();

}  // namespace libmanager
