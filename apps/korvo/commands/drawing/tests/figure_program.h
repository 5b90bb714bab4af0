// The program's start with the figure command and its bars installed, as
// the drawing family's end-to-end cases use it.
#pragma once

#include "drawing/figure_command_register.h"
#include "end_to_end_fixture.h"

class FigureProgram : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] { InstallFigureCommand(); };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        EndToEnd::TearDown();
    }
};
