// Every command the registry holds, installed as the program installs them
// (its dialogs bound) and started through the dispatcher on a window of
// pixels: a dialog that shows at the start is answered with OK on its
// defaults (the slope's rows dialog with one row typed first), then the
// command's first feedback is drawn by the gesture it begins with (a move,
// a click on a line's end or on a circle, a move away), and the
// command is ended each way a command is ended from outside: Esc, a
// repaint and a move before Esc, another command's start, the cancel of a
// switch to another drawing window. A second round drives each command
// through a window over a house's roof, a base point and a placing click,
// as the editing commands complete, answering the dialogs that show.
// After each step the window shows what a fresh paint of the drawing shows
// (no figure wiped, nothing left drawn, inverted or not); a cancelled
// command records no undo step, and no click records more than one.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <QImage>

#include "command_modules.h"
#include "pen_palette_command_register.h"
#include "ZemFile/ZemFile.h"
#include "dispatcher_services.h"
#include "korvo_resources.h"
#include "mode_dispatcher.h"
#include "module_registry.h"
#include "navigate/navigate.h"
#include "platform/dialog.h"
#include "platform/raster_surface.h"
#include "platform/resource.h"
#include "platform/window.h"
#include "platform/wnd.h"
#include "listcommon/window_surface.h"
#include "shared/module_record.h"
#include "shared/tests/command_surface_fixture.h"
#include "zeminfo/defaults.h"
#include "edit/scale_command.h"
#include "edit/scale_dlg.h"
#include "civil/slope_command.h"
#include "civil/slope_dlg.h"

namespace {

constexpr HWND kWindow = 0x5e57;
// The pick fixture's window, whose view the drawing fills.
constexpr int kWidth = 420;
constexpr int kHeight = 297;
// The figures' colour: red, whose inversion is never the white background,
// so that a band over a figure is not taken for a wiped figure.
constexpr int32_t kFigureColour = 0x0000C0;
constexpr QRgb kWhite = 0xFFFFFFFF;

// What ends a command in each case.
enum Ending { kEsc, kRepaintThenEsc, kAnotherCommand, kWindowSwitch, kEndings };
const char* const kEndingNames[kEndings] = {"Esc", "a repaint, then Esc", "another command", "a window switch"};

// Commands whose first click already makes what they make (a delete at
// the cursor): only moved over, so that no step is theirs.
const std::set<int> kFirstClickCommits = {408};

// Commands whose first pick is a circle or an arc (the radius, diameter
// and arc length dimensions): their gesture begins on the circle.
const std::set<int> kBeginOnACircle = {503, 506, 507};

// The editing commands the completing round must see complete: each
// records exactly one step for its window, base point and placing click.
// The scale changes step their factor once before the decide.
const std::set<int> kMustComplete = {250, 251, 254, 255, 304, 305};

class FeedbackRegistryTest : public CommandSurfaceTest {
protected:
    FeedbackRegistryTest() : CommandSurfaceTest(kWindow, "/home/user/every_command.zem") {}
    void SetUp() override {
        CommandSurfaceTest::SetUp();
        saved_background_ = CDraw::BkColor;
        CDraw::BkColor = 0xFFFFFF;
        // The dimensions' text size as the program's settings start it: the
        // dimension dialogs decide on it, and refuse a size of 0.
        saved_mode_ = CZemInfo::b_mode;
        const B_MODE defaults = DefaultModes();
        CZemInfo::b_mode.dim_char_height = defaults.dim_char_height;
        CZemInfo::b_mode.dim_char_width = defaults.dim_char_width;
        RegisterResourceModule(&korvo_dialogs_a);
        RegisterResourceModule(&korvo_dialogs_b);
        // A drawing window of its own on a surface of pixels, which the
        // guide under the cursor draws its signs on, as the program's.
        ASSERT_TRUE(view_.CreateEx(0, nullptr, "drawing", WS_POPUP | WS_VISIBLE, RECT{0, 0, kWidth, kHeight}, nullptr, 0));
        listcommon::testing::BindDrawingWindow(kWindow, nullptr);
        SetWindowSurface(view_.m_hWnd, &raster_);
        CZemInfo::_tbl->head.drawing.window = view_.m_hWnd;
        CZemInfo::b_mdi.wnd[0].window = view_.m_hWnd;
        ASSERT_EQ(CNavigate::Create(&view_, 1), 1);
        // A repaint asked for is carried out before what is left is looked
        // at, as the window's next paint would.
        SetWindowRequestHook([this](const WindowRequest& r) {
            if (r.kind == WindowRequest::Kind::kInvalidate && r.window == view_.m_hWnd) repaint_asked_ = true;
        });
        CModuleRegistry::UnregisterAll();
        ResetDispatcherServices();
        // The guide under the cursor as the program has it; no frame, no
        // companions, no menus.
        DispatcherServices& s = Services();
        s.prt_windows = [](int, int) {};
        s.status_text = [](int, const char*) {};
        s.set_cursor = [](UINT) {};
        s.track_popup = [](UINT) {};
        s.cursor_snap = [](int, int) { return 0; };
        s.left_click_hook = [](unsigned, int, int) { return 0; };
        s.right_click_hook = [](CWnd*, unsigned, int, int) { return 0; };
        s.get_task_hwnd = [](int, HWND* out) {
            *out = 0;
            return 0;
        };
        // The program's own list of modules, with their dialogs, and the
        // pen palette, which the main frame installs itself.
        RegisterCommandModules();
        RegisterPenPaletteCommand();
        CZemInfo::b_snap.end = 1;
    }
    void TearDown() override {
        // The modules' dialogs live for the process; their windows go now,
        // while the window layer is there to take them.
        for (CDialog* d : ExistingDialogs()) d->DestroyWindow();
        CModuleRegistry::UnregisterAll();
        ResetDispatcherServices();
        SetWindowRequestHook(nullptr);
        CUndoStack::FreeMemory(view_.m_hWnd);
        SetWindowSurface(view_.m_hWnd, nullptr);
        listcommon::testing::BindDrawingWindow(kWindow, &surface);
        view_.DestroyWindow();
        UnregisterResourceModule(&korvo_dialogs_b);
        UnregisterResourceModule(&korvo_dialogs_a);
        CDraw::BkColor = saved_background_;
        CZemInfo::b_mode = saved_mode_;
        CommandSurfaceTest::TearDown();
    }

    // The drawing alone painted on `on` over the white window.
    static void PaintDrawing(CSurface* on) {
        CDC dc(on);
        CBrush white(RGB(255, 255, 255));
        const RECT all{0, 0, on->Width(), on->Height()};
        dc.FillRect(&all, &white);
        CDrawData().Redraw(&dc);
    }
    // The window as a fresh paint of the drawing shows it, no command
    // running: the view's list made anew from the drawing, as the whole
    // view's redraw makes it, then painted.
    QImage FreshPaint() {
        pick.GetDataFromList();
        CRasterSurface fresh(kWidth, kHeight);
        PaintDrawing(&fresh);
        return fresh.Image();
    }
    // The window painted afresh as the drawing window paints: the drawing,
    // then the running command's feedback.
    void Paint() {
        repaint_asked_ = false;
        PaintDrawing(&raster_);
        // The window layer's fill has wiped the guide's signs, which the
        // drawing window's paint forgets before anything is drawn.
        CNavigate::WindowPainted(view_.m_hWnd);
        CClientDC dc(view_.m_hWnd);
        CModeDispatcher().Redraw(&dc);
    }
    void PaintIfAsked() {
        if (repaint_asked_) Paint();
    }

    // The drawing the commands meet, in red, stored and shown: lines
    // crossing and meeting at their ends; a house, whose roof lines stand
    // on the box's top edge; a circle crossed by a line.
    void Drawing() {
        std::vector<LINE> lines;
        const int ends[][4] = {{30, 80, 170, 80}, {80, 20, 80, 140}, {170, 80, 170, 20}, {30, 140, 170, 20},
                               // The house.
                               {250, 150, 390, 150}, {390, 150, 390, 260}, {390, 260, 250, 260}, {250, 260, 250, 150},
                               {265, 150, 320, 125}, {320, 125, 375, 150},
                               // The line under the circle.
                               {30, 200, 190, 200}};
        // Each figure has an id of its own, as in a drawing the program
        // made: a delete takes the stored figure of the id it picked, so
        // shared ids would take another line than the one shown.
        int32_t id = 1;
        for (const auto& e : ends) {
            const DPT a = B(e[0], e[1]), b = B(e[2], e[3]);
            LINE l = Ln(0, a.x, a.y, b.x, b.y);
            l.header.colour = kFigureColour;
            l.header.id = id++;
            lines.push_back(l);
        }
        pick.Store(lines);
        const DPT centre = B(100, 220);
        CIRL c = Ci(0, centre.x, centre.y, 40);
        c.header.colour = kFigureColour;
        c.header.id = id++;
        pick.Store(std::vector<CIRL>{c});
        pick.GetDataFromList();
    }
    void Mouse(UINT message, int x, int y) { CModeDispatcher().OnMouse(&view_, static_cast<int>(message), 0, x, y); }
    void MoveClick(int x, int y) {
        Mouse(WM_MOUSEMOVE, x + 1, y);
        Mouse(WM_MOUSEMOVE, x, y);
        Mouse(WM_LBUTTONDOWN, x, y);
    }

    // The modeless dialogs shown now.
    static std::vector<CDialog*> ShownDialogs() {
        std::vector<CDialog*> shown;
        for (CDialog* d : ExistingDialogs()) {
            if (d->IsWindowVisible()) shown.push_back(d);
        }
        return shown;
    }
    // Each dialog shown answered as a user takes its defaults: its decide
    // (902), else OK; `first` done in it before. The dialogs the answer
    // shows are answered too, a few rounds deep.
    static void AnswerDialogs(const std::function<void(CDialog&)>& first = nullptr) {
        std::set<CDialog*> answered;
        for (int round = 0; round < 3; ++round) {
            bool any = false;
            for (CDialog* d : ShownDialogs()) {
                if (!answered.insert(d).second) continue;
                any = true;
                if (first) first(*d);
                if (!d->IsWindowVisible()) continue;
                if (DialogItemVisible(*d, 902) && DialogItemEnabled(*d, 902)) {
                    PressDialogButton(*d, 902);
                } else if (DialogItemVisible(*d, IDOK) && DialogItemEnabled(*d, IDOK)) {
                    PressDialogButton(*d, IDOK);
                }
            }
            if (!any) break;
        }
    }
    // What a user types into the dialog of `id` before its OK where the
    // defaults make nothing: the slope's rows dialog starts with no rows,
    // whose slope has no lines to place, so one row is typed and inserted.
    static std::function<void(CDialog&)> Typed(int id) {
        if (id != CSlopeCommand::kSlope) return nullptr;
        return [](CDialog& d) {
            if (dynamic_cast<CSlopeDlg*>(&d) == nullptr) return;
            d.SetDlgItemText(CSlopeDlg::kHeight, "20");
            d.SetDlgItemText(CSlopeDlg::kGradient, "1.5");
            d.SetDlgItemText(CSlopeDlg::kBerm, "10");
            PressDialogButton(d, CSlopeDlg::kInsert);
        };
    }
    // A dialog the command left shown is put away, so that the next
    // command starts on a window without it.
    static void HideDialogs() {
        for (CDialog* d : ShownDialogs()) d->ShowWindow(SW_HIDE);
    }

    // What differs between the window and `fresh`; empty when they agree.
    // With `lost_only`, only the figures' pixels that are gone (shown as
    // background where the drawing has a figure): what a band over them
    // may not do.
    std::string Differs(const QImage& fresh, bool lost_only = false) const {
        return Differs(raster_.Image(), fresh, lost_only);
    }
    // The same for `now` as the window.
    static std::string Differs(const QImage& now, const QImage& fresh, bool lost_only) {
        int lost = 0, added = 0;
        int first_x = -1, first_y = -1;
        for (int y = 0; y < kHeight; ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(now.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(fresh.constScanLine(y));
            for (int x = 0; x < kWidth; ++x) {
                if (a[x] == b[x]) continue;
                const bool gone = b[x] != kWhite && a[x] == kWhite;
                if (lost_only && !gone) continue;
                if (gone) {
                    ++lost;
                } else {
                    ++added;
                }
                if (first_x < 0) {
                    first_x = x;
                    first_y = y;
                }
            }
        }
        if (lost == 0 && added == 0) return {};
        char text[160];
        std::snprintf(text, sizeof text, "%d figure pixels wiped, %d pixels drawn that a fresh paint has not (first at %d,%d); ",
                      lost, added, first_x, first_y);
        return text;
    }

    // A new start on the drawing, its window painted, no history.
    void Begin() {
        HideDialogs();
        // What the last command made or held goes with the drawing.
        struct Buffer : CDrawData {
            using CDrawData::ClearBuffer;
        };
        Buffer().ClearBuffer();
        CZemFile().EmptyDrawing();
        std::memset(&CWorkList::data, 0, sizeof(WRK_LST));
        CZemInfo::ms = MS_LST{};
        CZemInfo::f_dsp.repainted = 1;
        Drawing();
        CUndoStack::FreeMemory(view_.m_hWnd);
        Paint();
    }

    // What is wrong after `id` was started, given its first feedback and
    // ended by `ending`; empty when nothing.
    std::string Run(int id, Ending ending) {
        Begin();
        const QImage fresh = FreshPaint();
        CModeDispatcher().StartCommand(id);
        AnswerDialogs(Typed(id));
        PaintIfAsked();
        // On a line's end, or on the circle's right for a command that
        // begins with a circle.
        const POINT at = kBeginOnACircle.count(id) != 0 ? POINT{140, 220} : POINT{30, 80};
        Mouse(WM_MOUSEMOVE, at.x + 1, at.y + 1);
        if (kFirstClickCommits.count(id) == 0) {
            Mouse(WM_MOUSEMOVE, at.x, at.y);
            Mouse(WM_LBUTTONDOWN, at.x, at.y);
            AnswerDialogs();
        }
        Mouse(WM_MOUSEMOVE, 130, 50);
        Mouse(WM_MOUSEMOVE, 134, 54);
        Mouse(WM_MOUSEMOVE, 135, 55);
        PaintIfAsked();
        std::string wrong;
        const int steps = CUndoStack::UndoSteps();
        // A command the gesture completed (a click that makes its figure)
        // made one step.
        if (steps > 1) wrong += std::to_string(steps) + " undo steps for one click; ";
        // The feedback as it is now equals a fresh paint of the window,
        // with what the command draws again on its next moves: nothing
        // wiped under it, nothing stale beside it.
        const QImage shown = raster_.Image();
        if (!Differs(fresh, false).empty()) shown_.insert(id);
        Paint();
        Mouse(WM_MOUSEMOVE, 134, 54);
        Mouse(WM_MOUSEMOVE, 135, 55);
        PaintIfAsked();
        const std::string unlike = Differs(shown, raster_.Image(), false);
        if (!unlike.empty()) wrong += "at the first feedback, against a repaint: " + unlike;
        const char* owner = CModuleRegistry::OwnerName(id);
        switch (ending) {
            case kEsc: CModeDispatcher().StartCommand(323); break;
            case kRepaintThenEsc: {
                Paint();
                Mouse(WM_MOUSEMOVE, 140, 60);
                Mouse(WM_MOUSEMOVE, 145, 65);
                CModeDispatcher().StartCommand(323);
                break;
            }
            case kAnotherCommand:
                // The layer and group delete, which shows nothing but its
                // dialog; under it, the single delete.
                CModeDispatcher().StartCommand(std::strcmp(owner, "CLayerDeleteCommand") == 0 ? 404 : 406);
                break;
            default: CModeDispatcher().CancelMode(); break;
        }
        PaintIfAsked();
        if (CNavigate::SquareShown() || CNavigate::CrossShown()) wrong += "a guide sign counted as shown; ";
        if (CUndoStack::UndoSteps() != steps) wrong += "the end changed the history; ";
        // What the drawing now holds, painted afresh.
        wrong += Differs(FreshPaint(), false);
        CModeDispatcher().StartCommand(323);
        return wrong;
    }

    // What is wrong after `id` was driven as an editing command completes:
    // a window over the house's roof, a base point under it, a turn and a
    // placing click, the dialogs answered; then Esc. `completed` tells
    // whether it recorded a step.
    std::string Complete(int id, bool* completed) {
        Begin();
        // The scale changes' spin stepped up once, as its arrow does.
        std::function<void(CDialog&)> up = Typed(id);
        if (id == 304 || id == 305) {
            up = [](CDialog& d) {
                if (CWnd* spin = d.GetDlgItem(CScaleDlg::kSpin)) {
                    d.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1), static_cast<LPARAM>(spin->GetSafeHwnd()));
                }
            };
        }
        std::string wrong;
        int steps = 0;
        auto step = [&](const char* what) {
            AnswerDialogs(up);
            PaintIfAsked();
            const int now = CUndoStack::UndoSteps();
            if (now > steps + 1) wrong += std::string(what) + " recorded " + std::to_string(now - steps) + " undo steps; ";
            steps = now;
            // Whatever the command shows now, the drawing it has made is
            // not wiped under it.
            const std::string wiped = Differs(FreshPaint(), true);
            if (!wiped.empty()) wrong += std::string("after ") + what + ": " + wiped;
        };
        CModeDispatcher().StartCommand(id);
        step("the start");
        MoveClick(255, 115);
        Mouse(WM_MOUSEMOVE, 330, 140);
        step("the window's first corner");
        MoveClick(385, 149);
        step("the window's second corner");
        MoveClick(320, 165);
        step("the base point");
        Mouse(WM_MOUSEMOVE, 350, 110);
        Mouse(WM_MOUSEMOVE, 360, 100);
        MoveClick(360, 100);
        step("the placing click");
        *completed = steps > 0;
        CModeDispatcher().StartCommand(323);
        PaintIfAsked();
        // An Esc may end what the clicks began (a polyline): one step then.
        if (CUndoStack::UndoSteps() > steps + 1) wrong += "Esc recorded more than one undo step; ";
        wrong += Differs(FreshPaint(), false);
        return wrong;
    }

    CWnd view_;
    CRasterSurface raster_{kWidth, kHeight};
    bool repaint_asked_ = false;
    COLORREF saved_background_ = 0;
    B_MODE saved_mode_{};
    // The commands whose gesture showed something.
    std::set<int> shown_;
};

// Every id of the registry's table, each owned by a module the program
// installs.
std::vector<int> EveryId() {
    std::vector<int> ids;
    for (int id = 1; id < 10000; ++id) {
        if (CModuleRegistry::InTable(id)) ids.push_back(id);
    }
    return ids;
}

TEST_F(FeedbackRegistryTest, EveryCommandEndedFromOutsideLeavesTheWindowAsAFreshPaintAndNoStep) {
    const std::vector<int> ids = EveryId();
    ASSERT_GT(ids.size(), 200u);
    for (int id : ids) {
        if (!CModuleRegistry::Ready(id)) {
            ADD_FAILURE() << id << " (" << CModuleRegistry::OwnerName(id) << ") is not installed by the program";
            continue;
        }
        for (int e = 0; e < kEndings; ++e) {
            const std::string wrong = Run(id, static_cast<Ending>(e));
            if (!wrong.empty()) {
                ADD_FAILURE() << id << " (" << CModuleRegistry::OwnerName(id) << "), " << kEndingNames[e] << ": "
                              << wrong;
            }
        }
    }
    // The commands that wait for their dialog's decide before they show
    // anything (dimensions, a wall, the placed parts, a slope, bars, a
    // clothoid, road marks): answered, they show their marks and bands.
    for (int id : {500, 501, 502, 503, 504, 505, 506, 507, 606, 800, 801, 802, 803, 805, 808, 815, 1019, 1030, 1032,
                   1035, 1042, 1050}) {
        EXPECT_EQ(shown_.count(id), 1u) << id << " showed nothing";
    }
}

TEST_F(FeedbackRegistryTest, EveryCommandDrivenToItsEndLeavesTheWindowAsAFreshPaintAndOneStepAClick) {
    for (int id : EveryId()) {
        if (!CModuleRegistry::Ready(id)) continue;
        bool completed = false;
        const std::string wrong = Complete(id, &completed);
        if (!wrong.empty()) ADD_FAILURE() << id << " (" << CModuleRegistry::OwnerName(id) << "): " << wrong;
        if (kMustComplete.count(id) != 0) {
            EXPECT_TRUE(completed) << id << " made nothing";
        }
    }
}

}  // namespace
