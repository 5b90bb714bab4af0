// "建具" (327), the fitting commands' catalogue: the sixteen kinds of doors
// and windows as pictures in a 4 x 4 grid of cells. A click chooses a cell;
// 決定 (also Enter, or a double click on a cell) runs the size dialog for
// that kind modally and, when it ends with OK, hides the catalogue and hands
// the shared parameter record to the fitting module. ｷｬﾝｾﾙ (also Esc and
// the close box) tells the module to end. The module keeps one for the
// program's life; the window is made hidden once and then shown and hidden.
#pragma once

#include <functional>

#include "records/annotation.h"
#include "records/dde_buf.h"
#include "shared/white_dialog.h"

constexpr UINT kFittingTemplate = 327;

class CFittingDlg : public CWhiteDialog {
public:
    static constexpr int kFirstCell = 956;  // 956..971, row by row
    static constexpr int kLastCell = 971;
    static constexpr int kCaptionOffset = 19;  // a cell's caption static is its id + 19
    static constexpr int kDecide = 902, kCancel = 323;
    // The records name the create command also while the change runs.
    static constexpr int kCommand = 629;

    CFittingDlg();

    // The kinds' stems and captions in cell order; a stem outside the table
    // has the empty caption, a cell outside the grid the empty stem.
    static const char* KindCaption(const char* stem);
    static const char* CellStem(int cell);

    // Makes the hidden window the first time and gives the foreground back
    // to the main window. 1.
    int Setup();
    // 0 when the window was never made; 0 hides, 1 shows it in front. 1
    // otherwise.
    int ShowDialog(int show);
    // The picked fitting of the change command: the catalogue comes to the
    // front. The change takes the size dialog's values, not the record's. 1.
    int SetParams(const B_ARCOBJ& params);

    // The cell under `at` (client coordinates, edges included; the lower id
    // where two cells share an edge) becomes the choice and is framed;
    // 1 when a cell was hit, 0 (nothing changed) otherwise.
    int HitCell(POINT at);
    // 決定: refused with a beep and a message while no kind is chosen; else
    // the size dialog, and on its OK the choice's kind forgotten (its frame
    // stays), the catalogue hidden and the decide record sent.
    void Decide();
    // The choice forgotten, the cancel record sent, the catalogue hidden.
    void CancelDialog();

    // Where the records go: the fitting module binds it; unbound, nothing
    // receives them.
    void SetDelivery(std::function<int(DDE_BUF*)> deliver) { deliver_ = std::move(deliver); }

    bool Created() const { return created_ != 0; }
    const char* ChosenStem() const { return sel_stem_; }
    int ChosenCell() const { return sel_cell_; }
    RECT ChosenRect() const { return sel_rect_; }
    RECT CellRect(int cell) const;  // client coordinates

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint at);
    void OnLButtonDblClk(UINT flags, CPoint at);
    void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void Activate();
    int Send(int code, const void* payload, size_t bytes);

    int created_ = 0;
    COLORREF cell_bg_ = 0xFFFFFF;
    COLORREF ink_ = 0;
    char sel_stem_[100] = {};
    int sel_cell_ = 0;
    RECT sel_rect_{};
    std::function<int(DDE_BUF*)> deliver_;
};
