// The new-drawing dialog (227) through the test driver: the pens a tree
// choice gives (a user group, the standard's table behind its default pen,
// none for a folder), the name and path checks, the frame's margins and
// layer against the new pens, and what the dialog leaves alone (the live
// drawing, the settings files) until the main frame applies its choices.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <QDir>
#include <QImage>

#include "app_dialog_fixture.h"
#include "listcommon/test_drawing.h"
#include "platform/controls.h"
#include "platform/home.h"
#include "platform/os_path.h"
#include "platform/treeview.h"
#include "homefiles/init_param_file.h"
#include "settings/new_drawing_dlg.h"
#include "shared/tests/dialog_golden.h"
#include "shared/frame_settings_file.h"
#include "shared/pen_group_file.h"
#include "zeminfo/defaults.h"
#include "zeminfo/zeminfo.h"

namespace {

namespace fs = std::filesystem;

// The record starts zeroed, so every field but the two names is 0. The copies are unchecked: both
// texts must fit their fields with the terminator.
SXFPEN_REC Pen(const char* name, const char* layer) {
    SXFPEN_REC pen{};
    std::strcpy(pen.name, name);
    std::strcpy(pen.layer_name, layer);
    return pen;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file at the program's (CP932) path.
void Touch(const std::string& path) { std::ofstream(OsPath(path).str()) << "x"; }

// The dialog reads global state, so the fixture replaces the live line widths, the pen table, the
// window records and the files in the home folder with known ones. Tests run dialogs through Run()
// and look at the choices it hands back. Whatever a test adds to this state must also be undone in
// TearDown, or it reaches the tests that follow.
class NewDrawingDlgTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        SetMessageBoxHook(nullptr);  // no modal box waits for an answer
        RegisterResourceModule(&korvo_bitmaps);
        listcommon::testing::UsePlainDrawing(3);
        // The live drawing's widths differ from the start settings', so a
        // width that leaked into it would show.
        for (int w = 0; w < kLineWidthCount; ++w) {
            // Saved after the plain drawing is set up, so TearDown puts back that drawing's
            // widths.
            widths_[w] = CZemInfo::_tbl->line_width[w];  // packed: by index
            CZemInfo::_tbl->line_width[w] = 9.5;
        }
        // Must be taken before the table is cleared further down; TearDown copies it back byte for
        // byte.
        pensBefore_ = std::make_unique<PEN_TABLE>(CPenSpec::_pen);
        // These start settings supply the 0.350mm that the first test expects, against the 9.5 now
        // in the live table.
        WriteBytes(init_param::HomePath(), DefaultInitParam());
        groups_ = CPenGroupFile::HomeFile();
        fs::create_directories(fs::path(groups_).parent_path());
        fs::remove(groups_);
        // The groups have three and two pens and the pens in use are four, so a count alone tells
        // which table a dialog ended up with.
        const SXFPEN_REC building[] = {Pen("壁", "A-WALL"), Pen("柱", "A-COL"), Pen("窓", "A-WIN")};
        const SXFPEN_REC equipment[] = {Pen("配管", "M-PIPE"), Pen("機器", "M-EQ")};
        // Saved first into a file that was just removed, so this is the first user group, the one
        // a plain OK takes.
        ASSERT_EQ(CPenGroupFile::SaveGroup(groups_, "建築", building, 3), PenFileResult::kDone);
        ASSERT_EQ(CPenGroupFile::SaveGroup(groups_, "設備", equipment, 2), PenFileResult::kDone);
        handover_ = frame_settings::HomeFile(frame_settings::kHandOverFile);
        defaults_ = frame_settings::HomeFile(frame_settings::kDefaultsFile);
        fs::create_directories(fs::path(handover_).parent_path());
        fs::remove_all(handover_);
        // Margins of 10 on every side leave room on the A3 sheet of 420 x 297 the dialog opens
        // with, so OK is accepted unless a test changes them.
        B_PFRAME frame{};
        frame.update_flag = 1;
        frame.margin_left = frame.margin_right = frame.margin_top = frame.margin_bottom = 10;
        std::strcpy(frame.works_name, "工事");
        // Counted from 0: the dialog shows it as width number 3, line_width[3] in the table.
        frame.width_index = 2;
        ASSERT_TRUE(frame_settings::WriteDefaults(frame));
        std::memset(static_cast<void*>(&CPenSpec::_pen), 0, sizeof CPenSpec::_pen);
        CPenSpec::_pen.count = 4;
        // The layers are L0 to L3. Distinct layer names give the layer box four entries, which the
        // tests on the frame's layer rely on.
        for (int p = 0; p < 4; ++p) CPenSpec::_pen.pen[p] = Pen("使用中", ("L" + std::to_string(p)).c_str());
        CZemInfo::b_mdi.count = 0;
        // Files left here would change both the proposed name and the check for a name already in
        // use.
        fs::remove_all(CNewDrawingDlg::UserFolder());
        fs::create_directories(CNewDrawingDlg::UserFolder());
        // The hook holds `this`, so TearDown removes it before anything else.
        SetMessageBeepHook([this](UINT) { ++beeps; });
    }
    void TearDown() override {
        SetMessageBeepHook(nullptr);
        for (int w = 0; w < kLineWidthCount; ++w) CZemInfo::_tbl->line_width[w] = widths_[w];
        std::memcpy(static_cast<void*>(&CPenSpec::_pen), pensBefore_.get(), sizeof CPenSpec::_pen);
        // Clearing the count alone would leave the paths that the test of the proposed number
        // writes into records 1 and 2.
        for (int r = 0; r < kWindowRecordCount; ++r) CZemInfo::b_mdi.wnd[r].path[0] = '\0';
        CZemInfo::b_mdi.count = 0;
        // One test leaves a directory with an entry at this path; fs::remove would throw on it.
        fs::remove_all(handover_);
        fs::remove(defaults_);
        fs::remove(groups_);
        fs::remove(init_param::HomePath());
        fs::remove_all(CNewDrawingDlg::UserFolder());
        UnregisterResourceModule(&korvo_bitmaps);
        AppDialogTest::TearDown();
    }
    // Runs the dialog with `script`; its answer. `kept` gets the choices.
    int Run(std::function<void(CNewDrawingDlg&)> script, NewDrawingSettings* kept = nullptr) {
        // The script has to be registered before DoModal, which does not return until the dialog
        // has ended. Casting to a reference throws if some other class of dialog answers to this
        // template.
        AnswerNextDialog(kNewDrawingTemplate, [script](CDialog& d) { script(dynamic_cast<CNewDrawingDlg&>(d)); });
        CNewDrawingDlg dialog;
        const int answer = dialog.DoModal();
        // Filled whatever the answer was, so a caller has to check for IDOK before it relies on
        // the choices.
        if (kept != nullptr) *kept = dialog.Settings();
        return answer;
    }
    static CTreeCtrl& Tree(CNewDrawingDlg& d) { return *dynamic_cast<CTreeCtrl*>(d.GetDlgItem(CNewDrawingDlg::kTree)); }
    // The item of `path` from a root down; null when there is none.
    static HTREEITEM Item(CNewDrawingDlg& d, const std::vector<std::string>& path) {
        CTreeCtrl& tree = Tree(d);
        HTREEITEM item = nullptr;
        // Goes down one level per name and takes the first sibling whose text matches. An empty
        // path leaves `item` null and so also returns null.
        for (const std::string& name : path) {
            HTREEITEM child = item == nullptr ? tree.GetRootItem() : tree.GetChildItem(item);
            while (child != nullptr && tree.GetItemText(child) != name) child = tree.GetNextSiblingItem(child);
            if (child == nullptr) return nullptr;
            item = child;
        }
        return item;
    }
    static void Choose(CNewDrawingDlg& d, const std::vector<std::string>& path) {
        HTREEITEM item = Item(d, path);
        // A failed ASSERT leaves only this function: the calling script goes on with the old
        // selection.
        ASSERT_NE(item, nullptr) << path.back();
        Tree(d).SelectItem(item);
        // Handles what is still queued, so that the choice has taken effect before the script's
        // next step.
        DispatchPendingMessages();
    }
    static void ChooseCombo(CNewDrawingDlg& d, int id, int item) {
        dynamic_cast<CComboBox*>(d.GetDlgItem(id))->SetCurSel(item);
        // SetCurSel sends no notification, so the one a user's choice would cause is sent by hand;
        // without it the dialog would not hear of the change.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), 0);
    }
    static std::string PenName(const PEN_TABLE& pens, int p) { return pens.pen[p].name; }
    static std::string LayerName(const PEN_TABLE& pens, int p) { return pens.pen[p].layer_name; }
    // The braces copy the field into a temporary, because the test macros bind references and a
    // packed field cannot be bound to one.
    static int Count(const PEN_TABLE& pens) { return int32_t{pens.count}; }

    // Counts on through all dialogs of a test, so loops over cases set it to 0 first.
    int beeps = 0;
    std::string groups_, handover_, defaults_;
    double widths_[kLineWidthCount] = {};
    std::unique_ptr<PEN_TABLE> pensBefore_;
};

TEST_F(NewDrawingDlgTest, OkAtOnceTakesTheFirstUserGroupAndCancelLeavesEverythingAsItWas) {
    const std::vector<uint8_t> defaultsBefore = Bytes(defaults_);
    const TABLE_HEAD headBefore = CZemInfo::_tbl->head;
    EXPECT_EQ(Run([](CNewDrawingDlg& d) {
                  EXPECT_EQ(Tree(d).GetItemText(Tree(d).GetRootItem()), CNewDrawingDlg::kUserRoot);
                  EXPECT_NE(Item(d, {CNewDrawingDlg::kStandardRoot, "電気設備", "基準"}), nullptr);
                  EXPECT_EQ(Count(d.Pens()), 4) << "the pens in use until the user chooses";
                  auto* layers = dynamic_cast<CComboBox*>(d.GetDlgItem(CNewDrawingDlg::kLayer));
                  EXPECT_EQ(layers->GetCount(), 4) << "the layers of the pens in use";
                  EXPECT_EQ(DialogItemText(d, CNewDrawingDlg::kWidthText), "0.350mm") << "width number 3 of the start settings";
                  EXPECT_EQ(DialogItemText(d, CNewDrawingDlg::kFileName), "新規 1");
                  EXPECT_EQ(DialogItemText(d, CNewDrawingDlg::kPaperWidth), "420");
                  PressDialogButton(d, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(double{CZemInfo::_tbl->line_width[3]}, 9.5) << "the live widths are not reloaded";
    EXPECT_EQ(std::memcmp(&CZemInfo::_tbl->head, &headBefore, sizeof headBefore), 0);
    EXPECT_EQ(int32_t{CPenSpec::_pen.count}, 4);
    EXPECT_EQ(Bytes(defaults_), defaultsBefore);
    // SetUp removed this file, so its presence would mean that the dialog wrote it.
    EXPECT_FALSE(fs::exists(handover_));

    NewDrawingSettings kept;
    ASSERT_EQ(Run([](CNewDrawingDlg& d) { PressDialogButton(d, IDOK); }, &kept), IDOK);
    // Nothing was chosen in the tree, yet the result is the first group's three pens and not the
    // four in use that the dialog showed on opening.
    ASSERT_EQ(Count(*kept.pens), 3);
    EXPECT_EQ(PenName(*kept.pens, 0), "壁");
    EXPECT_EQ(LayerName(*kept.pens, 2), "A-WIN");
    // The path carries no ".zem", although the check for existing files looks for the name with
    // it.
    EXPECT_EQ(kept.path, CNewDrawingDlg::UserFolder() + "新規 1");
    EXPECT_EQ(double{CZemInfo::_tbl->line_width[3]}, 9.5) << "OK alone changes nothing live either";
    EXPECT_FALSE(fs::exists(handover_));
}

TEST_F(NewDrawingDlgTest, TheStandardsDrawingGivesItsPensBehindTheDefaultPenWithThePrefixReadAtOk) {
    NewDrawingSettings kept;
    ASSERT_EQ(Run(
                  [](CNewDrawingDlg& d) {
                      // The table is loaded here, before the responsibility changes. The "S-"
                      // layers expected below can therefore only come from OK reading the box
                      // again.
                      Choose(d, {CNewDrawingDlg::kStandardRoot, "電気設備", "基準"});
                      // The responsibility alone reloads nothing; OK does.
                      ChooseCombo(d, CNewDrawingDlg::kResponsibility, 0);
                      PressDialogButton(d, IDOK);
                  },
                  &kept),
              IDOK);
    // With a single pen the loop below would check nothing and pass.
    ASSERT_GT(Count(*kept.pens), 1);
    EXPECT_EQ(PenName(*kept.pens, 0), "デフォルト");
    EXPECT_EQ(LayerName(*kept.pens, 0), "default");
    // rfind from position 0 can match only at the start, which makes it a test for the prefix. Pen
    // 0 is left out, as its layer is "default".
    for (int p = 1; p < Count(*kept.pens); ++p) EXPECT_EQ(LayerName(*kept.pens, p).rfind("S-", 0), 0u) << p;
}

TEST_F(NewDrawingDlgTest, AChoiceWithoutPensIsAskedAgain) {
    struct Case {
        const char* what;
        std::vector<std::string> item;
    };
    // One case for each kind of item that holds no pens: the user root, a first-level folder and a
    // folder inside another.
    const Case cases[] = {
        {"a category", {CNewDrawingDlg::kStandardRoot, "電気設備"}},
        {"the user root", {CNewDrawingDlg::kUserRoot}},
        {"a sub-folder", {CNewDrawingDlg::kStandardRoot, "橋梁詳細設計", "構造図"}},
    };
    for (const Case& c : cases) {
        ClearUiRecord();
        // A refused OK leaves the dialog open, and the run then ends with IDCANCEL. That answer is
        // how these tests recognise a refusal.
        EXPECT_EQ(Run([&](CNewDrawingDlg& d) {
                      Choose(d, c.item);
                      PressDialogButton(d, IDOK);
                  }),
                  IDCANCEL)
            << c.what << ": the dialog stays";
        EXPECT_EQ(Messages(), std::vector<std::string>{CNewDrawingDlg::kNoPens}) << c.what;
    }
}

TEST_F(NewDrawingDlgTest, WithoutUsableGroupsTheStandardIsOfferedAndOkKeepsThePensInUse) {
    for (const bool damaged : {false, true}) {
        if (damaged) {
            WriteBytes(groups_, {9, 0, 0, 0, 1});
        } else {
            fs::remove(groups_);
        }
        ClearUiRecord();
        NewDrawingSettings kept;
        ASSERT_EQ(Run(
                      [](CNewDrawingDlg& d) {
                          // The user root is still there but has no groups under it.
                          EXPECT_EQ(Tree(d).GetChildItem(Tree(d).GetRootItem()), nullptr);
                          EXPECT_NE(Item(d, {CNewDrawingDlg::kStandardRoot, "電気設備", "基準"}), nullptr);
                          // Having no selection is what lets OK keep the four pens in use. The
                          // user root chosen by hand has no pens either, but there OK is refused.
                          EXPECT_EQ(Tree(d).GetSelectedItem(), nullptr);
                          PressDialogButton(d, IDOK);
                      },
                      &kept),
                  IDOK)
            << damaged;
        EXPECT_EQ(Count(*kept.pens), 4) << damaged;
        EXPECT_EQ(Messages().size(), damaged ? 1u : 0u) << "a damaged file is said";
    }
}

TEST_F(NewDrawingDlgTest, TheFileNameIsAPlainNameInTheUserFolderOrRefused) {
    // The case for this name types it without the extension, so the dialog has to add ".zem" to
    // find the file.
    Touch(CNewDrawingDlg::UserFolder() + "既存.zem");
    struct Case {
        std::string name;
        bool taken;
        bool message;  // else a beep
    };
    // An empty name, a separator, the parent folder, a control character and 360 characters bring
    // the message; only the name of an existing drawing is turned down with a beep.
    const Case cases[] = {
        {"平面図", true, false},
        {"表", true, false},  // its second byte is "\": part of the character
        {"", false, true},
        {"sub/図", false, true},
        {"..\\図", false, true},
        {"..", false, true},
        {"a\tb", false, true},
        {std::string(360, 'a'), false, true},
        {"既存", false, false},
    };
    for (const Case& c : cases) {
        ClearUiRecord();
        beeps = 0;
        NewDrawingSettings kept;
        const int answer = Run(
            [&](CNewDrawingDlg& d) {
                SetDialogEditText(d, CNewDrawingDlg::kFileName, c.name.c_str());
                PressDialogButton(d, IDOK);
            },
            &kept);
        EXPECT_EQ(answer, c.taken ? IDOK : IDCANCEL) << c.name;
        if (c.taken) {
            EXPECT_EQ(kept.path, CNewDrawingDlg::UserFolder() + c.name);
        }
        EXPECT_EQ(Messages(), c.message ? std::vector<std::string>{CNewDrawingDlg::kBadPath} : std::vector<std::string>{})
            << c.name;
        // A refusal gives either the message or the beep, not both, and an accepted name gives
        // neither.
        EXPECT_EQ(beeps, !c.taken && !c.message ? 1 : 0) << c.name;
    }
}

TEST_F(NewDrawingDlgTest, TheProposedNumberIsTheLowestNoOpenWindowOrFileUses) {
    const std::string folder = CNewDrawingDlg::UserFolder();
    // Records are filled from 1, and the count is raised to the highest one in use.
    auto open = [](int record, const std::string& path) {
        CZemInfo::b_mdi.count = std::max<int32_t>(CZemInfo::b_mdi.count, record);
        std::strcpy(CZemInfo::b_mdi.wnd[record].path, path.c_str());
    };
    // Only number 2 is taken, so the answer 1 shows that gaps are filled and not that the highest
    // number is counted on.
    open(1, folder + "新規 2");
    EXPECT_EQ(CNewDrawingDlg::ProposedName(), "新規 1");
    open(2, folder + "新規 1");
    EXPECT_EQ(CNewDrawingDlg::ProposedName(), "新規 3");
    // No window has this name; the file alone must move the proposal from 3 to 4.
    Touch(folder + "新規 3.zem");
    EXPECT_EQ(CNewDrawingDlg::ProposedName(), "新規 4") << "a file there would be written over at the first save";
}

TEST_F(NewDrawingDlgTest, TheFrameMustLeaveRoomInsideThePaperAndStandOnALayerOfTheNewPens) {
    struct Case {
        const char* what;
        std::function<void(CNewDrawingDlg&)> edit;
        bool taken;
    };
    const Case cases[] = {
        {"10 mm margins on A3", [](CNewDrawingDlg&) {}, true},
        {"a1 + a2 the width",
         [](CNewDrawingDlg& d) {
             // 210 + 210 is exactly the A3 width of 420. A frame with no width left is refused
             // just like one that goes past the edge.
             SetDialogEditText(d, CNewDrawingDlg::kMarginLeft, "210");
             SetDialogEditText(d, CNewDrawingDlg::kMarginRight, "210");
         },
         false},
        {"b1 + b2 past the height", [](CNewDrawingDlg& d) { SetDialogEditText(d, CNewDrawingDlg::kMarginTop, "300"); },
         false},
        {"a negative margin", [](CNewDrawingDlg& d) { SetDialogEditText(d, CNewDrawingDlg::kMarginBottom, "-1"); },
         false},
        {"no frame, any margins",
         [](CNewDrawingDlg& d) {
             // The same margin that fails above. The press turns off the frame switch, which SetUp
             // left on, and the margins then no longer count.
             SetDialogEditText(d, CNewDrawingDlg::kMarginTop, "300");
             PressDialogButton(d, CNewDrawingDlg::kUpdateFrame);
         },
         true},
        {"layer 3 of the pens in use, a group of two pens",
         [](CNewDrawingDlg& d) {
             // The order matters: entry 3 exists only while the box lists the four layers in use.
             // The group chosen next has pens 0 and 1, so the layer number points past its end at
             // OK.
             ChooseCombo(d, CNewDrawingDlg::kLayer, 3);
             Choose(d, {CNewDrawingDlg::kUserRoot, "設備"});
         },
         false},
        {"layer 1 of a group of two pens",
         [](CNewDrawingDlg& d) {
             // Number 1 is the last that a group of two pens has, the accepted side of that limit.
             ChooseCombo(d, CNewDrawingDlg::kLayer, 1);
             Choose(d, {CNewDrawingDlg::kUserRoot, "設備"});
         },
         true},
    };
    for (const Case& c : cases) {
        beeps = 0;
        EXPECT_EQ(Run([&](CNewDrawingDlg& d) {
                      c.edit(d);
                      PressDialogButton(d, IDOK);
                  }),
                  c.taken ? IDOK : IDCANCEL)
            << c.what;
        EXPECT_EQ(beeps, c.taken ? 0 : 1) << c.what;
    }
}

TEST_F(NewDrawingDlgTest, TheBoxesKeepTheirFieldsForTextsThatAreNoNumbers) {
    Run([](CNewDrawingDlg& d) {
        // The leading number counts and the unit behind it is ignored, whereas a text with no
        // number at its start leaves the 15 in place.
        SetDialogEditText(d, CNewDrawingDlg::kMarginLeft, "15mm");
        EXPECT_EQ(int32_t{d.Frame().margin_left}, 15);
        SetDialogEditText(d, CNewDrawingDlg::kMarginLeft, "abc");
        EXPECT_EQ(int32_t{d.Frame().margin_left}, 15) << "kept";
        SetDialogEditText(d, CNewDrawingDlg::kYear, "2026");
        SetDialogEditText(d, CNewDrawingDlg::kMonth, "x");
        EXPECT_EQ(int32_t{d.Frame().year}, 2026);
        EXPECT_EQ(int32_t{d.Frame().month}, 0) << "a date box that is no number reads 0";
        // Cut to 16 bits, 70000 would become 70000 - 65536 = 4464; the field is held at its
        // largest value instead.
        SetDialogEditText(d, CNewDrawingDlg::kGridX, "70000");
        EXPECT_EQ(static_cast<uint16_t>(d.Header().grid_x), 65535) << "no wrap of the 16-bit field";
        SetDialogEditText(d, CNewDrawingDlg::kWorksName, "橋梁");
        EXPECT_STREQ(d.Frame().works_name, "橋梁");
        // The frame opens switched on, so one press turns it off and locks the boxes that belong
        // to it.
        PressDialogButton(d, CNewDrawingDlg::kUpdateFrame);
        EXPECT_FALSE(DialogItemEnabled(d, CNewDrawingDlg::kMarginLeft));
        EXPECT_FALSE(DialogItemEnabled(d, CNewDrawingDlg::kLayer));
    });
}

TEST_F(NewDrawingDlgTest, ApplyingMakesTheChoicesTheLiveDrawingsWithTheFrameForTheMainFrame) {
    NewDrawingSettings kept;
    ASSERT_EQ(Run(
                  [](CNewDrawingDlg& d) {
                      Choose(d, {CNewDrawingDlg::kUserRoot, "設備"});
                      ChooseCombo(d, CNewDrawingDlg::kPaper, 4);  // A4, landscape: 297 x 210
                      PressDialogButton(d, CNewDrawingDlg::kPortraitBox);
                      EXPECT_EQ(DialogItemText(d, CNewDrawingDlg::kPaperWidth), "297") << "not recomputed here";
                      PressDialogButton(d, CNewDrawingDlg::kBlack);
                      SetDialogEditText(d, CNewDrawingDlg::kYear, "2026");
                      SetDialogEditText(d, CNewDrawingDlg::kMonth, "12");
                      SetDialogEditText(d, CNewDrawingDlg::kDay, "19");
                      PressDialogButton(d, IDOK);
                  },
                  &kept),
              IDOK);
    const int16_t layersKept = CZemInfo::_tbl->head.layers;
    const int layersBefore = 5;  // as the start table left them
    // Differs from the two pens of the chosen group, so an apply that copied the pen count into
    // the layers would show as 2.
    CZemInfo::_tbl->head.layers = layersBefore;
    // Removed so that the check below proves that the apply creates the folder.
    fs::remove_all(CNewDrawingDlg::UserFolder());
    EXPECT_EQ(ApplyNewDrawing(kept), 1);
    EXPECT_TRUE(fs::is_directory(CNewDrawingDlg::UserFolder())) << "for the drawing's first save";
    const DRAW_HEADER& h = CZemInfo::_tbl->head.drawing;
    EXPECT_STREQ(h.paper, "A4");
    EXPECT_EQ(int{h.orientation}, kPortrait);
    // Width and height changed places: the box still showed 297 for the landscape sheet, and OK
    // made it 210 x 297.
    EXPECT_EQ(int32_t{h.paper_width}, 210) << "OK sizes the paper for its orientation";
    EXPECT_EQ(int32_t{h.paper_height}, 297);
    EXPECT_EQ(int{h.background}, 0);
    EXPECT_EQ(int{CZemInfo::_tbl->head.layers}, layersBefore) << "figures show only on the table's layers";
    // Put back by hand, because TearDown restores the widths and the pens but not the table's
    // head.
    CZemInfo::_tbl->head.layers = layersKept;
    EXPECT_EQ(int{CZemInfo::_tbl->head.pens}, 2);
    EXPECT_EQ(int32_t{CPenSpec::_pen.count}, 2);
    EXPECT_STREQ(CPenSpec::_pen.pen[0].name, "配管");
    B_PFRAME handed{};
    ASSERT_EQ(frame_settings::Read(handover_, &handed), FrameFileRead::kRead);
    EXPECT_STREQ(handed.date_text, "2026/12/19");
    EXPECT_EQ(int32_t{handed.paper_width}, 210);
    EXPECT_STREQ(handed.works_name, "工事");
    B_PFRAME defaults{};
    ASSERT_EQ(frame_settings::Read(defaults_, &defaults), FrameFileRead::kRead);
    // Compares the whole records; both were zeroed before reading, so no leftover bytes can make
    // them differ.
    EXPECT_EQ(std::memcmp(&defaults, &handed, sizeof handed), 0) << "the next dialog's defaults";

    // A hand-over file that cannot be written is named after the apply.
    fs::remove_all(handover_);
    // A directory with an entry in it can neither be opened as a file nor be replaced by renaming
    // one over it, so the write fails either way.
    fs::create_directories(handover_ + "/x");
    ClearUiRecord();
    EXPECT_EQ(ApplyNewDrawing(kept), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(frame_settings::kHandOverFile), std::string::npos);
}

TEST_F(NewDrawingDlgTest, AFreePaperKeepsItsTypedSizeWhateverTheOrientation) {
    NewDrawingSettings kept;
    ASSERT_EQ(Run(
                  [](CNewDrawingDlg& d) {
                      // The dialog opens on A3, a sheet with a fixed size, so the size boxes are
                      // locked until FREE is chosen.
                      EXPECT_FALSE(DialogItemEnabled(d, CNewDrawingDlg::kPaperWidth));
                      ChooseCombo(d, CNewDrawingDlg::kPaper, 11);  // FREE
                      EXPECT_TRUE(DialogItemEnabled(d, CNewDrawingDlg::kPaperWidth));
                      SetDialogEditText(d, CNewDrawingDlg::kPaperWidth, "800");
                      SetDialogEditText(d, CNewDrawingDlg::kPaperHeight, "200");
                      // For A4 this press makes OK exchange the two sides. Here 800 x 200 must
                      // come through unchanged, although it is wider than high.
                      PressDialogButton(d, CNewDrawingDlg::kPortraitBox);
                      PressDialogButton(d, IDOK);
                  },
                  &kept),
              IDOK);
    EXPECT_EQ(ApplyNewDrawing(kept), 1);
    const DRAW_HEADER& h = CZemInfo::_tbl->head.drawing;
    EXPECT_STREQ(h.paper, "FREE");
    EXPECT_EQ(int32_t{h.paper_width}, 800);
    EXPECT_EQ(int32_t{h.paper_height}, 200);
}

// The dialog as it opens on the first user group, A3 landscape and the
// frame switch on, against its golden image. The folder label shows the
// case's temporary home; a fixed folder stands in its place so the image
// does not depend on it.
TEST_F(NewDrawingDlgTest, TheDialogLooksAsItsGoldenImage) {
    const QString golden = QStringLiteral(KORVO_COMMAND_GOLDEN_DIR "/new_drawing_dlg.png");
    QImage got;
    std::vector<QRect> controls;
    Run([&](CNewDrawingDlg& d) {
        // Has to come before the image is taken, inside the script, since the dialog's window
        // exists only while it runs.
        d.SetDlgItemText(CNewDrawingDlg::kFolder, "/home/korvo/user");
        got = settings_golden::Settled(d);
        // Taken from the same open dialog as the image, so the rectangles belong to the controls
        // as they were drawn.
        controls = settings_golden::ControlRects(d);
    });
    // The image stays null if the script did not run; the test then stops here and compares
    // nothing.
    ASSERT_FALSE(got.isNull());
    EXPECT_TRUE(settings_golden::Matches(got, golden, controls));
}

}  // namespace
