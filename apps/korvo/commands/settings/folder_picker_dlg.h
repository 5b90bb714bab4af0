// The two small dialogs of the library-path page.
//
// CGetDirectory, "パス名を追加" (198): the classic file dialog whose OK
// answers the folder it shows, not a file; the folder ends in "/". A folder
// that would not fit a library entry with its "/" (99 bytes) is refused
// with a beep and the dialog stays.
//
// CPathNameDlg, "パス設定" (104): a folder (106) and its registered name
// (139), each at most 99 bytes. "決定" takes both when both are filled in,
// else keeps those it was opened with; either way it ends with IDOK. A
// folder that would not fit with its "/" beeps and the dialog stays.
#pragma once

#include <string>

#include "platform/commdlg.h"
#include "platform/dialog.h"

constexpr UINT kFolderPickerTemplate = 198;
constexpr UINT kPathNameTemplate = 104;

// A library entry's text: 99 bytes and the terminator.
constexpr int kLibraryTextBytes = 100;

// `folder` ending in "/" (added unless it ends so); false when the result
// would not fit a library entry.
bool LibraryFolder(const std::string& folder, std::string* withSlash);

class CGetDirectory : public CFileDialog {
public:
    static constexpr const char* kFilter =
        "ZEMﾌｧｲﾙ (*.zem) |*.zem |DXFﾌｧｲﾙ (*.dxf) |*.dxf |JWCﾌｧｲﾙ (*.jwc) |*.jwc |JWKﾌｧｲﾙ (*.jwk) |*.jwk |"
        "SXFﾌｧｲﾙ (*.p21 ,*.sfc) |*.p21;*.sfc ||";

    // The picker as the library-path page opens it: the classic face of
    // template 198, the native drawings' type first.
    explicit CGetDirectory(CWnd* parent = nullptr);

    void OnOK() override;

    // The folder chosen, ending in "/"; empty when nothing was chosen.
    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
};

class CPathNameDlg : public CDialog {
public:
    static constexpr int kFolderEdit = 106;
    static constexpr int kNameEdit = 139;

    explicit CPathNameDlg(CWnd* parent = nullptr);

    // Before DoModal; read back after an IDOK.
    std::string folder;
    std::string name;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void OnFolderChange();
    void OnNameChange();
    DECLARE_MESSAGE_MAP()

private:
    std::string editedFolder_;
    std::string editedName_;
};
