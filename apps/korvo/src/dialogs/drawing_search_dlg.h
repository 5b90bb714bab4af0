// "図面検索": native drawings (.zem) found in a folder tree by what they
// hold: the paper of the drawing header, the seven title-block fields of
// the paper frame and up to four texts that must occur in the drawing.
// Hits are listed with name, folder, size and date; the selected hit is
// previewed, hits can be deleted from disk, and OK hands the selection
// (at most 50 paths) to the caller, which opens each.
//
// Each candidate is read whole into the live store, so the dialog lends
// the store out (live_store.h): the open drawing is written to TEMP when
// the dialog opens, and read back after each walk, after each preview and
// when the dialog ends. While the walk runs the store is borrowed: the
// auto-save tick skips, and a close of the dialog or of the main window
// stops the walk as "中止" does before the drawing comes back.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "drawset/drawdata.h"
#include "live_store.h"
#include "platform/dialog.h"

class CDrawingSearchDlg : public CDialog {
public:
    static constexpr UINT kTemplate = 352;

    static constexpr int kFolderCombo = 268;
    static constexpr int kSearch = 212;
    static constexpr int kStop = 213;
    static constexpr int kOpen = 214;
    static constexpr int kDelete = 215;
    static constexpr int kCancel = 216;
    static constexpr int kBlack = 217;
    static constexpr int kWhite = 218;
    static constexpr int kAnd = 229;
    static constexpr int kOr = 230;
    static constexpr int kPaperCheck = 227;
    static constexpr int kPaperCombo = 266;
    static constexpr int kFirstTitleCheck = 220;  // 220-226: the title-block keys
    static constexpr int kFirstTitleEdit = 143;   // 143-149
    static constexpr int kTextChecks[4] = {228, 231, 232, 233};
    static constexpr int kTextEdits[4] = {150, 152, 153, 154};
    static constexpr int kHits = 270;
    static constexpr int kCountLine = 957;
    static constexpr int kFolderLine = 958;
    static constexpr int kPreviewFrame = 956;

    static constexpr int kTitleKeys = 7;
    static constexpr int kTextKeys = 4;
    static constexpr size_t kKeyBytes = 256;
    static constexpr int kMostSelected = 50;
    static constexpr size_t kPathBytes = 360;  // a selected hit's path field
    static constexpr int kDeepestLevel = 10;   // folders below the search folder that are walked

    static const char* const kNoKeyMessage;
    static const char* const kNoFolderMessage;
    // The text search cannot be loaded: a search with a text key is refused.
    static const char* const kSearchNotLoadedMessage;
    static const char* const kFoundSuffix;
    static const char* const kNothingFound;
    static const char* const kPickFolderItem;
    static const char* const kInvalidPathMessage;

    explicit CDrawingSearchDlg(CWnd* parent = nullptr);
    ~CDrawingSearchDlg() override;

    int DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;  // Enter does nothing
    void OnCancel() override;
    // White controls unless grey dialogs are set.
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) override;

    // The open drawing kept (its copy in TEMP written once per dialog);
    // 0 when the copy could not be written whole (the writer said why).
    int SaveLiveDrawing();
    // The open drawing back in the store. 1 when it is.
    int RestoreLiveDrawing();
    // The table's background flag from the preview colour, and the colours
    // that follow it.
    void ApplyBackground();
    // Walks one folder (ending in "/") `level` folders below the search
    // folder; the rows found so far stay when the walk is stopped.
    void SearchFolder(const std::string& folder, int level);
    // 1 when entry `name` of `folder` was added as a row.
    int AddResult(const std::string& folder, const std::string& name);
    // 1 when the drawing at `path` satisfies the keys; it is then (and for
    // any readable 5.0 file) in the live store.
    int MatchDrawing(const std::string& path);
    // 1 when a hit was previewed into the frame.
    int DrawPreview(CDC* dc);

    // A close of the main window stops a running walk as "中止" does. 1
    // when a walk was running.
    static int StopRunningSearch();

    // The result: the selected hits' paths (folder with its "/" and the
    // file name), at most 50.
    const std::vector<std::string>& Selected() const { return selected_; }
    // The hit the preview shows; empty without a selection.
    std::string PreviewPath() const {
        return selected_.empty() ? std::string() : selected_[std::min<size_t>(preview_index_, selected_.size() - 1)];
    }
    bool Running() const { return running_; }
    const std::string& SearchFolderPath() const { return folder_; }
    const CLiveStoreKeeper& Keeper() const { return keeper_; }

protected:
    void OnPaint();
    void OnSearchStart();
    void OnStop();
    void OnOpen();
    void OnDelete();
    void OnCancelButton();
    void OnBlack();
    void OnWhite();
    void OnCheck(UINT id);
    void OnKeyText(UINT id);
    void OnPaperChange();
    void OnFolderChange();
    void OnFolderText();
    void OnHitClick(NMHDR* header, LRESULT* result);
    void OnHitDoubleClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    enum class AfterWalk { kNothing, kOpen, kCancel };

    void FillFolders();
    void PickFolder();
    void SetButtons(bool search, bool open, bool erase);
    void ShowCount(int rows);
    void InvalidatePreview();
    void FillFrame(CDC* dc);
    // Ends the dialog; while a walk runs, the walk is stopped and the end
    // waits until it has unwound.
    void Finish(AfterWalk how);
    void EndWithOpen();
    void EndWithCancel();
    int KeysSatisfied();
    // A text key is on and has a text.
    bool TextKeysOn() const;
    int FlagsSet() const;

    CDrawData painter_;
    CLiveStoreKeeper keeper_;
    std::string titles_[kTitleKeys];
    std::string texts_[kTextKeys];
    std::string folder_;
    std::string paper_;
    COLORREF background_ = 0;
    bool title_on_[kTitleKeys] = {};
    bool text_on_[kTextKeys] = {};
    bool and_mode_ = false;
    bool paper_on_ = false;
    bool running_ = false;
    AfterWalk after_walk_ = AfterWalk::kNothing;
    std::vector<std::string> selected_;
    int preview_index_ = 0;
    uint8_t shown_bars_ = 0;  // the table's scroll-bar and grid flags before the dialog
    uint8_t shown_grid_ = 0;
    uint8_t shown_background_ = 0;
    bool ended_ = false;
};
