// The version information of the Help menu: the program's icon, product and
// SXF lines and the maker, with one OK button. The application object's
// command handler calls ShowVersionInfo.
#pragma once

#include "platform/dialog.h"

constexpr UINT kVersionInfoTemplate = 100;

class CVersionInfoDlg : public CDialog {
public:
    explicit CVersionInfoDlg(CWnd* parent = nullptr) : CDialog(kVersionInfoTemplate, parent) {}
};

// Shows the version information modally, without an owner.
void ShowVersionInfo();
