/*
 * Runs the windows that show library drawings: one large live window, or nine small ones that
 * repaint from stored bitmaps. Cell 0 serves both displays and is moved between their places, and
 * the drawing state's window handle and WndRect have to follow it. Messages enter through
 * WindowProc, which turns them into a selection, a popup, a base point, a pan or zoom, or input
 * for the running command. Cells() holds the shared windows, State() the request and display mode,
 * and CWorkList::data.mode the running command. MakeLibraryWindows must succeed before the
 * functions that test made do their work.
 */
#include "library_cells.h"

#include "UndoStack/UndoStack.h"
#include "draw/draw.h"
#include "libmanager_resources.h"
#include "navigate/navigate.h"
#include "platform/menu.h"
#include "library_modules.h"
#include "libmanager/library_browser.h"
#include "library_painter.h"
#include "manager_state.h"
#include "manager_views.h"
#include "mode_dispatcher.h"
#include "module_registry.h"
#include "platform/dc.h"
#include "platform/ui.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace libmanager {

namespace {

constexpr int kLargeFrame = 956;
constexpr int kGuideFrame = 957;
// Cell i lies over control 965 + i, so cells 1 to 8 use 966 to 973. Cell 0 is created over 956 and
// moves to 965 for the nine display.
constexpr int kFirstCellFrame = 965;
// The caption of cell i is control 20 + i, so cell 8 has caption 28.
constexpr int kFirstCaption = 20;
constexpr int kNameEdit = 1021;
constexpr int kBackToPrevious = 943;
// A mode of 39 counts as no running command, like 0, when the guide, the popup and the base point
// are decided.
constexpr int kClearWork = 39;

// The commands the cells take (the rest goes back to the main program).
bool IsEditingCommand(int id) { return LibraryModuleOf(id) != nullptr; }

// A call's part waits for its base point while no command runs.
bool PicksBasePoint() {
    const int mode = CWorkList::data.mode;
    return State().request_id == kCmdLibraryCall && State().display_mode == kDisplaySingle &&
           (mode == 0 || mode == kClearWork);
}

// The running command's guide in the strip; with none, a call's drawing
// asks for its base point.
void ShowCommandGuide() {
    const int mode = CWorkList::data.mode;
    char text[200] = {};
    const ModuleBinding* b = CModuleRegistry::Find(mode, ModuleRoute::kMode, kOpMouse);
    // The length is bounded by the buffer, so a guide that fills all 200 bytes needs no
    // terminator. A running command that gives no guide leaves the strip's text as it was.
    if (b != nullptr && b->get_guide != nullptr && b->get_guide(text) != 0) {
        TellUser(std::string(text, strnlen(text, sizeof text)));
    } else if (mode == 0 || mode == kClearWork) {
        TellUser(PicksBasePoint() && DrawingRecords() > 0 ? "基準点を選択" : "");
    }
}

// Kept apart from the strip, so that text told before the strip's window exists is still there for
// MakeLibraryWindows to show.
std::string& Told() {
    static std::string text;
    return text;
}

}  // namespace

// One set for the whole program, built on the first call. The object exists even while its windows
// do not, so callers test made before using the view.
LibraryWindows& Cells() {
    static LibraryWindows windows;
    return windows;
}

BOOL CLibraryCellWnd::CreateCell(CWnd* form, int control, bool scrollBars) {
    const UINT style = WS_BORDER | (scrollBars ? WS_HSCROLL | WS_VSCROLL : 0U);
    return CreateOverControl(form, control, style);
}

// Works out one scroll step without touching a window. A line moves a tenth of the extent and a
// page half of it, both cut at the range's ends. With extent 400, offset 0 and minimum -30,
// SB_LINEUP starts from 40, is cut to 30, and gives position -30 and pan -30.
ScrollStep StepScrollBar(UINT code, int thumb, double offset, int extent, int minimum, int maximum) {
    double d = extent / 10.0;
    // For the thumb the step is the signed distance from the current offset: thumb 50 at offset 20
    // gives 30 and position 50. Neither cut below applies to it.
    if (code == SB_THUMBPOSITION) d = thumb - offset;
    if (code == SB_PAGEUP || code == SB_PAGEDOWN) d = extent / 2.0;
    if (code == SB_LINEUP || code == SB_PAGEUP) {
        if (minimum > offset - d) d = offset - minimum;
        d = -d;
    } else if (code == SB_LINEDOWN || code == SB_PAGEDOWN) {
        if (maximum < offset + d) d = maximum - offset;
    }
    ScrollStep step;
    // The bar's position loses its fraction here, while pan keeps it for the drawing.
    step.position = static_cast<int>(code == SB_ENDSCROLL ? offset : offset + d);
    // Codes 0 to 4, the line and page steps and the released thumb, move the view. Larger codes
    // return a pan of 0.
    step.pans = code <= SB_THUMBPOSITION;
    step.pan = step.pans ? d : 0;
    return step;
}

// StartCommand asks this first, so an id handled there has to be accepted here as well, or its
// branch is not reached.
bool CLibraryCellWnd::TakesCommand(int id) {
    return id == kDisplaySingle || id == kDisplayNine || id == 39 || id == 943 || id == 326 || id == 327 ||
           id == 902 || IsEditingCommand(id) || (id >= 560 && id <= 579);
}

// Returns 1 when the command was taken and 0 when it was declined. The display switch, undo, redo
// and decide are handled in either display; what follows them needs the single display.
int CLibraryCellWnd::StartCommand(int id) {
    if (!TakesCommand(id)) return 0;
    if (id == kDisplaySingle || id == kDisplayNine) {
        SetDisplayMode(id);
        return 1;
    }
    // Undo, redo and decide belong to the library drawing as a whole.
    if (id == 326 || id == 327) {
        // In the nine display undo and redo are still taken, but change nothing.
        if (State().display_mode == kDisplaySingle) {
            if (id == 326) {
                CUndoStack().Undo();
            } else {
                CUndoStack().Redo();
            }
        }
        return 1;
    }
    if (id == kDdeCodeDecide) {
        CViewLibrary* view = CViewLibrary::GetView();
        if (view != nullptr && view->Browser() != nullptr) view->Browser()->OnDecide();
        return 1;
    }
    CNavigate::UnPrtMessage();
    if (State().display_mode != kDisplaySingle) return 0;
    const int current = CWorkList::data.mode;
    // Compared before 943 is replaced by the previous command. Asking for the command that already
    // runs leaves previous_command as it was.
    if (id == current) return 0;
    // "前のモードに戻る" starts again what ran before the running command.
    if (id == kBackToPrevious) id = State().previous_command;
    // The command being left becomes the previous one even when 943 started the change, so 943
    // swaps two commands: with A running and B previous, it starts B and remembers A.
    State().previous_command = current;
    // 943 also ends here when the remembered mode is 0 or 39; clearing the whole work record sets
    // the mode to 0.
    if (id == kClearWork || id == 0) {
        // The base point is picked with no command running.
        std::memset(&CWorkList::data, 0, sizeof CWorkList::data);
        return 1;
    }
    // An editing command starts its module in the library drawing, as the
    // main program's dispatcher starts it in a drawing window.
    if (IsEditingCommand(id)) {
        CModeDispatcher dispatcher;
        dispatcher.StartCommand(id);
        // The mode has to name this command whatever its start left there, since WindowProc, the
        // guide and the next StartCommand all go by it.
        if (CWorkList::data.mode != id) CWorkList::data.mode = static_cast<int16_t>(id);
        ShowCommandGuide();
        return 1;
    }
    // 560-579 are taken and start nothing.
    return id >= 560 && id <= 579 ? 1 : 0;
}

// Snaps a click in window coordinates and stores it in the drawing's base coordinates, so the
// stored point does not depend on the current pan or zoom. With no records or no window the
// earlier point stays.
void CLibraryCellWnd::PickBasePoint(POINT at) {
    if (DrawingRecords() < 1 || m_hWnd == kNoWindow) return;
    CClientDC dc(this);
    CDraw draw(&dc);
    B_LIBRARY& block = State().library;
    CLibraryPainter view(this);
    // The old mark has to be handled before block.point is overwritten, because its place on the
    // screen is worked out from the stored point.
    if (block.point_set == 1) {
        PTDT before{};
        before.x = block.point.x;
        before.y = block.point.y;
        PTDT shown{};
        CZemInfo().BasToDspPoint(&before, &shown);
        const DPT mark{shown.x, shown.y};
        draw.Mark(2, &mark);
    }
    block.point_set = 1;
    DPT snapped{static_cast<double>(at.x), static_cast<double>(at.y)};
    const int group = view.Snap(at, &snapped);
    draw.Mark(1, &snapped);
    PTDT picked{};
    // A negative group from Snap is passed on as group 0.
    picked.header.group = static_cast<int16_t>(group < 0 ? 0 : group);
    picked.x = snapped.x;
    picked.y = snapped.y;
    PTDT base{};
    CZemInfo().DspToBasPoint(&picked, &base);
    block.point = DPT{base.x, base.y};
}

// Makes this cell's file the selected one in the request's library block and in the name edit,
// then moves the frame. A cell without a path cannot be selected.
void CLibraryCellWnd::SelectCell() {
    LibraryWindows& w = Cells();
    if (State().display_mode != kDisplayNine || !w.made || path.empty()) return;
    B_LIBRARY& block = State().library;
    // The old name is copied out before the block is cleared, since it is needed to find the cell
    // that carries the frame.
    const std::string selected(block.name, strnlen(block.name, sizeof block.name));
    CLibraryCellWnd* before = nullptr;
    for (CLibraryCellWnd& cell : w.cells) {
        if (!cell.path.empty() && cell.path == selected) before = &cell;
    }
    std::memset(block.name, 0, sizeof block.name);
    // At most one byte less than the field is copied into the cleared buffer, so the name stays
    // terminated; a longer path is cut.
    std::memcpy(block.name, path.data(), std::min(path.size(), sizeof block.name - 1));
    if (CWnd* edit = w.view->GetDlgItem(kNameEdit)) edit->SetWindowText(path.c_str());
    // White takes off the old frame. Selecting the same cell again skips this and just draws its
    // frame anew.
    if (before != nullptr && before != this && IsWindow(before->m_hWnd)) before->Frame(&CDraw::brush1[CDraw::kWhiteStock]);
    Frame(&CDraw::brush1[0]);
}

// Draws straight onto the window and remembers nothing, so a later WM_PAINT has to add the frame
// again; WindowProc does that for the chosen cell.
void CLibraryCellWnd::Frame(CBrush* brush) {
    if (m_hWnd == kNoWindow) return;
    CClientDC dc(this);
    CRect area;
    GetClientRect(&area);
    dc.FrameRect(&area, brush);
}

// Goes by the text in the name edit, not by the library block, so a typed name equal to this
// cell's path also frames the cell at its next paint.
bool CLibraryCellWnd::IsChosen() const {
    LibraryWindows& w = Cells();
    if (!w.made || path.empty()) return false;
    CWnd* edit = w.view->GetDlgItem(kNameEdit);
    if (edit == nullptr) return false;
    char text[261] = {};
    edit->GetWindowText(text, static_cast<int>(sizeof text));
    return path == text;
}

void CLibraryCellWnd::ShowMenu(POINT client) {
    if (CZemInfo::ms.state == 1) return;  // a point of the command is pending
    CMenu menu;
    if (!menu.LoadMenu(kCellMenu)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr) return;
    // The check mark goes by position: the popup's first item has to be the single display and its
    // second the nine.
    popup->CheckMenuItem(State().display_mode == kDisplayNine ? 1 : 0, MF_BYPOSITION | MF_CHECKED);
    // Mouse messages give client coordinates, but TrackPopupMenu expects screen coordinates.
    ClientToScreen(&client);
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, client.x, client.y, this);
}

// The order of the tests matters: each branch that handles a message returns, and the later ones
// rely on the earlier cases being gone. What no branch takes goes to CFrameWnd.
LRESULT CLibraryCellWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A cell of the nine shows the picture taken when its file loaded.
    const bool live = this == &Cells().cells[0] && State().display_mode == kDisplaySingle;
    // Cell 0 can still hold its picture from the nine display; without the live test that picture
    // would cover the current drawing in the single display.
    if (message == WM_PAINT && HoldsPicture() && !live) {
        // CPaintDC also validates the update region; without it Windows would keep sending
        // WM_PAINT.
        CPaintDC dc(this);
        PaintPicture(&dc);
        // The chosen cell keeps its frame.
        if (State().display_mode == kDisplayNine && IsChosen()) {
            CRect area;
            GetClientRect(&area);
            dc.FrameRect(&area, &CDraw::brush1[0]);
        }
        return 0;
    }
    // The cell the drawing state draws into shows the library drawing.
    if (message == WM_PAINT && CZemInfo::_tbl != nullptr && CZemInfo::_tbl->head.drawing.window == m_hWnd) {
        CPaintDC dc(this);
        CRect area;
        GetClientRect(&area);
        dc.FillSolidRect(&area, CDraw::BkColor);
        CLibraryPainter(this).PaintDisplayList(&dc);
        // The running command's feedback over the drawing.
        CModeDispatcher().Redraw(&dc);
        return 0;
    }
    // The large window's scroll bars pan the view; the wheel zooms it.
    if ((message == WM_HSCROLL || message == WM_VSCROLL) && this == &Cells().cells[0] &&
        State().display_mode == kDisplaySingle) {
        const int bar = message == WM_HSCROLL ? SB_HORZ : SB_VERT;
        CRect client;
        GetClientRect(&client);
        int minimum = 0;
        int maximum = 0;
        GetScrollRange(bar, &minimum, &maximum);
        const double offset = bar == SB_HORZ ? CZemInfo::Move.x : CZemInfo::Move.y;
        // The thumb position is read as a signed 16-bit value, since the range may go below zero:
        // a high word of 0xFFE2 means -30.
        const ScrollStep step = StepScrollBar(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), offset,
                                              bar == SB_HORZ ? client.Width() : client.Height(), minimum, maximum);
        SetScrollPos(bar, step.position);
        // The list is renewed by the distance moved, not the new position, and along the bar's own
        // axis only.
        if (step.pans) {
            CLibraryPainter view(this);
            if (bar == SB_HORZ) {
                view.RenewList(step.pan, 0);
            } else {
                view.RenewList(0, step.pan);
            }
        }
        return 0;
    }
    if (message == WM_MOUSEWHEEL && CZemInfo::_tbl != nullptr && CZemInfo::_tbl->head.drawing.window == m_hWnd) {
        const short delta = static_cast<short>(HIWORD(wParam));
        // Turning the wheel towards the user gives a negative delta and 329, away from the user
        // 330. The size of the delta does not count.
        if (delta != 0) CLibraryPainter(this).ReMagnification(delta < 0 ? 329 : 330);
        return 0;
    }
    // The mouse in the one large window goes to the running command, but
    // the right button opens no popup of a module here: with no command
    // running (or with Ctrl) it opens the cells' own, within a command it
    // takes the command's sign off.
    const bool drawing = State().display_mode == kDisplaySingle && this == &Cells().cells[0];
    // Nine cells: a click chooses the cell's file; a double click in any
    // cell switches between the two display modes.
    const bool nine = State().display_mode == kDisplayNine;
    // Windows sends WM_LBUTTONDOWN before the double click, so in the nine display the cell has
    // already been selected when the switch happens.
    if (message == WM_LBUTTONDBLCLK) {
        SetDisplayMode(nine ? kDisplaySingle : kDisplayNine);
        return 0;
    }
    if (nine && message == WM_LBUTTONDOWN) {
        SelectCell();
        return 0;
    }
    if (nine && message == WM_RBUTTONDOWN) {
        // Shift and Ctrl each count only when held alone; with both down the click is treated as a
        // plain one.
        const bool shift = (wParam & MK_SHIFT) != 0 && (wParam & MK_CONTROL) == 0;
        const bool ctrl = (wParam & MK_CONTROL) != 0 && (wParam & MK_SHIFT) == 0;
        if (shift) {
            Invalidate();
            return 0;
        }
        // The cell is selected before the popup opens, so the menu appears for the cell under the
        // pointer. While a command runs, a click without Ctrl selects and opens nothing.
        SelectCell();
        const int mode = CWorkList::data.mode;
        if (mode == 0 || mode == kClearWork || ctrl) ShowMenu(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    }
    if (drawing && message == WM_RBUTTONDOWN) {
        const int mode = CWorkList::data.mode;
        const bool ctrl = (wParam & MK_CONTROL) != 0 && (wParam & MK_SHIFT) == 0;
        if (mode == 0 || mode == 39 || ctrl) {
            ShowMenu(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        } else {
            CNavigate::UnPrtSign();
        }
        return 0;
    }
    const int routed = message == WM_MOUSEMOVE     ? CModeDispatcher::kMove
                       : message == WM_LBUTTONDOWN ? CModeDispatcher::kLeftClick
                       : message == WM_RBUTTONDOWN ? CModeDispatcher::kRightClick
                                                   : 0;
    // Has to come before the dispatcher's test below: mode 39 passes that one too, and the click
    // would go there instead of setting the base point.
    if (drawing && message == WM_LBUTTONDOWN && PicksBasePoint()) {
        PickBasePoint(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        ShowCommandGuide();
        return 0;
    }
    if (drawing && routed != 0 && CWorkList::data.mode != 0) {
        CModeDispatcher dispatcher;
        dispatcher.OnMouse(this, routed, static_cast<unsigned>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // A mouse event can take the command to its next step, so its guide is asked for again
        // after each one.
        ShowCommandGuide();
        return 0;
    }
    // Menu and accelerator commands carry an lParam of 0, while a control's notification carries
    // its window and goes on to the base class.
    if (message == WM_COMMAND && lParam == 0) {
        StartCommand(static_cast<int>(LOWORD(wParam)));
        return 0;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

// Paints the drawing onto the cell's window and copies the pixels into picture_. The old picture
// goes first, so every early return leaves the cell without one rather than with a stale one.
void CLibraryCellWnd::TakePicture() {
    ForgetPicture();
    if (m_hWnd == kNoWindow) return;
    CRect area;
    GetClientRect(&area);
    if (area.Width() <= 0 || area.Height() <= 0) return;
    CClientDC dc(this);
    dc.FillSolidRect(&area, CDraw::BkColor);
    // A cell among the nine shows its drawing as the library drawing is
    // painted (a figure in the background's colour in the other), with
    // nothing of a command or a base point over it.
    CLibraryPainter(this).PaintDrawing(&dc);
    CDC memory;
    // The bitmap is made to match the window's DC, not the memory DC: a new memory DC holds a
    // monochrome bitmap, and one made to match it would lose the colours.
    if (!memory.CreateCompatibleDC(&dc) || !picture_.CreateCompatibleBitmap(&dc, area.Width(), area.Height())) {
        ForgetPicture();
        return;
    }
    CBitmap* old = memory.SelectObject(&picture_);
    memory.BitBlt(0, 0, area.Width(), area.Height(), &dc, 0, 0, SRCCOPY);
    // The bitmap is selected out before the memory DC goes, because GDI cannot delete a bitmap or
    // select it into another DC while one still holds it.
    if (old != nullptr) memory.SelectObject(old);
}

void CLibraryCellWnd::ForgetPicture() { picture_.DeleteObject(); }

// Follows a change of background colour by swapping the two colours instead of drawing the file
// again. From black to white, black ground turns white and white lines turn black, so figures in
// the new background's colour stay visible.
void CLibraryCellWnd::RecolourPicture(COLORREF was, COLORREF now) {
    if (!HoldsPicture() || was == now || m_hWnd == kNoWindow) return;
    CRect area;
    GetClientRect(&area);
    CClientDC dc(this);
    CDC memory;
    if (!memory.CreateCompatibleDC(&dc)) return;
    CBitmap* old = memory.SelectObject(&picture_);
    for (int y = 0; y < area.Height(); ++y) {
        for (int x = 0; x < area.Width(); ++x) {
            const COLORREF p = memory.GetPixel(x, y) & 0xFFFFFF;
            // Both directions are decided from the one value read, so a pixel that was just
            // changed is not turned back.
            if (p == (was & 0xFFFFFF)) {
                memory.SetPixel(x, y, now);
            } else if (p == (now & 0xFFFFFF)) {
                memory.SetPixel(x, y, was);
            }
        }
    }
    if (old != nullptr) memory.SelectObject(old);
}

void CLibraryCellWnd::PaintPicture(CDC* dc) {
    CRect area;
    GetClientRect(&area);
    CDC memory;
    if (!memory.CreateCompatibleDC(dc)) return;
    CBitmap* old = memory.SelectObject(&picture_);
    dc->BitBlt(0, 0, area.Width(), area.Height(), &memory, 0, 0, SRCCOPY);
    if (old != nullptr) memory.SelectObject(old);
}

// Gives the handles in cell order, cell 0 first, or an empty list while the windows are not made.
std::vector<HWND> CellWindows() {
    std::vector<HWND> windows;
    if (!Cells().made) return windows;
    for (CLibraryCellWnd& cell : Cells().cells) windows.push_back(cell.m_hWnd);
    return windows;
}

// The path goes together with the picture, since a cell with an empty path can be neither selected
// nor framed.
void ClearCells() {
    LibraryWindows& w = Cells();
    if (!w.made) return;
    for (size_t i = 0; i < w.cells.size(); ++i) {
        w.cells[i].ForgetPicture();
        w.cells[i].path.clear();
        if (CWnd* caption = w.view->GetDlgItem(kFirstCaption + static_cast<int>(i))) caption->SetWindowText("");
        w.cells[i].Invalidate();
    }
}

BEGIN_MESSAGE_MAP(CGuideStripWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CGuideStripWnd::CreateStrip(CWnd* form, int control) {
    // Looks for the control among the form's child windows by its id; if there is none, no strip
    // is made and MakeLibraryWindows fails.
    CWnd* frame = nullptr;
    for (HWND child : GetChildWindows(form->m_hWnd)) {
        CWnd* w = CWnd::FromHandle(child);
        if (w != nullptr && w->GetDlgCtrlID() == control) frame = w;
    }
    if (frame == nullptr) return FALSE;
    CRect place;
    frame->GetWindowRect(&place);
    // GetWindowRect gives screen coordinates, while a child window is placed in its parent's
    // client coordinates.
    form->ScreenToClient(&place);
    return Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER, place, form, 0);
}

// The text is kept even without a window, and the first paint then shows it.
void CGuideStripWnd::ShowGuide(const std::string& text) {
    text_ = text;
    if (m_hWnd != kNoWindow) Invalidate();
}

void CGuideStripWnd::OnPaint() {
    CPaintDC dc(this);
    CRect area;
    GetClientRect(&area);
    // The whole strip is filled first, so a shorter text leaves nothing of a longer one behind.
    dc.FillSolidRect(&area, RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(4, 1, text_.c_str(), static_cast<int>(text_.size()));
}

// Finds the cell by the window the drawing state now draws into, and captions and blanks that one.
// Returns 1 when such a cell was found, and 0 in the single display or when the drawing goes to
// another window.
int ShowCellCaption(const std::string& name) {
    LibraryWindows& w = Cells();
    if (State().display_mode != kDisplayNine || !w.made || CZemInfo::_tbl == nullptr) return 0;
    const HWND drawing = CZemInfo::_tbl->head.drawing.window;
    for (size_t i = 0; i < w.cells.size(); ++i) {
        CLibraryCellWnd& cell = w.cells[i];
        if (cell.m_hWnd != drawing) continue;
        if (CWnd* caption = w.view->GetDlgItem(kFirstCaption + static_cast<int>(i))) caption->SetWindowText(name.c_str());
        // A stock brush is picked for pure black or pure white only; with another background
        // colour the cell's pixels are left as they are.
        CBrush* fill = CDraw::BkColor == RGB(0, 0, 0)         ? &CDraw::brush1[CDraw::kBlackStock]
                       : CDraw::BkColor == RGB(255, 255, 255) ? &CDraw::brush1[CDraw::kWhiteStock]
                                                              : nullptr;
        if (fill != nullptr) {
            CClientDC dc(&cell);
            CRect area;
            cell.GetClientRect(&area);
            dc.FillRect(&area, fill);
        }
        return 1;
    }
    return 0;
}

// Stores the text before showing it, so it can be called before the windows exist, and
// LastToldText returns it either way.
void TellUser(const std::string& text) {
    Told() = text;
    Cells().strip.ShowGuide(text);
}

const std::string& LastToldText() { return Told(); }

// Creates the cells and the strip once; later calls return true without doing anything. If a step
// fails, made stays false.
bool MakeLibraryWindows(CFormView* view) {
    LibraryWindows& w = Cells();
    if (w.made) return true;
    CWnd* form = view != nullptr ? view->GetForm() : nullptr;
    if (form == nullptr) return false;
    if (CWnd* large = view->GetDlgItem(kLargeFrame)) large->ShowWindow(SW_HIDE);
    if (!w.cells[0].CreateCell(form, kLargeFrame, true)) return false;
    w.cells[0].ShowWindow(SW_SHOW);
    for (int i = 1; i < 9; ++i) {
        if (!w.cells[static_cast<size_t>(i)].CreateCell(form, kFirstCellFrame + i, false)) return false;
    }
    if (!w.strip.CreateStrip(form, kGuideFrame)) return false;
    w.strip.ShowGuide(Told());
    // The view and made are set after every window exists, because functions that find made true
    // use the view without testing it.
    w.view = view;
    w.made = true;
    // The drawing state draws into cell 0.
    if (CZemInfo::_tbl != nullptr) CZemInfo::_tbl->head.drawing.window = w.cells[0].m_hWnd;
    w.cells[0].GetClientRect(&CZemInfo::WndRect);
    return true;
}

// Goes by each window's handle and not by made, so it also removes what a failed
// MakeLibraryWindows had already created.
void ForgetLibraryWindows() {
    LibraryWindows& w = Cells();
    for (CLibraryCellWnd& cell : w.cells) {
        if (cell.m_hWnd != kNoWindow) cell.DestroyWindow();
        cell.ForgetPicture();
        cell.path.clear();
    }
    if (w.strip.m_hWnd != kNoWindow) w.strip.DestroyWindow();
    w.view = nullptr;
    w.made = false;
}

// Points the drawing state back at cell 0. The handle and WndRect change together, so that the
// drawing is laid out for the window it goes to.
void UseCellsForDrawing() {
    LibraryWindows& w = Cells();
    if (!w.made) return;
    if (CZemInfo::_tbl != nullptr) CZemInfo::_tbl->head.drawing.window = w.cells[0].m_hWnd;
    w.cells[0].GetClientRect(&CZemInfo::WndRect);
}

// Returns 1 only when the mode really changed. A call with the current mode gives 0 but still
// places the windows again.
int SetDisplayMode(int mode) {
    LibraryWindows& w = Cells();
    if ((mode != kDisplaySingle && mode != kDisplayNine) || !w.made) return 0;
    // The nine display is refused with a beep while a library is being edited or registered,
    // before any state changes.
    if (mode == kDisplayNine &&
        (State().request_code == kLibraryModeEdit || State().request_code == kLibraryModeRegister)) {
        MessageBeep(static_cast<UINT>(-1));
        return 0;
    }
    const bool changed = State().display_mode != mode;
    // Set before the windows move, so that messages sent during the move find the new mode in
    // WindowProc.
    State().display_mode = mode;
    if (changed) {
        // A base point and a running command belong to the display being left, so neither is
        // carried over.
        State().library.point_set = 0;
        CWorkList::data.mode = 0;
    }
    RECT place{};
    if (!w.view->GetItemRect(mode == kDisplaySingle ? kLargeFrame : kFirstCellFrame, &place)) return 0;
    w.cells[0].MoveWindow(&place);
    w.cells[0].ShowScrollBar(SB_BOTH, mode == kDisplaySingle ? TRUE : FALSE);
    for (size_t i = 1; i < w.cells.size(); ++i) w.cells[i].ShowWindow(mode == kDisplayNine ? SW_SHOW : SW_HIDE);
    if (CZemInfo::_tbl != nullptr) CZemInfo::_tbl->head.drawing.window = w.cells[0].m_hWnd;
    // Measured last, since both the move and the scroll bars change the size of the client area.
    w.cells[0].GetClientRect(&CZemInfo::WndRect);
    return changed ? 1 : 0;
}

}  // namespace libmanager
