// "レイア編集" (393), the modeless dialog of the layer edit (command 308):
// the drawing's layers as pages of six previews, a layer picked by a click
// on its preview, and whole layers deleted, inserted, renamed, moved (cut
// and paste), exchanged or given new attributes from a pen set.
//
// The operations on the data of a layer change the lists at once; the
// dialog's working copy of the layer table waits for "ＯＫ". When the edit
// starts, the whole drawing is written to a snapshot in the TEMP folder,
// one per drawing window ("lay_edit.<window number>.zem"); "ｷｬﾝｾﾙ" reads it
// back. An edit that cannot write its snapshot does not start.
//
// An open edit belongs to the drawing it was started on. Before that
// drawing is swapped out, saved, auto-saved, written for print, mail or
// export, or closed, before the program ends, and before any change of the
// drawing is recorded for undo (another command's, an undo's or a redo's),
// the edit ends as "ＯＫ" ends it: the lists already hold the edit, and only
// OK brings the layer table into step with them without throwing the
// user's work away. So a snapshot is never read into another drawing nor
// over other commands' changes, and no drawing is written with its layer
// numbers and table out of step.
//
// One object for the program's run; its window is made on the first start
// and afterwards shown and hidden. Hiding it (another command starts, Esc,
// the close box) keeps the edit open: a later start of 308 shows the same
// edit again, without a new snapshot and without reloading anything.
//
// The edit writes no undo step; its Cancel is the snapshot.
#pragma once

#include <string>
#include <vector>

#include "layer/layer_edit_state.h"
#include "layer/layer_list_edit.h"
#include "layer/layer_preview.h"
#include "layer/layer_renumber.h"
#include "platform/treeview.h"
#include "shared/white_dialog.h"

constexpr UINT kLayerEditTemplate = 393;

class CLayerEditDlg : public CWhiteDialog, public CLayerListEdit, public CLayerRenumber, public CLayerPreview {
public:
    // Controls of dialog 393.
    static constexpr int kPanel0 = 956;    // 956 ... 961, the six previews
    static constexpr int kCaption0 = 965;  // 965 ... 970, under the panels
    static constexpr int kPanelBox = 955;  // the group box round them
    static constexpr int kPageSpin = 277;
    static constexpr int kPageText = 990;
    static constexpr int kAttrChange = 212;
    static constexpr int kDelete = 213;
    static constexpr int kAdd = 214;
    static constexpr int kRename = 215;
    static constexpr int kExecute = 216;
    static constexpr int kCancelEdit = 217;
    static constexpr int kOkEdit = 218;
    static constexpr int kCut = 220;
    static constexpr int kExchange = 225;
    // The pen set and the attributes.
    static constexpr int kPenTree = 1014;
    static constexpr int kResponsibility = 270;
    static constexpr int kPenCombo = 269;
    static constexpr int kTargetCombo = 267;
    static constexpr int kKindCombo = 268;
    static constexpr int kWidthBar = 264;
    static constexpr int kWidthText = 1001;
    static constexpr int kApplyLayer = 221;
    static constexpr int kApplyKind = 222;
    static constexpr int kApplyWidth = 223;
    static constexpr int kApplyColour = 224;
    static constexpr int kSwatch = 972;  // the chosen colour
    static constexpr int kSwatchCount = 16;
    static const int kSwatchIds[kSwatchCount];
    static const COLORREF kSwatchColours[kSwatchCount];
    static constexpr int kPanels = 6;
    static constexpr int kFrameInset = 4;

    // The pen tree's roots and what the message boxes say.
    static constexpr const char* kInUseRoot = "使用中のペン";
    static constexpr const char* kUserRoot = "ユーザー定義";
    static constexpr const char* kStandardRoot = "国土交通省";
    static constexpr const char* kDuplicateName = "レイア名が重複します、再度名前を入力してください。";
    static constexpr const char* kDuplicateCaption = "注意";
    static constexpr const char* kReadBackFailed =
        "レイア編集の取り消しで図面を読み戻せませんでした。編集前の図面の控えをBACKUPフォルダに移しました。";
    static constexpr const char* kSnapshotTag = "Korvo-3D-Vr5.0";

    CLayerEditDlg();
    ~CLayerEditDlg() override;

    // Command 308. Makes the window on the first start. With an edit open
    // (shown or hidden) it only shows that edit again: no new snapshot,
    // nothing reloaded (1). Otherwise: a drawing of more layers than the
    // edit holds is refused with a beep (0); the snapshot is written, and
    // when it cannot be the writer has said why and the edit does not
    // start (0); then the working copies are loaded and the edit opens,
    // its window not yet shown (1).
    int StartEdit();
    // 0 hides, 1 shows the window (only while an edit is open: a refused
    // start shows nothing). 0 when the window was never made, else 1.
    // Hiding keeps the edit open.
    int ShowDialog(int show);

    // "ＯＫ" (218): the working table into the drawing, the pens whose layer
    // is gone dropped, the pen bar and the display list renewed, the
    // snapshot deleted, the dialog hidden. An empty working list is refused
    // with a beep. 1 when the edit ended.
    int OnOkButton();
    // "ｷｬﾝｾﾙ" (217): the snapshot read back over the drawing and deleted,
    // the dialog hidden. A read-back that fails tells the user and moves
    // the snapshot to BACKUP; the drawing left is then brought into step
    // (as OK, when the reader left the edited drawing in place). 1 when the
    // drawing is back as it was.
    int OnCancelButton();
    // Ends an open edit of the drawing of `window` (0: whichever) as OK
    // does; an empty working list then leaves the table as it is and ends
    // the edit all the same. Nothing when no such edit is open. What the
    // program runs before a drawing leaves the store, is written or closed,
    // or is changed by another command.
    void EndOpenEdit(HWND window = 0);

    // The buttons (also reached through the dialog's messages).
    void OnDelete();
    void OnAdd();
    void OnRename();
    void OnArmCut();
    void OnArmExchange();
    void OnExecuteButton();
    void UpdateButtons();
    void ShowPage();
    // A click at (x, y) in client pixels: the swatches, then the panels.
    void OnLeftClick(int x, int y);
    // The up-down's position as the page.
    void OnPageScroll();

    // The pen sets and attributes.
    void FillPenTree();
    void LoadStandardPens(const std::vector<std::string>& path);
    void OnPenSetChanged();
    // Working pens and layers for a pen-set path: the texts from the item
    // chosen up to its root (a folder: its own text alone).
    void LoadPenSet(const std::vector<std::string>& path);
    void OnPenChosen();
    void PaintSwatches(CDC* dc);
    void PickSwatch(int x, int y);
    void OnAttrChange();
    void OnApplyBox(UINT id);
    void OnTargetChosen();
    void OnKindChosen();
    void OnWidthScroll();
    // "w.wmm": the drawing table's width of the attribute's width code.
    std::string WidthText() const;

    // State the tests and the program look at.
    bool Made() const;
    // From a start that opened the edit until it ends.
    bool EditOpen() const { return open_; }
    // The drawing window the open edit belongs to; 0 none.
    HWND EditWindow() const { return window_; }
    // The snapshot of the open edit (empty when none).
    const std::string& SnapshotPath() const { return snapshot_; }
    // Where the last failed read-back put the snapshot; empty when none.
    const std::string& RescuedSnapshot() const { return rescued_; }
    // The snapshot's path for the drawing window `window`.
    static std::string SnapshotPathFor(HWND window);
    // The rectangle of panel k (0-5) in client pixels.
    bool PanelRect(int k, RECT* rect) const;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

protected:
    // The list operations' hooks: buttons, boxes and the panels refreshed.
    void AfterPaste() override;
    void AfterExchange() override;

    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnTreeSelChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    int Pages() const;
    bool MakeWindow();
    void InitAttributes();
    void Reload();
    bool WriteSnapshot(HWND window);
    void FillTargetCombo();
    void AfterListChange();
    void SetPageRange();
    void RepaintPanels();
    void DrawSelectionFrames(CDC* dc, CBrush* brush);
    bool NameTaken(const char* name) const;
    void ShowDuplicateName();
    void CommitTable();
    void PrunePens();
    void CloseEdit();
    void GiveUpEdit();
    void RescueSnapshot();
    void ShowWidth();
    void ShowColour();
    void SetTreeImages();

    bool created_ = false;
    bool open_ = false;
    bool filling_tree_ = false;
    HWND window_ = 0;
    std::string snapshot_;
    std::string rescued_;
    int decimals_ = 0;
    CImageList images_;
};

// The one dialog of the program's run.
CLayerEditDlg& LayerEditDialog();
// Binds the dialog into the program: an open edit ends as OK does before
// its drawing is swapped out, written or closed, before the program ends
// and before another change of the drawing is recorded for undo.
void InstallLayerEditDialog();
