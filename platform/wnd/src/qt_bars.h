// Inside the Qt backend: the bars of a frame (bars.h) as the decorations of
// its QMainWindow.
#pragma once

#include "qt_widgets.h"

namespace qtwnd {

// kToolBar, kStatusBar and kControlBar: a QToolBar with the bar's buttons,
// the QStatusBar with its panes, a QToolBar holding the host bar's client
// widget. A bar whose parent is no QMainWindow is a plain window.
NativeWindow MakeBarWindow(const WindowInfo& info, const NativeWindow* parent);
bool IsBarKind(WindowKind kind);

// The bars' observer of the layer (bars.h), while a CQtWindowLayer lives.
void InstallBars();
void RemoveBars();

}  // namespace qtwnd
