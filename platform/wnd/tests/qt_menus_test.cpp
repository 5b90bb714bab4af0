#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QFocusEvent>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/accel.h"
#include "platform/frame.h"
#include "platform/menu.h"
#include "platform/qt_window_layer.h"
#include "platform/ui.h"
#include "qt_test_app.h"

namespace qt_menus_test {

namespace {

constexpr uint8_t V = FVIRTKEY;
const ResAccel kKeys[] = {
    {V | FALT, 'D', 17},
    {V | FALT, 'D', 432},
    {V, VK_RETURN, 902},
    {V | FSHIFT, VK_RETURN, 901},
    {V, VK_TAB, 942},
    {V, VK_F1 + 4, 902},
    {V | FCONTROL, VK_NEXT, 331},
    {V | FSHIFT, VK_TAB, 943},
};
const ResAccelTable kTables[] = {{157, kKeys, sizeof(kKeys) / sizeof(kKeys[0])}};
// "ﾌｧｲﾙ(&F)" and "編集(&D)": the second's mnemonic is Alt+D, an accelerator.
const ResMenuItem kBarItems[] = {
    {0, MF_POPUP, 0, "\xCC\xA7\xB2\xD9(&F)"},
    {1, MF_STRING, 351, "\x8C\xC4\x8F\x6F\tCtrl+O"},  // 呼出
    {1, MF_STRING, 352, "Print"},
    {1, MF_POPUP, 0, "Import"},
    {2, MF_STRING, 365, "DXF"},
    {2, MF_STRING, 368, "JWC"},
    {0, MF_POPUP, 0, "\x95\xD2\x8F\x57(&D)"},
    {1, MF_STRING, 17, "Copy"},
};
const ResMenuItem kPopupItems[] = {
    {0, MF_POPUP, 0, "FloatingMenu"},
    {1, MF_STRING, 560, "Move"},
    {1, MF_STRING, 561, "Copy"},
    {1, MF_POPUP, 0, "Interrupt"},
    {2, MF_STRING, 565, "Pen"},
};
const ResMenu kMenus[] = {{157, kBarItems, 8}, {130, kPopupItems, 5}};
const ResourceModule kModule = {"qt_menus_test", kMenus, 2, kTables, 1, nullptr, 0, nullptr, 0,
                                nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0};

// A frame (a QMainWindow) whose route is its own map; it translates its
// keys and writes every command that reaches it with its code.
class CTestFrame : public CWnd {
public:
    CAcceleratorTable accelerators;
    std::vector<std::pair<UINT, UINT>> commands;
    WindowKind GetWindowKind() const override { return WindowKind::kFrame; }
    BOOL PreTranslateMessage(MSG* msg) override { return accelerators.Translate(msg); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
    void OnHandled() {}
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestFrame, CWnd)
    ON_COMMAND(351, OnHandled)
    ON_COMMAND(365, OnHandled)
    ON_COMMAND(17, OnHandled)
END_MESSAGE_MAP()

// A window that writes the commands and keys that reach it.
class CLogWnd : public CWnd {
public:
    std::vector<std::string> log;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND) log.push_back("command " + std::to_string(LOWORD(wParam)));
        const bool modifier = wParam == VK_SHIFT || wParam == VK_CONTROL || wParam == VK_MENU;
        if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && !modifier) {
            const MSG* m = GetCurrentMessage();
            log.push_back("key " + std::to_string(wParam) + " " + std::to_string(KeyModifiers(*m)));
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

QString Utf16(const char16_t* text) { return QString::fromStdU16String(text); }

class QtMenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        layer = std::make_unique<CQtWindowLayer>();
        RegisterResourceModule(&kModule);
        ASSERT_TRUE(frame.Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(view.Create(nullptr, "view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &frame, 0xE900));
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(157));
        ASSERT_TRUE(frame.SetMenu(&menu));
        menu.Detach();
        ASSERT_TRUE(frame.accelerators.Load(&frame, 157));
        CheckMessage();
    }
    void TearDown() override {
        layer.reset();
        UnregisterResourceModule(&kModule);
    }
    QMenuBar* Bar() {
        auto* main = qobject_cast<QMainWindow*>(CQtWindowLayer::OuterWidget(frame));
        return main != nullptr ? main->menuBar() : nullptr;
    }
    QMenu* BarMenu(int index) {
        QMenuBar* bar = Bar();
        return bar != nullptr && index < bar->actions().size() ? bar->actions()[index]->menu() : nullptr;
    }
    static QAction* ActionOf(QMenu* menu, const QString& text) {
        for (QAction* a : menu->actions()) {
            if (a->text() == text) return a;
        }
        return nullptr;
    }
    // Runs the loop until the frame or the window has something, or 2 s.
    static void Settle(const std::function<bool()>& done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            QTest::qWait(10);
            CheckMessage();
        }
    }

    std::unique_ptr<CQtWindowLayer> layer;
    CTestFrame frame;
    CLogWnd view;
};

TEST_F(QtMenusTest, TheMenuBarShowsJapaneseTextsAndYieldsAltKeysToAccelerators) {
    QMenuBar* bar = Bar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text(), Utf16(u"ﾌｧｲﾙ(&F)"));
    EXPECT_EQ(bar->actions()[1]->text(), Utf16(u"編集(D)"));  // Alt+D is an accelerator
    QMenu* file = BarMenu(0);
    ASSERT_NE(file, nullptr);
    // Never opened, the popup holds its items once the user reaches for the
    // bar (Alt gives it the focus).
    QFocusEvent focus(QEvent::FocusIn, Qt::MenuBarFocusReason);
    QApplication::sendEvent(bar, &focus);
    ASSERT_EQ(file->actions().size(), 3);
    EXPECT_EQ(file->actions()[0]->text(), Utf16(u"呼出\tCtrl+O"));
    EXPECT_TRUE(file->actions()[0]->shortcut().isEmpty());  // shown, not a Qt shortcut
}

// A frame that loads its keys before its window is made (as the program's
// main frame does) has them in its menu bar's captions from the start.
TEST_F(QtMenusTest, KeysLoadedBeforeTheFrameIsMadeRuleItsMenuBar) {
    CFrameWnd early;
    ASSERT_TRUE(early.LoadAccelTable(157));
    ASSERT_TRUE(early.Create(nullptr, "early", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 157));
    CheckMessage();
    auto* main = qobject_cast<QMainWindow*>(CQtWindowLayer::OuterWidget(early));
    ASSERT_NE(main, nullptr);
    const QList<QAction*> items = main->menuBar()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), Utf16(u"ﾌｧｲﾙ(&F)"));
    EXPECT_EQ(items[1]->text(), Utf16(u"編集(D)"));
    early.DestroyWindow();
}

TEST_F(QtMenusTest, ItemsAreEnabledByTheRouteAsTheMenuOpensAndPostTheirCommand) {
    QMenu* file = BarMenu(0);
    ASSERT_NE(file, nullptr);
    file->popup(QPoint(10, 10));
    QAction* open = ActionOf(file, Utf16(u"呼出\tCtrl+O"));
    QAction* print = ActionOf(file, "Print");
    ASSERT_NE(open, nullptr);
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(open->isEnabled());
    EXPECT_FALSE(print->isEnabled());  // no handler on the route
    QMenu* import = ActionOf(file, "Import")->menu();
    import->popup(QPoint(20, 20));
    ASSERT_EQ(import->actions().size(), 2);
    EXPECT_TRUE(import->actions()[0]->isEnabled());   // 365
    EXPECT_FALSE(import->actions()[1]->isEnabled());  // 368
    import->actions()[0]->trigger();
    file->hide();
    Settle([&] { return !frame.commands.empty(); });
    EXPECT_EQ(frame.commands, (std::vector<std::pair<UINT, UINT>>{{365, 0}}));
}

// A popup opened before the user reached for the bar keeps its items as
// they are when the bar then fills its other popups: an open popup made
// anew would lose the item under the pointer and its open submenu.
TEST_F(QtMenusTest, APopupOpenedBeforeTheBarIsReachedKeepsItsItems) {
    QMenu* file = BarMenu(0);
    ASSERT_NE(file, nullptr);
    file->popup(QPoint(10, 10));
    ASSERT_EQ(file->actions().size(), 3);
    const QPointer<QAction> open = file->actions()[0];
    QFocusEvent focus(QEvent::FocusIn, Qt::MenuBarFocusReason);
    QApplication::sendEvent(Bar(), &focus);
    EXPECT_FALSE(open.isNull());
    ASSERT_EQ(file->actions().size(), 3);
    EXPECT_EQ(file->actions()[0], open.data());
    QMenu* edit = BarMenu(1);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->actions().size(), 1);  // the other popup, filled by the bar
    file->hide();
}

// The bar's titles stand where Qt places them on a bar of their own as
// wide, through the frame's resizes (to the same size too), its showing
// again and titles the program adds.
TEST_F(QtMenusTest, TheTitlesStandWhereQtPlacesThemThroughResizesAndNewTitles) {
    // True when the titles are folded behind the bar's button.
    const auto expectPlacedAsQtDoes = [this](const char* when) -> bool {
        SCOPED_TRACE(when);
        for (int i = 0; i < 10; ++i) CheckMessage();
        QMenuBar* bar = Bar();
        if (bar == nullptr) {
            ADD_FAILURE() << "no menu bar";
            return false;
        }
        QMainWindow reference;
        reference.resize(bar->window()->size());
        QMenuBar* own = reference.menuBar();
        own->setNativeMenuBar(false);
        for (QAction* title : bar->actions()) own->addMenu(title->text());
        reference.show();
        QApplication::processEvents();
        EXPECT_EQ(own->width(), bar->width());
        for (int i = 0; i < bar->actions().size(); ++i) {
            EXPECT_EQ(bar->actionGeometry(bar->actions()[i]), own->actionGeometry(own->actions()[i]))
                << bar->actions()[i]->text().toStdString();
        }
        // The button of the titles that do not fit.
        const auto folded = [](QMenuBar* b) {
            auto* button = b->findChild<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
            return button != nullptr && button->isVisible();
        };
        EXPECT_EQ(folded(bar), folded(own));
        return folded(own);
    };
    expectPlacedAsQtDoes("made");
    frame.MoveWindow(0, 0, 400, 300);
    expectPlacedAsQtDoes("resized to its size");
    frame.ShowWindow(SW_HIDE);
    frame.ShowWindow(SW_SHOW);
    expectPlacedAsQtDoes("shown again");
    frame.MoveWindow(0, 0, 640, 300);
    expectPlacedAsQtDoes("wider");
    frame.GetMenu()->AppendMenu(MF_STRING, 77, "\x92\xb7\x82\xa2\x8c\xa9\x8f\x6f\x82\xb5(&T)");  // 長い見出し
    frame.SetMenu(frame.GetMenu());
    expectPlacedAsQtDoes("a title added");
    frame.MoveWindow(0, 0, 400, 300);
    expectPlacedAsQtDoes("narrower");
    frame.MoveWindow(0, 0, 90, 300);
    EXPECT_TRUE(expectPlacedAsQtDoes("too narrow for its titles"));
    frame.MoveWindow(0, 0, 640, 300);
    EXPECT_FALSE(expectPlacedAsQtDoes("wide again"));
}

TEST_F(QtMenusTest, ItemsTheProgramInsertsShowWhenTheMenuOpens) {
    frame.GetMenu()->GetSubMenu(0)->InsertMenu(2, MF_BYPOSITION | MF_STRING, 1, "1 C:\\\x83\x5C.zmf");  // ソ
    frame.SetMenu(frame.GetMenu());
    QMenu* file = BarMenu(0);
    ASSERT_NE(file, nullptr);
    file->popup(QPoint(10, 10));
    ASSERT_EQ(file->actions().size(), 4);
    EXPECT_EQ(file->actions()[2]->text(), Utf16(u"1 C:\\ソ.zmf"));
    EXPECT_FALSE(file->actions()[2]->isEnabled());  // no handler of 1 on this route
    file->hide();
}

TEST_F(QtMenusTest, APopupsChoiceArrivesAsACommandToItsOwner) {
    {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(130));
        menu.GetSubMenu(0)->EnableMenuItem(560, MF_BYCOMMAND | MF_GRAYED);
        ASSERT_TRUE(menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, 50, 60, &view));
    }
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->pos(), QPoint(50, 60));
    EXPECT_FALSE(ActionOf(popup, "Move")->isEnabled());
    ActionOf(popup, "Interrupt")->menu()->actions()[0]->trigger();  // 565
    popup->hide();
    Settle([&] { return !view.log.empty(); });
    EXPECT_EQ(view.log, std::vector<std::string>{"command 565"});
    EXPECT_EQ(OpenPopupMenu(), nullptr);

    // Keys in an open popup are the popup's: Esc dismisses it, nothing is posted.
    {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(130));
        ASSERT_TRUE(menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, 5, 5, &view));
    }
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    Settle([&] { return OpenPopupMenu() == nullptr; });
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(OpenPopupMenu(), nullptr);
    EXPECT_EQ(view.log.size(), 1u);
    EXPECT_TRUE(frame.commands.empty());

    // The test driver's choice closes the Qt popup too.
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(130));
    ASSERT_TRUE(menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, 5, 5, &view));
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(ChoosePopupMenuItem(561));
    Settle([&] { return view.log.size() == 2 && QApplication::activePopupWidget() == nullptr; });
    EXPECT_EQ(view.log.back(), "command 561");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(QtMenusTest, QtKeysBecomeKeyMessagesAndFireTheFramesAccelerators) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        UINT command;  // 0: none, the key reaches the view
        const char* key_message;
    };
    const Case cases[] = {
        {Qt::Key_D, Qt::AltModifier, 17, nullptr},  // the first Alt+D, not the menu
        {Qt::Key_Return, Qt::NoModifier, 902, nullptr},
        {Qt::Key_Enter, Qt::KeypadModifier, 902, nullptr},
        {Qt::Key_Return, Qt::ShiftModifier, 901, nullptr},
        {Qt::Key_Tab, Qt::NoModifier, 942, nullptr},  // not a focus move
        {Qt::Key_Backtab, Qt::ShiftModifier, 943, nullptr},
        {Qt::Key_F5, Qt::NoModifier, 902, nullptr},
        {Qt::Key_PageDown, Qt::ControlModifier, 331, nullptr},
        {Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier, 0, "key 81 12"},
        {Qt::Key_Home, Qt::NoModifier, 0, "key 36 0"},
    };
    QWidget* widget = CQtWindowLayer::Widget(view);
    ASSERT_NE(widget, nullptr);
    ::SetFocus(view);
    for (const Case& c : cases) {
        frame.commands.clear();
        view.log.clear();
        QTest::keyClick(widget, c.key, c.modifiers);
        CheckMessage();
        if (c.command != 0) {
            EXPECT_EQ(frame.commands, (std::vector<std::pair<UINT, UINT>>{{c.command, 1}})) << c.key;
        } else {
            EXPECT_TRUE(frame.commands.empty()) << c.key;
            EXPECT_EQ(view.log, std::vector<std::string>{c.key_message}) << c.key;
        }
    }
}

TEST_F(QtMenusTest, AModelessDialogsKeysDoNotReachTheFramesTable) {
    CLogWnd dialog;
    ASSERT_TRUE(dialog.Create(nullptr, "dialog", WS_POPUP | WS_VISIBLE, CRect(20, 20, 220, 120), nullptr, 0));
    CheckMessage();
    QTest::keyClick(CQtWindowLayer::Widget(dialog), Qt::Key_Return);
    QTest::keyClick(CQtWindowLayer::Widget(dialog), Qt::Key_D, Qt::AltModifier);
    CheckMessage();
    EXPECT_TRUE(frame.commands.empty());
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"key 13 0", "key 68 16"}));
}

TEST_F(QtMenusTest, AQtWidgetThatTakesKeysKeepsThemAndPassesOnTheRest) {
    auto* edit = new QLineEdit(CQtWindowLayer::Widget(view));
    edit->show();
    QTest::keyClick(edit, Qt::Key_A);
    CheckMessage();
    EXPECT_EQ(edit->text(), "a");
    EXPECT_TRUE(frame.commands.empty());
    EXPECT_TRUE(view.log.empty());
    // Return is not the edit's: it goes on to the window and its accelerator.
    QTest::keyClick(edit, Qt::Key_Return);
    CheckMessage();
    EXPECT_EQ(frame.commands, (std::vector<std::pair<UINT, UINT>>{{902, 1}}));
}

}  // namespace

}  // namespace qt_menus_test
