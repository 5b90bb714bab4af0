// Inside the Qt backend: the scroll bars of a window. A window whose bars
// are shown gets real scroll bars at the right and bottom edges of its
// client widget (the layer's client area ends where they begin); the user's
// actions on them become WM_HSCROLL / WM_VSCROLL for the window.
#pragma once

#include <QRect>

#include "platform/wnd_backend.h"
#include "qt_widgets.h"

namespace qtwnd {

// Shows, hides and places the window's bars and mirrors their ranges and
// positions; called whenever the layer's state of the window changes.
void SyncScrollBars(CWindowWidget* client, const WindowInfo& info);

// The part of a window's client widget that its shown bars leave free, in
// the widget's coordinates (all of it without bars). The bars lie above the
// window's children along its right and bottom edges, paint all they cover
// themselves and repaint themselves when they change, so a present of the
// window's pixels need not paint them again.
QRect NotUnderScrollBars(const QWidget* client);

}  // namespace qtwnd
