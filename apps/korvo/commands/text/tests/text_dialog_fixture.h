// What the text dialogs' cases (313, 160) share: recording stand-ins for
// the commands the dialog serves, beeps counted, a drawing table whose
// font table the case names, and the dialog opened and typed into through
// the dialog test driver.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "module_registry.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/tests/command_dialog_fixture.h"
#include "text/text_dialog_base.h"
#include "zeminfo/zeminfo.h"

namespace text_dialog_test {

// The events the stand-ins got, in order.
inline std::vector<DDE_BUF> g_events;

inline int Record(DDE_BUF* event) {
    g_events.push_back(*event);
    return 1;
}

}  // namespace text_dialog_test

template <class Dialog>
class TextDialogTest : public AppDialogTest {
protected:
    static constexpr int kMostFonts = 4;

    // `stand_ins` record what the dialog sends them; the dialogs of
    // `commands` are hidden after each case; `font_names` is the font
    // table, in order and counted whole ("" an empty entry).
    TextDialogTest(std::vector<const char*> stand_ins, std::vector<int> commands,
                   std::initializer_list<const char*> font_names)
        : stand_ins_(std::move(stand_ins)), commands_(std::move(commands)), font_names_(font_names) {}

    void SetUp() override {
        AppDialogTest::SetUp();
        SetMessageBeepHook([this](UINT) { ++beeps; });
        ModuleBinding recording{};
        recording.on_command = text_dialog_test::Record;
        for (const char* name : stand_ins_) ASSERT_EQ(CModuleRegistry::Register(name, recording), 1) << name;
        text_dialog_test::g_events.clear();
        // The drawing state's own tables are made before this case puts a
        // table in their place: made later, under it, they would be lost
        // when the case gives the place back.
        const CZemInfo made;
        kept_table = CZemInfo::_tbl;
        // A drawing table of this case's own when none is loaded.
        if (kept_table == nullptr) CZemInfo::_tbl = &own_table;
        table = CZemInfo::_tbl;
        kept_fonts = table->font;
        kept_count = table->head.fonts;
        std::memset(fonts, 0, sizeof fonts);
        ASSERT_LE(font_names_.size(), static_cast<size_t>(kMostFonts));
        for (size_t i = 0; i < font_names_.size(); ++i) std::strcpy(fonts[i].name, font_names_[i]);
        table->font = fonts;
        table->head.fonts = static_cast<int16_t>(font_names_.size());
        ClearUiRecord();
    }
    void TearDown() override {
        for (int id : commands_) Dialog::Instance(id).ShowDialog(0);
        table->font = kept_fonts;
        table->head.fonts = kept_count;
        CZemInfo::_tbl = kept_table;
        for (const char* name : stand_ins_) CModuleRegistry::Unregister(name);
        SetMessageBeepHook(nullptr);
        ClearUiRecord();
        AppDialogTest::TearDown();
    }
    // The dialog of `command`, made and opened for it.
    static Dialog& Opened(int command) { return OpenTextDialog<Dialog>(command); }
    static void Type(Dialog& dlg, int id, const std::string& text) {
        ASSERT_TRUE(SetDialogEditText(dlg, id, text.c_str())) << id;
    }
    // A known state: angle 0, width 3, height 4, spacing 1, text `text`.
    static void Known(Dialog& dlg, const char* text) {
        Type(dlg, Dialog::kAngle, "0");
        Type(dlg, Dialog::kWidth, "3");
        Type(dlg, Dialog::kHeight, "4");
        Type(dlg, Dialog::kSpacing, "1");
        Type(dlg, Dialog::kText, text);
    }

    int beeps = 0;
    _TABLE* table = nullptr;
    _TABLE* kept_table = nullptr;
    _TABLE own_table{};
    FONT_REC* kept_fonts = nullptr;
    int16_t kept_count = 0;
    FONT_REC fonts[kMostFonts];

private:
    std::vector<const char*> stand_ins_;
    std::vector<int> commands_;
    std::vector<const char*> font_names_;
};
