// A command module's dialogs offscreen, installed as the program installs
// them, with the beeps counted; after each case the module is released
// (when it has a release of its own), its hooks reset and the beeps go
// back to the window layer.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "app_dialog_fixture.h"
#include "command_module.h"
#include "platform/menu.h"
#include "platform/ui.h"

template <typename Module, void (*Install)(), void (*Reset)()>
class CommandDialogTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        Install();
        SetMessageBeepHook([this](UINT) { ++beeps; });
    }
    void TearDown() override {
        // Not every module has a release of its own.
        if (const auto release = BindModule<Module>().release) release();
        Reset();
        SetMessageBeepHook(nullptr);
        AppDialogTest::TearDown();
    }
    // The first popup of menu resource `menu` holds every item of `ids`.
    static void ExpectMenuItems(UINT menu, std::initializer_list<UINT> ids) {
        CMenu bar;
        ASSERT_TRUE(bar.LoadMenu(menu));
        CMenu* popup = bar.GetSubMenu(0);
        ASSERT_NE(popup, nullptr);
        for (UINT id : ids) EXPECT_NE(popup->GetMenuState(id, MF_BYCOMMAND), kNoMenuItem) << id;
    }
    int beeps = 0;
};
