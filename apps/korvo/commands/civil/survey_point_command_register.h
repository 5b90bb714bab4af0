// The survey point module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "civil/survey_change_dlg.h"
#include "civil/survey_point_command.h"
#include "civil/survey_search_dlg.h"
#include "civil/survey_table_dlg.h"
#include "civil/survey_text_dlg.h"
#include "civil/survey_traverse_dlg.h"
#include "module_registry.h"

inline int RegisterSurveyPointCommand() {
    return CModuleRegistry::Register("CSurveyPointCommand", BindModule<CSurveyPointCommand>());
}

// The module as the program runs it: registered, with its dialogs bound.
inline void InstallSurveyPointCommand() {
    RegisterSurveyPointCommand();
    InstallSurveyTableDialog();
    InstallSurveyChangeDialog();
    InstallSurveySearchDialog();
    InstallSurveyTextDialog();
    InstallTraverseDialog();
}
