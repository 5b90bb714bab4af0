// The library browser on a form of the tests' own: what each mode lists and
// enables, what a typed name and a click select and load, and the records
// and files each way out of a library request leaves.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "homefiles/init_param_file.h"
#include "libmanager/lib_param_dlg.h"
#include "libmanager/library_browser_form.h"
#include "libmanager/libmanager_core_resources.h"
#include "library_fixture.h"
#include "partexchange/library_records.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/file.h"
#include "platform/ui.h"
#include "viewset/viewset.h"

// Defined in another source file. SetUp registers it beside the manager's own resources before it
// creates form 112.
extern const ResourceModule libmanager_form_fixture;

namespace libmanager_test {
namespace {

namespace fs = std::filesystem;
using libmanager::CLibraryBrowser;
using listcommon::testing::MakeLine;

// The tests play the user: they put text or a caret position into the real controks of form 112,
// call the browser's handler directly and then read what the host callbacks recorded. The browser
// works on the fixture's own block, so a test can preset a value such as the angle before a click
// and see it changed afterwards.
class BrowserFormTest : public LibraryDrawingTest {
protected:
    // The order matters: the parts are on disk and the settings name their folder before the
    // browser is made, and the cells are filled before Host() copies them.
    void SetUp() override {
        LibraryDrawingTest::SetUp();
        RegisterResourceModule(&libmanager_core_resources);
        RegisterResourceModule(&libmanager_form_fixture);
        ClearDialogAnswers();
        ClearUiRecord();
        library = LibraryFolder("form");
        ASSERT_FALSE(library.empty());
        // Ten parts beginning with "ab", a sink, and a DXF plan.
        for (int k = 0; k < 10; ++k) SavePart("ab" + std::to_string(k), 10 + k);
        // Listed after ab0 to ab9, so sink.zem is item 10. Its width of 30 is what the delivery
        // test expects back as size_x.
        SavePart("sink", 30);
        // The tests look for this file in the list, so an end mark is enough content.
        std::ofstream(library + "plan.dxf") << "0\nEOF\n";
        // SavePart leaves the last part in the shared lists. Without this the tests that expect an
        // empty drawing would start with the sink.
        file.EmptyDrawing();
        // The settings name the folder "部品" and make it the current one.
        init_param::Image image;
        ASSERT_EQ(init_param::Read(init_param::HomePath(), &image), init_param::ReadResult::kRead);
        // The whole settings image is read first and just this table replaced, so the other
        // settings keep their values when the image is written back.
        image.lpath = LPATH{};
        image.lpath.count = 1;
        std::strcpy(image.lpath.folder[0], library.c_str());
        std::strcpy(image.lpath.name[0], "部品");
        // Stored without the final "/", so that the first test can show that Folder() supplies it.
        std::strcpy(image.lpath.current, library.substr(0, library.size() - 1).c_str());
        ASSERT_TRUE(init_param::Write(init_param::HomePath(), image));
        // The running number gives the display list of every test in this process a name of its
        // own.
        ASSERT_EQ(display.AllocateMemory(("BrowserForm." + std::to_string(++forms_)).c_str(), 500, 500, 500, 500,
                                         500, 500, 500, 500),
                  1);
        ASSERT_TRUE(form.Create(112));
        for (int i = 0; i < 9; ++i) {
            // Made-up handles 0x6e00 to 0x6e08 stand for nine cell windows. They share one surface
            // of 300 x 200, because these tests look at which cells load and not at what is drawn.
            cells.push_back(static_cast<HWND>(0x6e00 + i));
            SetWindowSurface(cells.back(), &cellSurface);
        }
        block = B_LIBRARY{};
        browser = std::make_unique<CLibraryBrowser>(form, block, Host());
    }
    void TearDown() override {
        // The browser goes first, since it was built on the form that the next line destroys.
        browser.reset();
        form.DestroyWindow();
        // The surface is a member of the fixture, so the handles must let go of it before the
        // fixture is destroyed.
        for (HWND cell : cells) SetWindowSurface(cell, nullptr);
        display.FreeMemory();
        ClearDialogAnswers();
        LibraryDrawingTest::TearDown();
    }

    // Two lines from the origin, one of the given width and one 5 high, make the extent width x 5.
    // An ASSERT here leaves just this helper, so a failed save is recorded but does not stop SetUp
    // at once.
    void SavePart(const std::string& name, double width) {
        file.EmptyDrawing();
        AddLines({MakeLine(0, 0, 0, width, 0), MakeLine(0, 0, 0, 0, 5)});
        ASSERT_EQ(libmanager::SaveLibraryDrawing(library, name, kNoWindow), libmanager::SaveResult::kSaved);
    }

    // Callbacks that record instead of acting. They capture the fixture, so the browser holding
    // them must not outlive it.
    libmanager::BrowserHost Host() {
        libmanager::BrowserHost host;
        host.send = [this](const DDE_BUF& r) { sent.push_back(r); };
        host.hide_frame = [this] { ++hidden; };
        host.cells = cells;
        // The flag is asked for at the time of the call, so a test may set single after the
        // browser is built.
        host.single_window = [this] { return single; };
        host.use_single_window = [this] { single = true; };
        // A cell that got no drawing is left out, which is why a damaged file appears as a gap in
        // loadedCells.
        host.cell_loaded = [this](int i, const libmanager::CellLoad& c) {
            if (c.result.loaded) loadedCells.push_back(i);
        };
        host.zoom = [this](int id) { zooms.push_back(id); };
        host.guide = [this](const std::string& text) { guides.push_back(text); };
        return host;
    }

    CListBox& Files() { return *static_cast<CListBox*>(form.GetDlgItem(CLibraryBrowser::kFileList)); }
    std::vector<std::string> Listed() {
        std::vector<std::string> names;
        for (int i = 0; i < Files().GetCount(); ++i) {
            std::string t;
            Files().GetText(i, t);
            names.push_back(t);
        }
        return names;
    }
    std::vector<int> Selected() {
        std::vector<int> chosen;
        for (int i = 0; i < Files().GetCount(); ++i) {
            // Greater than zero rather than non-zero, because LB_ERR is -1 and would otherwise
            // count as selected.
            if (Files().GetSel(i) > 0) chosen.push_back(i);
        }
        return chosen;
    }
    void ChooseType(int index) {
        // In Win32 a selection set by the program sends no change notice, so the handler is called
        // by hand on the next line.
        static_cast<CComboBox*>(form.GetDlgItem(CLibraryBrowser::kTypeList))->SetCurSel(index);
        browser->OnTypeChange();
    }
    void Click(int index) {
        // A click is played by moving the caret alone. The selection is not touched here, so the
        // browser's answer rests on the caret item.
        Files().SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(index), 0);
        browser->OnListSelect();
    }
    bool Enabled(int id) { return form.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // The record's four leading numbers in the order length, command, code, kind, so that one
    // comparison covers them.
    static std::vector<int32_t> Head(const DDE_BUF& r) { return {r.length, r.command, r.code, r.kind}; }

    // The form, the display list and the block are declared before the browser, so members are
    // destroyed in the right order even if browser.reset() was not reached.
    CDialog form;
    CDisplayList display;
    CRecordingSurface cellSurface{300, 200};
    std::vector<HWND> cells;
    B_LIBRARY block{};
    std::unique_ptr<CLibraryBrowser> browser;
    std::string library;
    std::vector<DDE_BUF> sent;
    std::vector<int> loadedCells;
    std::vector<int> zooms;
    std::vector<std::string> guides;  // what the guide strip was told
    int hidden = 0;
    bool single = false;

private:
    // Static, because googletest builds a new fixture object for each test and a plain member
    // would start at 0 again.
    static inline int forms_ = 0;
};

TEST_F(BrowserFormTest, TheSetUpListsTheCurrentLibraryFolderAndSendsTheMode) {
    ASSERT_EQ(browser->InitBrowser(), 1);
    ASSERT_EQ(sent.size(), 1u);
    // A length of 16 is a record without payload; the open request below adds its path and one
    // closing byte to the same 16.
    EXPECT_EQ(Head(sent[0]), (std::vector<int32_t>{16, 700, 947, 22}));
    EXPECT_EQ(browser->Folder(), library);
    EXPECT_EQ(DialogItemText(form, CLibraryBrowser::kFolderList), "部品");
    // Ten "ab" parts and the sink; plan.dxf does not belong to the native type.
    EXPECT_EQ(Listed().size(), 11u);
    EXPECT_TRUE(Enabled(CLibraryBrowser::kTypeList));
    EXPECT_TRUE(Enabled(CLibraryBrowser::kOpen));
    // DXF in call mode: the plan is listed, and the open button is off.
    ChooseType(1);
    EXPECT_EQ(Listed(), std::vector<std::string>{"plan.dxf"});
    EXPECT_FALSE(Enabled(CLibraryBrowser::kOpen));
}

TEST_F(BrowserFormTest, RegisterListsNativeFilesOnlyAndKeepsTheHandedOverDrawing) {
    browser->InitBrowser();
    // Leaves the list on DXF with the type box enabled, so that the switch to register mode has
    // something to put back.
    ChooseType(1);
    AddLines({MakeLine(0, 0, 0, 1, 1)});  // the drawing the main program sends
    browser->SetMode(kLibraryModeRegister);
    browser->RefreshFileList();
    EXPECT_EQ(browser->RequestId(), 701);
    EXPECT_FALSE(Enabled(CLibraryBrowser::kTypeList));
    EXPECT_EQ(DialogItemText(form, CLibraryBrowser::kTypeList), CLibraryBrowser::kTypeItems[0]);
    EXPECT_EQ(Listed().size(), 11u);
    // The one line added above is still in the lists after the mode switch and the new listing, so
    // neither of them emptied the drawing.
    EXPECT_EQ(CSingleList::data.pos.count[kSingleLines], 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(single);
}

TEST_F(BrowserFormTest, CallToEditClearsTheNameAndForcesOneWindow) {
    browser->InitBrowser();
    // Gives the browser a name first, so that the empty one after SetMode is a change.
    Click(10);
    EXPECT_EQ(browser->Name(), "sink.zem");
    browser->SetMode(kLibraryModeEdit);
    EXPECT_EQ(browser->Name(), "");
    EXPECT_EQ(browser->RequestId(), 702);
    EXPECT_TRUE(single);
}

TEST_F(BrowserFormTest, ATypedPrefixSelectsNineItemsOrOne) {
    browser->InitBrowser();
    ASSERT_TRUE(SetDialogEditText(form, CLibraryBrowser::kNameEdit, "ab"));
    browser->OnNameEdit();
    // Items 0 to 9 begin with "ab", but nine are selected, one for each cell, and ab9 at index 9
    // stays out.
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // With one window shown the same text selects the first match alone.
    single = true;
    browser->OnNameEdit();
    EXPECT_EQ(Selected(), std::vector<int>{0});
    ASSERT_TRUE(SetDialogEditText(form, CLibraryBrowser::kNameEdit, "zz"));
    browser->OnNameEdit();
    EXPECT_EQ(Selected(), std::vector<int>{0}) << "no match changes no selection";
}

TEST_F(BrowserFormTest, AClickLoadsTheCellsFromTheClickedFile) {
    browser->InitBrowser();
    // An angle other than zero, so that the click's reset to 0 can be seen.
    block.angle = 30;
    // Item 8 goes to cell 0, item 9 to cell 1 and item 10 to cell 2. The list ends there, so cells
    // 3 to 8 report no load.
    Click(8);
    EXPECT_EQ(loadedCells, (std::vector<int>{0, 1, 2}));  // ab8, ab9, sink
    EXPECT_EQ(DialogItemText(form, CLibraryBrowser::kNameEdit), "ab8.zem");
    EXPECT_EQ(Val(block.angle), 0.0);
    EXPECT_EQ(Val(block.cell), 960);
    // In register mode a click takes the name only.
    loadedCells.clear();
    browser->SetMode(kLibraryModeRegister);
    Click(2);
    EXPECT_TRUE(loadedCells.empty());
    EXPECT_EQ(browser->Name(), "ab2.zem");
}

// Two damaged drawings among the nine: the strip names both; the next
// click, of sound ones, and the next request take the words off again.
TEST_F(BrowserFormTest, TheGuideStripNamesEveryDamagedDrawingAndKeepsNoStaleWord) {
    // The names stay in the list, since the files are overwritten and not removed; the damage
    // shows when a cell loads them.
    for (const char* name : {"ab3.zem", "ab5.zem"}) std::ofstream(library + name, std::ios::trunc) << "not a drawing";
    browser->InitBrowser();
    Click(0);
    // Checked first, because back() on an empty vector is undefined.
    ASSERT_FALSE(guides.empty());
    const std::string told = guides.back();
    EXPECT_NE(told.find("ab3.zem: "), std::string::npos) << told;
    EXPECT_NE(told.find("ab5.zem: "), std::string::npos) << told;
    // The cells of items 3 and 5 are missing and the later ones are still loaded: one bad file
    // does not end the run.
    EXPECT_EQ(loadedCells, (std::vector<int>{0, 1, 2, 4, 6, 7, 8}));
    // Items 6 to 10 are sound, so this click has nothing to report.
    Click(6);
    EXPECT_EQ(guides.back(), "");
    // The last word is already empty, so an old one is planted; otherwise the check after
    // InitBrowser would pass without any clearing.
    guides.push_back("ab3.zem: old word");
    browser->InitBrowser();
    EXPECT_EQ(guides.back(), "");
}

// A library drawing of a frame of 300 x 105 mm at 1:1 round a plan at
// 1:50 (7650 x 5000 stored): the placement dialog offers the sizes the
// drawing has on the paper.
TEST_F(BrowserFormTest, TheCallsDialogOffersTheSizesOnThePaperOfAOneToFiftyDrawing) {
    file.EmptyDrawing();
    CZemInfo zem;
    _TABLE* tbl = CZemInfo::_tbl;
    tbl->head.groups = 2;
    // The group count is set before this call, which makes room for the groups written below.
    ASSERT_EQ(zem.AllocLocalMemory1(), 1);
    for (int g = 0; g < 2; ++g) {
        std::memset(&tbl->group[g], 0, sizeof tbl->group[g]);
        tbl->group[g].flags = 0x01;
        // Group 1 is 1:50, so its stored line from (500, 100) to (8150, 5100) lies at (10, 2) to
        // (163, 102) on the paper, inside the frame of 300 x 105. The frame alone therefore
        // decides the size.
        tbl->group[g].scale_x = tbl->group[g].scale_y = g == 0 ? 1.0 : 0.02;
    }
    AddLines({MakeLine(0, 0, 0, 300, 0), MakeLine(0, 300, 0, 300, 105), MakeLine(0, 300, 105, 0, 105),
              MakeLine(0, 0, 105, 0, 0), MakeLine(1, 500, 100, 500 + 7650, 100 + 5000)});
    ASSERT_EQ(CZemFile().WriteFile((library + "ac50.zem").c_str(), tbl), 1);
    file.EmptyDrawing();
    block.scale_x = block.scale_y = 1;
    browser->InitBrowser();
    // One cell, so the drawing left in the lists for OnDecide is the clicked one.
    single = true;
    const std::vector<std::string> names = Listed();
    // Found by name, so the test does not depend on where the new file sorts among the others.
    const auto at = std::find(names.begin(), names.end(), "ac50.zem");
    ASSERT_NE(at, names.end());
    Click(static_cast<int>(at - names.begin()));
    ASSERT_EQ(loadedCells, std::vector<int>{0});
    std::string width, height;
    // Set before OnDecide, because the dialog opens and closes inside that call. The sizes are
    // read while it is open and then it is cancelled.
    AnswerNextDialog(libmanager::CLibParamDlg::kTemplate, [&](CDialog& d) {
        width = DialogItemText(d, libmanager::CLibParamDlg::kSizeX);
        height = DialogItemText(d, libmanager::CLibParamDlg::kSizeY);
        ASSERT_TRUE(PressDialogButton(d, IDCANCEL));
    });
    browser->OnDecide();
    EXPECT_NEAR(std::atof(width.c_str()), 300.0, 0.01) << width;
    EXPECT_NEAR(std::atof(height.c_str()), 105.0, 0.01) << height;
    // The frame's width with a fifth added: 300 x 1.2 = 360. The stored 7650 of the plan would
    // give a far larger paper.
    EXPECT_EQ(Val(tbl->head.drawing.paper_width), 360) << "the paper fits what the paper shows";
}

TEST_F(BrowserFormTest, DecidingACallHandsThePartOverInRadiansWithItsFiles) {
    block.scale_x = block.scale_y = 1;  // as the program's block starts
    browser->InitBrowser();
    // Keeps the sink as the one loaded drawing; its item is the last, so the nine-cell view would
    // load the same single file.
    single = true;
    Click(10);
    ASSERT_EQ(loadedCells, std::vector<int>{0});
    AnswerNextDialog(libmanager::CLibParamDlg::kTemplate, [](CDialog& d) {
        ASSERT_TRUE(SetDialogEditText(d, libmanager::CLibParamDlg::kAngle, "90"));
        ASSERT_TRUE(PressDialogButton(d, IDOK));
    });
    browser->OnDecide();
    // The first record is the mode sent by InitBrowser, the second the delivery.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(Head(sent[1]), (std::vector<int32_t>{478, 700, 947, 22}));
    // What the main program takes from the record, as its check reads it.
    B_LIBRARY delivered{};
    ASSERT_EQ(library_records::ReadPartDelivery(sent[1], 1, 1, &delivered), library_records::Check::kSound);
    // 90 degrees give about 1.5708. The comparison is exact, so the factor must be this rounded pi
    // and the division by 180 must come first.
    EXPECT_EQ(Val(delivered.angle), 90.0 / 180.0 * 3.1415926535898) << "the exchange's own pi";
    EXPECT_EQ(Val(block.angle), 90.0) << "the held angle stays in degrees";
    EXPECT_NEAR(Val(delivered.size_x), 30.0, 1e-9);
    EXPECT_STREQ(delivered.name, "sink.zem");
    EXPECT_TRUE(FileExists(library_records::HandOverPath(kLibraryPartFile).c_str()));
    EXPECT_TRUE(FileExists(library_records::HandOverPath(kMasterHandOverFile).c_str()));
    EXPECT_EQ(browser->Name(), "");
    EXPECT_EQ(hidden, 1);
    // The folder is stored as the current one.
    init_param::Image image;
    ASSERT_EQ(init_param::Read(init_param::HomePath(), &image), init_param::ReadResult::kRead);
    // SetUp stored the folder without its final "/", so finding it here with one shows that the
    // hand-over wrote the setting.
    EXPECT_EQ(std::string(image.lpath.current), library);
}

TEST_F(BrowserFormTest, ACallWithANameTheListDoesNotHoldIsRefusedAndACancelledDialogSendsNothing) {
    browser->InitBrowser();
    single = true;
    Click(10);
    // The sink is loaded but the name no longer fits any item, so the call must be refused
    // although a drawing is there.
    ASSERT_TRUE(SetDialogEditText(form, CLibraryBrowser::kNameEdit, "other.zem"));
    browser->OnNameEdit();
    browser->DecideCall();
    ASSERT_FALSE(UiRecord().empty());
    EXPECT_EQ(UiRecord().back().text, CLibraryBrowser::kWrongNameMessage);
    // The one record is the mode from InitBrowser.
    EXPECT_EQ(sent.size(), 1u);

    // Puts a listed name back, so that the cancelled dialog is the sole reason for nothing being
    // sent.
    Click(10);
    AnswerNextDialog(libmanager::CLibParamDlg::kTemplate, [](CDialog& d) { PressDialogButton(d, IDCANCEL); });
    EXPECT_EQ(browser->HandOver(), 0);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_GT(CSingleList::data.pos.count[kSingleLines], 0) << "the drawing stays loaded";
}

TEST_F(BrowserFormTest, ARegisterDecideSavesAndTellsTheMainProgramAndAnEmptyDrawingNothing) {
    browser->InitBrowser();
    browser->SetMode(kLibraryModeRegister);
    ASSERT_TRUE(SetDialogEditText(form, CLibraryBrowser::kNameEdit, "new1"));
    browser->OnNameEdit();
    // Drops the records of the set-up, so that whatever is counted below comes from OnDecide.
    sent.clear();
    browser->OnDecide();
    EXPECT_TRUE(sent.empty()) << "an empty drawing is not registered";
    EXPECT_FALSE(fs::exists(library + "new1.zem"));

    AddLines({MakeLine(0, 0, 0, 7, 7)});
    // Typed again, so the second attempt does not depend on what the refused one left in the edit
    // box.
    ASSERT_TRUE(SetDialogEditText(form, CLibraryBrowser::kNameEdit, "new1"));
    browser->OnNameEdit();
    browser->OnDecide();
    EXPECT_TRUE(fs::is_regular_file(library + "new1.zem"));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(Head(sent[0]), (std::vector<int32_t>{16, 701, 946, 5}));
    // The order is part of the check: kind 5 first, then kind 22, both under the register request
    // 701.
    EXPECT_EQ(Head(sent[1]), (std::vector<int32_t>{16, 701, 946, 22}));
}

TEST_F(BrowserFormTest, CancelOpenAndZoomLeaveTheBrowserAsTheMainProgramExpects) {
    browser->InitBrowser();
    browser->SetMode(kLibraryModeRegister);
    sent.clear();
    browser->OnCancel();
    ASSERT_EQ(sent.size(), 1u);
    // The browser is in register mode, whose request is 701, yet the cancel record carries 700.
    EXPECT_EQ(Head(sent[0]), (std::vector<int32_t>{16, 700, 323, 6})) << "700 whatever the request";

    browser->SetMode(kLibraryModeCall);
    browser->OnZoom(328);
    EXPECT_TRUE(zooms.empty()) << "nothing to zoom on an empty drawing";
    Click(10);
    browser->OnZoom(333);
    // The 328 sent before the click is absent; just the zoom asked for with a drawing loaded
    // reaches the host.
    EXPECT_EQ(zooms, std::vector<int>{333});

    sent.clear();
    browser->OnOpen();
    ASSERT_EQ(sent.size(), 1u);
    const std::string path = library + "sink.zem";
    // 17 is the 16 bytes of the head and the path's closing NUL.
    EXPECT_EQ(Head(sent[0]), (std::vector<int32_t>{static_cast<int32_t>(17 + path.size()), 700, 35, 6}));
    EXPECT_STREQ(sent[0].payload, path.c_str());
    // Handing the file over for opening also empties the manager's own drawing.
    EXPECT_EQ(CSingleList::data.pos.count[kSingleLines], 0);
}

}  // namespace
}  // namespace libmanager_test
