// CLayerCommand: the layer setting (307 "レイア設定") and the layer edit
// (308 "レイア編集"). Both only open their modeless dialog beside the running
// command: neither ever becomes the current mode, so a command waiting for
// its next click goes on after them, whether the dialog is still open or not.
//
// Made by a router, by a command's right-button menu or by the layer setting
// dialog for one call; it keeps no state of its own. The dialogs are the
// program's two static ones (LayerSetDialog, LayerEditDialog).
#pragma once

#include "command_module.h"
#include "drawset/drawdata.h"

class CLayerCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kSetting = 307;
    static constexpr int kEdit = 308;
    static constexpr int kHide = 323;

    // 307 prepares and shows the layer setting dialog; 308 starts the layer
    // edit (or shows the open one again) and shows its dialog. 1 for these,
    // 0 for an id that is not the module's.
    int Start(int id);
    // A record of 307 or 308: 323 hides both dialogs, any other code renews
    // the display list and repaints the drawing window. Either way the pen
    // bar's layer list follows the table. 1; 0 without a record.
    int OnCommand(DDE_BUF* record);
    // Both dialogs hidden where they exist; nothing applied, restored or
    // dropped (an open layer edit stays open). 1.
    int HideDialog();
};
