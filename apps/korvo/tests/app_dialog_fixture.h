// korvo's dialogs offscreen on the Qt window layer, with korvo's resources,
// answered through the layer's dialog test driver.
#pragma once

#include <string>
#include <vector>

#include "korvo_resources.h"
#include "platform/dialog.h"
#include "platform/ui.h"
#include "qt_test_app.h"

class AppDialogTest : public QtLayerTest {
protected:
    void SetUp() override {
        QtLayerTest::SetUp();
        for (const ResourceModule* m : kModules) RegisterResourceModule(m);
        ClearUiRecord();
        ClearDialogAnswers();
    }
    void TearDown() override {
        EXPECT_EQ(PendingDialogAnswers(), 0) << "a dialog that was expected did not open";
        ClearDialogAnswers();
        for (const ResourceModule* m : kModules) UnregisterResourceModule(m);
        QtLayerTest::TearDown();
    }
    // The message boxes shown since the case began.
    static std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const UiRecordEntry& e : UiRecord()) {
            if (e.kind == UiRecordEntry::Kind::kMessageBox) texts.push_back(e.text);
        }
        return texts;
    }
    // The texts of a dialog's controls, in creation order.
    static std::vector<std::string> ControlTexts(const CDialog& dialog) {
        std::vector<std::string> texts;
        for (HWND child : GetChildWindows(dialog.GetSafeHwnd())) {
            char text[256] = {};
            CWnd::FromHandle(child)->GetWindowText(text, sizeof text);
            texts.emplace_back(text);
        }
        return texts;
    }

private:
    static inline const ResourceModule* const kModules[] = {&korvo_resources, &korvo_dialogs_a, &korvo_dialogs_b};
};
