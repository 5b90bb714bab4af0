// The civil dialogs offscreen over a command fixture `Base`: the window
// layer with the program's resources, three decimals, the message boxes
// and beeps counted (the boxes answered with `answer`), and the dialogs a
// case names destroyed afterwards; the user's small steps on them.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "korvo_resources.h"
#include "platform/commdlg.h"
#include "platform/dialog.h"
#include "platform/listview.h"
#include "platform/ui.h"
#include "qt_test_app.h"

template <typename Base>
class CivilDialogTest : public Base {
protected:
    using Base::Base;

    void SetUp() override {
        Base::SetUp();
        TestApplication();
        layer_ = std::make_unique<CQtWindowLayer>();
        for (const ResourceModule* m : kModules) RegisterResourceModule(m);
        decimals_ = CPeerLink::prt_pos;
        CPeerLink::prt_pos = 3;
        SetMessageBoxHook([this](HWND, const char* text, const char*, UINT) {
            boxes.push_back(text != nullptr ? text : "");
            return answer;
        });
        SetMessageBeepHook([this](UINT) { ++beeps; });
    }
    void TearDown() override {
        SetMessageBoxHook(nullptr);
        SetMessageBeepHook(nullptr);
        CPeerLink::prt_pos = decimals_;
        Base::TearDown();
        for (CDialog* d : Dialogs()) {
            if (IsWindow(d->GetSafeHwnd())) d->DestroyWindow();
        }
        for (const ResourceModule* m : kModules) UnregisterResourceModule(m);
        layer_.reset();
    }
    // The dialogs the case may have made.
    virtual std::vector<CDialog*> Dialogs() const = 0;

    // A click on row `row` of `list`, with the messages it posts handled.
    static void ClickRow(CListCtrl& list, int row) {
        list.Click(row);
        for (int i = 0; i < 5; ++i) CheckMessage();
    }
    // The next file dialog answered with `path`.
    static void AnswerFile(const std::string& path) {
        FileDialogAnswer a;
        a.ok = true;
        a.paths = {path};
        AnswerNextFileDialog(a);
    }
    // A file of `bytes` in `folder`.
    static std::string File(const std::string& folder, const char* name, const std::string& bytes) {
        const std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }

    std::vector<std::string> boxes;
    int beeps = 0;
    int answer = IDOK;

private:
    std::unique_ptr<CQtWindowLayer> layer_;
    int decimals_ = 0;
    static inline const ResourceModule* const kModules[] = {&korvo_resources, &korvo_dialogs_a, &korvo_dialogs_b};
};
