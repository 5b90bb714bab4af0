// The fitting catalogue 327 offscreen: its kinds and captions, which cell a
// click chooses (edges included, the lower cell on a shared edge, nothing
// between cells), the frame moved from cell to cell, 決定 with and without a
// choice, the size dialog's OK and cancel, the double click, and the records
// it hands the fitting module.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app_dialog_fixture.h"
#include "fitting/fitting_dlg.h"
#include "fitting/fitting_presets.h"
#include "fitting/fitting_size_dlg.h"
#include "platform/dc.h"
#include "platform/home.h"
#include "platform/ui.h"

namespace {

// Expected `told` entries are this text, a bar and the caption, because the message box hook in
// SetUp joins the two.
constexpr const char* kNothingChosen = "建具が選択されていません。";

// The record's fields, copied: DDE_BUF is packed.
struct Sent {
    // `length` counts a 16-byte head as well as the payload: a choice of 252 carries 236 payload
    // bytes, a cancel of 16 carries none.
    int length, command, code, kind;
    std::vector<uint8_t> payload;
};

// A file that cannot be opened gives an empty vector, just like a file of no bytes. Callers that
// must tell the two apart need a check of their own, as SetUp does with `had_`.
std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Gives each case a dialog that is set up and visible, with beeps, message boxes and delivered
// records captured in members instead of reaching the user or the fitting module.
class FittingDlgTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        SetMessageBeepHook([this](UINT) { ++beeps; });
        // The box is answered with IDOK at once, so a case never waits for a user. A null caption
        // is recorded as an empty string, since appending a null pointer to a std::string is
        // undefined.
        SetMessageBoxHook([this](HWND, const char* text, const char* caption, UINT) {
            told.push_back(std::string(text) + "|" + (caption != nullptr ? caption : ""));
            return IDOK;
        });
        // The size dialog's OK stores the sizes in the kind's preset.
        for (const char* stem : {"door1", "slide1", "window3"}) {
            // Whether the preset existed is noted beside its bytes, so that TearDown can put an
            // empty file back but leave an absent one absent. A case that presses OK for another
            // kind needs that kind's stem in this list.
            const std::string path = fitting_presets::HomeFile(stem);
            std::ifstream probe(path, std::ios::binary);
            kept_[path] = probe.good() ? FileBytes(path) : std::vector<uint8_t>{};
            had_[path] = probe.good();
        }
        // The record is copied field by field during the call, so the cases can inspect it after
        // the button press has returned without holding on to the pointer.
        dlg.SetDelivery([this](DDE_BUF* r) {
            Sent s{r->length, r->command, r->code, r->kind, {}};
            // Only what follows the 16-byte head is copied: 252 - 16 = 236 bytes for a choice. For
            // the cancel record the difference is 0 and the payload stays empty.
            const int bytes = s.length - 16;
            if (bytes > 0) s.payload.assign(r->payload, r->payload + bytes);
            sent.push_back(s);
            return 1;
        });
        // A fatal failure here skips the case's body, but GoogleTest still runs TearDown, so the
        // presets and hooks are restored either way.
        ASSERT_EQ(dlg.Setup(), 1);
        ASSERT_EQ(dlg.ShowDialog(1), 1);
    }
    void TearDown() override {
        // The window goes first, while the hooks and `sent` still exist: both hooks and the
        // delivery capture `this`, and members die in reverse order, `sent` before `dlg`.
        dlg.DestroyWindow();
        for (const auto& [path, bytes] : kept_) {
            // Removing comes before the `had_` check, so a preset first created by a case's OK
            // disappears again instead of leaking into the next run.
            std::remove(path.c_str());
            if (!had_[path]) continue;
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        SetMessageBoxHook(nullptr);
        SetMessageBeepHook(nullptr);
        AppDialogTest::TearDown();
    }
    POINT Centre(int cell) const {
        const RECT r = dlg.CellRect(cell);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Has to be called before the press that opens the size dialog. The button is captured by
    // value because the lambda runs after this function has returned.
    static void AnswerSize(int button) {
        AnswerNextDialog(kFittingSizeTemplate, [button](CDialog& d) { PressDialogButton(d, button); });
    }
    // Takes client coordinates, the same ones CellRect answers in, and reads what has been drawn
    // so far; it sends no paint of its own.
    COLORREF PixelAt(int x, int y) {
        CClientDC dc(dlg.GetSafeHwnd());
        return dc.GetPixel(x, y);
    }

    CFittingDlg dlg;
    std::vector<Sent> sent;
    std::vector<std::string> told;
    int beeps = 0;

private:
    // Both maps are keyed by the preset's full path and are filled together in SetUp; TearDown
    // walks this one and looks the same key up in `had_`.
    std::map<std::string, std::vector<uint8_t>> kept_;
    std::map<std::string, bool> had_;
};

// Cell ids run without a gap from 956 to 971, so a kind's number is its cell less 956: slide1 in
// cell 964 is kind 8.
TEST(FittingCatalogueTable, StemsAndCaptionsInCellOrder) {
    const struct {
        int cell;
        const char* stem;
        const char* caption;
    } cases[] = {
        {956, "door1", "片開き"},          {957, "door2", "両開き"},         {958, "swing", "スイング"},
        {959, "rotate", "回転"},           {960, "orito1", "折戸（２枚）"},  {961, "orito2", "折戸（４枚）"},
        {962, "gateway", "出入り口一般"},  {963, "slide0", "片引き"},        {964, "slide1", "引き違い（１）"},
        {965, "slide2", "引き違い（２）"}, {966, "slide3", "引き違い（３）"}, {967, "slide4", "引き違い（４）"},
        {968, "window0", "引き違い（５）"}, {969, "window1", "窓一般"},       {970, "window2", "はめごろし窓"},
        {971, "window3", "上げ下げ窓"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(CFittingDlg::CellStem(c.cell), c.stem) << c.cell;
        EXPECT_STREQ(CFittingDlg::KindCaption(c.stem), c.caption) << c.stem;
    }
    // The ids just outside the range answer an empty string and not a null pointer, which
    // EXPECT_STREQ would tell apart.
    EXPECT_STREQ(CFittingDlg::CellStem(955), "");
    EXPECT_STREQ(CFittingDlg::CellStem(972), "");
    // The stem must match whole and in case: a capital letter, a bare prefix and a number one past
    // the last window all find no caption.
    for (const char* stem : {"", "Door1", "door", "window4"}) EXPECT_STREQ(CFittingDlg::KindCaption(stem), "") << stem;
}

TEST_F(FittingDlgTest, EachCellIsCaptionedWithItsKind) {
    for (int cell = CFittingDlg::kFirstCell; cell <= CFittingDlg::kLastCell; ++cell) {
        EXPECT_EQ(DialogItemText(dlg, cell + CFittingDlg::kCaptionOffset),
                  CFittingDlg::KindCaption(CFittingDlg::CellStem(cell)))
            << cell;
    }
    // Before any click the choice is cell 0 with an empty stem, the same state a cancel returns
    // to.
    EXPECT_EQ(dlg.ChosenCell(), 0);
    EXPECT_STREQ(dlg.ChosenStem(), "");
}

// HitCell both tests the point and changes the choice, so the rows depend on their order: each of
// the four misses expects 957, the cell left by the last hit before them.
TEST_F(FittingDlgTest, AClickChoosesTheCellUnderItEdgesIncluded) {
    const RECT a = dlg.CellRect(956), b = dlg.CellRect(957), below = dlg.CellRect(960), last = dlg.CellRect(971);
    ASSERT_LT(a.left, a.right);
    ASSERT_EQ(a.right, b.left) << "the template's cells meet";
    // CellRect answers for a caption's id too, which gives a point that lies on a control but in
    // no cell.
    const RECT caption = dlg.CellRect(956 + CFittingDlg::kCaptionOffset);
    const struct {
        const char* what;
        POINT at;
        int hit;  // 0: nothing chosen, the previous cell stays
        int cell;
    } cases[] = {
        {"middle", Centre(958), 1, 958},
        {"top left corner", {a.left, a.top}, 1, 956},
        {"bottom right corner of the last", {last.right, last.bottom}, 1, 971},
        {"shared edge: the lower id", {a.right, (a.top + a.bottom) / 2}, 1, 956},
        {"just right of the edge", {b.left + 1, (b.top + b.bottom) / 2}, 1, 957},
        {"a caption", {(caption.left + caption.right) / 2, (caption.top + caption.bottom) / 2}, 0, 957},
        {"between the rows", {(below.left + below.right) / 2, a.bottom + 2}, 0, 957},
        {"left of the grid", {a.left - 1, a.top}, 0, 957},
        {"past the last cell", {last.right + 1, last.bottom}, 0, 957},
    };
    // Edges count as inside, so the probe two pixels below the upper row misses only if the lower
    // cell starts further down than that; a top equal to a.bottom + 2 would make it a hit on 960.
    ASSERT_GT(below.top, a.bottom + 2);
    for (const auto& c : cases) {
        EXPECT_EQ(dlg.HitCell(c.at), c.hit) << c.what;
        EXPECT_EQ(dlg.ChosenCell(), c.cell) << c.what;
        EXPECT_STREQ(dlg.ChosenStem(), CFittingDlg::CellStem(c.cell)) << c.what;
        const RECT r = dlg.ChosenRect(), want = dlg.CellRect(c.cell);
        EXPECT_EQ(std::memcmp(&r, &want, sizeof r), 0) << c.what;
    }
}

TEST_F(FittingDlgTest, TheFrameMovesFromTheOldCellToTheNew) {
    const RECT a = dlg.CellRect(956), b = dlg.CellRect(961);
    const COLORREF red = RGB(255, 0, 0), white = RGB(255, 255, 255);
    // Painting once first gives the cells their background, so the white expected later on the old
    // cell's edge is a restored pixel and not an untouched one.
    dlg.SendMessage(WM_PAINT, 0, 0);
    ASSERT_EQ(dlg.HitCell(Centre(956)), 1);
    EXPECT_EQ(PixelAt(a.left, (a.top + a.bottom) / 2), red);
    ASSERT_EQ(dlg.HitCell(Centre(961)), 1);
    // No paint is sent between the two clicks: HitCell itself has to wipe the old frame and draw
    // the new one.
    EXPECT_EQ(PixelAt(a.left, (a.top + a.bottom) / 2), white);
    EXPECT_EQ(PixelAt(b.left, (b.top + b.bottom) / 2), red);
    // A click beside the grid leaves the frame where it is.
    ASSERT_EQ(dlg.HitCell(POINT{a.left - 2, a.top - 2}), 0);
    EXPECT_EQ(PixelAt(b.left, (b.top + b.bottom) / 2), red);
}

TEST_F(FittingDlgTest, DecideWithoutAChoiceIsToldAndSendsNothing) {
    PressDialogButton(dlg, CFittingDlg::kDecide);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(told, std::vector<std::string>{std::string(kNothingChosen) + "|注意"});
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(dlg.IsWindowVisible());
    // Enter decides as the button does.
    PressDialogKey(dlg, 0, VK_RETURN);
    // The counts run on from the button press above, so 2 means exactly one more beep and one more
    // box for Enter.
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(told.size(), 2u);
    EXPECT_TRUE(sent.empty());
}

TEST_F(FittingDlgTest, TheSizeDialogsOkSendsTheSharedRecordAndForgetsTheKind) {
    ASSERT_EQ(dlg.HitCell(Centre(964)), 1);  // slide1
    std::string seen_stem;
    // The answer runs inside the press on 決定 below, while the size dialog is open. The reference
    // cast throws std::bad_cast if some other dialog turns up.
    AnswerNextDialog(kFittingSizeTemplate, [&](CDialog& d) {
        seen_stem = dynamic_cast<CFittingSizeDlg&>(d).stem;
        ASSERT_TRUE(SetDialogEditText(d, 147, "35"));  // the shift
        PressDialogButton(d, IDOK);
    });
    PressDialogButton(dlg, CFittingDlg::kDecide);
    EXPECT_EQ(seen_stem, "slide1");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].length, 252);
    EXPECT_EQ(sent[0].command, 629);
    EXPECT_EQ(sent[0].code, 902);
    EXPECT_EQ(sent[0].kind, 6);
    // Read after OK, so it already holds the edited shift; the byte comparison then covers the
    // whole record, not just the fields picked out below.
    const B_ARCOBJ shared = FittingSizeParam();
    ASSERT_EQ(sent[0].payload.size(), sizeof shared);
    EXPECT_EQ(std::memcmp(sent[0].payload.data(), &shared, sizeof shared), 0);
    B_ARCOBJ got;
    std::memcpy(&got, sent[0].payload.data(), sizeof got);
    // Fields are copied to locals first, because the EXPECT macros bind their arguments by
    // reference.
    const uint32_t word = got.kind_word;
    const double shift = got.shift;
    // The low half, 8, is the kind and 0x10000 is the sill switch.
    EXPECT_EQ(word, 0x10008u) << "slide1 with its sill";
    EXPECT_EQ(shift, 35);
    EXPECT_FALSE(dlg.IsWindowVisible());
    // The kind is forgotten, the cell and its frame are not.
    EXPECT_STREQ(dlg.ChosenStem(), "");
    EXPECT_EQ(dlg.ChosenCell(), 964);
    dlg.ShowDialog(1);
    // 決定 goes by the stem and not by the cell: 964 is still framed, yet the press only brings the
    // warning and `sent` stays at one record.
    PressDialogButton(dlg, CFittingDlg::kDecide);
    EXPECT_EQ(told, std::vector<std::string>{std::string(kNothingChosen) + "|注意"});
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(FittingDlgTest, TheSizeDialogsCancelSendsNothingAndKeepsTheChoice) {
    ASSERT_EQ(dlg.HitCell(Centre(971)), 1);
    AnswerSize(IDCANCEL);
    PressDialogButton(dlg, CFittingDlg::kDecide);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_STREQ(dlg.ChosenStem(), "window3");
    // Deciding again runs the size dialog again for the same kind.
    AnswerSize(IDOK);
    PressDialogKey(dlg, 0, VK_RETURN);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 902);
    EXPECT_TRUE(told.empty());
}

TEST_F(FittingDlgTest, ADoubleClickOnACellChoosesItAndRunsTheSizeDialog) {
    // Another cell is chosen first, so that ending on 956 proves the double click made the choice
    // itself.
    ASSERT_EQ(dlg.HitCell(Centre(958)), 1);
    const POINT at = Centre(956);
    std::string seen_stem;
    AnswerNextDialog(kFittingSizeTemplate, [&](CDialog& d) {
        seen_stem = dynamic_cast<CFittingSizeDlg&>(d).stem;
        PressDialogButton(d, IDOK);
    });
    // Two presses as the window system reports them: the second one becomes
    // the double click only for a window whose class asks for it.
    PostMouseInput(dlg.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMouseInput(dlg.GetSafeHwnd(), WM_LBUTTONUP, 0, at);
    PostMouseInput(dlg.GetSafeHwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    PostMouseInput(dlg.GetSafeHwnd(), WM_LBUTTONUP, 0, at);
    // Posted input does nothing until it is dispatched, so the size dialog opens and is answered
    // within this loop. Further rounds pick up messages posted while earlier ones were handled.
    for (int i = 0; i < 5; ++i) DispatchPendingMessages();
    EXPECT_EQ(seen_stem, "door1");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 902);
    EXPECT_EQ(dlg.ChosenCell(), 956);

    // A double click beside the cells chooses nothing and decides nothing.
    dlg.ShowDialog(1);
    // OK has hidden the dialog, hence the ShowDialog before this. No answer is queued for a size
    // dialog, as none should open.
    dlg.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_TRUE(told.empty());
}

TEST_F(FittingDlgTest, CancelButtonEscAndTheCloseBoxSendTheCancelAndForgetTheChoice) {
    const struct {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"button", [&] { PressDialogButton(dlg, CFittingDlg::kCancel); }},
        {"Esc", [&] { PressDialogKey(dlg, 0, VK_ESCAPE); }},
        {"close box", [&] { dlg.SendMessage(WM_CLOSE, 0, 0); }},
    };
    for (const auto& c : cases) {
        // Every way out must send exactly one record, so the previous one is dropped; the dialog
        // also has to be shown again, since each cancel hides it.
        sent.clear();
        dlg.ShowDialog(1);
        ASSERT_EQ(dlg.HitCell(Centre(960)), 1);
        c.act();
        ASSERT_EQ(sent.size(), 1u) << c.what;
        EXPECT_EQ(sent[0].length, 16) << c.what;
        EXPECT_EQ(sent[0].command, 629) << c.what;
        EXPECT_EQ(sent[0].code, 323) << c.what;
        EXPECT_EQ(sent[0].kind, 6) << c.what;
        EXPECT_FALSE(dlg.IsWindowVisible()) << c.what;
        // Unlike OK, which forgets only the stem, a cancel clears the cell as well.
        EXPECT_EQ(dlg.ChosenCell(), 0) << c.what;
        EXPECT_STREQ(dlg.ChosenStem(), "") << c.what;
    }
}

TEST_F(FittingDlgTest, APickedFittingShowsTheCatalogueWithItsChoice) {
    ASSERT_EQ(dlg.HitCell(Centre(957)), 1);
    dlg.ShowDialog(0);
    EXPECT_FALSE(dlg.IsWindowVisible());
    B_ARCOBJ picked{};
    // Counted from 956, kind 14 would be cell 970, window2. The stem expected below is still
    // door2: SetParams shows the catalogue and keeps the choice made before it was hidden.
    picked.kind_word = 14;
    EXPECT_EQ(dlg.SetParams(picked), 1);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_STREQ(dlg.ChosenStem(), "door2");
    // A second Setup only gives the foreground back: the choice stays.
    EXPECT_EQ(dlg.Setup(), 1);
    EXPECT_EQ(dlg.ChosenCell(), 957);
}

// The home's picture of `stem` made the shipped one (`ship`) or removed;
// what was there before is given back when the case ends.
class FittingPicturesTest : public FittingDlgTest {
protected:
    // An entry without bytes stands for a picture that was not there, so it is only removed. The
    // base TearDown comes last because it closes the dialog and the application fixture.
    void TearDown() override {
        for (const auto& [path, bytes] : pictures_) {
            std::remove(path.c_str());
            if (!bytes.empty()) {
                std::ofstream out(path, std::ios::binary);
                out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            }
        }
        FittingDlgTest::TearDown();
    }
    void HomePicture(const char* stem, bool ship) {
        std::string path;
        ASSERT_TRUE(HomePath((std::string("DATA\\") + stem + ".zem").c_str(), &path));
        // Only the first call for a path saves its bytes; a later one would otherwise save the
        // test's own picture as the original.
        if (pictures_.count(path) == 0) pictures_[path] = FileBytes(path);
        std::remove(path.c_str());
        if (!ship) return;
        const std::vector<uint8_t> bytes = FileBytes(std::string(KORVO_DEFAULTS_BUILD_DIR) + "/" + stem + ".zem");
        // FileBytes turns a missing default into an empty vector, so this stops an empty picture
        // from being written. The assertion leaves only this helper, not the calling case.
        ASSERT_FALSE(bytes.empty()) << stem;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::map<std::string, std::vector<uint8_t>> pictures_;
};

TEST_F(FittingPicturesTest, CellsShowTheirPicturesAndThePaintKeepsTheChoicesFrame) {
    // The dialog is already set up and shown at this point, so the case relies on pictures being
    // read when the cells are drawn, not once in Setup.
    HomePicture("door1", true);
    HomePicture("slide1", true);
    HomePicture("window3", false);
    ASSERT_EQ(dlg.HitCell(Centre(964)), 1);
    dlg.SendMessage(WM_PAINT, 0, 0);
    // Collects a cell's distinct colours, leaving out two pixels on each side so that neither
    // frame nor border counts. A blank cell then yields exactly one entry, white.
    const auto colours = [this](int cell) {
        const RECT r = dlg.CellRect(cell);
        std::vector<COLORREF> seen;
        for (int y = r.top + 2; y < r.bottom - 2; ++y) {
            for (int x = r.left + 2; x < r.right - 2; ++x) {
                const COLORREF c = PixelAt(x, y);
                if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
            }
        }
        return seen;
    };
    const std::vector<COLORREF> door = colours(956), missing = colours(971);
    EXPECT_NE(std::find(door.begin(), door.end(), RGB(0, 0, 0)), door.end()) << "the door's lines";
    EXPECT_EQ(missing, std::vector<COLORREF>{RGB(255, 255, 255)}) << "no picture: an empty white cell";
    const RECT chosen = dlg.CellRect(964);
    EXPECT_EQ(PixelAt(chosen.left, (chosen.top + chosen.bottom) / 2), RGB(255, 0, 0));
}

TEST_F(FittingDlgTest, ShowAnswersZeroBeforeTheWindowIsMade) {
    // The fixture's own dialog already has a window, so a second one without Setup is needed; both
    // showing and hiding must answer 0 there.
    CFittingDlg fresh;
    EXPECT_FALSE(fresh.Created());
    EXPECT_EQ(fresh.ShowDialog(1), 0);
    EXPECT_EQ(fresh.ShowDialog(0), 0);
}

}  // namespace
