// The property sheet, headless: pages made when their tab is first shown,
// OK reaching every page, a page that refuses to be left, keys in a page.
#include "platform/propsheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace propsheet_test {

namespace {

// Pages 501-503: child templates with an edit each; 504 is no child.
const ResDialogItem kEdit[] = {{DialogItemKind::kEdit, 100, "", 7, 7, 60, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0}};
// The captions double as the tabs' labels. All four share the same single edit, so a key can be
// sent to item 100 on whichever page is shown.
const ResDialog kDialogs[] = {
    {501, "用紙", 0, 0, 200, 100, false, "ＭＳ Ｐゴシック", 9, WS_CHILD | WS_CAPTION, kEdit, 1},
    {502, "サイズ", 0, 0, 240, 80, false, "ＭＳ Ｐゴシック", 9, WS_CHILD | WS_CAPTION, kEdit, 1},
    {503, "モード", 0, 0, 100, 120, false, "ＭＳ Ｐゴシック", 9, WS_CHILD | WS_CAPTION, kEdit, 1},
    {504, "窓", 0, 0, 100, 120, false, "ＭＳ Ｐゴシック", 9, WS_POPUP | WS_CAPTION, kEdit, 1},
};
// The count is written out, so a template added to kDialogs needs it raised too.
const ResourceModule kModule = {"propsheet_test", nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                nullptr, 0, nullptr, 0, kDialogs, 4};

// A page that counts what the sheet tells it, so that a test can see which pages were made, shown,
// confirmed or cancelled.
class CPage : public CPropertyPage {
public:
    explicit CPage(UINT id) : CPropertyPage(id) {}
    int inits = 0, oks = 0, cancels = 0, activations = 0;
    // When set, OnKillActive answers FALSE, which holds both a change of tab and OK.
    bool refuseLeaving = false;
    // Taken at the moment of OnOK, because the windows are gone by the time DoModal returns.
    bool hadWindowAtOk = false;
    BOOL OnInitDialog() override {
        ++inits;
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override {
        ++activations;
        return TRUE;
    }
    // The base class is asked only when the page does not refuse.
    BOOL OnKillActive() override { return refuseLeaving ? FALSE : CPropertyPage::OnKillActive(); }
    void OnOK() override {
        ++oks;
        hadWindowAtOk = m_hWnd != kNoWindow;
    }
    void OnCancel() override { ++cancels; }
};

class PropertySheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterResourceModule(&kModule);
        // The order of adding gives the tab indices: a is 0, b is 1, c is 2.
        for (CPage* p : {&a, &b, &c}) sheet.AddPage(p);
    }
    // An answer left in the queue would be taken by a dialog of a later test.
    void TearDown() override {
        ClearDialogAnswers();
        DestroyAllWindows();
        UnregisterResourceModule(&kModule);
    }
    // Runs the sheet with `script` as the user.
    int Run(const std::function<void(CPropertySheet&)>& script) {
        // The answer is queued before DoModal, which does not return until the sheet has ended.
        // The captured reference stays valid because that happens within this call. The cast
        // throws if the dialog is not a property sheet.
        AnswerNextDialog(kPropertySheetTemplate, [&](CDialog& d) { script(dynamic_cast<CPropertySheet&>(d)); });
        return sheet.DoModal();
    }
    // Acts as the user's click on a tab; the pending messages are dispatched so that the change is
    // finished when this returns.
    static void ChooseTab(CPropertySheet& s, int index) {
        s.GetTabControl()->ChooseByUser(index);
        DispatchPendingMessages();
    }

    // The sheet keeps working with these pages, so they are declared before it and destroyed after
    // it.
    CPage a{501}, b{502}, c{503};
    CPropertySheet sheet{"オプション"};
};

TEST_F(PropertySheetTest, PagesAreMadeWhenFirstShownAndOkReachesEveryPage) {
    const int result = Run([&](CPropertySheet& s) {
        CTabCtrl* tab = s.GetTabControl();
        // Inside the script a failed ASSERT leaves only the lambda; the checks after DoModal still
        // run.
        ASSERT_NE(tab, nullptr);
        ASSERT_EQ(tab->GetItemCount(), 3);
        EXPECT_EQ(tab->GetItemText(1), "サイズ");  // the template's caption
        EXPECT_NE(a.GetSafeHwnd(), kNoWindow);
        EXPECT_EQ(b.GetSafeHwnd(), kNoWindow);
        EXPECT_EQ(c.GetSafeHwnd(), kNoWindow);
        ChooseTab(s, 2);
        EXPECT_EQ(s.GetActivePage(), &c);
        EXPECT_EQ(c.inits, 1);
        EXPECT_TRUE(c.IsWindowVisible());
        EXPECT_FALSE(a.IsWindowVisible());
        // Back to the first page: its window is kept, not made again.
        ChooseTab(s, 0);
        EXPECT_EQ(a.inits, 1);
        // Once when the sheet opened and once on the return from the third tab.
        EXPECT_EQ(a.activations, 2);
        EXPECT_TRUE(PressDialogButton(s, IDOK));
    });
    EXPECT_EQ(result, IDOK);
    // Pages a and c were shown; b never was, so it was never initialised.
    EXPECT_EQ(a.inits + b.inits + c.inits, 2);
    EXPECT_EQ(b.inits, 0);
    for (CPage* p : {&a, &b, &c}) {
        EXPECT_EQ(p->oks, 1);
        EXPECT_EQ(p->cancels, 0);
    }
    // OnOK also reaches a page that has no window, so a page must not count on its controls there.
    EXPECT_FALSE(b.hadWindowAtOk);
    // The windows go with the sheet; the objects stay.
    EXPECT_EQ(a.GetSafeHwnd(), kNoWindow);
}

TEST_F(PropertySheetTest, APageThatRefusesToBeLeftKeepsItsTabAndHoldsOk) {
    a.refuseLeaving = true;
    const int result = Run([&](CPropertySheet& s) {
        ChooseTab(s, 1);
        EXPECT_EQ(s.GetActiveIndex(), 0);
        EXPECT_EQ(s.GetTabControl()->GetCurSel(), 0);
        // The refusal comes before the new page is made, so b still has no window.
        EXPECT_EQ(b.GetSafeHwnd(), kNoWindow);
        // A change asked for by code is refused like the user's click.
        EXPECT_FALSE(s.SetActivePage(2));
        PressDialogButton(s, IDOK);
        EXPECT_TRUE(IsWindow(s.GetSafeHwnd()));
        // Cancel asks nobody.
        PressDialogButton(s, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    // The refused OK told no page, not even those that had not refused. Cancel reached all three,
    // including the two never shown.
    for (CPage* p : {&a, &b, &c}) {
        EXPECT_EQ(p->oks, 0);
        EXPECT_EQ(p->cancels, 1);
    }
}

TEST_F(PropertySheetTest, EnterAndEscInAPageAreTheSheets) {
    struct Case {
        UINT key;
        int result;
    };
    // The key goes to the edit in the page, yet it ends the sheet. Page and sheet are new for each
    // row, so the count of OKs starts at zero.
    for (const Case& k : {Case{VK_RETURN, IDOK}, Case{VK_ESCAPE, IDCANCEL}}) {
        CPage page{501};
        CPropertySheet s{"シート"};
        s.AddPage(&page);
        AnswerNextDialog(kPropertySheetTemplate, [&](CDialog&) { PressDialogKey(page, 100, k.key); });
        EXPECT_EQ(s.DoModal(), k.result);
        EXPECT_EQ(page.oks, k.result == IDOK ? 1 : 0);
    }
}

TEST_F(PropertySheetTest, TheChosenFirstPageAndSheetsThatCannotOpen) {
    // The last argument is the index of the page to open first.
    CPropertySheet second{"オプション", nullptr, 1};
    second.AddPage(&a);
    second.AddPage(&b);
    EXPECT_EQ(Run([&](CPropertySheet&) {}), IDCANCEL);  // the fixture's sheet, left open by the script
    // The run of the fixture's sheet above showed page a and raised its count.
    a.inits = 0;
    AnswerNextDialog(kPropertySheetTemplate, [&](CDialog&) {
        EXPECT_EQ(second.GetActivePage(), &b);
        EXPECT_EQ(a.GetSafeHwnd(), kNoWindow);
    });
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    EXPECT_EQ(a.inits, 0);
    EXPECT_EQ(b.inits, 1);
    // No pages, or a page on a template that is missing or no child: -1.
    EXPECT_EQ(CPropertySheet("空").DoModal(), -1);
    CPage popup{504}, missing{599};
    // The good page a comes first, so one bad page is enough to stop the whole sheet.
    for (CPage* p : {&popup, &missing}) {
        CPropertySheet bad{"不可"};
        bad.AddPage(&a);
        bad.AddPage(p);
        EXPECT_EQ(bad.DoModal(), -1);
    }
    // Both answers queued above were used up, and none was queued for the sheets that could not
    // open.
    EXPECT_EQ(PendingDialogAnswers(), 0);
}

}  // namespace

}  // namespace propsheet_test
