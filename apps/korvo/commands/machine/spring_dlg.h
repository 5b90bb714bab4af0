// Dialog 415 "バネ": the spring's kind (list 266), A (106, default 50), B
// (107, 10), C (108, 30; enabled only for the torsion spring), the wire
// diameter d (109, 1), the turns N (110, 12) and the winding (list 267),
// with the kind's picture.
#pragma once

#include "machine/part_dialog.h"
#include "machine/spring_command.h"

class CSpringDlg : public CPartDialogOf<CSpringCommand> {
public:
    static constexpr int kFields[5] = {106, 107, 108, 109, 110};

    CSpringDlg();
    std::string Stem() const override;

protected:
    void ResetFields() override;
    void KindChanged() override;
};

CSpringDlg& SpringDialog();
