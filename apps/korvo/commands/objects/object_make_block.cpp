#include "objects/object_command.h"

int CObjectCommand::MakeObjectFromSelection() { return 1; }

int CObjectCommand::MakeObjectFromBuffer(const char*) { return 0; }
