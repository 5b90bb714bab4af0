// The command modules of every family, as the program installs them at its
// start (CKorvoApp::StartHooks().command_modules): each module registered
// with the dispatcher and its dialogs bound to it. A new module goes into
// its family's folder, with its registration beside its class, and gets one
// line in RegisterCommandModules.
#pragma once

void RegisterCommandModules();
