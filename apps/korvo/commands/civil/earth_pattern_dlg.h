// "土石パターン" (451): the eighteen earth and stone patterns on two pages of
// nine preview cells, and the size. A click on a cell (its edges included;
// the first cell in id order) chooses its pattern and frames the cell; a
// double click chooses and sends at once; paging clears the choice. "OK"
// without a chosen pattern beeps and says so; otherwise the dialog hides
// and sends the size and the pattern's name to the module. Modeless, made
// at the first start and kept.
#pragma once

#include <string>

#include "civil/earth_pattern_command.h"
#include "shared/module_dialog.h"

constexpr UINT kSoilPatternTemplate = 451;

class CSoilPatternDlg : public CModuleDialogOf<CSoilPatternCommand> {
public:
    static constexpr int kFirstCell = 956;
    static constexpr int kLastCell = 964;
    static constexpr int kPageSpin = 277;
    static constexpr int kPageText = 965;
    static constexpr int kSize = 106;
    static constexpr int kSend = 1;
    static constexpr int kQuit = 2;
    static constexpr COLORREF kBackground = 0xFFFFFF;
    static constexpr COLORREF kReplacement = 0;

    static CSoilPatternDlg& Instance();

    // Made hidden when not there, the choice cleared, the main window
    // forward.
    int Prepare();
    int ShowDialog(int mode) { return Show(mode); }

    int Page() const { return page_; }
    const std::string& Chosen() const { return chosen_; }
    double SizeValue() const { return size_; }
    // The pattern of cell `cell` (956-964) on the page shown.
    std::string PatternOf(int cell) const;
    // A left click at client point (x, y): the first cell holding it
    // chosen. False when it is in no cell.
    bool SelectCellAt(int x, int y);
    // The page shown (1 or 2), as the up-down control would set it.
    void ShowPage(int page);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CSoilPatternDlg();

    void OnPaint();
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    int SendPattern();
    bool CellRect(int cell, RECT* rect) const;
    void FrameCell(CDC* dc, int cell, CBrush* brush) const;

    int page_ = 1;
    double size_ = 5.0;
    std::string chosen_;
    int chosen_cell_ = 0;

    DECLARE_MESSAGE_MAP()
};

// Binds the earth and stone module's hooks to dialog 451 and the notice.
void InstallSoilPatternDialog();
