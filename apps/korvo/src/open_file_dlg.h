// The file-open dialog of native drawings with its preview panel (child
// template 351): a picture of the selected drawing, its paper, format
// version and title block. The preview borrows the live store (see
// live_store.h): the live drawing is written to TEMP once, each previewed
// file is read into the store, painted, and the live drawing read back.
#pragma once

#include <string>

#include "live_store.h"
#include "platform/commdlg.h"
#include "viewset/viewset.h"

class COpenFiledlg : public CFileDialog {
public:
    // `folder`: the remembered folder; one that does not fit its field
    // starts the dialog at the home folder.
    explicit COpenFiledlg(CWnd* parent = nullptr, const char* folder = nullptr);

    static constexpr UINT kTemplate = 351;
    static constexpr size_t kPathBytes = 1024;      // the previewed path
    static constexpr size_t kWindowPathBytes = 360;  // a drawing window's path
    static constexpr size_t kFolderBytes = 260;     // a remembered folder
    static const char* const kInvalidPathMessage;

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;
    void OnCancel() override;

    void OnPaint();
    void OnBlack();
    void OnWhite();
    void OnPreviewSwitch();

    // The path the preview shows: the first file of a selection's text.
    static std::string FirstSelectedPath(const std::string& selection);

    bool PreviewOn() const { return preview_ != 0; }
    COLORREF PreviewBackground() const { return background_; }
    const std::string& PreviewPath() const { return path_; }
    const CLiveStoreKeeper& Keeper() const { return keeper_; }

    DECLARE_MESSAGE_MAP()

private:
    void InitPanel();
    void WidenSwitch();
    void ShowPreview();
    void ApplyBackground();
    void FillFrame();

    CDisplayList display_;
    CLiveStoreKeeper keeper_;
    std::string folder_;
    std::string path_;
    int preview_ = 0;
    COLORREF background_ = 0;
};
