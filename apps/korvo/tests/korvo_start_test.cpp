#include "main_frame.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "korvo_resources.h"
#include "platform/home.h"
#include "platform/menu.h"
#include "platform/qt_window_layer.h"
#include "platform/registry.h"
#include "platform/resource.h"
#include "platform/ui.h"
#include "qt_test_app.h"

namespace {

// The popups of menu 157 in order, as the window shows them (the mnemonic
// letter behind each caption).
const char16_t* const kPopups[] = {u"ﾌｧｲﾙ", u"作図", u"部品", u"画像", u"補助", u"編集", u"変形",
                                   u"寸法", u"文字", u"削除", u"専用", u"ツール", u"表示", u"ﾍﾙﾌﾟ"};

// How many pixels of `area` in `shot` differ from the colour most of them have.
int ForegroundPixels(const QImage& shot, const QRect& area) {
    std::map<QRgb, int> counts;
    const QRect r = area.intersected(shot.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) ++counts[shot.pixel(x, y)];
    }
    int most = 0;
    int total = 0;
    for (const auto& [colour, n] : counts) {
        most = std::max(most, n);
        total += n;
    }
    return total - most;
}

// Forgets the layout korvo keeps (so that every case starts as docked).
void ForgetBarLayout() {
    HKEY key = 0;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\TEMBROVA\\KORVO professional\\BarState", 0, KEY_ALL_ACCESS,
                     &key) == 0) {
        RegDeleteValue(key, "Count");
        RegCloseKey(key);
    }
}

class KorvoStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        RegisterResourceModule(&korvo_resources);
        layer = std::make_unique<CQtWindowLayer>();
        ForgetBarLayout();
        frame = StartMainWindow(&app, SW_SHOWMAXIMIZED);
        ASSERT_NE(frame, nullptr);
        CheckMessage();
        main = qobject_cast<QMainWindow*>(CQtWindowLayer::OuterWidget(*frame));
        ASSERT_NE(main, nullptr);
    }
    void TearDown() override {
        layer.reset();
        UnregisterResourceModule(&korvo_resources);
    }
    std::vector<QToolBar*> ToolBars() {
        std::vector<QToolBar*> bars;
        for (int i = 0; i < 3; ++i) bars.push_back(qobject_cast<QToolBar*>(CQtWindowLayer::OuterWidget(frame->ToolBar(i))));
        return bars;
    }

    CWinApp app{"KORVO professional"};
    std::unique_ptr<CQtWindowLayer> layer;
    CMainFrame* frame = nullptr;
    QMainWindow* main = nullptr;
};

TEST_F(KorvoStartTest, MainFrameHasItsMenuToolbarsStatusBarAndOneDrawing) {
    EXPECT_EQ(main->windowTitle(), "KORVO professional 5.0");
    EXPECT_EQ(app.m_pMainWnd, frame);

    // Menu 157: fourteen popups with their Japanese captions, in the window's menu bar.
    const MenuTree menu = ReadMenu(::GetMenu(*frame), 0);
    ASSERT_EQ(menu.items.size(), std::size(kPopups));
    const QList<QAction*> shown = main->menuBar()->actions();
    ASSERT_EQ(shown.size(), static_cast<int>(std::size(kPopups)));
    for (size_t i = 0; i < std::size(kPopups); ++i) {
        EXPECT_TRUE(shown[static_cast<int>(i)]->text().startsWith(QString::fromStdU16String(kPopups[i]) + "(&"))
            << shown[static_cast<int>(i)]->text().toStdString();
    }

    // The three toolbars with the buttons of their resources: 1 and 2 at the top, 3 at the bottom.
    const std::vector<QToolBar*> bars = ToolBars();
    const Qt::ToolBarArea areas[] = {Qt::TopToolBarArea, Qt::TopToolBarArea, Qt::BottomToolBarArea};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(bars[i], nullptr);
        EXPECT_EQ(main->toolBarArea(bars[i]), areas[i]) << i;
        const ResToolbar* res = FindToolbarResource(CMainFrame::kToolbarResources[i]);
        ASSERT_NE(res, nullptr);
        EXPECT_EQ(bars[i]->actions().size(), static_cast<int>(res->count)) << i;
        EXPECT_TRUE(bars[i]->isVisible()) << i;
    }
    // Bar 1's first button is 360, with its tip from the string table.
    EXPECT_EQ(frame->ToolBar(0).GetItemID(0), 360u);
    EXPECT_FALSE(bars[0]->actions()[0]->toolTip().trimmed().isEmpty());

    // The status bar with two panes, the guide in the first.
    EXPECT_EQ(main->statusBar(), CQtWindowLayer::OuterWidget(frame->StatusBar()));
    EXPECT_EQ(frame->StatusBar().GetCount(), 2);
    EXPECT_EQ(frame->StatusBar().GetPaneText(0), std::string("コマンドの選択を行ってください。"));

    // One drawing's child frame, active, with its drawing window.
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(frame->GetMDIClient()->Children().size(), 1u);
    auto* drawing = dynamic_cast<CChildFrame*>(child);
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->DrawWindow().GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    auto* area = main->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->subWindowList().size(), 1);
}

TEST_F(KorvoStartTest, PictureOfTheMainWindowShowsMenuBarToolbarsAndStatusBar) {
    const QImage shot = main->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    std::vector<std::pair<const char*, QWidget*>> parts = {{"menu bar", main->menuBar()},
                                                           {"status bar", main->statusBar()}};
    const std::vector<QToolBar*> bars = ToolBars();
    parts.emplace_back("toolbar 1", bars[0]);
    parts.emplace_back("toolbar 2", bars[1]);
    parts.emplace_back("toolbar 3", bars[2]);
    for (const auto& [name, widget] : parts) {
        const QRect area(widget->mapTo(main, QPoint(0, 0)), widget->size());
        EXPECT_GT(area.height(), 10) << name;
        // Texts and button pictures: far more than a border's worth of pixels.
        EXPECT_GT(ForegroundPixels(shot, area), 200) << name;
    }
}

TEST_F(KorvoStartTest, TheViewItemSwitchesTheStatusBarAndIsCheckedWhileItShows) {
    auto checked = [&] {
        CMenu* view = CMenu::FromHandle(::GetMenu(*frame))->GetSubMenu(12);
        UpdateMenuEnabling(*frame, view->GetSafeHmenu());
        for (const MenuTree& item : ReadMenu(view->GetSafeHmenu(), 0).items) {
            if (item.id == ID_VIEW_STATUS_BAR) return (item.flags & MF_CHECKED) != 0;
        }
        ADD_FAILURE() << "no status bar item";
        return false;
    };
    EXPECT_TRUE(checked());
    ASSERT_TRUE(ChooseMenuBarItem(*frame, ID_VIEW_STATUS_BAR));
    CheckMessage();
    EXPECT_FALSE(main->statusBar()->isVisibleTo(main));
    EXPECT_FALSE(checked());
    ASSERT_TRUE(ChooseMenuBarItem(*frame, ID_VIEW_STATUS_BAR));
    CheckMessage();
    EXPECT_TRUE(main->statusBar()->isVisibleTo(main));
    EXPECT_TRUE(checked());
}

// The commands the drawing window hands to the program.
class CRecordingHost : public CDrawWndHost {
public:
    std::vector<UINT> routed;
    void RouteCommand(UINT id) override { routed.push_back(id); }
};

TEST_F(KorvoStartTest, ToolButtonsFollowTheRouteThroughTheDrawingAndTheirClicksReachIt) {
    CRecordingHost host;
    CDrawWnd::SetHost(&host);
    CToolBar& bar = frame->ToolBar(0);
    QToolBar* shown = ToolBars()[0];
    const int fit = bar.CommandToIndex(328);  // fit the drawing: the drawing window's command
    // The snap settings: this process installs no dialog behind them, so
    // their button is greyed until one is.
    const int snap = bar.CommandToIndex(343);
    ASSERT_GE(fit, 0);
    ASSERT_GE(snap, 0);
    CMainFrame::ToolDialogs().snap_settings = nullptr;
    frame->PostMessage(WM_NULL);
    CheckMessage();
    EXPECT_TRUE(bar.IsButtonEnabled(fit));
    EXPECT_FALSE(bar.IsButtonEnabled(snap));
    EXPECT_TRUE(shown->actions()[fit]->isEnabled());
    EXPECT_FALSE(shown->actions()[snap]->isEnabled());

    QTest::mouseClick(shown->widgetForAction(shown->actions()[snap]), Qt::LeftButton);
    QTest::mouseClick(shown->widgetForAction(shown->actions()[fit]), Qt::LeftButton);
    CheckMessage();
    EXPECT_EQ(host.routed, (std::vector<UINT>{328}));

    // With its dialog installed the button comes on at the next idle (after
    // any message, as a pointer move gives) and its click runs the dialog,
    // a command of the frame's own.
    int snapDialogs = 0;
    CMainFrame::ToolDialogs().snap_settings = [&snapDialogs] { return ++snapDialogs; };
    frame->PostMessage(WM_NULL);
    CheckMessage();
    EXPECT_TRUE(bar.IsButtonEnabled(snap));
    EXPECT_TRUE(shown->actions()[snap]->isEnabled());
    QTest::mouseClick(shown->widgetForAction(shown->actions()[snap]), Qt::LeftButton);
    CheckMessage();
    EXPECT_EQ(snapDialogs, 1);
    EXPECT_EQ(host.routed, (std::vector<UINT>{328}));
    CMainFrame::ToolDialogs().snap_settings = nullptr;

    // With the drawing closed (its close box), its commands are off.
    frame->MDIGetActive()->PostMessage(WM_CLOSE);
    CheckMessage();
    EXPECT_FALSE(bar.IsButtonEnabled(fit));
    EXPECT_FALSE(shown->actions()[fit]->isEnabled());
    CDrawWnd::SetHost(nullptr);
}

TEST_F(KorvoStartTest, KeysOfAcceleratorTable157ReachTheDrawing) {
    CRecordingHost host;
    CDrawWnd::SetHost(&host);
    auto* drawing = dynamic_cast<CChildFrame*>(frame->MDIGetActive());
    ASSERT_NE(drawing, nullptr);
    QWidget* widget = CQtWindowLayer::Widget(drawing->DrawWindow());
    ASSERT_NE(widget, nullptr);
    drawing->DrawWindow().SetFocus();
    QTest::keyClick(widget, Qt::Key_Home);  // 328, fit the drawing
    QTest::keyClick(widget, Qt::Key_Z);     // 333, zoom window
    CheckMessage();
    EXPECT_EQ(host.routed, (std::vector<UINT>{328, 333}));
    CDrawWnd::SetHost(nullptr);
}

TEST_F(KorvoStartTest, ToolbarLayoutIsKeptFromCloseToTheNextStart) {
    // The user drags toolbar 2 to the left side, then closes the program.
    main->addToolBar(Qt::LeftToolBarArea, ToolBars()[1]);
    // The close asks once before the program ends.
    std::vector<std::string> asked;
    SetMessageBoxHook([&asked](HWND, const char* text, const char*, UINT) {
        asked.emplace_back(text);
        return IDYES;
    });
    frame->PostMessage(WM_CLOSE);
    CheckMessage();
    SetMessageBoxHook({});
    ASSERT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{CMainFrame::kExitPrompt}));
    layer.reset();

    layer = std::make_unique<CQtWindowLayer>();
    frame = StartMainWindow(&app, SW_SHOWMAXIMIZED);
    ASSERT_NE(frame, nullptr);
    CheckMessage();
    main = qobject_cast<QMainWindow*>(CQtWindowLayer::OuterWidget(*frame));
    const std::vector<QToolBar*> bars = ToolBars();
    EXPECT_EQ(main->toolBarArea(bars[0]), Qt::TopToolBarArea);
    EXPECT_EQ(main->toolBarArea(bars[1]), Qt::LeftToolBarArea);
    EXPECT_EQ(main->toolBarArea(bars[2]), Qt::BottomToolBarArea);
    ForgetBarLayout();
}

// The real program under a virtual X server: it saves its main window as a
// picture and ends.
TEST(KorvoProgram, StartsUnderXvfbAndShowsItsMainWindow) {
    const QString xvfb = QStandardPaths::findExecutable("xvfb-run");
    if (xvfb.isEmpty()) {
        if (std::getenv("CI") != nullptr) FAIL() << "xvfb-run is missing; the README's package list brings it";
        GTEST_SKIP() << "xvfb-run is not installed (apt-get install xvfb); the program's start under X is not tested";
    }
    // The process's own folder (the test main makes one per process): test
    // runs side by side must not share the picture.
    const char* home = std::getenv("KORVO_HOME");
    const std::string dir = home != nullptr ? std::string(home) + "/" : ::testing::TempDir();
    const std::string shot = dir + "korvo_xvfb.png";
    std::remove(shot.c_str());
    // Libraries of the window system keep a little memory to the end; ours may not.
    const std::string suppressions = dir + "korvo_xvfb.lsan";
    std::ofstream(suppressions) << "leak:libdbus-1.so\nleak:libfontconfig.so\nleak:libxcb\nleak:libX11\n";

    QStringList env = QProcess::systemEnvironment();
    env << "QT_QPA_PLATFORM=xcb" << "KORVO_SLEEP_LIMIT_MS=0" << QString::fromStdString("KORVO_SCREENSHOT=" + shot)
        << QString::fromStdString("LSAN_OPTIONS=suppressions=" + suppressions);
    // Other runs on the machine pick free display numbers too: start the
    // search at a number of this process's own, and try again when two
    // runs took the same one.
    const QString display = QString::number(100 + QCoreApplication::applicationPid() % 800);
    int exitCode = -1;
    std::string output;
    for (int attempt = 0; attempt < 3; ++attempt) {
        QProcess korvo;
        korvo.setEnvironment(env);
        korvo.setProcessChannelMode(QProcess::MergedChannels);
        korvo.start(xvfb, {"-a", "-n", display, "-s", "-screen 0 1024x768x24", KORVO_EXECUTABLE});
        ASSERT_TRUE(korvo.waitForFinished(60000)) << "korvo did not end";
        exitCode = korvo.exitCode();
        output = korvo.readAll().toStdString();
        if (output.find("Xvfb failed to start") == std::string::npos) break;
    }
    EXPECT_EQ(exitCode, 0) << output;

    const QImage picture(QString::fromStdString(shot));
    ASSERT_FALSE(picture.isNull()) << "no picture at " << shot;
    // No window manager maximises it there: the layer gives the maximised
    // main window the whole screen itself.
    EXPECT_EQ(picture.size(), QSize(1024, 768));
    // Not blank: menu texts, button pictures and the drawing's white area.
    EXPECT_GT(ForegroundPixels(picture, picture.rect()), picture.width() * picture.height() / 10);
}

// The libraries that only some commands need are loaded at their first use,
// not by the dynamic loader at every start: the loader's own list of what it
// would load for the program names none of them.
TEST(KorvoProgram, ItsStartLoadsNoLibraryThatIsLoadedAtItsFirstUse) {
    QProcess trace;
    QStringList env = QProcess::systemEnvironment();
    env << "LD_TRACE_LOADED_OBJECTS=1";
    trace.setEnvironment(env);
    trace.setProcessChannelMode(QProcess::MergedChannels);
    trace.start(KORVO_EXECUTABLE, {});
    ASSERT_TRUE(trace.waitForFinished(30000));
    const std::string loaded = trace.readAll().toStdString();
    ASSERT_NE(loaded.find("libQt6Widgets.so"), std::string::npos) << "no list of the loaded libraries: " << loaded;
    for (const char* library : {"libjpeg.so", "libtiff.so", "libcurl.so", "libcrypto.so", "libsecret-1.so"}) {
        EXPECT_EQ(loaded.find(library), std::string::npos) << library << " is loaded at the start:\n" << loaded;
    }
}

}  // namespace

// The two help entries of the Help menu as it opens: without the manual
// in the installation folder both are greyed and say so; with it they
// carry their own texts (what they open is the manual's test).
TEST_F(KorvoStartTest, HelpEntriesOfferTheManualOnlyWhileItIsInstalled) {
    std::string manual;
    ASSERT_TRUE(HomePath("korvo.pdf", &manual));
    std::remove(manual.c_str());
    const HMENU help = CMenu::FromHandle(::GetMenu(*frame))->GetSubMenu(static_cast<int>(std::size(kPopups)) - 1)->GetSafeHmenu();
    using Shown = std::map<UINT, std::pair<bool, std::string>>;  // enabled, text
    const auto entries = [&] {
        UpdateMenuEnabling(*frame, help);
        Shown shown;
        for (const MenuTree& item : ReadMenu(help, 0).items) {
            if (item.id == 888 || item.id == 999) shown[item.id] = {(item.flags & MF_GRAYED) == 0, item.text};
        }
        return shown;
    };
    const std::string missing = CMainFrame::kNoManualSuffix;
    EXPECT_EQ(entries(), (Shown{{888, {false, "マニュアル(&M)" + missing}}, {999, {false, "トピックの検索(&S)" + missing}}}));
    EXPECT_FALSE(ChooseMenuBarItem(*frame, 888));

    std::ofstream(manual) << "%PDF-1.4\n";
    EXPECT_EQ(entries(), (Shown{{888, {true, "マニュアル(&M)"}}, {999, {true, "トピックの検索(&S)"}}}));

    std::remove(manual.c_str());
    EXPECT_EQ(entries()[888].first, false) << "a manual taken away is no longer offered";
}
