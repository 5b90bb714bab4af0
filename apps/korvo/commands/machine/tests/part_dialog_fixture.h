// The placed parts' dialogs offscreen over a home of their own, handing
// their records to the real modules: each case installs the modules it
// uses; beeps and message boxes are counted; after the case every module
// is released, its dialog's window destroyed and its hooks dropped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app_dialog_fixture.h"
#include "machine/placed_part.h"
#include "objset/objset.h"
#include "platform/controls.h"
#include "platform/ui.h"

class PartDialogTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        SetMessageBeepHook([this](UINT) { ++beeps; });
        SetMessageBoxHook([this](HWND, const char* text, const char*, UINT) {
            messages.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override {
        for (const Installed& m : installed_) m.release();
        for (const Installed& m : installed_) {
            CDialog& d = m.dialog();
            if (d.GetSafeHwnd() != 0) d.DestroyWindow();
            m.state() = {};
        }
        CObjectList().FreeMemory();
        SetMessageBoxHook(nullptr);
        SetMessageBeepHook(nullptr);
        AppDialogTest::TearDown();
    }

    // Module `Command` installed with its dialog, as the program installs it.
    template <typename Command, typename Dialog>
    void Install(void (*install)(), Dialog& (*dialog)()) {
        install();
        installed_.push_back(Installed{[] { Command().Release(); }, [dialog]() -> CDialog& { return dialog(); },
                                       []() -> placed_part::DialogHooks& { return Command::Shared().dialog; }});
    }

    static std::string Text(const CDialog& d, int id) {
        char text[128] = {};
        d.GetDlgItem(id)->GetWindowText(text, sizeof text);
        return text;
    }
    static bool Enabled(const CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static void Choose(CDialog& d, int id, int item) {
        dynamic_cast<CComboBox*>(d.GetDlgItem(id))->SetCurSel(item);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), 0);
    }
    static bool Shown(const CDialog& d) { return d.GetSafeHwnd() != 0 && d.IsWindowVisible() != FALSE; }

    int beeps = 0;
    std::vector<std::string> messages;

private:
    struct Installed {
        std::function<void()> release;
        std::function<CDialog&()> dialog;
        std::function<placed_part::DialogHooks&()> state;
    };
    std::vector<Installed> installed_;
};
