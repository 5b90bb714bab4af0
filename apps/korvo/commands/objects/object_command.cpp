#include "objects/object_command.h"

ObjectModuleState& ObjectState() {
    static ObjectModuleState state;
    return state;
}

void ResetObjectState() { ObjectState() = ObjectModuleState{}; }

int CObjectCommand::Start(int) { return 0; }
int CObjectCommand::OnMouse(int, unsigned, int, int) { return 0; }
int CObjectCommand::OnPopup(unsigned) { return 0; }
int CObjectCommand::OnCommand(DDE_BUF*) { return 0; }
int CObjectCommand::Release() { return 1; }
int CObjectCommand::Cancel() { return 1; }
int CObjectCommand::Redraw(CDC*) { return 1; }
int CObjectCommand::GetGuide(char*) { return 1; }
