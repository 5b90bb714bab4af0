// What the bar dimension and the bar mark share: popup 376 (back to step
// 1, the dialog again, the pen palette and the layer setting started over
// the command, the two touch flags), the right button that opens it or
// cancels when it cannot be shown, and the pen hook (the named pen while
// the command runs, the record's group and layer following the pen bar,
// the user's pen back only while the command is current).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "RebarDimList/RebarDimList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "rebar/rebar_dim_command.h"
#include "rebar/rebar_mark_command.h"
#include "shared/tests/command_surface_fixture.h"
#include "zeminfo/zeminfo.h"

namespace dim_mark_popup_test {
namespace {

constexpr HWND kWindow = 0x5b6a;

// What a case reads of either module.
struct Module {
    const char* name;
    int id;
    ModuleBinding (*bind)();
    void (*reset_hooks)();
    // The hooks the case records through: dialog shown, popup, started id.
    std::function<void(std::function<void(int)>, std::function<bool(int, int)>, std::function<void(int)>)> hooks;
    // The decide's parameters, which take the command to its first pick.
    std::vector<uint8_t> decide;
    int (*step)();
    int parameters_step;
    int first_pick_step;
    // The record's group and layer.
    int32_t (*group)();
    int32_t (*layer)();
};

template <typename Command, typename Hooks, typename Params>
Module Row(const char* name, Hooks& (*hooks)(), void (*reset)(), const Params& decide, int parameters, int first) {
    std::vector<uint8_t> bytes(sizeof decide);
    std::memcpy(bytes.data(), &decide, sizeof decide);
    return Module{name,
                  Command::kId,
                  [] { return BindModule<Command>(); },
                  reset,
                  [hooks](std::function<void(int)> shown, std::function<bool(int, int)> popup,
                          std::function<void(int)> start) {
                      Hooks& h = hooks();
                      h.show_dialog = shown;
                      h.popup = popup;
                      h.start_command = start;
                  },
                  bytes,
                  Command::Step,
                  parameters,
                  first,
                  [] { return Command::Record().group; },
                  [] { return Command::Record().layer; }};
}

class DimMarkPopupTest : public CommandSurfaceTest {
protected:
    DimMarkPopupTest() : CommandSurfaceTest(kWindow, "/home/user/dim_mark.zem") {}
    void TearDown() override {
        CommandSurfaceTest::TearDown();
        ResetRebarDimHooks();
        ResetRebarMarkHooks();
        CRebarDimList().FreeMemory();
        CRebarMarkList().FreeMemory();
        ClearTouchFlags();
    }
    static void ClearTouchFlags() {
        CZemInfo zem;
        zem.ClearTouchLayerFlag();
        zem.ClearTouchAttrFlag();
    }
    // `m` started and decided: at its first pick.
    void Begin(const Module& m) {
        module = m.bind();
        ASSERT_EQ(module.start(m.id), 1);
        ASSERT_EQ(SendRecord(m.id, 902, m.decide.data(), m.decide.size()), 1);
        ASSERT_EQ(m.step(), m.first_pick_step);
    }

    static std::vector<Module> Modules() {
        B_RCBMSR dim{};
        dim.pitch = 150;
        dim.bar_count = 4;
        dim.text_height = dim.text_width = 3;
        B_RCBSIGN mark{};
        std::strcpy(mark.name, "S1");
        std::strcpy(mark.bar, "D13");
        mark.bar_count = 10;
        mark.text_height = mark.text_width = 2;
        return {Row<CRebarDimCommand>("bar dimension", RebarDimCommandHooks, ResetRebarDimHooks, dim,
                                      kDimParameters, kDimBase1),
                Row<CRebarMarkCommand>("bar mark", RebarMarkCommandHooks, ResetRebarMarkHooks, mark,
                                       kMarkParameters, kMarkBase)};
    }
};

TEST_F(DimMarkPopupTest, EachItemOfPopup376DoesWhatItNames) {
    struct Item {
        unsigned id;
        const char* what;
        int started;       // the command started over this one, 0 none
        bool shown;        // the dialog shown again, its field focused
        bool back_to_one;  // the command back at step 1
        int (CZemInfo::*flag)();  // the touch flag armed
    } const items[] = {
        {560, "初期状態に戻す", 0, false, true, nullptr},
        {561, "パラメータ変更", 0, true, false, nullptr},
        {568, "ペン設定", 310, false, false, nullptr},
        {569, "レイア設定", 307, false, false, nullptr},
        {570, "タッチレイア", 0, false, false, &CZemInfo::TouchedLayer},
        {571, "タッチ属性", 0, false, false, &CZemInfo::TouchedAttr},
    };
    for (const Module& m : Modules()) {
        for (const Item& item : items) {
            SCOPED_TRACE(std::string(m.name) + ": " + item.what);
            std::vector<int> shown, started;
            m.reset_hooks();
            m.hooks([&](int how) { shown.push_back(how); }, [](int, int) { return true; },
                    [&](int id) { started.push_back(id); });
            ClearTouchFlags();
            ASSERT_NO_FATAL_FAILURE(Begin(m));
            shown.clear();
            EXPECT_EQ(module.on_popup(item.id), 1);
            EXPECT_EQ(m.step(), item.back_to_one ? m.parameters_step : m.first_pick_step);
            EXPECT_EQ(shown, item.shown ? std::vector<int>{1} : std::vector<int>{});
            EXPECT_EQ(started, item.started != 0 ? std::vector<int>{item.started} : std::vector<int>{});
            if (item.flag != nullptr) {
                CZemInfo zem;
                EXPECT_NE((zem.*item.flag)(), 0);
            }
            EXPECT_EQ(CWorkList::data.mode, m.id) << "the command stays current";
            EXPECT_EQ(module.on_popup(562), 0) << "an item of another popup";
            module.release();
        }
    }
}

TEST_F(DimMarkPopupTest, TheRightButtonOpensThePopupOrCancelsWithoutIt) {
    for (const Module& m : Modules()) {
        for (bool can_show : {true, false}) {
            SCOPED_TRACE(std::string(m.name) + (can_show ? ": the popup shown" : ": no popup to be had"));
            std::vector<POINT> popups;
            m.reset_hooks();
            m.hooks([](int) {},
                    [&](int x, int y) {
                        popups.push_back(POINT{x, y});
                        return can_show;
                    },
                    [](int) {});
            ASSERT_NO_FATAL_FAILURE(Begin(m));
            RightClick(120, 80);
            ASSERT_EQ(popups.size(), 1u) << "at the cursor";
            EXPECT_EQ(popups[0].x, 120);
            EXPECT_EQ(popups[0].y, 80);
            EXPECT_EQ(m.step(), can_show ? m.first_pick_step : m.parameters_step);
            module.release();
        }
    }
}

TEST_F(DimMarkPopupTest, TheRecordFollowsThePenBarAndTheUsersPenComesBackOnlyWhileCurrent) {
    for (const Module& m : Modules()) {
        SCOPED_TRACE(m.name);
        m.reset_hooks();
        H_FIG user{};
        user.group = 2;
        user.layer = 5;
        user.colour = 0x445566;
        CPenSpec::hfig = user;
        ASSERT_NO_FATAL_FAILURE(Begin(m));
        EXPECT_EQ(m.group(), 2) << "the decide takes the pen's group";
        CPenSpec::hfig.group = 1;
        ASSERT_EQ(module.sync_pen(2), 1);
        CPenSpec::hfig.layer = 3;
        ASSERT_EQ(module.sync_pen(3), 1);
        EXPECT_EQ(m.group(), 1);
        EXPECT_EQ(m.layer(), 3);
        // Another command current: the pen bar's pen is left alone.
        CWorkList::data.mode = 1030;
        CPenSpec::hfig.colour = 0x0000ff;
        ASSERT_EQ(module.sync_pen(-1), 1);
        EXPECT_EQ(+CPenSpec::hfig.colour, 0x0000ff);
        CWorkList::data.mode = static_cast<int16_t>(m.id);
        module.release();
        EXPECT_EQ(+CPenSpec::hfig.colour, 0x445566) << "the pen kept at the last change comes back";
        EXPECT_EQ(+CPenSpec::hfig.layer, 3);
        EXPECT_EQ(CWorkList::data.mode, 0);
    }
}

}  // namespace
}  // namespace dim_mark_popup_test
