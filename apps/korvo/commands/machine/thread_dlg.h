// Dialog 419 "ネジ切り込み": the pitch A (106, default 2), the root
// diameter B (107, 8) and the outer diameter C (108, 10; above B), the
// winding (list 266), with the fixed picture of a thread.
#pragma once

#include "machine/part_dialog.h"
#include "machine/thread_command.h"

class CThreadDlg : public CPartDialogOf<CThreadCommand> {
public:
    static constexpr int kFields[3] = {106, 107, 108};

    CThreadDlg();
    std::string Stem() const override { return "neziyama"; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void ResetFields() override;
};

CThreadDlg& ThreadDialog();
