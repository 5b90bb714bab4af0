/*
 * Ties the thread command's shared state to its dialog.
 */
#include "machine/thread_command_register.h"
#include "machine/thread_dlg.h"

void InstallThreadDialog() { BindPartDialog(CThreadCommand::Shared(), &ThreadDialog); }
