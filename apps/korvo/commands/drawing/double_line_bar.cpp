// The double line's own constraint bar, bound to the command's hooks: the
// bar's buttons reach the command through the dispatcher, the command reads
// the horizontal/vertical check box from it.
#include "shared/constraint_bar.h"
#include "drawing/double_line_dlg.h"

CConstraintBar& DoubleLineConstraintBar() {
    static CConstraintBar bar;
    return bar;
}

void InstallDoubleLineBar() {
    DoubleLineHooks& hooks = DoubleLineDialogs();
    hooks.setup_bar = [](int id) { DoubleLineConstraintBar().Setup(id); };
    hooks.show_bar = [](int show) { DoubleLineConstraintBar().ShowBar(show); };
    hooks.align = [] { return DoubleLineConstraintBar().Aligning() == 1; };
}
