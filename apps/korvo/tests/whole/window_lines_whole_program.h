// The whole program over the window-lines fixture: the dialogs and every
// family's command modules installed as the program installs them. A case
// frees the lists its commands fill in FreeLists (the live drawing's lists
// outlive its window in the test's process).
#pragma once

#include <cstdlib>

#include "command_modules.h"
#include "shared/tests/end_to_end_window_lines.h"

class WindowLinesWholeProgram : public WindowLinesEndToEnd {
protected:
    void SetUp() override {
        setenv("FONTCONFIG_FILE", KORVO_FONTCONFIG_FILE, 0);
        WindowLinesEndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_a);
        RegisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = RegisterCommandModules;
    }
    void TearDown() override {
        FreeLists();
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_b);
        UnregisterResourceModule(&korvo_dialogs_a);
        WindowLinesEndToEnd::TearDown();
    }
    virtual void FreeLists() {}
};
