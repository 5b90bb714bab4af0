// The main frame's tool and setting commands: greying and routing of the
// tool ids, the Options sheet's display rates, the paper and scale change,
// the background and grid switches and the pen bar's broadcast, on the Qt
// window layer with stand-in settings dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "PenSpec/PenSpec.h"
#include "dialogs/data_count_dlg.h"
#include "dialogs/manual_command.h"
#include "dialogs/version_info_dlg.h"
#include "draw/draw.h"
#include "korvo_resources.h"
#include "main_frame.h"
#include "module_registry.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/qt_window_layer.h"
#include "platform/ui.h"
#include "platform/wnd_backend.h"
#include "qt_test_app.h"
#include "zemfiletest/drawing_fixture.h"
#include "zeminfo/zeminfo.h"

namespace {

std::vector<std::string> g_heard;

// Modules with pens of their own that write down what the pen bar told them.
template <int N>
struct PenModule : public CDrawData {
    int SyncPen(int kind) {
        g_heard.push_back(std::to_string(N) + ":" + std::to_string(kind));
        return 1;
    }
};

int Beeps() {
    const std::vector<UiRecordEntry> record = UiRecord();
    return static_cast<int>(std::count_if(record.begin(), record.end(),
                                          [](const UiRecordEntry& e) { return e.kind == UiRecordEntry::Kind::kBeep; }));
}

std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const UiRecordEntry& e : UiRecord()) {
        if (e.kind == UiRecordEntry::Kind::kMessageBox) texts.push_back(e.text);
    }
    return texts;
}

// The settings dialogs, one row each: the command and the hook it runs.
struct DialogRow {
    int id;
    std::function<int()> CMainFrame::ToolDialogHooks::*hook;
};
const DialogRow kDialogRows[] = {
    {343, &CMainFrame::ToolDialogHooks::snap_settings},    {761, &CMainFrame::ToolDialogHooks::options_sheet},
    {763, &CMainFrame::ToolDialogHooks::steel_parameters}, {766, &CMainFrame::ToolDialogHooks::pen_groups},
    {767, &CMainFrame::ToolDialogHooks::paper_scale},      {1005, &CMainFrame::ToolDialogHooks::survey_settings},
    {1023, &CMainFrame::ToolDialogHooks::cross_section},   {1024, &CMainFrame::ToolDialogHooks::long_section},
    {1044, &CMainFrame::ToolDialogHooks::sxf_pen},
};

// A drawing with two open windows in a main window, the first one current.
class FrameToolsTest : public zemfile_test::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        TestApplication();
        layer_ = std::make_unique<CQtWindowLayer>();
        // Message boxes and beeps are answered and recorded as without a screen.
        SetMessageBoxHook(nullptr);
        SetMessageBeepHook(nullptr);
        for (const ResourceModule* m : kModules) RegisterResourceModule(m);
        ClearDialogAnswers();
        CMainFrame::ToolDialogs() = CMainFrame::ToolDialogHooks();
        CModuleRegistry::UnregisterAll();
        g_heard.clear();
        saved_mdi_count_ = CZemInfo::b_mdi.count;
        saved_background_ = CMainFrame::current_background;
        saved_bk_ = CDraw::BkColor;
        saved_ag_ = CDraw::AgColor;
        saved_mode_ = CZemInfo::b_mode;
        ASSERT_TRUE(main_.Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 700, 500)));
        CPeerLink::Pwnd = &main_;
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(views_[i].Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &main_, 100 + i));
            CZemInfo::b_mdi.wnd[i + 1].window = views_[i].m_hWnd;
        }
        CZemInfo::b_mdi.count = 2;
        CZemInfo::b_mdi.wnd[0].window = views_[0].m_hWnd;
        CZemInfo::_tbl->head.drawing.window = views_[0].m_hWnd;
    }
    void TearDown() override {
        EXPECT_EQ(PendingDialogAnswers(), 0) << "a dialog that was expected did not open";
        ClearDialogAnswers();
        for (BMDI_WND& record : CZemInfo::b_mdi.wnd) record.window = 0;
        CZemInfo::b_mdi.count = saved_mdi_count_;
        CZemInfo::_tbl->head.drawing.window = 0;
        if (CZemInfo::id_timer != 0) main_.KillTimer(CZemInfo::id_timer);
        CZemInfo::id_timer = 0;
        CPeerLink::Pwnd = nullptr;
        DestroyAllWindows();
        CMainFrame::ToolDialogs() = CMainFrame::ToolDialogHooks();
        CModuleRegistry::UnregisterAll();
        CMainFrame::current_background = saved_background_;
        CDraw::BkColor = saved_bk_;
        CDraw::AgColor = saved_ag_;
        CZemInfo::b_mode = saved_mode_;
        for (const ResourceModule* m : kModules) UnregisterResourceModule(m);
        layer_.reset();
        DrawingTest::TearDown();
    }
    static COLORREF BackgroundOf(const CWnd& window) {
        const WindowInfo* info = FindWindowInfo(window.m_hWnd);
        return info != nullptr ? info->windowClass.background : RGB(1, 2, 3);
    }
    static void Pump() {
        for (int i = 0; i < 5; ++i) CheckMessage();
    }

    CFrameWnd main_;
    CWnd views_[2];

private:
    static inline const ResourceModule* const kModules[] = {&korvo_resources, &korvo_dialogs_a, &korvo_dialogs_b};
    std::unique_ptr<CQtWindowLayer> layer_;
    int32_t saved_mdi_count_ = 0;
    int saved_background_ = 0;
    COLORREF saved_bk_ = 0;
    COLORREF saved_ag_ = 0;
    B_MODE saved_mode_{};
};

TEST_F(FrameToolsTest, SettingsDialogsStayGreyedAndBeepUntilInstalled) {
    for (const DialogRow& row : kDialogRows) {
        SCOPED_TRACE(row.id);
        ClearUiRecord();
        EXPECT_EQ(CMainFrame::CommandEnabled(row.id), 0);
        CMainFrame router;
        router.RouteCommand(row.id);
        EXPECT_EQ(Beeps(), 1);

        int runs = 0;
        CMainFrame::ToolDialogs().*row.hook = [&runs] {
            ++runs;
            return IDCANCEL;
        };
        EXPECT_EQ(CMainFrame::CommandEnabled(row.id), 1);
        router.RouteCommand(row.id);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(Beeps(), 1) << "no beep once the dialog is there";
    }
    // The switches and the commands whose dialogs are part of the program.
    for (const int id : {50, 51, 344, 760, 57664}) EXPECT_EQ(CMainFrame::CommandEnabled(id), 1) << id;
}

TEST_F(FrameToolsTest, RouterShowsTheDataCountAndTheVersionInformation) {
    // Also from a drawing window's route, which reaches the frame's router.
    for (const auto& [id, dialog] : {std::pair<int, UINT>{760, kDataCountTemplate}, {57664, kVersionInfoTemplate}}) {
        AnswerNextDialog(dialog, [](CDialog& shown) { PressDialogKey(shown, 0, VK_ESCAPE); });
        CMainFrame router;
        EXPECT_EQ(router.RouteCommand(id), 1);
        EXPECT_EQ(PendingDialogAnswers(), 0) << id;
    }
    // The manual: without one, the user is told.
    std::string manual;
    ASSERT_TRUE(HomePath("korvo.pdf", &manual));
    ASSERT_FALSE(FileExists(manual.c_str()));
    CMainFrame router;
    EXPECT_EQ(router.RouteCommand(888), 1);
    EXPECT_EQ(Messages(), std::vector<std::string>{kManualNotShownMessage});
}

TEST_F(FrameToolsTest, OptionsKeepEveryGroupsSizeOnScreen) {
    // Scales are kept as 1/n. Group 0 at 1/100, group 1 changes from 1/100
    // to 1/50 (twice the rate), group 2's scale is 0 (no ratio: it keeps its
    // rate), and the sheet adds group 4 at 1/200 by 1/25.
    const double scales[4] = {0.01, 0.01, 0, 0.01};
    const double rates[4] = {2.0, 3.0, 5.0, 1.0};
    for (int g = 0; g < 4; ++g) {
        listcommon::testing::SetGroupScales(g, scales[g], scales[g]);
        CZemInfo::xRate[g] = rates[g];
        CZemInfo::yRate[g] = rates[g] * 2;
    }
    int asDefault = -1;
    CMainFrame::ToolDialogs().options_sheet = [] {
        listcommon::testing::SetGroupScales(1, 0.02, 0.02);
        CZemInfo::_tbl->head.groups = 5;
        EXPECT_EQ(CZemInfo().AllocLocalMemory1(), 1);
        listcommon::testing::SetGroupScales(4, 0.005, 0.04);
        CZemInfo::xRate[4] = CZemInfo::yRate[4] = 0.0;
        return IDOK;
    };
    CMainFrame::ToolDialogs().apply_options = [&asDefault](int d) { asDefault = d; };
    PresetMessageBoxAnswers({IDNO});
    EXPECT_EQ(CMainFrame::Options(), 1);
    EXPECT_EQ(asDefault, 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], CMainFrame::kOptionsAsDefault);

    const double x[5] = {2.0, 6.0, 5.0, 1.0, 1.0};
    const double y[5] = {4.0, 12.0, 10.0, 2.0, 16.0};
    for (int g = 0; g < 5; ++g) {
        SCOPED_TRACE(g);
        EXPECT_DOUBLE_EQ(CZemInfo::xRate[g], x[g]);
        EXPECT_DOUBLE_EQ(CZemInfo::yRate[g], y[g]);
        const BMDI_WND& active = CZemInfo::b_mdi.wnd[0];
        ASSERT_NE(+active.x_rate, nullptr);
        ASSERT_NE(+active.y_rate, nullptr);
        EXPECT_DOUBLE_EQ(active.x_rate[g], x[g]);
        EXPECT_DOUBLE_EQ(active.y_rate[g], y[g]);
    }
}

TEST_F(FrameToolsTest, CancelledOptionsChangeNothingAndYesAppliesAsDefault) {
    CZemInfo::xRate[1] = 3.0;
    int applied = 0;
    int asDefault = -1;
    bool cancel = true;
    CMainFrame::ToolDialogs().options_sheet = [&cancel] {
        listcommon::testing::SetGroupScales(1, 0.5, 0.5);
        return cancel ? IDCANCEL : IDOK;
    };
    CMainFrame::ToolDialogs().apply_options = [&](int d) {
        ++applied;
        asDefault = d;
    };
    EXPECT_EQ(CMainFrame::Options(), 1);
    EXPECT_EQ(applied, 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_DOUBLE_EQ(CZemInfo::xRate[1], 3.0);

    // The mode page's auto save takes effect: the timer runs again.
    cancel = false;
    listcommon::testing::SetGroupScales(1, 1, 1);
    CZemInfo::b_mode.auto_save = 1;
    CZemInfo::b_mode.auto_save_interval = 30;
    PresetMessageBoxAnswers({IDYES});
    EXPECT_EQ(CMainFrame::Options(), 1);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(asDefault, 1);
    EXPECT_DOUBLE_EQ(CZemInfo::xRate[1], 1.5);
    EXPECT_NE(CZemInfo::id_timer, 0u);
    CZemInfo::b_mode.auto_save = 0;
    PresetMessageBoxAnswers({IDNO});
    CMainFrame::Options();
    EXPECT_EQ(CZemInfo::id_timer, 0u);
}

TEST_F(FrameToolsTest, PaperScaleGoesIntoTheActiveRecordAndTheCurrentWindowsEntry) {
    BMDI_WND& active = CZemInfo::b_mdi.wnd[0];
    BMDI_WND& current = CZemInfo::b_mdi.wnd[1];
    BMDI_WND& other = CZemInfo::b_mdi.wnd[2];
    ASSERT_NE(+active.scale_x, nullptr);
    ASSERT_NE(+current.scale_x, nullptr);
    ASSERT_NE(+other.scale_x, nullptr);
    for (BMDI_WND* record : {&active, &current, &other}) {
        for (int g = 0; g < 4; ++g) record->scale_x[g] = record->scale_y[g] = 1;
    }
    // The dialog leaves the frame settings behind; these say no frame.
    std::string settings;
    ASSERT_TRUE(HomePath("TEMP\\fig_frame.dat", &settings));
    int answer = IDCANCEL;
    CMainFrame::ToolDialogs().paper_scale = [&answer, &settings] {
        for (int g = 0; g < 4; ++g) listcommon::testing::SetGroupScales(g, 50 + g, 20 + g);
        if (answer == IDOK) CFile(settings.c_str(), CFile::modeCreate | CFile::modeWrite).Write("\0\0\0", 4);
        return answer;
    };
    EXPECT_EQ(CMainFrame::ChangePaperScale(), 1);
    EXPECT_DOUBLE_EQ(active.scale_x[3], 1);
    EXPECT_DOUBLE_EQ(current.scale_x[3], 1);

    answer = IDOK;
    EXPECT_EQ(CMainFrame::ChangePaperScale(), 1);
    EXPECT_FALSE(FileExists(settings.c_str())) << "the paper frame took the settings up";
    for (int g = 0; g < 4; ++g) {
        SCOPED_TRACE(g);
        for (const BMDI_WND* record : {&active, &current}) {
            EXPECT_DOUBLE_EQ(record->scale_x[g], 50 + g);
            EXPECT_DOUBLE_EQ(record->scale_y[g], 20 + g);
        }
        EXPECT_DOUBLE_EQ(other.scale_x[g], 1) << "another window keeps its own scales";
    }
}

TEST_F(FrameToolsTest, BackgroundRepaintsOnlyWhenItChanges) {
    CMainFrame::current_background = 0;
    // A pen of the background's colour as it was before the first switch.
    CPenSpec::hfig.colour = static_cast<int32_t>(CDraw::BkColor);
    struct Step {
        int command;
        int result;
        COLORREF brush;
        uint8_t byte;
        COLORREF bk;
    };
    const Step steps[] = {
        {50, 1, RGB(255, 255, 255), 1, RGB(255, 255, 255)},  // the first press always applies
        {50, 0, RGB(255, 255, 255), 1, RGB(255, 255, 255)},  // the same again: nothing
        {51, 1, RGB(0, 0, 0), 0, RGB(0, 0, 0)},
        {51, 0, RGB(0, 0, 0), 0, RGB(0, 0, 0)},
        {50, 1, RGB(255, 255, 255), 1, RGB(255, 255, 255)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        // Invalidation shows as the brush filling a window at its next paint.
        for (CWnd& view : views_) {
            Pump();
            CClientDC dc(&view);
            const CRect whole(0, 0, 300, 200);
            dc.FillSolidRect(&whole, RGB(10, 20, 30));
        }
        EXPECT_EQ(CMainFrame::SetBackgroundColor(step.command), step.result);
        Pump();
        for (CWnd& view : views_) {
            EXPECT_EQ(BackgroundOf(view), step.brush);
            const QColor pixel = CQtWindowLayer::WindowPixels(view.m_hWnd).pixelColor(150, 100);
            if (step.result == 1) {
                EXPECT_EQ(RGB(pixel.red(), pixel.green(), pixel.blue()), step.brush);
            } else {
                EXPECT_EQ(RGB(pixel.red(), pixel.green(), pixel.blue()), RGB(10, 20, 30)) << "no repaint";
            }
        }
        EXPECT_EQ(+CZemInfo::_tbl->head.drawing.background, step.byte);
        EXPECT_EQ(CDraw::BkColor, step.bk);
        // The pen of the old background's colour is seen on the new one.
        if (&step == &steps[0]) {
            EXPECT_EQ(static_cast<COLORREF>(CPenSpec::hfig.colour), CDraw::AgColor);
        }
    }
}

TEST_F(FrameToolsTest, GridShowsOnlyWithAPitchAndGoesAgain) {
    _TABLE& table = *CZemInfo::_tbl;
    CMainFrame::current_background = 0;
    CMainFrame::SetBackgroundColor(50);
    auto inked = [&] {
        Pump();
        const QImage image = CQtWindowLayer::WindowPixels(views_[0].m_hWnd);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) != Qt::white ? 1 : 0;
        }
        return count;
    };
    CZemInfo::xRate[0] = CZemInfo::yRate[0] = 1.0;
    CZemInfo::WndRect = RECT{0, 0, 300, 200};
    CPenSpec::hfig.group = 0;
    const int before = inked();
    // A start with the grid off leaves no pitch: switching it on draws nothing.
    table.head.drawing.grid_shown = 0;
    table.head.drawing.grid_x = table.head.drawing.grid_y = 0;
    EXPECT_EQ(CMainFrame::ToggleGrid(), 1);
    EXPECT_EQ(+table.head.drawing.grid_shown, 1);
    EXPECT_EQ(inked(), before);
    EXPECT_EQ(CMainFrame::ToggleGrid(), 1);
    EXPECT_EQ(+table.head.drawing.grid_shown, 0);
    // Switched off, the view was painted again: as it shows without the
    // grid (with whatever the drawing holds, such as a paper frame).
    const int without_grid = inked();

    table.head.drawing.grid_x = table.head.drawing.grid_y = 20;
    CMainFrame::ToggleGrid();
    EXPECT_GT(inked(), without_grid);
    CMainFrame::ToggleGrid();
    EXPECT_EQ(inked(), without_grid) << "switched off, the view is painted again without it";
}

TEST_F(FrameToolsTest, PenBarChoiceReachesTheCurrentPenAndTheModulesInTheirOrder) {
    std::strcpy(CZemInfo::_tbl->layer[0].name, "基本");
    std::strcpy(CZemInfo::_tbl->layer[1].name, "寸法");
    CZemInfo::_tbl->head.layers = 2;
    CPenSpec::hfig.layer = 0;
    CPenSpec pens;
    ASSERT_EQ(pens.CreateInfoBar(&main_), 1);
    CComboBox* layers = nullptr;
    for (HWND child : GetChildWindows(CPenSpec::InfoBar()->m_hWnd)) {
        CWnd* w = CWnd::FromHandle(child);
        if (w != nullptr && w->GetDlgCtrlID() == static_cast<int>(CPenSpec::kLayerList)) layers = static_cast<CComboBox*>(w);
    }
    ASSERT_NE(layers, nullptr);
    ASSERT_GE(layers->GetCount(), 2);

    CMainFrame router;
    // No module with a pen of its own runs: only the current pen changes.
    layers->SetCurSel(1);
    EXPECT_EQ(router.OnPenBarSelect(CPenSpec::kLayerList), 1);
    EXPECT_EQ(+CPenSpec::hfig.layer, 1);
    EXPECT_TRUE(g_heard.empty());

    // The wall command (third) hears before the thread command (last); a
    // module outside the bar's list (the figures) hears nothing.
    CModuleRegistry::Register("CThreadCommand", BindModule<PenModule<29>>());
    CModuleRegistry::Register("CWallCommand", BindModule<PenModule<3>>());
    CModuleRegistry::Register("CFigureCommand", BindModule<PenModule<0>>());
    layers->SetCurSel(0);
    router.OnPenBarSelect(CPenSpec::kLayerList);
    EXPECT_EQ(+CPenSpec::hfig.layer, 0);
    router.OnPenBarSelect(CPenSpec::kColorList);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"3:3", "29:3", "3:6", "29:6"}));
}

}  // namespace
