// The table dialogs of the section commands (321 "横断図", 333 "縦断図"):
// one list of rows (270) typed in through the edits at the top, the bottom,
// above or below the selected row (225, 222, 223, 224), changed (215) and
// deleted (214), read from a SIMA file (212) and written as CSV (216), the
// table handed to the section module in the section working file.
//
// The buttons that need a selected row are enabled by a click on a row
// and disabled after a change or a delete (the insert position then goes
// back to the bottom); the table buttons (CSV, 902) are enabled while the
// table has rows or was read.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "civil/section_command.h"
#include "platform/listview.h"
#include "shared/module_dialog.h"

#include "civil/csv_file.h"

namespace civil_table {

enum class Insert { kTop, kAbove, kBelow, kBottom };
// Where a row inserted at `where` goes in a table of `rows` rows whose row
// *selected is selected; that row moves down when the new one goes above
// it.
int InsertIndex(Insert where, int* selected, int rows);

}  // namespace civil_table

class CStationTableDlg : public CModuleDialogOf<CSectionCommand> {
public:
    static constexpr int kSima = 212;
    static constexpr int kList = 270;
    static constexpr int kTop = 225;
    static constexpr int kAbove = 222;
    static constexpr int kBelow = 223;
    static constexpr int kBottom = 224;
    static constexpr int kInsert = 213;
    static constexpr int kChange = 215;
    static constexpr int kDelete = 214;
    static constexpr int kCsv = 216;
    static constexpr int kProperties = 217;

    enum Position { kAtTop = 0, kAtAbove = 1, kAtBelow = 2, kAtBottom = 3 };

    CListCtrl* List() const;
    int SelectedRow() const { return selected_; }

protected:
    using CModuleDialogOf::CModuleDialogOf;

    // The unit box `id` filled (metres, millimetres) and showing `unit`.
    void FillUnits(int id, uint8_t unit);
    // The cells of `columns` of every row written under `header` to the
    // CSV file chosen in the save dialog; a failure is told.
    void WriteCsvOf(const CsvRow& header, std::initializer_list<int> columns);
    // The list's columns, named and wide as given.
    void MakeColumns(const char* const* names, const int* widths, int count);
    void SetPosition(int position);
    void EnableRowButtons(bool enable);
    void EnableTableButtons(bool enable);
    // Where the next inserted row goes by the insert position (the row
    // selected moves down when the new one goes above it).
    int InsertIndex();
    // The row selected replaced by `row` (already made at its index), or
    // deleted; each ends the selection.
    void AfterChange();
    void DeleteSelected();
    bool HasSelection() const;
    // Whether a row was clicked since the last change, delete or filling.
    bool RowChosen() const;
    // The row clicked as the selected one: -1 when no row is.
    int TakeClickedRow();
    // The path of the working file to the module as the record of
    // `command` with code 902: 1 when the module took it (the dialog then
    // hides).
    int HandOver(int command, const std::string& path);
    // The insert position boxes: true when `id` was one.
    bool PositionClicked(int id);
    std::string Edit(int id) const;
    // The SIMA file chosen in the open dialog, or "" when none was.
    std::string ChooseSimaFile();
    // The CSV file chosen in the save dialog, or "" when none was.
    std::string ChooseCsvFile();
    // A refusal or a notice in a box of the dialog's caption.
    void Tell(const std::string& text, bool warning) const;
    virtual const char* Caption() const = 0;

    int selected_ = 0;
    int position_ = kAtBottom;
};
