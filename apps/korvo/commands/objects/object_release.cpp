#include "objects/object_command.h"

int CObjectCommand::ReleaseTouchedElements() { return 0; }

int CObjectCommand::ReleaseObjectsInRect(DPT*, DPT*) { return 0; }
