// "レイア設定" (280), the modeless dialog of the layer setting (command 307):
// every layer of the drawing with its number, display state and name, in a
// list whose rows can be selected together (Ctrl and Shift extend the
// selection). The boxes and buttons give the selected layers, or all, a
// display state at once and the drawing window follows; the registered sets
// of states are chosen, stored, renamed, copied and deleted here; the panel
// previews the selected layers.
//
// Display states: 1 shown (○), 11 provisional (△: shown but never picked),
// 0 hidden (×). They live in the layer table only; every change ends with
// Apply, which renews the display list and repaints the drawing window.
//
// One object for the program's run. Its window is made on the first start
// of 307, which also applies the current registered set once; afterwards a
// start refreshes the set names and the list from the table. "終了", Esc and
// the close box hide it; Enter leaves it open. A drawing without layers
// shows an empty list, and every control but "終了" does nothing.
//
// The layer edit (308) may be open beside it. Before the dialog changes a
// layer's state in the table (its buttons, a set chosen, the set applied
// at the first opening) or opens a dialog that writes the sets, an open edit
// ends as OK ends it: its OK would write its own states over the change,
// its Cancel the snapshot's states and sets. When that gave the table other
// layers than the rows show (inserted, deleted or renamed), or the table
// moved since the rows were made, the layers are listed anew with a beep
// and nothing changes until the user chooses again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "layer/layer_preview.h"
#include "records/dde_buf.h"
#include "shared/white_dialog.h"

constexpr UINT kLayerSetTemplate = 280;

class CListCtrl;

class CLayerSetDlg : public CWhiteDialog {
public:
    static constexpr int kList = 270;
    static constexpr int kPreview = 956;
    static constexpr int kNumber = 106;
    static constexpr int kName = 108;
    static constexpr int kShown = 220;
    static constexpr int kHidden = 221;
    static constexpr int kProvisional = 222;
    static constexpr int kAllShown = 212;
    static constexpr int kOnlySelected = 213;
    static constexpr int kInvert = 218;
    static constexpr int kRegister = 215;
    static constexpr int kEditSets = 217;
    static constexpr int kSets = 267;
    static constexpr int kEnd = 323;

    // Rows of the selection kept between two changes of it; the rows
    // after these are not compared.
    static constexpr int kRememberedRows = 1000;
    static constexpr int kTextBytes = 100;

    CLayerSetDlg();

    // The start of command 307: the window made (and initialised) the first
    // time, else the set names and the list refreshed; the main window
    // brought forward and the dialog shown. 0 when the window cannot be made.
    int Prepare();
    // Hidden; 0 when the window was never made.
    int Hide();
    // The drawing window follows the table: a record of 307 to CLayerCommand.
    void Apply();

    // Combo 267 refilled from the registered sets, the current set chosen
    // (the first when none bears its name).
    void FillRegistered();
    // The current registered set's states into the table (first opening).
    void LoadCurrentSet();
    // The list rebuilt from the table with the same rows selected; nothing
    // while the dialog itself is writing the number field.
    void RebuildList();

    bool Made() const;
    int Current() const { return current_; }
    // The rows selected now, in order.
    std::vector<int> SelectedRows() const;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    // Hands a record to the module: a CLayerCommand on this call's stack.
    virtual int Deliver(DDE_BUF* record);

    void OnPaint();
    void OnNumberChange();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnListItemChanged(NMHDR* header, LRESULT* result);
    void OnShown();
    void OnHidden();
    void OnProvisional();
    void OnAllShown();
    void OnOnlySelected();
    void OnInvert();
    void OnEnd();
    void OnRegister();
    void OnEditSets();
    void OnSetChosen();
    DECLARE_MESSAGE_MAP()

private:
    CListCtrl* List() const;
    static int Layers();
    // Layer `layer` shown as the current one: its number written into
    // field 106, whose handler shows the rest.
    void ShowCurrent(int layer);
    // Layer `layer` shown as the current one from the table as it is now:
    // its number, name and state, its row selected.
    void ShowLayer(int layer);
    // The name, state boxes and preview of layer `layer`, its row selected.
    void ShowFields(int layer);
    void TickOnly(int box);
    void TickForState(uint8_t state);
    // The selected rows' layers given `state`, their rows renewed.
    void SetSelected(uint8_t state, int box);
    void RenewRow(int row);
    void PaintPreview();
    // An open layer edit ended before a change; true (the layers listed
    // anew, a beep) when the rows no longer show the table's layers.
    bool ListMovedUnder();
    // The newest selected row becomes the current layer, once for each
    // change of the selection.
    void FollowSelection();
    void RememberSelection();
    bool WasSelected(int row) const;

    CLayerPreview preview_;
    bool created_ = false;
    int current_ = 0;
    int busy_ = 0;
    int16_t previous_count_ = 0;
    int16_t previous_[kRememberedRows] = {};
    // The whole selection and the list's revision when the selection was
    // last remembered: a change the list tells row by row, then as a
    // click, is followed once.
    std::vector<int> followed_;
    uint64_t followed_revision_ = ~uint64_t{0};
    char number_[kTextBytes] = {};
    // The layers the rows show (ListedTable).
    std::string listed_;
};

// The one dialog of the program's run.
CLayerSetDlg& LayerSetDialog();
// Makes the dialog's object at the program's start.
void InstallLayerSetDialog();
