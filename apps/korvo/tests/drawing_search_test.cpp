// The drawing search over a small tree: versions, title blocks, texts,
// eleven levels, upper-case names, AND and OR; "中止", a close and the
// borrowed store during the walk; selection, preview, delete and the open
// drawing given back exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "SheetFrameList/SheetFrameList.h"
#include "app_dialog_fixture.h"
#include "dialogs/drawing_search_dlg.h"
#include "draw/draw.h"
#include "live_store.h"
#include "preview_store.h"
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/listview.h"
#include "zemfiletest/drawing_fixture.h"

namespace {

using zemfile_test::AppendToStore;
using zemfile_test::DrawingFile;
using zemfile_test::Word;

using Dlg = CDrawingSearchDlg;

// The dialog watched during its walk: a message posted to itself comes
// back at each of the walk's pumps, so a case acts once the walk has
// listed `rows` hits, as a user's click arriving through the pump would.
class WalkedSearchDlg : public CDrawingSearchDlg {
public:
    static constexpr UINT kTick = WM_USER + 0x7107;
    void ActWhenRows(int rows, std::function<void(WalkedSearchDlg&)> act) {
        rows_ = rows;
        act_ = std::move(act);
        PostMessage(kTick);
    }

protected:
    LRESULT OnTick(WPARAM, LPARAM) {
        auto* hits = dynamic_cast<CListCtrl*>(GetDlgItem(kHits));
        if (hits != nullptr && hits->GetItemCount() >= rows_) {
            act_(*this);
        } else if (Running()) {
            PostMessage(kTick);
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()

private:
    int rows_ = 0;
    std::function<void(WalkedSearchDlg&)> act_;
};

BEGIN_MESSAGE_MAP(WalkedSearchDlg, CDrawingSearchDlg)
ON_MESSAGE(WalkedSearchDlg::kTick, OnTick)
END_MESSAGE_MAP()

struct Drawing {
    const char* path;      // below the tree
    const char* paper;
    const char* tag;       // the version written
    const char* title;     // drawing name of its paper frame; null: no frame
    const char* text;      // one single text
};

// tree/d1/.../d10/ten.zem is ten levels below the search folder,
// tree/d1/.../d11/eleven.zem eleven.
const std::string kTen = "d1/d2/d3/d4/d5/d6/d7/d8/d9/d10/";
const Drawing kTree[] = {
    {"plan.zem", "A3", kTag50, "Plan-One", "Kitchen sink"},
    {"sub/PLAN2.ZEM", "A1", kTag50, nullptr, "bath"},
    {"old.zem", "A1", kTag40, "Plan-One", "kitchen sink"},
    {"d1/d2/d3/d4/d5/d6/d7/d8/d9/d10/ten.zem", "A4", kTag50, nullptr, "deep"},
    {"d1/d2/d3/d4/d5/d6/d7/d8/d9/d10/d11/eleven.zem", "A4", kTag50, nullptr, "deep"},
};

class DrawingSearchTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        // Message boxes and beeps recorded, not shown.
        SetMessageBoxHook(nullptr);
        SetMessageBeepHook(nullptr);
        // The background colours and the pen follow the previews: put back at the end.
        saved_pen_ = CPenSpec::hfig;
        saved_bk_ = CDraw::BkColor;
        saved_ag_ = CDraw::AgColor;
        UsePreviewStore(&file, "SearchDlgTest");
        if (HasFatalFailure()) return;
        ++sections_;
        if (CZemInfo::_tbl->head.layers == 0) {
            CZemInfo::_tbl->head.layers = 1;
            ASSERT_EQ(CZemInfo().AllocLocalMemory2(), 1);
        }
        tree = listcommon::testing::TestFolder("search") + "/tree" + std::to_string(sections_) + "/";
        for (const Drawing& d : kTree) Write(d);
        ASSERT_TRUE(CreateDirectories((tree + "empty").c_str()));
        // A 5.0 drawing cut short: read by nobody, listed by no key.
        std::vector<unsigned char> cut = sectionfiles::FileBytes(tree + "plan.zem");
        cut.resize(cut.size() / 2);
        sectionfiles::PutFileBytes(tree + "broken.zem", cut);
        sectionfiles::PutFileBytes(tree + "notes.zem.txt", {'n'});

        // The open drawing: A4, white, with its view.
        file.EmptyDrawing();
        std::strcpy(CZemInfo::_tbl->head.drawing.paper, "A4");
        CZemInfo::_tbl->head.drawing.background = 1;
        CZemInfo::_tbl->head.drawing.scroll_bars = 1;
        AddWords({Word("LIVE", 20, 20), Word("OPEN", 20, 40)});
        const std::string live = tree + "../live" + std::to_string(sections_) + ".zem";
        ASSERT_EQ(file.WriteFile(live.c_str()), 1);
        ASSERT_EQ(file.ReadFile(live.c_str(), CZemInfo::_tbl), 1);
        CZemInfo::f_dsp.x = 12.5;
        CZemInfo::Move.y = -3;
        CZemInfo::xRate[1] = 2.5;
        live_bytes = Saved();
    }
    void TearDown() override {
        file.FreeMemory();
        CPenSpec::hfig = saved_pen_;
        CDraw::BkColor = saved_bk_;
        CDraw::AgColor = saved_ag_;
        ClearCommonDialogAnswers();
        AppDialogTest::TearDown();
    }

    void AddWords(std::vector<S_WORD> words) {
        for (size_t i = 0; i < words.size(); ++i) words[i].header.id = static_cast<int32_t>(2000 + i);
        AppendToStore(kSingleTexts, words, [&](int32_t k, S_WORD* r) { file.SaveWord(k, r); },
                      [&] { file.EofWord(); });
    }
    void Write(const Drawing& d) {
        file.EmptyDrawing();
        CSheetFrameList().FreeMemory();
        std::strcpy(CZemInfo::_tbl->head.drawing.paper, d.paper);
        AddWords({Word(d.text, 10, 10)});
        if (d.title != nullptr) {
            auto frame = std::make_unique<PAPER_FRAME>();
            frame->paper_width = 420;
            frame->paper_height = 297;
            std::strcpy(frame->paper_name, d.paper);
            std::strcpy(frame->drawing_name, d.title);
            std::strcpy(frame->company_name, "Tembrova");
            ASSERT_EQ(CSheetFrameList().MakePframe(frame.get()), 1);
        }
        const std::string path = tree + d.path;
        ASSERT_TRUE(CreateDirectories(path.substr(0, path.find_last_of('/')).c_str()));
        ASSERT_EQ(file.WriteFile(path.c_str(), d.tag, CZemInfo::_tbl), 1) << d.path;
        CSheetFrameList().FreeMemory();
    }
    // The open drawing as a file, with the table and view it is shown in.
    std::vector<unsigned char> Saved() {
        const std::string path = tree + "../saved.zem";
        EXPECT_EQ(file.WriteFile(path.c_str()), 1);
        std::vector<unsigned char> bytes = sectionfiles::FileBytes(path);
        const auto* head = reinterpret_cast<const unsigned char*>(&CZemInfo::_tbl->head);
        bytes.insert(bytes.end(), head, head + sizeof(TABLE_HEAD));
        bytes.push_back(static_cast<unsigned char>(CZemInfo::f_dsp.x));
        bytes.push_back(static_cast<unsigned char>(CZemInfo::Move.y));
        bytes.push_back(static_cast<unsigned char>(CZemInfo::xRate[1] * 10));
        return bytes;
    }
    bool OpenDrawingAsBefore() { return Saved() == live_bytes && !LiveStoreBorrowed(); }
    // While the dialog runs its table shows no scroll bars or grid: only
    // the store is compared then.
    static bool OpenDrawingInStore() {
        return !LiveStoreBorrowed() && CSingleList::data.pos.count[kSingleTexts] == 2;
    }

    static CListCtrl& Hits(CDialog& dialog) { return *dynamic_cast<CListCtrl*>(dialog.GetDlgItem(Dlg::kHits)); }
    // The rows as "folder below the tree" + name, in row order.
    std::vector<std::string> Rows(CDialog& dialog) const {
        std::vector<std::string> rows;
        for (int i = 0; i < Hits(dialog).GetItemCount(); ++i) {
            std::string folder = Hits(dialog).GetItemText(i, 1);
            if (folder.rfind(tree, 0) == 0) folder.erase(0, tree.size());
            rows.push_back(folder + Hits(dialog).GetItemText(i, 0));
        }
        return rows;
    }
    // Keys as a user sets them: the paper key off first when `paper` is
    // empty, else chosen; boxes checked and texts typed.
    struct Keys {
        bool and_mode = false;
        const char* paper = "";  // "": the paper key off
        std::vector<std::pair<int, const char*>> checked;  // check box, text of its field
    };
    void Enter(CDialog& dialog, const Keys& keys) {
        ASSERT_TRUE(SetDialogEditText(dialog, Dlg::kFolderCombo, tree.c_str()));
        if (keys.and_mode) {
            ASSERT_TRUE(PressDialogButton(dialog, Dlg::kAnd));
        }
        if (keys.paper[0] == '\0') {
            ASSERT_TRUE(PressDialogButton(dialog, Dlg::kPaperCheck));
        } else {
            auto* papers = dynamic_cast<CComboBox*>(dialog.GetDlgItem(Dlg::kPaperCombo));
            for (int i = 0; i < papers->GetCount(); ++i) {
                std::string text;
                papers->GetLBText(i, text);
                if (text == keys.paper) papers->SetCurSel(i);
            }
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(Dlg::kPaperCombo, CBN_SELCHANGE),
                               static_cast<LPARAM>(papers->GetSafeHwnd()));
        }
        for (const auto& [box, text] : keys.checked) {
            ASSERT_TRUE(PressDialogButton(dialog, box));
            const int field = box == Dlg::kTextChecks[0]   ? Dlg::kTextEdits[0]
                              : box == Dlg::kTextChecks[1] ? Dlg::kTextEdits[1]
                              : box < Dlg::kPaperCheck     ? Dlg::kFirstTitleEdit + (box - Dlg::kFirstTitleCheck)
                                                           : Dlg::kTextEdits[box - Dlg::kTextChecks[1] + 1];
            ASSERT_TRUE(SetDialogEditText(dialog, field, text));
        }
    }
    // The rows of one search with `keys`, the dialog cancelled after it.
    std::vector<std::string> Search(const Keys& keys) {
        std::vector<std::string> rows;
        AnswerNextDialog(Dlg::kTemplate, [&](CDialog& dialog) {
            Enter(dialog, keys);
            EXPECT_TRUE(PressDialogButton(dialog, Dlg::kSearch));
            rows = Rows(dialog);
        });
        Dlg dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        return rows;
    }

    DrawingFile file;
    H_FIG saved_pen_{};
    COLORREF saved_bk_ = 0, saved_ag_ = 0;
    std::string tree;
    std::vector<unsigned char> live_bytes;
    static inline int sections_ = 0;
};

const std::string kPlan2 = "sub/PLAN2.ZEM";
const std::string kTenZem = kTen + "ten.zem";

TEST_F(DrawingSearchTest, KeysChooseTheDrawings) {
    constexpr int kDrawingName = 221, kDate = 222, kCompany = 225;
    const int text1 = Dlg::kTextChecks[0], text2 = Dlg::kTextChecks[1];
    struct Case {
        const char* name;
        Keys keys;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        // Every 5.0 drawing down to ten levels; never the 4.0 one.
        {"AND without keys", {true, "", {}}, {kTenZem, "plan.zem", kPlan2}},
        {"paper A1: an upper-case name, not the older version", {false, "A1", {}}, {kPlan2}},
        {"title key in another case", {false, "", {{kDrawingName, "PLAN-one"}}}, {"plan.zem"}},
        // An empty date matches only a drawing that has a paper frame.
        {"title keys need a paper frame", {false, "", {{kDate, ""}}}, {"plan.zem"}},
        {"text key within a longer text", {false, "", {{text1, "SINK"}}}, {"plan.zem"}},
        {"OR of paper and text", {false, "A1", {{text1, "sink"}}}, {"plan.zem", kPlan2}},
        {"AND of paper and text", {true, "A3", {{text1, "sink"}, {kCompany, "tembrova"}}}, {"plan.zem"}},
        {"AND with one key unmet", {true, "A1", {{text1, "sink"}}}, {}},
        // A text key that is on with an empty text never counts.
        {"AND with an empty text key", {true, "", {{text2, ""}}}, {}},
        {"deep text: eleven levels down is not searched", {false, "", {{text1, "deep"}}}, {kTenZem}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Search(c.keys), c.rows);
        EXPECT_TRUE(OpenDrawingAsBefore());
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DrawingSearchTest, SearchRefusedWithoutKeysOrFolder) {
    AnswerNextDialog(Dlg::kTemplate, [&](CDialog& dialog) {
        // The start: OR, paper A1 on, the first root chosen, nothing to open.
        EXPECT_EQ(dialog.IsDlgButtonChecked(Dlg::kOr), 1u);
        EXPECT_EQ(dialog.IsDlgButtonChecked(Dlg::kPaperCheck), 1u);
        EXPECT_EQ(DialogItemText(dialog, Dlg::kFolderCombo), "/");
        EXPECT_FALSE(DialogItemEnabled(dialog, Dlg::kOpen));
        EXPECT_FALSE(DialogItemEnabled(dialog, Dlg::kFirstTitleEdit));
        Enter(dialog, {false, "", {}});
        EXPECT_TRUE(PressDialogButton(dialog, Dlg::kSearch));
        ASSERT_TRUE(SetDialogEditText(dialog, Dlg::kFolderCombo, ""));
        EXPECT_TRUE(PressDialogButton(dialog, Dlg::kAnd));
        EXPECT_TRUE(PressDialogButton(dialog, Dlg::kSearch));
        EXPECT_EQ(Hits(dialog).GetItemCount(), 0);
        EXPECT_TRUE(PressDialogButton(dialog, Dlg::kCancel));
    });
    Dlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Messages(), (std::vector<std::string>{Dlg::kNoKeyMessage, Dlg::kNoFolderMessage}));
    EXPECT_TRUE(OpenDrawingAsBefore());
}

// The walk meets, in name order: broken.zem, d1 ... d10, d11 (not
// entered), ten.zem, empty, notes.zem.txt, old.zem, plan.zem, sub,
// PLAN2.ZEM.
TEST_F(DrawingSearchTest, StopKeepsTheRowsFoundAndTheStoreIsBorrowedMeanwhile) {
    bool borrowed_in_walk = false;
    int stopped_by_close = -1;
    AnswerNextDialog(Dlg::kTemplate, [&](CDialog& d) {
        auto& dialog = static_cast<WalkedSearchDlg&>(d);
        Enter(dialog, {true, "", {}});
        dialog.ActWhenRows(2, [&](WalkedSearchDlg& w) {
            // An auto-save tick now would find the store lent out.
            borrowed_in_walk = LiveStoreBorrowed();
            EXPECT_TRUE(w.Running());
            EXPECT_TRUE(PressDialogButton(w, Dlg::kStop));
        });
        EXPECT_TRUE(PressDialogButton(dialog, Dlg::kSearch));
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{kTenZem, "plan.zem"}));
        EXPECT_EQ(DialogItemText(dialog, Dlg::kCountLine), std::string("2") + Dlg::kFoundSuffix);
        EXPECT_TRUE(OpenDrawingInStore());
        EXPECT_TRUE(DialogItemEnabled(dialog, Dlg::kSearch));
        // A close of the main window stops the walk the same way.
        dialog.ActWhenRows(1, [&](WalkedSearchDlg&) { stopped_by_close = Dlg::StopRunningSearch(); });
        EXPECT_TRUE(PressDialogButton(dialog, Dlg::kSearch));
        EXPECT_EQ(Rows(dialog), std::vector<std::string>{kTenZem});
        EXPECT_EQ(Dlg::StopRunningSearch(), 0);
        EXPECT_TRUE(PressDialogButton(dialog, Dlg::kCancel));
    });
    WalkedSearchDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(borrowed_in_walk);
    EXPECT_EQ(stopped_by_close, 1);
    EXPECT_TRUE(OpenDrawingAsBefore());
}

TEST_F(DrawingSearchTest, CancelDuringTheWalkEndsAfterItWithTheOpenDrawingBack) {
    bool ended_in_walk = true;
    int rows = -1;
    AnswerNextDialog(Dlg::kTemplate, [&](CDialog& d) {
        auto& dialog = static_cast<WalkedSearchDlg&>(d);
        Enter(dialog, {true, "", {}});
        dialog.ActWhenRows(1, [&](WalkedSearchDlg& w) {
            EXPECT_TRUE(PressDialogButton(w, Dlg::kCancel));
            // The dialog waits for the walk to unwind.
            ended_in_walk = !w.IsWindowVisible() || !w.Keeper().Kept();
        });
        EXPECT_TRUE(PressDialogButton(dialog, Dlg::kSearch));
        rows = Hits(dialog).GetItemCount();
    });
    WalkedSearchDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(ended_in_walk);
    // The walk went no further than the entry of the stop.
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(dialog.Selected().empty());
    EXPECT_TRUE(OpenDrawingAsBefore());
}

TEST_F(DrawingSearchTest, SelectionPreviewsTheNewRowAndFillsTheTitleKeys) {
    AnswerNextDialog(Dlg::kTemplate, [&](CDialog& d) {
        auto& dialog = static_cast<Dlg&>(d);
        Enter(dialog, {true, "", {}});
        EXPECT_TRUE(PressDialogButton(dialog, Dlg::kSearch));
        ASSERT_EQ(Rows(dialog), (std::vector<std::string>{kTenZem, "plan.zem", kPlan2}));
        Hits(dialog).Click(1);
        DispatchPendingMessages();
        EXPECT_EQ(dialog.Selected(), std::vector<std::string>{tree + "plan.zem"});
        EXPECT_EQ(dialog.PreviewPath(), tree + "plan.zem");
        EXPECT_TRUE(DialogItemEnabled(dialog, Dlg::kOpen));
        EXPECT_TRUE(DialogItemEnabled(dialog, Dlg::kDelete));
        // The paint previewed it: its title block is in the key fields, and
        // the open drawing is back in the store.
        EXPECT_EQ(DialogItemText(dialog, Dlg::kFirstTitleEdit + 1), "Plan-One");
        EXPECT_EQ(DialogItemText(dialog, Dlg::kFirstTitleEdit + 5), "Tembrova");
        EXPECT_TRUE(OpenDrawingInStore());
        // Extending the selection upwards previews the row added, not the first.
        Hits(dialog).Click(0, MK_CONTROL);
        DispatchPendingMessages();
        EXPECT_EQ(dialog.Selected(), (std::vector<std::string>{tree + kTenZem, tree + "plan.zem"}));
        EXPECT_EQ(dialog.PreviewPath(), tree + kTenZem);
        EXPECT_EQ(DialogItemText(dialog, Dlg::kFirstTitleEdit + 1), "");
        EXPECT_TRUE(PressDialogButton(dialog, Dlg::kBlack));
        EXPECT_TRUE(PressDialogButton(dialog, Dlg::kOpen));
    });
    Dlg dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.Selected(), (std::vector<std::string>{tree + kTenZem, tree + "plan.zem"}));
    // Black was the one change open keeps.
    EXPECT_EQ(+CZemInfo::_tbl->head.drawing.background, 0);
    CZemInfo::_tbl->head.drawing.background = 1;
    EXPECT_TRUE(OpenDrawingAsBefore());
    EXPECT_FALSE(FileExists(dialog.Keeper().CopyPath().c_str()));
}

TEST_F(DrawingSearchTest, DeleteRemovesTheFilesAnsweredYes) {
    PresetMessageBoxAnswers({IDYES, IDNO, IDYES});
    AnswerNextDialog(Dlg::kTemplate, [&](CDialog& d) {
        auto& dialog = static_cast<Dlg&>(d);
        Enter(dialog, {true, "", {}});
        EXPECT_TRUE(PressDialogButton(dialog, Dlg::kSearch));
        Hits(dialog).Click(0);
        Hits(dialog).Click(2, MK_SHIFT);
        DispatchPendingMessages();
        ASSERT_EQ(dialog.Selected().size(), 3u);
        EXPECT_TRUE(PressDialogButton(dialog, Dlg::kDelete));
        // The row answered No stays with its file.
        EXPECT_EQ(Rows(dialog), std::vector<std::string>{"plan.zem"});
        EXPECT_EQ(DialogItemText(dialog, Dlg::kCountLine), std::string("1") + Dlg::kFoundSuffix);
        EXPECT_FALSE(DialogItemEnabled(dialog, Dlg::kOpen));
    });
    Dlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(FileExists((tree + kTenZem).c_str()));
    EXPECT_TRUE(FileExists((tree + "plan.zem").c_str()));
    EXPECT_FALSE(FileExists((tree + kPlan2).c_str()));
    const std::vector<std::string> asked = Messages();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], "「" + tree + kTenZem + "」このファイルを削除します。");
    EXPECT_TRUE(OpenDrawingAsBefore());
}

TEST_F(DrawingSearchTest, FolderChosenThroughAFileOfIt) {
    AnswerNextFileDialog({true, {tree + "sub/PLAN2.ZEM"}, nullptr});
    AnswerNextFileDialog({false, {}, nullptr});
    AnswerNextDialog(Dlg::kTemplate, [&](CDialog& d) {
        auto& dialog = static_cast<Dlg&>(d);
        auto* folders = dynamic_cast<CComboBox*>(dialog.GetDlgItem(Dlg::kFolderCombo));
        ControlInput pick;
        pick.kind = ControlInput::Kind::kSelect;
        pick.index = folders->GetCount() - 1;
        std::string last;
        folders->GetLBText(pick.index, last);
        ASSERT_EQ(last, Dlg::kPickFolderItem);
        ASSERT_TRUE(ApplyControlInput(folders->GetSafeHwnd(), pick));
        EXPECT_EQ(dialog.SearchFolderPath(), tree + "sub/");
        EXPECT_EQ(DialogItemText(dialog, Dlg::kFolderCombo), tree + "sub/");
        // Cancelled: the folder and its entry stay.
        pick.index = folders->GetCount() - 2;
        folders->GetLBText(pick.index, last);
        ASSERT_EQ(last, Dlg::kPickFolderItem);
        ASSERT_TRUE(ApplyControlInput(folders->GetSafeHwnd(), pick));
        EXPECT_EQ(DialogItemText(dialog, Dlg::kFolderCombo), tree + "sub/");
        EXPECT_TRUE(PressDialogButton(dialog, Dlg::kAnd));
        EXPECT_TRUE(PressDialogButton(dialog, Dlg::kPaperCheck));
        EXPECT_TRUE(PressDialogButton(dialog, Dlg::kSearch));
        EXPECT_EQ(Rows(dialog), std::vector<std::string>{kPlan2});
    });
    Dlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(DrawingSearchTest, HitWhosePathDoesNotFitIsNotSelected) {
    // Two folders of 150 bytes: the path passes the 360 bytes of its field.
    const std::string deep = std::string(150, 'a') + "/" + std::string(150, 'b') + "/";
    ASSERT_TRUE(CreateDirectories((tree + "sub/" + deep).c_str()));
    ASSERT_TRUE(CopyFile((tree + "plan.zem").c_str(), (tree + "sub/" + deep + "far.zem").c_str(), FALSE));
    AnswerNextDialog(Dlg::kTemplate, [&](CDialog& d) {
        auto& dialog = static_cast<Dlg&>(d);
        Enter(dialog, {false, "", {{Dlg::kTextChecks[0], "sink"}}});
        EXPECT_TRUE(PressDialogButton(dialog, Dlg::kSearch));
        ASSERT_EQ(Rows(dialog), (std::vector<std::string>{"plan.zem", "sub/" + deep + "far.zem"}));
        Hits(dialog).Click(0);
        Hits(dialog).Click(1, MK_CONTROL);
        DispatchPendingMessages();
        EXPECT_EQ(dialog.Selected(), std::vector<std::string>{tree + "plan.zem"});
    });
    Dlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Messages(), std::vector<std::string>{Dlg::kInvalidPathMessage});
}

TEST_F(DrawingSearchTest, SelectionHoldsFiftyPaths) {
    for (int i = 0; i < 52; ++i) {
        const std::string from = tree + "plan.zem", to = tree + "sub/copy" + std::to_string(100 + i) + ".zem";
        ASSERT_TRUE(CopyFile(from.c_str(), to.c_str(), FALSE));
    }
    AnswerNextDialog(Dlg::kTemplate, [&](CDialog& d) {
        auto& dialog = static_cast<Dlg&>(d);
        Enter(dialog, {false, "", {{Dlg::kTextChecks[0], "sink"}}});
        EXPECT_TRUE(PressDialogButton(dialog, Dlg::kSearch));
        ASSERT_EQ(Hits(dialog).GetItemCount(), 53);
        Hits(dialog).Click(0);
        Hits(dialog).Click(52, MK_SHIFT);
        DispatchPendingMessages();
        ASSERT_EQ(dialog.Selected().size(), 50u);
        EXPECT_EQ(dialog.Selected().back(), tree + "sub/copy148.zem");
    });
    Dlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(DrawingSearchTest, CopyThatCannotBeWrittenRefusesTheSearch) {
    std::string copy;
    {
        CLiveStoreKeeper probe;
        copy = probe.CopyPath();
    }
    // A folder where the copy should go: the writer cannot put it in place.
    ASSERT_TRUE(CreateDirectory(copy.c_str()));
    AnswerNextDialog(Dlg::kTemplate, [&](CDialog& dialog) {
        Enter(dialog, {true, "", {}});
        EXPECT_TRUE(PressDialogButton(dialog, Dlg::kSearch));
        EXPECT_EQ(Hits(dialog).GetItemCount(), 0);
        // Once the copy can be written, the search runs, and the copy
        // holds the drawing as the user left it, not the dialog's header.
        RemoveDirectory(copy.c_str());
        EXPECT_TRUE(PressDialogButton(dialog, Dlg::kSearch));
        EXPECT_EQ(Hits(dialog).GetItemCount(), 3);
        EXPECT_TRUE(PressDialogButton(dialog, Dlg::kCancel));
    });
    Dlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The writer said why, at the opening and at the refused search.
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_TRUE(OpenDrawingAsBefore());
}

}  // namespace
