// "等高線" (246): the vertex list of one contour line, its name and its
// elevation, for the contour commands 1000-1002. Modeless, made hidden at
// the first start and kept. Rows are inserted from the X and Y edits after
// the selected row (Enter inserts too), deleted, cleared, and a row with a
// row on each side made the middle of an arc ("円弧", offered only when
// both neighbours are straight) or straight again ("線分"); the first row
// is always straight. The elevation edit writes its text into every row.
//
// "OK" writes the rows into the working file (kind, then x and y through
// single precision) with the elevation the dialog holds, closing the line
// with one more vertex at the first point when "閉じた系を作図する" is
// ticked and the last row lies apart from the first; then it hides and
// hands the file to the module. An arc row left last, or a closed line of
// fewer than two rows, is refused with a beep and the rows stay.
#pragma once

#include <string>

#include "civil/contour_command.h"
#include "civil/contour_work_file.h"
#include "shared/module_dialog.h"

class CListCtrl;

constexpr UINT kContourTemplate = 246;

class CContourDlg : public CModuleDialogOf<CContourCommand> {
public:
    static constexpr int kList = 270;
    static constexpr int kName = 139;
    static constexpr int kX = 106;
    static constexpr int kY = 107;
    static constexpr int kElevation = 108;
    static constexpr int kInsert = 212;
    static constexpr int kDelete = 213;
    static constexpr int kClear = 216;
    static constexpr int kArc = 214;
    static constexpr int kLine = 217;
    static constexpr int kClosed = 220;

    static CContourDlg& Instance();

    // Made hidden when not there, emptied, the closed box ticked, the row
    // buttons greyed, the main window forward.
    int Prepare();
    int ShowDialog(int mode) { return Show(mode); }
    // Shown with the rows of the working file at `path` (then deleted);
    // false, the list left empty, when it cannot be read.
    bool LoadWorkFile(const std::string& path);

    CListCtrl* List() const;
    bool Closed() const { return closed_ != 0; }
    // The file "OK" would write.
    contour_work::ContourForm Rows() const;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CContourDlg();

    void InsertRow();
    void InsertRowAt(int at, uint8_t kind);
    void DeleteRow();
    void SetRowKind(bool arc);
    void Clear();
    void Activate();
    void GreyRowButtons();
    int SendRows();
    void OnListClick(NMHDR* header, LRESULT* result);
    int Selected() const;

    CONTOUR_HEAD head_{};
    CONTOUR_VERTEX scratch_{};
    int decimals_ = 3;  // of the numbers in the list, the program's when the window was made
    int closed_ = 1;
    bool filling_ = false;

    DECLARE_MESSAGE_MAP()
};

// Binds the contour module's hooks to dialog 246.
void InstallContourDialog();
