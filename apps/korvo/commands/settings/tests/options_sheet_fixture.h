// The Options sheet offscreen through the dialog test driver, over a small
// drawing of its own: three coordinate groups, two layers, an A4 paper and
// one open drawing window record, with DATA\init_param.dat written from a
// marked image of two groups and three layers, so that an area written at
// a wrong place shows. The drawing state and the file are put back after
// each case.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "app_dialog_fixture.h"
#include "platform/file.h"
#include "platform/propsheet.h"
#include "platform/ui.h"
#include "homefiles/init_param_file.h"
#include "settings/options_sheet.h"
#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"

class OptionsSheetTest : public AppDialogTest {
protected:
    static constexpr int kGroups = 3;
    static constexpr int kLayers = 2;
    static constexpr const char* kPath = "/drawings/a.zem";

    void SetUp() override {
        AppDialogTest::SetUp();
        // Message boxes are answered and recorded as without a screen.
        SetMessageBoxHook(nullptr);
        SetMessageBeepHook([this](UINT) { ++beeps; });
        CZemInfo made;  // the drawing table of the process
        table = CZemInfo::_tbl;
        ASSERT_NE(table, nullptr);
        kept_head = table->head;
        kept_mode = CZemInfo::b_mode;
        kept_count = CZemInfo::b_mdi.count;
        std::memcpy(kept_paths[0], CZemInfo::b_mdi.wnd[0].path, sizeof kept_paths[0]);
        std::memcpy(kept_paths[1], CZemInfo::b_mdi.wnd[1].path, sizeof kept_paths[1]);
        kept_prt = CPeerLink::prt_pos;
        kept_msr = CZemInfo::msr_pos;
        kept_cross = CDisplayList::R_CROSS;

        table->head.groups = kGroups;
        ASSERT_EQ(made.AllocLocalMemory1(), 1);
        table->head.layers = kLayers;
        ASSERT_EQ(made.AllocLocalMemory2(), 1);
        const double scales[kGroups] = {0.01, 0.02, 1.0};
        for (int g = 0; g < kGroups; ++g) {
            GROUP_REC& group = table->group[g];
            std::memset(&group, 0, sizeof group);
            std::snprintf(group.name, sizeof group.name, "G%d", g);
            group.flags = kStateEditable;
            group.scale_x = scales[g];
            group.scale_y = scales[g] * 2;
        }
        for (int l = 0; l < kLayers; ++l) {
            std::memset(&table->layer[l], 0, sizeof table->layer[l]);
            table->layer[l].state = 1;
            std::snprintf(table->layer[l].name, sizeof table->layer[l].name, "live%d", l);
        }
        DRAW_HEADER& h = table->head.drawing;
        h.window = 0;
        std::memset(h.paper, 0, sizeof h.paper);
        std::strcpy(h.paper, "A4");
        h.orientation = kLandscape;
        h.paper_width = 297;
        h.paper_height = 210;
        h.grid_x = h.grid_y = 10;
        h.scroll_bars = 1;
        h.background = 1;
        h.grid_shown = 1;
        h.maximised = 0;

        CZemInfo::b_mdi.count = 1;
        for (int i : {0, 1}) {
            BMDI_WND& w = CZemInfo::b_mdi.wnd[i];
            std::memset(w.path, 0, sizeof w.path);
            std::strcpy(w.path, kPath);
            w.window = 0;
            w.groups = kGroups;
            for (int g = 0; g < kGroups; ++g) {
                if (w.x_rate != nullptr) w.x_rate[g] = 2.0 + g;
                if (w.y_rate != nullptr) w.y_rate[g] = 3.0 + g;
                if (w.scale_x != nullptr) w.scale_x[g] = scales[g];
                if (w.scale_y != nullptr) w.scale_y[g] = scales[g] * 2;
            }
        }
        for (int g = 0; g < kGroups; ++g) CZemInfo::xRate[g] = CZemInfo::yRate[g] = 7.0;
        CZemInfo::b_mode = B_MODE{};
        CZemInfo::b_mode.search_radius = 5;
        CZemInfo::b_mode.auto_save_interval = 300;
        CZemInfo::b_mode.message_delay = 500;
        CZemInfo::b_mode.zoom_factor = 2;
        CZemInfo::b_mode.image_buffer_mb = 8;
        CZemInfo::b_mode.dim_char_width = 2.5;
        CZemInfo::b_mode.dim_char_height = 3;
        CZemInfo::b_mode.dim_d1 = 1;
        CZemInfo::b_mode.ext_line1 = 4;
        CZemInfo::b_mode.ext_line2 = 5;
        CZemInfo::b_mode.scale_decimals = 2;
        CZemInfo::b_mode.dim_decimals = 1;
        CZemInfo::b_mode.navigation_hidden = '0';
        CPeerLink::prt_pos = 2;

        // The home's own file comes back after the case.
        had_file = FileExists(init_param::HomePath().c_str()) != FALSE;
        if (had_file) home_file = FileBytes();
        ASSERT_TRUE(init_param::Write(init_param::HomePath(), FileImage()));
        file_before = FileBytes();
    }

    void TearDown() override {
        // A sheet left open by a failed case does not keep its pages.
        ApplyOptions(0);
        ClearUiRecord();
        table->head = kept_head;
        CZemInfo::b_mode = kept_mode;
        CZemInfo::b_mdi.count = kept_count;
        std::memcpy(CZemInfo::b_mdi.wnd[0].path, kept_paths[0], sizeof kept_paths[0]);
        std::memcpy(CZemInfo::b_mdi.wnd[1].path, kept_paths[1], sizeof kept_paths[1]);
        CPeerLink::prt_pos = kept_prt;
        CZemInfo::msr_pos = kept_msr;
        CDisplayList::R_CROSS = kept_cross;
        chmod(init_param::HomePath().c_str(), 0644);
        std::remove(init_param::HomePath().c_str());
        if (had_file) {
            std::ofstream(init_param::HomePath(), std::ios::binary | std::ios::trunc)
                .write(home_file.data(), static_cast<std::streamsize>(home_file.size()));
        }
        SetMessageBeepHook(nullptr);
        AppDialogTest::TearDown();
    }

    // The file's image before the case: two groups and three layers whose
    // names mark them, a B3 paper.
    static init_param::Image FileImage() {
        init_param::Image image;
        std::strcpy(image.head.drawing.paper, "B3");
        image.head.drawing.orientation = kLandscape;
        image.head.drawing.paper_width = 515;
        image.head.drawing.paper_height = 364;
        image.groups.resize(2);
        for (int g = 0; g < 2; ++g) {
            std::snprintf(image.groups[g].name, sizeof image.groups[g].name, "file%d", g);
            image.groups[g].scale_x = image.groups[g].scale_y = 0.5;
        }
        image.layers.resize(3);
        for (int l = 0; l < 3; ++l) std::snprintf(image.layers[l].name, sizeof image.layers[l].name, "fileL%d", l);
        std::strcpy(image.lkind[1].name, "dotted");
        image.line_width[1] = 0.25;
        image.fonts.resize(1);
        std::strcpy(image.fonts[0].name, "明朝");
        image.modes.search_radius = 9;
        image.lpath.count = 1;
        std::strcpy(image.lpath.folder[0], "/lib/");
        return image;
    }

    static std::string FileBytes() {
        std::ifstream in(init_param::HomePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static init_param::Image ReadFile() {
        init_param::Image image;
        EXPECT_EQ(init_param::Read(init_param::HomePath(), &image), init_param::ReadResult::kRead);
        return image;
    }

    using Steps = std::function<void(CPropertySheet& sheet)>;
    // Runs the sheet with `steps` done in it, then OK or Cancel; the sheet's
    // answer.
    static int Run(const Steps& steps, bool ok) {
        AnswerNextDialog(kPropertySheetTemplate, [steps, ok](CDialog& shown) {
            auto& sheet = dynamic_cast<CPropertySheet&>(shown);
            if (steps) steps(sheet);
            EXPECT_TRUE(PressDialogButton(sheet, ok ? IDOK : IDCANCEL));
        });
        return RunOptionsSheet();
    }
    // OK, then the pages applied with `answer`, as the main frame does.
    static void RunAndApply(const Steps& steps, int answer) {
        ASSERT_EQ(Run(steps, true), IDOK);
        ApplyOptions(answer);
    }

    // The page of class Page, shown as by a click on its tab.
    template <typename Page>
    static Page& Open(CPropertySheet& sheet) {
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            if (auto* page = dynamic_cast<Page*>(sheet.GetPage(i))) {
                EXPECT_TRUE(sheet.SetActivePage(i));
                return *page;
            }
        }
        ADD_FAILURE() << "no such page";
        return *static_cast<Page*>(sheet.GetPage(0));
    }
    // Whether a message since the case began holds `part`; other pages may
    // have their own things to say.
    static bool Told(const std::string& part) {
        for (const std::string& m : Messages()) {
            if (m.find(part) != std::string::npos) return true;
        }
        return false;
    }
    static void Type(CDialog& page, int id, const std::string& text) {
        EXPECT_TRUE(SetDialogEditText(page, id, text.c_str())) << id << " " << text;
    }
    static void Press(CDialog& page, int id) { EXPECT_TRUE(PressDialogButton(page, id)) << id; }

    int beeps = 0;
    _TABLE* table = nullptr;
    std::string file_before;

private:
    TABLE_HEAD kept_head{};
    B_MODE kept_mode{};
    int32_t kept_count = 0;
    char kept_paths[2][360] = {};
    int kept_prt = 0;
    int16_t kept_msr = 0;
    int16_t kept_cross = 0;
    bool had_file = false;
    std::string home_file;
};
