// The list view, tree view, tab control and IP address control, headless:
// their state, and the notifications that user input gives their parent.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ipaddress.h"
#include "platform/listview.h"
#include "platform/resource.h"
#include "platform/tabctrl.h"
#include "platform/treeview.h"

namespace views_test {

namespace {

constexpr UINT kList = 10;
constexpr UINT kTree = 11;
constexpr UINT kTab = 12;
constexpr UINT kIp = 13;

// A parent that logs the notifications its controls send, through the
// message map's ON_NOTIFY entries.
class CParent : public CWnd {
public:
    struct Seen {
        UINT code;
        UINT id;
        int item;  // the row, tab or field; for the tree the new item's data
        int extra;  // the IP field's value; the tree's old item's data
    };
    std::vector<Seen> seen;
    LRESULT refuseTabChange = 0;

    void OnListClick(NMHDR* h, LRESULT* r) { Log(h, reinterpret_cast<NMITEMACTIVATE*>(h)->iItem, 0); *r = 0; }
    void OnListDblClk(NMHDR* h, LRESULT*) { Log(h, reinterpret_cast<NMITEMACTIVATE*>(h)->iItem, 0); }
    // A row's change of state, with the clicks told before it.
    struct Change {
        int item;
        UINT before, after;
        size_t clicks;
        LPARAM data = 0;  // the row's, not compared
        bool operator==(const Change& o) const {
            return item == o.item && before == o.before && after == o.after && clicks == o.clicks;
        }
    };
    std::vector<Change> changes;
    bool closeOnChange = false;
    void OnListChange(NMHDR* h, LRESULT*) {
        auto* n = reinterpret_cast<NMLISTVIEW*>(h);
        EXPECT_EQ(n->uChanged, LVIF_STATE);
        changes.push_back({n->iItem, n->uOldState, n->uNewState, seen.size(), n->lParam});
        if (closeOnChange) ::DestroyWindow(h->hwndFrom);
    }
    void OnTreeSel(NMHDR* h, LRESULT*) {
        auto* n = reinterpret_cast<NMTREEVIEW*>(h);
        Log(h, static_cast<int>(n->itemNew.lParam), static_cast<int>(n->itemOld.lParam));
        treeAction = n->action;
        treeSelectedWhenTold = static_cast<CTreeCtrl*>(CWnd::FromHandle(h->hwndFrom))->GetSelectedItem();
    }
    void OnTabChanging(NMHDR* h, LRESULT* r) { Log(h, -1, 0); *r = refuseTabChange; }
    void OnTabChange(NMHDR* h, LRESULT*) {
        Log(h, static_cast<CTabCtrl*>(CWnd::FromHandle(h->hwndFrom))->GetCurSel(), 0);
    }
    void OnIpField(NMHDR* h, LRESULT*) {
        auto* n = reinterpret_cast<NMIPADDRESS*>(h);
        Log(h, n->iField, n->iValue);
    }
    UINT treeAction = 99;
    HTREEITEM treeSelectedWhenTold = nullptr;

private:
    void Log(NMHDR* h, int item, int extra) { seen.push_back({h->code, static_cast<UINT>(h->idFrom), item, extra}); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParent, CWnd)
    ON_NOTIFY(NM_CLICK, kList, OnListClick)
    ON_NOTIFY(NM_DBLCLK, kList, OnListDblClk)
    ON_NOTIFY(LVN_ITEMCHANGED, kList, OnListChange)
    ON_NOTIFY(TVN_SELCHANGED, kTree, OnTreeSel)
    ON_NOTIFY(TCN_SELCHANGING, kTab, OnTabChanging)
    ON_NOTIFY(TCN_SELCHANGE, kTab, OnTabChange)
    ON_NOTIFY(IPN_FIELDCHANGED, kIp, OnIpField)
END_MESSAGE_MAP()

class ViewsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(parent.Create(nullptr, "parent", WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0)); }
    void TearDown() override { DestroyAllWindows(); }
    CParent parent;
};

std::vector<int> Selected(const CListCtrl& list) {
    std::vector<int> rows;
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED)) rows.push_back(i);
    return rows;
}

std::vector<std::string> Column0(const CListCtrl& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetItemCount(); ++i) texts.push_back(list.GetItemText(i, 0));
    return texts;
}

TEST_F(ViewsTest, ListRowsInsertedAtTheTopMoveTheOthersWithTheirTextsAndSelection) {
    CListCtrl list;
    ASSERT_TRUE(list.Create(LVS_REPORT | WS_VISIBLE, CRect(0, 0, 200, 100), &parent, kList));
    EXPECT_EQ(list.InsertColumn(0, "名前", LVCFMT_LEFT, 120), 0);
    EXPECT_EQ(list.InsertColumn(5, "大きさ", LVCFMT_RIGHT, 60), 1);  // past the end appends
    EXPECT_EQ(list.InsertItem(0, "a"), 0);
    EXPECT_EQ(list.InsertItem(9, "b"), 1);
    EXPECT_TRUE(list.SetItemText(1, 1, "2KB"));
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.InsertItem(0, "c"), 0);
    EXPECT_EQ(list.InsertItem(-1, "x"), -1);
    EXPECT_EQ(Column0(list), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(list.GetItemText(2, 1), "2KB");
    EXPECT_EQ(Selected(list), std::vector<int>{2});
    // A sub-item needs its column; row and column out of range are refused.
    EXPECT_FALSE(list.SetItemText(0, 2, "z"));
    EXPECT_FALSE(list.SetItemText(3, 0, "z"));
    EXPECT_EQ(list.GetItemText(7, 0), "");
    // Through the control's message, as LVM_ callers ask.
    EXPECT_EQ(list.SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);
    EXPECT_EQ(list.SendMessage(LVM_GETITEMCOUNT), 3);
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(Selected(list), std::vector<int>{1});
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1);
}

TEST_F(ViewsTest, ListTextIsCutOnACharacterBoundary) {
    CListCtrl list;
    ASSERT_TRUE(list.Create(LVS_REPORT, CRect(0, 0, 200, 100), &parent, kList));
    list.InsertItem(0, "図面");
    char buffer[4] = {'?', '?', '?', '?'};
    // Three bytes hold one double-byte character and the zero.
    EXPECT_EQ(list.GetItemText(0, 0, buffer, 4), 2);
    EXPECT_EQ(std::string(buffer), "図");
}

TEST_F(ViewsTest, ListClicksSelectAsTheWindowSystemDoesAndNotifyTheRow) {
    struct Step {
        int item;
        UINT flags;
    };
    struct Case {
        const char* name;
        DWORD style;
        std::vector<Step> clicks;
        std::vector<int> selected;
    };
    const Case cases[] = {
        {"one click", 0, {{1, 0}}, {1}},
        {"a second click moves it", 0, {{1, 0}, {3, 0}}, {3}},
        {"ctrl adds", 0, {{1, 0}, {3, MK_CONTROL}}, {1, 3}},
        {"ctrl again removes", 0, {{1, 0}, {3, MK_CONTROL}, {1, MK_CONTROL}}, {3}},
        {"shift takes the range from the last click", 0, {{1, 0}, {3, MK_SHIFT}}, {1, 2, 3}},
        {"shift upwards", 0, {{3, 0}, {0, MK_SHIFT}}, {0, 1, 2, 3}},
        {"below the rows deselects", 0, {{1, 0}, {2, MK_CONTROL}, {-1, 0}}, {}},
        {"single selection ignores ctrl", LVS_SINGLESEL, {{1, 0}, {3, MK_CONTROL}}, {3}},
        {"single selection ignores shift", LVS_SINGLESEL, {{1, 0}, {3, MK_SHIFT}}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CListCtrl list;
        ASSERT_TRUE(list.Create(LVS_REPORT | c.style, CRect(0, 0, 200, 100), &parent, kList));
        for (const char* t : {"r0", "r1", "r2", "r3", "r4"}) list.InsertItem(list.GetItemCount(), t);
        parent.seen.clear();
        for (const Step& s : c.clicks) list.Click(s.item, s.flags);
        // Queued input: nothing happens before the loop's round.
        EXPECT_TRUE(parent.seen.empty());
        DispatchPendingMessages();
        EXPECT_EQ(Selected(list), c.selected);
        EXPECT_EQ(list.GetSelectedCount(), c.selected.size());
        ASSERT_EQ(parent.seen.size(), c.clicks.size());
        for (size_t i = 0; i < c.clicks.size(); ++i) {
            EXPECT_EQ(parent.seen[i].code, NM_CLICK);
            EXPECT_EQ(parent.seen[i].id, kList);
            EXPECT_EQ(parent.seen[i].item, c.clicks[i].item);
        }
        list.DestroyWindow();
    }
}

TEST_F(ViewsTest, ListDoubleClickNotifiesWithoutChangingTheSelection) {
    CListCtrl list;
    ASSERT_TRUE(list.Create(LVS_REPORT, CRect(0, 0, 200, 100), &parent, kList));
    for (const char* t : {"r0", "r1", "r2"}) list.InsertItem(list.GetItemCount(), t);
    list.Click(2);
    list.Click(2, 0, true);
    DispatchPendingMessages();
    ASSERT_EQ(parent.seen.size(), 2u);
    EXPECT_EQ(parent.seen[1].code, NM_DBLCLK);
    EXPECT_EQ(parent.seen[1].item, 2);
    EXPECT_EQ(Selected(list), std::vector<int>{2});
    // A click whose row went away while it waited reads as below the rows.
    list.Click(2);
    list.DeleteItem(2);
    DispatchPendingMessages();
    EXPECT_EQ(parent.seen.back().item, -1);
}

// The user's input, clicks and a widget's selection (keys) alike, tells
// each row whose state it changed, after the whole change and before the
// click; what the program sets tells no one.
TEST_F(ViewsTest, ListTellsEveryRowTheUsersInputChangedAndNothingOfTheProgramsOwn) {
    using Change = CParent::Change;
    constexpr UINT S = LVIS_SELECTED;
    constexpr UINT F = LVIS_FOCUSED;
    CListCtrl list;
    ASSERT_TRUE(list.Create(LVS_REPORT, CRect(0, 0, 200, 100), &parent, kList));
    for (const char* t : {"r0", "r1", "r2", "r3", "r4"}) list.InsertItem(list.GetItemCount(), t);
    list.SetItemData(3, 33);
    struct Step {
        const char* name;
        std::function<void()> input;
        std::vector<Change> told;  // `clicks` counts the NM_CLICKs of the step before it
        std::vector<int> selected;
        int focus;
    };
    const Step steps[] = {
        {"a click", [&] { list.Click(1); }, {{1, 0, S | F, 0}}, {1}, 1},
        // The row that lost its states first, then the one that gained.
        {"another click", [&] { list.Click(3); }, {{1, S | F, 0, 0}, {3, 0, S | F, 0}}, {3}, 3},
        {"the same click again", [&] { list.Click(3); }, {}, {3}, 3},
        {"shift+down in the widget", [&] { list.SelectByUser({3, 4}, 4); }, {{3, S | F, S, 0}, {4, 0, S | F, 0}},
         {3, 4}, 4},
        {"ctrl+up moves the focus alone", [&] { list.SelectByUser({3, 4}, 3); }, {{4, S | F, S, 0}, {3, S, S | F, 0}},
         {3, 4}, 3},
        {"home", [&] { list.SelectByUser({0}, 0); }, {{3, S | F, 0, 0}, {4, S, 0, 0}, {0, 0, S | F, 0}}, {0}, 0},
        {"the program's own", [&] {
             list.SetItemState(2, S | F, S | F);
             list.SetItemState(0, 0, S);
         }, {}, {2}, 2},
        // Rows deleted while the choice waited are not chosen.
        {"a row gone meanwhile", [&] {
             list.SelectByUser({1, 4}, 4);
             list.DeleteItem(4);
         }, {{2, S | F, 0, 0}, {1, 0, S, 0}}, {1}, -1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        parent.seen.clear();
        parent.changes.clear();
        step.input();
        EXPECT_TRUE(parent.changes.empty()) << "user input waits for the loop";
        DispatchPendingMessages();
        EXPECT_EQ(parent.changes, step.told);
        EXPECT_EQ(Selected(list), step.selected);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), step.focus);
    }
    // A widget's selection is no click; the row's data comes with its change.
    parent.seen.clear();
    parent.changes.clear();
    list.SelectByUser({3}, 3);
    DispatchPendingMessages();
    EXPECT_TRUE(parent.seen.empty());
    ASSERT_EQ(parent.changes.size(), 2u);
    EXPECT_EQ(parent.changes[1].item, 3);
    EXPECT_EQ(parent.changes[1].data, 33);
    parent.changes.clear();
    parent.closeOnChange = true;
    list.Click(1);
    DispatchPendingMessages();
    // The handler closed the window: nothing more is told.
    EXPECT_EQ(parent.changes.size(), 1u);
    EXPECT_TRUE(parent.seen.empty());
}

TEST_F(ViewsTest, ListStateOfEveryRow) {
    for (DWORD style : {DWORD{0}, LVS_SINGLESEL}) {
        CListCtrl list;
        ASSERT_TRUE(list.Create(LVS_REPORT | style, CRect(0, 0, 200, 100), &parent, kList));
        for (const char* t : {"r0", "r1", "r2"}) list.InsertItem(list.GetItemCount(), t);
        list.SetItemState(-1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // All rows selected where the list allows it; the focus never on all.
        EXPECT_EQ(Selected(list), style == 0 ? (std::vector<int>{0, 1, 2}) : std::vector<int>{});
        EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), -1);
        list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_EQ(Selected(list), style == 0 ? (std::vector<int>{0, 1, 2}) : std::vector<int>{2});
        list.SetItemState(-1, 0, LVIS_SELECTED);
        EXPECT_EQ(Selected(list), std::vector<int>{});
        EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 1);
        list.DestroyWindow();
    }
}

// A tree: A (A1, A2 (A2a)), B, with each item's data its number.
struct SmallTree {
    HTREEITEM a, a1, a2, a2a, b;
    explicit SmallTree(CTreeCtrl& tree) {
        a = tree.InsertItem("A", 0, 1);
        b = tree.InsertItem("B", 0, 1);
        a2 = tree.InsertItem("A2", 2, 2, a);
        a1 = tree.InsertItem("A1", 2, 2, a, TVI_FIRST);
        a2a = tree.InsertItem("A2a", 2, 2, a2);
        int n = 1;
        for (HTREEITEM h : {a, a1, a2, a2a, b}) tree.SetItemData(h, static_cast<uintptr_t>(n++));
    }
};

TEST_F(ViewsTest, TreeWalksParentsChildrenAndSiblings) {
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(TVS_HASBUTTONS | TVS_HASLINES, CRect(0, 0, 200, 200), &parent, kTree));
    SmallTree t(tree);
    struct Case {
        HTREEITEM item, parent, child, next, prev;
        const char* text;
    };
    const Case cases[] = {
        {t.a, nullptr, t.a1, t.b, nullptr, "A"},
        {t.a1, t.a, nullptr, t.a2, nullptr, "A1"},
        {t.a2, t.a, t.a2a, nullptr, t.a1, "A2"},
        {t.a2a, t.a2, nullptr, nullptr, nullptr, "A2a"},
        {t.b, nullptr, nullptr, nullptr, t.a, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tree.GetParentItem(c.item), c.parent);
        EXPECT_EQ(tree.GetChildItem(c.item), c.child);
        EXPECT_EQ(tree.GetNextSiblingItem(c.item), c.next);
        EXPECT_EQ(tree.GetPrevSiblingItem(c.item), c.prev);
        EXPECT_EQ(tree.GetItemText(c.item), c.text);
    }
    EXPECT_EQ(tree.GetRootItem(), t.a);
    EXPECT_EQ(tree.GetChildItem(TVI_ROOT), t.a);
    EXPECT_EQ(tree.GetCount(), 5u);
    // After a given sibling; a place or parent that is no item is refused.
    const HTREEITEM a15 = tree.InsertItem("A1.5", 0, 0, t.a, t.a1);
    EXPECT_EQ(tree.GetNextSiblingItem(t.a1), a15);
    EXPECT_EQ(tree.GetNextSiblingItem(a15), t.a2);
    EXPECT_EQ(tree.InsertItem("x", 0, 0, t.a, t.b), nullptr);
    EXPECT_EQ(tree.InsertItem("x", 0, 0, reinterpret_cast<HTREEITEM>(0x7777)), nullptr);
    // Deleting A takes its whole branch; the handles stay dead.
    EXPECT_TRUE(tree.DeleteItem(t.a));
    EXPECT_EQ(tree.GetCount(), 1u);
    EXPECT_EQ(tree.GetRootItem(), t.b);
    EXPECT_EQ(tree.GetParentItem(t.a2a), nullptr);
    EXPECT_EQ(tree.GetItemText(t.a2), "");
    EXPECT_FALSE(tree.DeleteItem(t.a1));
    const HTREEITEM again = tree.InsertItem("C");
    for (HTREEITEM old : {t.a, t.a1, t.a2, t.a2a}) EXPECT_NE(again, old);
}

TEST_F(ViewsTest, TreeSelectionNotifiesOldAndNewAndOpensTheWayToIt) {
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(TVS_HASBUTTONS, CRect(0, 0, 200, 200), &parent, kTree));
    SmallTree t(tree);
    EXPECT_TRUE(tree.SelectItem(t.a2a));
    EXPECT_EQ(tree.GetSelectedItem(), t.a2a);
    EXPECT_TRUE(tree.IsExpanded(t.a));
    EXPECT_TRUE(tree.IsExpanded(t.a2));
    ASSERT_EQ(parent.seen.size(), 1u);
    EXPECT_EQ(parent.seen[0].code, TVN_SELCHANGED);
    EXPECT_EQ(parent.seen[0].item, 4);   // A2a
    EXPECT_EQ(parent.seen[0].extra, 0);  // nothing was selected
    EXPECT_EQ(parent.treeAction, TVC_UNKNOWN);
    EXPECT_EQ(parent.treeSelectedWhenTold, t.a2a);
    // The same item again tells nothing; no item is refused.
    EXPECT_TRUE(tree.SelectItem(t.a2a));
    EXPECT_FALSE(tree.SelectItem(reinterpret_cast<HTREEITEM>(0x7777)));
    EXPECT_EQ(parent.seen.size(), 1u);
    // The user's choice, in the loop's round.
    tree.SelectByUser(t.b);
    EXPECT_EQ(parent.seen.size(), 1u);
    DispatchPendingMessages();
    ASSERT_EQ(parent.seen.size(), 2u);
    EXPECT_EQ(parent.seen[1].item, 5);
    EXPECT_EQ(parent.seen[1].extra, 4);
    EXPECT_EQ(parent.treeAction, TVC_BYMOUSE);
    // A choice of an item deleted while it waited is dropped.
    tree.SelectByUser(t.a1);
    tree.DeleteItem(t.a);
    DispatchPendingMessages();
    EXPECT_EQ(parent.seen.size(), 2u);
    EXPECT_EQ(tree.GetSelectedItem(), t.b);
    // Deleting the selected item leaves none selected.
    tree.DeleteAllItems();
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
}

TEST_F(ViewsTest, TreeExpandCodes) {
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(0, CRect(0, 0, 200, 200), &parent, kTree));
    SmallTree t(tree);
    EXPECT_FALSE(tree.IsExpanded(t.a));
    EXPECT_TRUE(tree.Expand(t.a, TVE_EXPAND));
    EXPECT_TRUE(tree.IsExpanded(t.a));
    EXPECT_TRUE(tree.Expand(t.a, TVE_TOGGLE));
    EXPECT_FALSE(tree.IsExpanded(t.a));
    EXPECT_TRUE(tree.Expand(t.a, TVE_TOGGLE));
    EXPECT_TRUE(tree.Expand(t.a, TVE_COLLAPSE));
    EXPECT_FALSE(tree.IsExpanded(t.a));
    EXPECT_FALSE(tree.Expand(nullptr, TVE_EXPAND));
}

// Bitmap 401: three 2 x 2 images side by side; white is the mask colour.
const uint32_t kTreeImages[] = {
    0xFFFFFFFF, 0xFF800000, 0xFF008000, 0xFFFFFFFF, 0xFF000080, 0x00123456,
    0xFF800000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF008000, 0xFF000080, 0xFF000080,
};
const ResImage kBitmaps[] = {{401, 6, 2, 0, 0, kTreeImages}};
const ResourceModule kModule = {"views_test", nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                nullptr, 0, nullptr, 0, kBitmaps, 1, nullptr, 0};

TEST_F(ViewsTest, ImageListCutsTheBitmapAndMasksItsColour) {
    RegisterResourceModule(&kModule);
    CImageList images;
    EXPECT_FALSE(CImageList().Create(402, 2, 0, RGB(255, 255, 255)));  // no such bitmap
    EXPECT_FALSE(CImageList().Create(401, 0, 0, RGB(255, 255, 255)));
    ASSERT_TRUE(images.Create(401, 2, 0, RGB(255, 255, 255)));
    EXPECT_FALSE(images.Create(401, 2, 0, RGB(255, 255, 255)));  // already made
    ASSERT_EQ(images.GetImageCount(), 3);
    // Image 0: the white corners transparent, the rest as drawn.
    EXPECT_EQ(images.Image(0)->argb, (std::vector<uint32_t>{0x00FFFFFF, 0xFF800000, 0xFF800000, 0x00FFFFFF}));
    // Image 2 keeps a pixel the resource made transparent.
    EXPECT_EQ(images.Image(2)->argb[1], 0x00123456u);
    EXPECT_EQ(images.Image(3), nullptr);
    EXPECT_EQ(images.SetBkColor(GetSysColor(COLOR_WINDOW)), CLR_NONE);
    EXPECT_EQ(images.GetBkColor(), RGB(255, 255, 255));
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(0, CRect(0, 0, 200, 200), &parent, kTree));
    EXPECT_EQ(tree.SetImageList(&images, TVSIL_NORMAL), nullptr);
    EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL), &images);
    UnregisterResourceModule(&kModule);
}

TEST_F(ViewsTest, TabChoiceAsksTheParentFirst) {
    CTabCtrl tab;
    ASSERT_TRUE(tab.Create(0, CRect(0, 0, 200, 20), &parent, kTab));
    EXPECT_EQ(tab.GetCurSel(), -1);
    EXPECT_EQ(tab.InsertItem(0, "一般"), 0);
    EXPECT_EQ(tab.InsertItem(1, "詳細"), 1);
    EXPECT_EQ(tab.GetCurSel(), 0);
    // A tab put before the current one keeps that one current.
    EXPECT_EQ(tab.InsertItem(0, "前"), 0);
    EXPECT_EQ(tab.GetCurSel(), 1);
    EXPECT_EQ(tab.GetItemCount(), 3);
    // The program's choice tells nobody.
    EXPECT_EQ(tab.SetCurSel(2), 1);
    EXPECT_EQ(tab.SetCurSel(3), -1);
    EXPECT_EQ(tab.SendMessage(TCM_GETCURSEL), 2);
    EXPECT_TRUE(parent.seen.empty());
    // The user's: TCN_SELCHANGING, then TCN_SELCHANGE with the new tab current.
    tab.ChooseByUser(0);
    DispatchPendingMessages();
    ASSERT_EQ(parent.seen.size(), 2u);
    EXPECT_EQ(parent.seen[0].code, TCN_SELCHANGING);
    EXPECT_EQ(parent.seen[1].code, TCN_SELCHANGE);
    EXPECT_EQ(parent.seen[1].item, 0);
    // A parent that refuses keeps the tab; the same tab or none tells nothing.
    parent.refuseTabChange = 1;
    tab.ChooseByUser(2);
    tab.ChooseByUser(0);
    tab.ChooseByUser(7);
    DispatchPendingMessages();
    EXPECT_EQ(parent.seen.size(), 3u);
    EXPECT_EQ(tab.GetCurSel(), 0);
    // Deleting the current tab makes the next one current.
    EXPECT_TRUE(tab.DeleteItem(0));
    EXPECT_EQ(tab.GetCurSel(), 0);
    EXPECT_EQ(tab.GetItemText(0), "一般");
}

TEST_F(ViewsTest, IpAddressFromDottedText) {
    struct Case {
        const char* text;
        int fields[4];
        int filled;
    };
    const Case cases[] = {
        {"192.168.0.1", {192, 168, 0, 1}, 4},
        {"10..3.4", {10, -1, 3, 4}, 3},
        {"", {-1, -1, -1, -1}, 0},
        {"1.2", {1, 2, -1, -1}, 2},
        {" 7 . 8 .9. 10", {7, 8, 9, 10}, 4},
        {"300.256.255.1000", {255, 255, 255, 255}, 4},
        {"99999999999999999999.0.0.0", {255, 0, 0, 0}, 4},
        {"a.1.2.3", {-1, 1, 2, 3}, 3},
        {"-1.+2.3x.4", {-1, -1, -1, 4}, 1},
        {"1.2.3.4.5", {1, 2, 3, 4}, 4},
        {"1.2.3.", {1, 2, 3, -1}, 3},
        {"...", {-1, -1, -1, -1}, 0},
    };
    CIPAddressCtrl ip;
    ASSERT_TRUE(ip.Create(0, CRect(0, 0, 120, 20), &parent, kIp));
    for (const Case& c : cases) {
        // The same through the control's window text.
        for (bool windowText : {false, true}) {
            SCOPED_TRACE(std::string(c.text) + (windowText ? " as window text" : ""));
            ip.SetAddress(9, 9, 9, 9);
            if (windowText) {
                ip.SetWindowText(c.text);
            } else {
                ip.SetAddressText(c.text);
            }
            for (int i = 0; i < 4; ++i) EXPECT_EQ(ip.Field(i), c.fields[i]) << "field " << i;
            BYTE f[4] = {7, 7, 7, 7};
            EXPECT_EQ(ip.GetAddress(f[0], f[1], f[2], f[3]), c.filled);
            for (int i = 0; i < 4; ++i) EXPECT_EQ(f[i], c.fields[i] < 0 ? 0 : c.fields[i]) << "field " << i;
            EXPECT_EQ(ip.IsBlank() != FALSE, c.filled == 0);
            char text[32];
            ip.GetWindowText(text, sizeof text);
            EXPECT_EQ(std::string(text), ip.GetAddressText());
        }
    }
    // The program's changes tell nobody.
    EXPECT_TRUE(parent.seen.empty());
}

TEST_F(ViewsTest, IpAddressFieldTypedByTheUser) {
    CIPAddressCtrl ip;
    ASSERT_TRUE(ip.Create(0, CRect(0, 0, 120, 20), &parent, kIp));
    ip.SetAddress(0x0A000001);
    EXPECT_EQ(ip.GetAddressText(), "10.0.0.1");
    ip.TypeField(2, 77);
    ip.TypeField(3, -1);
    ip.TypeField(0, 999);
    ip.TypeField(4, 1);  // no such field
    DispatchPendingMessages();
    ASSERT_EQ(parent.seen.size(), 3u);
    EXPECT_EQ(parent.seen[0].code, IPN_FIELDCHANGED);
    EXPECT_EQ(parent.seen[0].item, 2);
    EXPECT_EQ(parent.seen[0].extra, 77);
    EXPECT_EQ(parent.seen[1].extra, -1);
    EXPECT_EQ(parent.seen[2].extra, 255);
    DWORD address = 0;
    EXPECT_EQ(ip.GetAddress(address), 3);
    EXPECT_EQ(address, 0xFF004D00u);
    EXPECT_EQ(ip.GetAddressText(), "255.0.77.0");
}

}  // namespace

}  // namespace views_test
