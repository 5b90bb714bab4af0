// The list view, tree view, tab control and IP address control on Qt: the
// widgets show the layer's state, and real clicks and typing reach the
// parent as the notifications the program handles.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <memory>
#include <string>
#include <vector>

#include "platform/ipaddress.h"
#include "platform/listview.h"
#include "platform/propsheet.h"
#include "platform/qt_window_layer.h"
#include "platform/tabctrl.h"
#include "platform/treeview.h"
#include "platform/ui.h"
#include "qt_test_app.h"

namespace {

// The parent window the controls under test report to. Its message map sends notifications by
// control id (1 list, 2 tree, 3 tab, 4 IP address) to handlers that do nothing but record them, so
// a test has to create its control with the matching id or nothing is recorded. A test acts on the
// widget, calls Pump and then compares the records.
class CParent : public CWnd {
public:
    // What item holds depends on the handler: the row for a list, the item data for a tree, the
    // current tab for a tab control, the field's value for an IP address.
    struct Seen {
        UINT code;
        int item;
    };
    // In order of arrival. Row changes go to their own vector, so a test can count clicks without
    // them.
    std::vector<Seen> seen;
    void OnClick(NMHDR* h, LRESULT*) { seen.push_back({h->code, reinterpret_cast<NMITEMACTIVATE*>(h)->iItem}); }
    // A row's change of state: the row and its new LVIS_ state.
    std::vector<std::pair<int, UINT>> changes;
    // A recorded state of 0 means the row is now neither selected nor focused.
    void OnChange(NMHDR* h, LRESULT*) {
        auto* n = reinterpret_cast<NMLISTVIEW*>(h);
        changes.emplace_back(n->iItem, n->uNewState);
    }
    // Records the data stored with SetItemData for the newly selected item, not its handle, so a
    // test must give the item a value it can recognise.
    void OnTree(NMHDR* h, LRESULT*) {
        seen.push_back({h->code, static_cast<int>(reinterpret_cast<NMTREEVIEW*>(h)->itemNew.lParam)});
    }
    // TCN_SELCHANGE carries no index, so the control itself is asked; the expected index holds
    // only if the control has switched before it notifies.
    void OnTab(NMHDR* h, LRESULT*) { seen.push_back({h->code, static_cast<CTabCtrl*>(FromHandle(h->hwndFrom))->GetCurSel()}); }
    void OnIp(NMHDR* h, LRESULT*) { seen.push_back({h->code, reinterpret_cast<NMIPADDRESS*>(h)->iValue}); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CParent, CWnd)
    ON_NOTIFY(NM_CLICK, 1, OnClick)
    ON_NOTIFY(NM_DBLCLK, 1, OnClick)
    ON_NOTIFY(LVN_ITEMCHANGED, 1, OnChange)
    ON_NOTIFY(TVN_SELCHANGED, 2, OnTree)
    ON_NOTIFY(TCN_SELCHANGE, 3, OnTab)
    ON_NOTIFY(IPN_FIELDCHANGED, 4, OnIp)
END_MESSAGE_MAP()

class QtViewsTest : public QtLayerTest {
protected:
    // The base makes the layer first, so that it exists when the parent window is created. A fatal
    // failure here keeps the test body from running.
    void SetUp() override {
        QtLayerTest::SetUp();
        ASSERT_TRUE(parent.Create(nullptr, "views", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    }

    // Outlives the layer, which TearDown resets before the fixture's members are destroyed.
    // Controls local to a test body are gone before either.
    CParent parent;
};

TEST_F(QtViewsTest, ListShowsItsColumnsAndRowsAndAClickedRowIsNotified) {
    CListCtrl list;
    ASSERT_TRUE(list.Create(LVS_REPORT | WS_VISIBLE, CRect(10, 10, 300, 200), &parent, 1));
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list.InsertColumn(0, "名前", LVCFMT_LEFT, 120);
    list.InsertColumn(1, "大きさ", LVCFMT_RIGHT, 80);
    // Both rows go in at 0, so the second pushes the first down: "a.zem" ends as row 0 and "b.zem"
    // as row 1.
    list.InsertItem(0, "b.zem");
    list.InsertItem(0, "a.zem");
    list.SetItemText(0, 1, "12");
    auto* table = WidgetOf<QTableWidget>(list);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QString::fromUtf8(u8"名前"));
    EXPECT_EQ(table->columnWidth(0), 120);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("a.zem"));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("12"));
    EXPECT_TRUE(table->showGrid());
    // Without LVS_SHOWSELALWAYS the selection hides while another window has the focus.
    EXPECT_EQ(table->palette().color(QPalette::Inactive, QPalette::Highlight),
              table->palette().color(QPalette::Inactive, QPalette::Base));

    // visualItemRect answers in viewport coordinates, so the mouse events go to the viewport and
    // not to the table.
    const QRect cell = table->visualItemRect(table->item(1, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    Pump();
    ASSERT_EQ(parent.seen.size(), 1u);
    EXPECT_EQ(parent.seen[0].code, NM_CLICK);
    EXPECT_EQ(parent.seen[0].item, 1);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    // Only the last record is checked after this, since the first press of a double click may be
    // told as a click of its own.
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    Pump();
    EXPECT_EQ(parent.seen.back().code, NM_DBLCLK);
    EXPECT_EQ(parent.seen.back().item, 1);
    // The program's selection shows.
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // The list has no LVS_SINGLESEL, so selecting row 0 adds to row 1, which the click selected,
    // and both must show.
    Pump();
    EXPECT_TRUE(table->item(0, 0)->isSelected());
    EXPECT_TRUE(table->item(1, 0)->isSelected());
}

// Keys change the selection as a click does, and the parent is told of
// each row they changed; only a click is a click.
TEST_F(QtViewsTest, ListSelectionChangedWithKeysIsNotifiedRowByRow) {
    using Changes = std::vector<std::pair<int, UINT>>;
    constexpr UINT S = LVIS_SELECTED;
    constexpr UINT F = LVIS_FOCUSED;
    CListCtrl list;
    ASSERT_TRUE(list.Create(LVS_REPORT | LVS_SHOWSELALWAYS | WS_VISIBLE, CRect(10, 10, 300, 200), &parent, 1));
    list.InsertColumn(0, "名前", LVCFMT_LEFT, 120);
    for (const char* t : {"r0", "r1", "r2", "r3", "r4"}) list.InsertItem(list.GetItemCount(), t);
    // The starting point of the key presses below: row 1 selected and focused.
    list.SetItemState(1, S | F, S | F);
    auto* table = WidgetOf<QTableWidget>(list);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(parent.changes.empty()) << "the program's selection tells no one";
    // One key press, the row changes it must cause in order, and the selection and focus it must
    // leave.
    struct Press {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Changes told;
        std::vector<int> selected;
        int focus;
    };
    // Each press starts from the state the one before left, so the order matters. Rows whose state
    // stays the same are not told, and the newly focused row comes last: "up" from row 4 with all
    // five selected clears 0, 1, 2 and 4, then tells 3 as selected and focused.
    const Press presses[] = {
        {"down", Qt::Key_Down, Qt::NoModifier, {{1, 0}, {2, S | F}}, {2}, 2},
        {"shift+down", Qt::Key_Down, Qt::ShiftModifier, {{2, S}, {3, S | F}}, {2, 3}, 3},
        {"end", Qt::Key_End, Qt::NoModifier, {{2, 0}, {3, 0}, {4, S | F}}, {4}, 4},
        {"ctrl+home moves the focus alone", Qt::Key_Home, Qt::ControlModifier, {{4, S}, {0, F}}, {4}, 0},
        {"ctrl+space adds the focused row", Qt::Key_Space, Qt::ControlModifier, {{0, S | F}}, {0, 4}, 0},
        {"shift+end", Qt::Key_End, Qt::ShiftModifier, {{0, S}, {1, S}, {2, S}, {3, S}, {4, S | F}}, {0, 1, 2, 3, 4}, 4},
        {"up", Qt::Key_Up, Qt::NoModifier, {{0, 0}, {1, 0}, {2, 0}, {4, 0}, {3, S | F}}, {3}, 3},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.name);
        parent.changes.clear();
        parent.seen.clear();
        // Keys go to the table itself, unlike clicks, which go to its viewport.
        QTest::keyClick(table, p.key, p.modifiers);
        Pump();
        EXPECT_EQ(parent.changes, p.told);
        EXPECT_TRUE(parent.seen.empty()) << "keys are no click";
        std::vector<int> selected;
        // The search starts after the row given, so -1 begins at row 0, and a negative result ends
        // it. The rows come out ascending, as the table above lists them.
        for (int r = list.GetNextItem(-1, LVNI_SELECTED); r >= 0; r = list.GetNextItem(r, LVNI_SELECTED)) {
            selected.push_back(r);
        }
        EXPECT_EQ(selected, p.selected);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), p.focus);
    }
    // A click tells its rows first, then the click.
    parent.changes.clear();
    // The last key press left row 3 selected and focused and no click recorded, hence the two
    // changes and the single click expected.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(table->item(0, 0)).center());
    Pump();
    EXPECT_EQ(parent.changes, (Changes{{3, 0}, {0, S | F}}));
    ASSERT_EQ(parent.seen.size(), 1u);
    EXPECT_EQ(parent.seen[0].code, NM_CLICK);
}

TEST_F(QtViewsTest, TreeShowsItsItemsAndAChosenItemIsNotified) {
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(TVS_HASBUTTONS | TVS_HASLINES | WS_VISIBLE, CRect(10, 10, 300, 200), &parent, 2));
    const HTREEITEM root = tree.InsertItem("図面", 0, 1);
    const HTREEITEM child = tree.InsertItem("部品", 0, 1, root);
    tree.SetItemData(child, 7);
    // The child has to be visible, or it has no rectangle to click.
    tree.Expand(root, TVE_EXPAND);
    auto* widget = WidgetOf<QTreeWidget>(tree);
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->topLevelItemCount(), 1);
    QTreeWidgetItem* top = widget->topLevelItem(0);
    EXPECT_EQ(top->text(0), QString::fromUtf8(u8"図面"));
    EXPECT_TRUE(top->isExpanded());
    ASSERT_EQ(top->childCount(), 1);

    QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier,
                      widget->visualItemRect(top->child(0)).center());
    Pump();
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(parent.seen.empty());
    EXPECT_EQ(parent.seen.back().code, TVN_SELCHANGED);
    EXPECT_EQ(parent.seen.back().item, 7);
    EXPECT_EQ(tree.GetSelectedItem(), child);
}

TEST_F(QtViewsTest, TabSwitchedByTheUserIsNotified) {
    CTabCtrl tab;
    ASSERT_TRUE(tab.Create(WS_VISIBLE, CRect(10, 10, 300, 40), &parent, 3));
    tab.InsertItem(0, "一般");
    tab.InsertItem(1, "詳細");
    auto* bar = WidgetOf<QTabBar>(tab);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->count(), 2);
    EXPECT_EQ(bar->tabText(1), QString::fromUtf8(u8"詳細"));
    // The program's choice shows and tells nobody.
    tab.SetCurSel(1);
    Pump();
    EXPECT_EQ(bar->currentIndex(), 1);
    EXPECT_TRUE(parent.seen.empty());
    // Tab 1 is current by now, so clicking tab 0 is a real change.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(0).center());
    Pump();
    ASSERT_EQ(parent.seen.size(), 1u);
    EXPECT_EQ(parent.seen[0].code, TCN_SELCHANGE);
    EXPECT_EQ(parent.seen[0].item, 0);
    EXPECT_EQ(tab.GetCurSel(), 0);
}

TEST_F(QtViewsTest, IpAddressFieldsShowAndTypingIsNotified) {
    CIPAddressCtrl ip;
    ASSERT_TRUE(ip.Create(WS_VISIBLE, CRect(10, 10, 200, 34), &parent, 4));
    // The third field is left blank, to be filled by typing.
    ip.SetAddressText("192.168..1");
    Pump();
    // The box holds several line edits, so they are found by object name; WidgetOf would return
    // just the first one.
    QWidget* box = CQtWindowLayer::Widget(ip.m_hWnd);
    auto* third = box->findChild<QLineEdit*>(QStringLiteral("field2"));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(box->findChild<QLineEdit*>(QStringLiteral("field0"))->text(), QStringLiteral("192"));
    EXPECT_EQ(third->text(), QString());
    QTest::keyClicks(third, QStringLiteral("42"));
    Pump();
    // "4" and then "42": the second record carries the whole value. The count also shows that
    // SetAddressText told nobody.
    ASSERT_EQ(parent.seen.size(), 2u);  // one per character
    EXPECT_EQ(parent.seen[1].code, IPN_FIELDCHANGED);
    EXPECT_EQ(parent.seen[1].item, 42);
    EXPECT_EQ(ip.GetAddressText(), "192.168.42.1");
    // Typed on from the first field: a dot or a full field moves to the next.
    auto* first = box->findChild<QLineEdit*>(QStringLiteral("field0"));
    // setFocus gives a widget the keyboard focus only in the active window, and the loop below
    // follows that focus.
    box->window()->activateWindow();
    QApplication::setActiveWindow(box->window());
    first->setFocus();
    // The first key typed then replaces "192" instead of adding to it.
    first->selectAll();
    for (char key : std::string("10.0.255")) {
        // Asked anew for every key, since the control moves the focus: "10." leads to the second
        // field, "0." to the third, and "255" fills that one. The fourth keeps its 1, giving
        // 10.0.255.1.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : first, key);
    }
    Pump();
    EXPECT_EQ(ip.GetAddressText(), "10.0.255.1");
}

// Two child pages with an edit each, for the sheet.
const ResDialogItem kPageItems[] = {
    {DialogItemKind::kEdit, 100, "", 7, 7, 60, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0}};
// The captions become the tabs' texts, and the ids are those the pages are constructed with.
const ResDialog kPages[] = {
    {601, "用紙", 0, 0, 160, 80, false, "ＭＳ Ｐゴシック", 9, WS_CHILD | WS_CAPTION, kPageItems, 1},
    {602, "サイズ", 0, 0, 160, 80, false, "ＭＳ Ｐゴシック", 9, WS_CHILD | WS_CAPTION, kPageItems, 1},
};
const ResourceModule kPageModule = {"qt_views_test", nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                    nullptr, 0, nullptr, 0, kPages, 2};

// Counts its initialisations, which shows when the sheet really makes the page.
class CCountingPage : public CPropertyPage {
public:
    using CPropertyPage::CPropertyPage;
    int inits = 0;
    BOOL OnInitDialog() override {
        ++inits;
        return CPropertyPage::OnInitDialog();
    }
};

TEST_F(QtViewsTest, SheetTabClickedOnQtShowsItsPageMadeThen) {
    // Registered before the sheet runs, because the pages' templates are found through the module,
    // and unregistered once DoModal has returned.
    RegisterResourceModule(&kPageModule);
    CCountingPage first(601), second(602);
    CPropertySheet sheet("オプション");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    // Set up before DoModal, which does not return until the sheet closes; the lambda works on the
    // open sheet.
    AnswerNextDialog(kPropertySheetTemplate, [&](CDialog&) {
        auto* bar = WidgetOf<QTabBar>(*sheet.GetTabControl());
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->count(), 2);
        EXPECT_EQ(bar->tabText(1), QString::fromUtf8(u8"サイズ"));
        // The second page does not exist until its tab is first chosen; the click below raises the
        // count to 1.
        EXPECT_EQ(second.inits, 0);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
        Pump();
        EXPECT_EQ(second.inits, 1);
        EXPECT_EQ(sheet.GetActivePage(), &second);
        EXPECT_TRUE(CQtWindowLayer::Widget(second.m_hWnd)->isVisible());
        EXPECT_FALSE(CQtWindowLayer::Widget(first.m_hWnd)->isVisible());
        // Closes the sheet, so that DoModal returns IDOK.
        PressDialogButton(sheet, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    UnregisterResourceModule(&kPageModule);
}

}  // namespace
