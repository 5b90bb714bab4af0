// What the bar dialog tests share: the module installed as the program
// installs it, a dialog that records the records it hands over instead of
// delivering them, and the choice of a list item as the user makes it.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/controls.h"
#include "rebar/rebar_command_register.h"
#include "shared/tests/command_dialog_fixture.h"

namespace rebar_test {

inline void ResetRebar() {
    ResetRebarHooks();
    CModuleRegistry::Unregister("CRebarCommand");
}

using RebarDialogTest = CommandDialogTest<CRebarCommand, InstallRebarCommand, ResetRebar>;

template <typename Dialog>
class Recording : public Dialog {
public:
    std::vector<DDE_BUF> sent;

protected:
    int Deliver(DDE_BUF* record) override {
        sent.push_back(*record);
        return 1;
    }
};

inline void Choose(CDialog& dlg, int id, int item) {
    auto* list = dynamic_cast<CComboBox*>(dlg.GetDlgItem(id));
    ASSERT_NE(list, nullptr);
    list->SetCurSel(item);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), static_cast<LPARAM>(list->GetSafeHwnd()));
}

}  // namespace rebar_test
