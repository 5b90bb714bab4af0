// The settings family's dialogs as the program runs them: the main frame's
// hooks of the settings commands filled. RegisterCommandModules
// (commands/command_modules.cpp) calls InstallSettingsDialogs at the
// program's start; one line per dialog.
#pragma once

#include "main_frame.h"
#include "settings/new_drawing_dlg.h"
#include "settings/options_sheet.h"
#include "settings/paper_scale_dlg.h"
#include "settings/pen_group_dlg.h"
#include "settings/quick_snap_dlg.h"
#include "settings/sxf_pen_dlg.h"

inline void InstallSettingsDialogs() {
    CMainFrame::ToolDialogHooks& hooks = CMainFrame::ToolDialogs();
    hooks.options_sheet = RunOptionsSheet;
    hooks.apply_options = ApplyOptions;
    hooks.sxf_pen = RunSxfPenDialog;
    hooks.snap_settings = RunQuickSnapDialog;
    InstallPaperScaleDialog();
    InstallPenGroupDialog();
    InstallNewDrawingDialog();
}
