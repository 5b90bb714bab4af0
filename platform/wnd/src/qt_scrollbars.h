// Inside the Qt backend: the scroll bars of a window. A window whose bars
// are shown gets real scroll bars at the right and bottom edges of its
// client widget (the layer's client area ends where they begin); the user's
// actions on them become WM_HSCROLL / WM_VSCROLL for the window.
#pragma once

#include <QRegion>

#include "platform/wnd_backend.h"
#include "qt_widgets.h"

namespace qtwnd {

// Shows, hides and places the window's bars and mirrors their ranges and
// positions; called whenever the layer's state of the window changes.
void SyncScrollBars(CWindowWidget* client, const WindowInfo& info);

// The part of a window's client widget that its shown bars cover, in the
// widget's coordinates. The bars lie above the window's children, paint all
// of it themselves and repaint themselves when they change, so a present of
// the window's pixels need not paint them again.
QRegion ScrollBarsOver(const QWidget* client);

}  // namespace qtwnd
