#include "objects/object_command.h"

int CObjectCommand::SendDrawingToManager() { return 0; }
int CObjectCommand::RegisterSymbol() { return 0; }
int CObjectCommand::ReferSymbol() { return 0; }
int CObjectCommand::SwitchSymbolCommand(int) { return 0; }
int CObjectCommand::OnManagerReply() { return 0; }
int CObjectCommand::TakeDrawingSymbol() { return 0; }
int CObjectCommand::TakeFileSymbol() { return 0; }
int CObjectCommand::PlaceSymbol() { return 0; }
int CObjectCommand::DragSymbol() { return 0; }
int CObjectCommand::RedrawSymbol(CDC*) { return 1; }
int CObjectCommand::RegisterAtClick() { return 0; }
