/*
 * Routes command ids and record codes to the two shared dialogs, which hold the state, so separate
 * instances act on the same windows.
 */
#include "layer/layer_command.h"

#include "layer/layer_edit_dlg.h"
#include "layer/layer_set_dlg.h"

int CLayerCommand::Start(int id) {
    if (id == kSetting) {
        LayerSetDialog().Prepare();
        return 1;
    }
    if (id == kEdit) {
        // A refused start (too many layers, no snapshot) shows nothing.
        if (LayerEditDialog().StartEdit() != 0) LayerEditDialog().ShowDialog(1);
        // A refused edit also returns 1, since the result says whose id it is.
        return 1;
    }
    return 0;
}

int CLayerCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    if (record->code == kHide) {
        HideDialog();
    } else {
        RenewList(0, 0);
    }
    SetLayInfo();
    return 1;
}

int CLayerCommand::HideDialog() {
    LayerSetDialog().Hide();
    LayerEditDialog().ShowDialog(0);
    return 1;
}
