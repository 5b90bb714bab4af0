// Dialog 268 "ボルト/ネジ 平面図": the kind of head (list 266), the size S
// (edit 106, default 8) and the nut's screw diameter d (edit 139, default
// 3, enabled only for the nut), with the kind's picture.
#pragma once

#include "machine/bolt_plan_command.h"
#include "machine/part_dialog.h"

class CBoltPlanDlg : public CPartDialogOf<CBoltPlanCommand> {
public:
    static constexpr int kSize = 106;
    static constexpr int kScrew = 139;

    CBoltPlanDlg();
    std::string Stem() const override;

protected:
    void ResetFields() override;
    void KindChanged() override;
};

CBoltPlanDlg& BoltPlanDialog();
