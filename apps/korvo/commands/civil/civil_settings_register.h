// The civil settings dialogs as the program runs them: the main frame's
// 1005 runs the survey settings (346). RegisterCommandModules
// (commands/command_modules.cpp) calls InstallCivilSettingsDialogs at the
// program's start.
#pragma once

#include "civil/survey_set_dlg.h"
#include "main_frame.h"

inline void InstallCivilSettingsDialogs() { CMainFrame::ToolDialogs().survey_settings = RunSurveySetDialog; }
