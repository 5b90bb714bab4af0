// An Options page offscreen: a drawing table of the case's own (the new
// drawing's line kinds and widths, two fonts), a DATA\init_param.dat in the
// test's home whose head counts 3 groups and 5 layers, the page run in a
// sheet of its own through the dialog test driver, and the apply of an OK.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app_dialog_fixture.h"
#include "platform/controls.h"
#include "platform/propsheet.h"
#include "homefiles/init_param_file.h"
#include "settings/options_apply.h"
#include "settings/options_page.h"
#include "zeminfo/defaults.h"
#include "zeminfo/zeminfo.h"

class OptionsPageTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        SetMessageBeepHook([this](UINT) { ++beeps; });
        SetMessageBoxHook(nullptr);  // boxes are recorded, none waits for an answer
        // The drawing state's own tables are made before this case puts a
        // table in their place: made later, under it, they would be lost
        // when the case gives the place back.
        const CZemInfo made;
        kept_table = CZemInfo::_tbl;
        const DefaultTableParts defaults = DefaultTable();
        table = _TABLE{};
        table.head = defaults.head;
        std::memcpy(table.lkind, defaults.lkind, sizeof table.lkind);
        std::memcpy(table.line_width, defaults.line_width, sizeof table.line_width);
        std::memset(fonts, 0, sizeof fonts);
        std::strcpy(fonts[0].name, "F0");
        std::strcpy(fonts[1].name, "F1");
        table.font = fonts;
        table.head.fonts = 2;
        table.pen = nullptr;
        table.head.pens = 0;
        table.group = nullptr;
        table.head.groups = 0;
        table.head.layers = 0;
        table.layer = nullptr;
        CZemInfo::_tbl = &table;
        path = init_param::HomePath();
        ASSERT_FALSE(path.empty());
        init_param::Image image;
        image.groups.resize(3);
        image.layers.resize(5);
        std::memcpy(image.lkind, defaults.lkind, sizeof image.lkind);
        std::memcpy(image.line_width, defaults.line_width, sizeof image.line_width);
        image.fonts.assign(fonts, fonts + 2);
        image.pens.resize(1);
        std::strcpy(image.pens[0].name, "file's pen");
        ASSERT_TRUE(init_param::Write(path, image));
    }
    void TearDown() override {
        std::remove(path.c_str());
        CZemInfo::_tbl = kept_table;
        SetMessageBeepHook(nullptr);
        AppDialogTest::TearDown();
    }

    // The page alone in a sheet; `script` acts on the shown page, then the
    // sheet ends with OK (`ok`) or Cancel. The sheet's answer.
    static int RunSheet(COptionsPage& page, const std::function<void(CDialog& page)>& script, bool ok = true) {
        CPropertySheet sheet("オプション");
        sheet.AddPage(&page);
        AnswerNextDialog(kPropertySheetTemplate, [&](CDialog& dialog) {
            auto& shown = static_cast<CPropertySheet&>(dialog);
            script(*shown.GetActivePage());
            PressDialogButton(dialog, ok ? IDOK : IDCANCEL);
        });
        return sheet.DoModal();
    }
    // The page applied inside an OK's apply: the page's answer, and in
    // *done whether the apply passed.
    static int ApplyPage(COptionsPage& page, bool* done = nullptr) {
        COptionsApply apply;
        const int answer = page.Apply(0);
        // The window layer installs its boxes when its first window is
        // made: the apply's message is recorded, not waited on.
        SetMessageBoxHook(nullptr);
        const bool finished = apply.Finish();
        if (done != nullptr) *done = finished;
        return answer;
    }
    static void Type(CDialog& page, int id, const std::string& text) {
        ASSERT_TRUE(SetDialogEditText(page, id, text.c_str())) << id;
    }
    static void Choose(CDialog& page, int id, int index) {
        ControlInput input;
        input.kind = ControlInput::Kind::kSelect;
        input.index = index;
        ASSERT_TRUE(ApplyControlInput(page.GetDlgItem(id)->GetSafeHwnd(), input)) << id;
    }
    static std::string Slurp(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The file's image as it stands.
    init_param::Image FileImage() const {
        init_param::Image image;
        EXPECT_EQ(init_param::Read(path, &image), init_param::ReadResult::kRead);
        return image;
    }

    int beeps = 0;
    _TABLE table{};
    _TABLE* kept_table = nullptr;
    FONT_REC fonts[2];
    std::string path;
};
