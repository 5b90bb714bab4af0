// The layer commands through the whole program: its frame with the layer
// command installed as the program installs it and the dialogs of its
// resources, each case starting from a new drawing.
#pragma once

#include "korvo_app.h"
#include "korvo_resources.h"
#include "layer/layer_command_register.h"
#include "shared/tests/end_to_end_window_lines.h"

class LayerCommandEndToEnd : public WindowLinesEndToEnd {
protected:
    void SetUp() override {
        WindowLinesEndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_a);
        CKorvoApp::StartHooks().command_modules = [] { InstallLayerCommand(); };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_a);
        WindowLinesEndToEnd::TearDown();
    }
};
