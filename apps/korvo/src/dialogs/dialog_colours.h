// The colours of the program's dialogs: while the mode settings ask for
// white dialogs (not "灰色"), every control but a scroll bar is drawn on
// the white stock brush with a transparent text background. The frame's
// own dialogs and every command's dialog follow the same setting.
#pragma once

#include "platform/dialog.h"
#include "zeminfo/zeminfo.h"

// The white brush, the text background of `dc` made transparent; null where
// the default colours stay.
inline HBRUSH WhiteDialogBrush(CDC* dc, UINT kind) {
    if (CZemInfo::b_mode.grey_dialogs == 1 || kind == CTLCOLOR_SCROLLBAR) return nullptr;
    if (dc != nullptr) dc->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}
