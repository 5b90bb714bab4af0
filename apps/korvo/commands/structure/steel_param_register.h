// The steel section parameter dialog as the program runs it: the main
// frame's Tools command 763 runs dialog 195. RegisterCommandModules
// (commands/command_modules.cpp) calls InstallSteelParamDialog at the
// program's start.
#pragma once

#include "main_frame.h"
#include "structure/steel_param_dlg.h"

inline void InstallSteelParamDialog() { CMainFrame::ToolDialogs().steel_parameters = RunSteelParamDialog; }
