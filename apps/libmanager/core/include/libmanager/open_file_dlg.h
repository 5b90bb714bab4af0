// The manager's file-open dialog: the classic file dialog on template 114
// ("パス名を参照"), which the library view opens for its "参照" button to
// pick a library file of the chosen type and the object view to pick a
// symbol file. Beside the base class's results it keeps the file last
// chosen in the file list and the folder shown when OK was pressed.
//
// Choosing another type in the type list leaves the file list as it was
// opened: the type the caller asked for is the one listed. A name typed
// into the name field without choosing it in the list leaves the chosen
// name as it was, while the base class's path follows the typed name.
#pragma once

#include <string>

#include "platform/commdlg.h"

namespace libmanager {

class COpenFiledlg : public CFileDialog {
public:
    static constexpr UINT kTemplate = 114;

    // `filter` as the file dialogs take it ("ZEM (*.zem)|*.zem||"), the
    // dialog starting in `folder` (the working folder when empty), with the
    // default extension and the initial name ("*.zem") when given.
    COpenFiledlg(const char* filter, const std::string& folder, CWnd* parent = nullptr,
                 const char* extension = nullptr, const char* initialName = nullptr);

    // The text of the entry last chosen in the file list; empty when none.
    const std::string& ChosenName() const { return chosen_; }
    // The folder shown when OK was pressed; empty before. Never cut.
    const std::string& Directory() const { return directory_; }
    // The directory, "/", and the chosen name; empty when either is.
    std::string ChosenPath() const;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    std::string folder_;
    std::string chosen_;
    std::string directory_;
};

// The filter of one library type for the dialog: "ZEM (*.zem)|*.zem||" and
// the like.
std::string LibraryTypeFilter(const char* extension);

}  // namespace libmanager
