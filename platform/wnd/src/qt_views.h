// Inside the Qt backend: the mirror of the list view, tree view, tab
// control and IP address control (viewctrl.h), while a CQtWindowLayer lives.
#pragma once

namespace qtwnd {

void InstallViews();
void RemoveViews();

}  // namespace qtwnd
