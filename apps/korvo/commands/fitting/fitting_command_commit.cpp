// The commit, the deletes, the turn and the change of fittings: stand-ins
// that refuse until the commit is in, so that the module links.
#include "fitting/fitting_command.h"

#include "shared/command_shared.h"

using command_shared::RefuseBeep;

int CFittingCommand::Commit() {
    RefuseBeep();
    return 0;
}
int CFittingCommand::PickForTurn() {
    RefuseBeep();
    return 0;
}
int CFittingCommand::PickForChange() {
    RefuseBeep();
    return 0;
}
int CFittingCommand::ChangeAttributes() {
    RefuseBeep();
    return 0;
}
int CFittingCommand::DeleteAtCursor() {
    RefuseBeep();
    return 0;
}
int CFittingCommand::WindowClick() {
    RefuseBeep();
    return 0;
}
int CFittingCommand::BeginWindow() {
    RefuseBeep();
    return 0;
}
int CFittingCommand::EndWindow() { return 0; }
int CFittingCommand::DeleteInWindow(DPT*, DPT*) {
    RefuseBeep();
    return 0;
}
int CFittingCommand::DragWindow() { return 0; }
int CFittingCommand::ReserveObjects() { return 0; }
int CFittingCommand::PutBack() { return 0; }
