// The civil settings dialogs as the program runs them: the main frame's
// 1005 runs the survey settings (346), 1023 the cross-section settings
// (336) and 1024 the longitudinal-section settings (334). RegisterCommandModules
// (commands/command_modules.cpp) calls InstallCivilSettingsDialogs at the
// program's start.
#pragma once

#include "civil/section_set_dlg.h"
#include "civil/survey_set_dlg.h"
#include "main_frame.h"

inline void InstallCivilSettingsDialogs() {
    CMainFrame::ToolDialogs().survey_settings = RunSurveySetDialog;
    CMainFrame::ToolDialogs().cross_section = RunCrossSectionSetDialog;
    CMainFrame::ToolDialogs().long_section = RunLongSectionSetDialog;
}
