// What the hatching dialogs' tests share: beeps counted, message boxes
// answered OK with their texts and captions kept, and three decimals for
// the lengths shown, all put back when a case ends.
#pragma once

#include <string>
#include <vector>

#include "app_dialog_fixture.h"
#include "PeerLink/PeerLink.h"
#include "platform/ui.h"

class HatchDialogTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        SetMessageBeepHook([this](UINT) { ++beeps; });
        SetMessageBoxHook([this](HWND, const char* text, const char* caption, UINT) {
            told.push_back(text);
            captions.push_back(caption != nullptr ? caption : "");
            return IDOK;
        });
        kept_decimals = CPeerLink::prt_pos;
        CPeerLink::prt_pos = 3;
    }
    void TearDown() override {
        CPeerLink::prt_pos = kept_decimals;
        SetMessageBoxHook(nullptr);
        SetMessageBeepHook(nullptr);
        AppDialogTest::TearDown();
    }

    int beeps = 0;
    std::vector<std::string> told;
    std::vector<std::string> captions;
    int kept_decimals = 0;
};
