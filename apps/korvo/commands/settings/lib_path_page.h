// "ﾗｲﾌﾞﾗﾘ ﾊﾟｽ" (192), the Options page of the library folders (LPATH): up
// to 100 folders, each under a registered name that the parts-library
// manager offers. Entries are added through the folder picker and the
// path dialog (folder_picker_dlg.h), changed (a double click too) and
// deleted on a working copy; the apply makes it live and puts it into
// "DATA\init_param.dat" behind the mode block.
//
// The block comes from a file: a count outside 0-100 is taken as 0-100,
// and a name without its terminator inside its field is not listed.
#pragma once

#include <string>

#include "records/drawing_state.h"
#include "settings/options_page.h"

constexpr UINT kLibPathPageTemplate = 192;

class CLibPath : public COptionsPage {
public:
    static constexpr int kList = 270;
    static constexpr int kAdd = 212;
    static constexpr int kChange = 213;
    static constexpr int kDelete = 216;

    CLibPath();

    BOOL OnInitDialog() override;
    int Apply(int answer) override;

    const LPATH& WorkingCopy() const { return lpath_; }

    // The edits of the working copy, as the buttons make them.
    // Adds (folder, name) unless the name is there; the 101st replaces the
    // last entry.
    void AddEntry(const std::string& folder, const std::string& name);
    // Every entry named `oldName` gets the new name and folder.
    void ChangeEntries(const std::string& oldName, const std::string& folder, const std::string& name);
    void DeleteEntry(const std::string& name);

protected:
    void OnAdd();
    void OnChange();
    void OnDelete();
    void OnListDoubleClick();
    DECLARE_MESSAGE_MAP()

private:
    void FillList();
    // The text of the selected row; empty for none.
    std::string SelectedName() const;

    LPATH lpath_{};
};
