// "レイア編集" (393), the modeless dialog of the layer edit (command 308):
// the drawing's layers as pages of six previews, a layer picked by a click
// on its preview, and whole layers deleted, inserted, renamed, moved (cut
// and paste), exchanged or given new attributes from a pen set.
//
// The operations on the data of a layer change the lists at once; the
// dialog's working copy of the layer table waits for "ＯＫ". When the edit
// starts, the whole drawing is written to a snapshot in the TEMP folder,
// one per drawing window ("lay_edit.<window number>.zem"); "ｷｬﾝｾﾙ" reads it
// back. An open edit belongs to the drawing it was started on: before that
// drawing is swapped out, saved, auto-saved or closed, before the program
// ends and before another command changes the drawing, the edit ends as
// "ＯＫ" ends it, so that the layer numbers in the lists and the table never
// part and a snapshot never lands in another drawing.
//
// One object for the program's run; its window is made on the first start
// and afterwards shown and hidden. Hiding it (another command starts) keeps
// the edit open: a later start shows the same edit again.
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
    static constexpr int kPanel0 = 956;        // 956 ... 961, the six previews
    static constexpr int kCaption0 = 965;      // 965 ... 970, under the panels
    static constexpr int kPanelBox = 955;      // the group box round them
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
    static constexpr int kSwatch = 972;        // the chosen colour
    static constexpr int kSwatchCount = 16;    // the fixed swatches
    static constexpr int kPanels = 6;

    CLayerEditDlg();
    ~CLayerEditDlg() override;

    // Command 308. Makes the window on the first start. With no edit open:
    // refuses with a beep when the drawing holds more layers than the edit
    // can (0); writes the snapshot, and when it cannot be written shows the
    // writer's message and does not start (0); loads the working copies and
    // opens the edit (1). With an edit open (shown or hidden) it only shows
    // that edit again: no new snapshot, nothing reloaded (1).
    int StartEdit();
    // 0 hides, 1 shows the window. 0 when the window was never made, else 1.
    // Hiding keeps the edit open.
    int ShowDialog(int show);

    // The edit's ends: "ＯＫ" and "ｷｬﾝｾﾙ". Each answers 1 when it ended the
    // edit, 0 when it refused (a beep).
    int OnOkButton();
    int OnCancelButton();
    // Ends an open edit as "ＯＫ" does, without a beep when the working list
    // is empty (then the table keeps its layers and only the lists' edit
    // stays). What the program calls before the drawing is swapped, saved,
    // closed or changed by a command. Nothing when no edit is open.
    void EndOpenEdit();

    // The buttons (also reached through OnCommand).
    void OnDelete();
    void OnAdd();
    void OnRename();
    void OnArmCut();
    void OnArmExchange();
    void UpdateButtons();
    void ShowPage();

    // The pen sets and attributes.
    void FillPenTree();
    void OnPenSetChanged();
    // Working pens and layers for a pen-set path: its texts from the item
    // chosen up to its root (a folder: its own text alone).
    void LoadPenSet(const std::vector<std::string>& path);
    void OnPenChosen();
    void PaintSwatches(CDC* dc);
    void PickSwatch(int x, int y);
    void OnAttrChange();
    void OnWidthScroll();

    // State the tests and the program look at.
    bool Created() const { return created_; }
    // 1 from a start that opened the edit until "ＯＫ" or "ｷｬﾝｾﾙ" ends it.
    bool EditOpen() const { return open_; }
    // The window the open edit belongs to (its snapshot's number); 0 none.
    int EditWindow() const { return window_; }
    // The snapshot's path for the open edit.
    const std::string& SnapshotPath() const { return snapshot_; }
    int Decimals() const { return decimals_; }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // The list operations' hooks: buttons, boxes and the panels refreshed.
    void AfterPaste() override;
    void AfterExchange() override;

private:
    int Pages() const;
    void InitAttributes();
    void LoadWorkingCopies();
    void FillTargetCombo();
    void AfterListChange();
    void SetPageRange();
    void OnPageScroll(int position);
    void OnPaint();
    void OnLeftButton(int x, int y);
    void DrawSelectionFrames(CDC* dc, bool erase);
    bool PanelRect(int k, RECT* rect) const;
    bool NameTaken(const char* name) const;
    void ShowDuplicateName();
    void CommitTable();
    void ShowWidth();
    void ShowColour();
    void SetTreeImages();

    bool created_ = false;
    bool open_ = false;
    int window_ = 0;
    std::string snapshot_;
    int decimals_ = 0;
    CImageList images_;
};

// The one dialog of the program's run.
CLayerEditDlg& LayerEditDialog();
// Binds the dialog into the program: the ends of an open edit before a
// swap, a save, an auto-save, a close, the program's end and every command
// that changes the drawing.
void InstallLayerEditDialog();
