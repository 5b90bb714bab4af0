// The text change (522) as the routers drive it, on the pick fixture's
// drawing (rate 1: window = base x + 210, 148.5 - base y) with a recording
// stand-in for its dialog: single texts picked by a click or a rectangle,
// the texts of labels and dimensions changed inside their elements, the
// refusals that change nothing, and each change one undo step.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "labelset/labelset.h"
#include "measureset/measureset.h"
#include "module_registry.h"
#include "mtextset/mtextset.h"
#include "text/mtext_handover.h"
#include "text/tests/mtext_home.h"
#include "text/tests/owner_scene.h"
#include "text/tests/text_command_fixture.h"
#include "text/text_change_command.h"

namespace text_change_command_test {

namespace {

// Drives command 522 through its bound module with clicks and dialog records, then checks the
// shared stores, the step and the undo stack. A click that finds a text puts a copy of the
// dialog's record into `opened` or `mtexts`; a case edits that copy and sends it back as event
// 902, which is the decision. The fixtures build on each other: single texts first, then texts
// inside labels and dimensions, then multi-line texts, whose characters travel through a hand-over
// file instead of the record. The stores, the work list and the undo stack are static, so cases
// that loop over several elements must empty them between rounds.
constexpr HWND kWindow = 0x5220;

class TextChangeTest : public TextStoreTest {
protected:
    TextChangeTest() : TextStoreTest(kWindow, "/home/user/text_change.zem") {}

    void SetUp() override {
        TextStoreTest::SetUp();
        ClearUiRecord();
        module = BindModule<CTextChangeCommand>();
        text_change_command::Hooks& hooks = text_change_command::DialogHooks();
        // The hooks are set before the command starts, so whatever it asks of its dialogs from the
        // first call on is recorded here.
        hooks.open = [this](const B_WORD& w) { opened.push_back(w); };
        hooks.open_mtext = [this](const B_MTEXT& m) {
            mtexts.push_back(m);
            std::string text;
            // The file is read at the moment of opening, because a later decision or Esc deletes
            // it. An empty string stands for no file.
            handed.push_back(mtext_handover::Exists() ? ScopedMtextHome::FileBytes() : std::string());
        };
        hooks.hide = [this] { ++hidden; };
        ASSERT_EQ(module.start(522), 1);
    }
    void TearDown() override {
        // The hooks capture `this` but live outside the fixture, so they must be reset before the
        // fixture object goes away.
        text_change_command::ResetHooks();
        TextStoreTest::TearDown();
        // The list's data is static, so freeing through a temporary empties the store that every
        // label case uses.
        CLabelList().FreeMemory();
        CMeasureList().FreeMemory();
    }

    // The corners come from a box of 10 by 5 at (x, y). PutTexts replaces the id with its own,
    // counted from 1001.
    static S_WORD Text(double x, double y, const char* text, int layer = 0) {
        S_WORD t = Tx(0, x, y, 10, 5, layer);
        std::strncpy(t.text, text, sizeof t.text - 1);
        t.header.colour = 0x00ff00;
        return t;
    }
    void ClickAt(POINT p) { MoveClick(p.x, p.y); }

    // What the dialog would send back: the record it was opened with,
    // changed by `edit`.
    int Decide(const std::function<void(B_WORD&)>& edit) {
        // An EXPECT does not end the function, so the next line falls back to a zeroed record
        // instead of calling back() on an empty vector.
        EXPECT_FALSE(opened.empty());
        B_WORD w = opened.empty() ? B_WORD{} : opened.back();
        edit(w);
        return SendRecord(522, 902, &w, sizeof w);
    }

    // One entry per opening. A refused decision opens the dialog again, so the size becomes 2 and
    // back() holds the refused values, from which the next Decide starts.
    std::vector<B_WORD> opened;
    std::vector<B_MTEXT> mtexts;
    std::vector<std::string> handed;  // the hand-over file as each dialog opened
    int hidden = 0;
};

TEST_F(TextChangeTest, AClickedTextIsRewrittenWithANewBoxAsOneUndoStep) {
    const S_WORD original = Text(0, 0, "AB");
    PutTexts({original});
    ClickAt(Inside(original));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].several, 0);
    EXPECT_STREQ(opened[0].text, "AB");
    EXPECT_DOUBLE_EQ(opened[0].height, 5);
    EXPECT_EQ(text_change_command::Step(), text_change_command::kStepParameters);
    EXPECT_EQ(Guide(), "パラメータを入力し「決定」を押してください。");

    // Only the text is asked for: a single pick writes every item anyway.
    ASSERT_EQ(Decide([](B_WORD& w) {
                  std::memset(w.items, 0, sizeof w.items);
                  std::strcpy(w.text, "XYZ");
                  w.height = 4;
                  w.width = 3;
                  w.spacing = 1;
                  w.angle = 90;
              }),
              1);
    ASSERT_EQ(Texts(), 1);
    const S_WORD changed = StoredText(0);
    EXPECT_STREQ(changed.text, "XYZ");
    // PutTexts gave the only text id 1001, so another id shows that the change stores a new record
    // in place of the old one.
    EXPECT_NE(changed.header.id, 1001);
    EXPECT_DOUBLE_EQ(changed.height, 4);
    // The dialog's angle is in degrees and the stored one in radians: 90 becomes pi / 2.
    EXPECT_NEAR(changed.angle, 3.14159265358979 / 2, 1e-9);
    // L = 3 cells x 3 + 2 x 1 = 11 along the turned x axis, from P1 kept.
    EXPECT_NEAR(changed.c1.x, original.c1.x, 1e-9);
    EXPECT_NEAR(changed.c2.x, original.c1.x, 1e-9);
    EXPECT_NEAR(changed.c2.y, original.c1.y + 11, 1e-9);
    EXPECT_EQ(text_change_command::Step(), text_change_command::kStepPick);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);

    CUndoStack undo;
    // The second round undoes a change that was itself redone, which shows that a redo leaves a
    // step that can be undone again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(undo.Undo(), 1);
        ASSERT_EQ(Texts(), 1);
        EXPECT_STREQ(StoredText(0).text, "AB");
        EXPECT_DOUBLE_EQ(StoredText(0).height, 5);
        ASSERT_EQ(undo.Redo(), 1);
        ASSERT_EQ(Texts(), 1);
        EXPECT_STREQ(StoredText(0).text, "XYZ");
    }
}

TEST_F(TextChangeTest, ARectangleOfSeveralTextsChangesOnlyTheItemsAskedFor) {
    PutTexts({Text(0, 0, "A"), Text(0, 20, "B"), Text(100, 100, "C")});
    // Corners around the first two texts, clear of every text.
    MoveClick(200, 160);
    // In base coordinates the corners (200, 160) and (230, 110) are (-10, -11.5) and (20, 38.5).
    // The texts at (0, 0) and (0, 20) reach at most (10, 25) and lie inside; the one at (100, 100)
    // lies outside.
    Move(230, 110);
    MoveClick(230, 110);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].several, 1);
    EXPECT_STREQ(opened[0].font, "");
    // With a rectangle the step stays at picking although the dialog is open, whereas a click on a
    // single text moves it to kStepParameters.
    EXPECT_EQ(text_change_command::Step(), text_change_command::kStepPick);
    ASSERT_EQ(Decide([](B_WORD& w) {
                  std::memset(w.items, 0, sizeof w.items);
                  // items[0] asks for the angle. The text and the height below are filled in but
                  // not asked for, so they must not reach the drawing.
                  w.items[0] = 1;
                  w.angle = 30;
                  std::strcpy(w.text, "ignored");
                  w.height = 9;
              }),
              1);
    ASSERT_EQ(Texts(), 3);
    int turned = 0;
    // The order of the store after a change is not assumed, so the loop counts turned texts
    // instead of looking at fixed places.
    for (int32_t i = 0; i < Texts(); ++i) {
        const S_WORD t = StoredText(i);
        EXPECT_DOUBLE_EQ(t.height, 5) << t.text;
        EXPECT_NE(std::string(t.text), "ignored");
        // 30 degrees are about 0.5236 radians. A count of 3 would mean that the text outside the
        // rectangle was turned too.
        if (std::fabs(t.angle - 30 * 3.1415926535898 / 180) < 1e-9) ++turned;
    }
    EXPECT_EQ(turned, 2);
    // Two texts were changed, but one undo takes both back.
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
}

TEST_F(TextChangeTest, PicksThatFindNothingOpenARectangleAndChangeNothing) {
    struct Case {
        const char* name;
        int layer;
        int owner;
    };
    const Case cases[] = {
        {"a layer shown only", 2, 0},
        {"a placed block's text", 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        S_WORD t = Text(0, 0, "A", c.layer);
        // The kind byte carries the owner code: 0 for a text of its own, another value for a text
        // that belongs to an element.
        t.header.kind = static_cast<uint8_t>(c.owner);
        PickWork w;
        std::vector<S_WORD> shown = {Shown(t)};
        w.Show(shown);
        ClickAt(Inside(t));
        EXPECT_TRUE(opened.empty());
        // State 1 means the click became the first corner of a rectangle; the right click below
        // drops it and brings the state back to 0.
        EXPECT_EQ(CZemInfo::ms.state, 1);
        RightClick(0, 0);
        EXPECT_EQ(CZemInfo::ms.state, 0);
    }
}

// A label and a dimension, each with one text at (0, 0), 10 x 5.
class ElementTextTest : public TextChangeTest {
public:
    void PutLabel() {
        LABEL label{};
        label.text = Text(0, 0, "LAB");
        ASSERT_EQ(CLabelList().MakeLabel(&label), 1);
        pick.GetDataFromList();
    }
    void PutMeasure() {
        MEASURE m{};
        m.kind = 500;
        m.text_count = 1;
        const S_WORD t = Text(0, 0, "1000");
        // Copies only as many bytes as the dimension's text record has, so that record must be
        // laid out like the start of S_WORD and be no larger.
        std::memcpy(&m.texts[0], &t, sizeof m.texts[0]);
        ASSERT_EQ(CMeasureList().MakeMeasure(&m), 1);
        pick.GetDataFromList();
    }
    static std::string LabelText() {
        // Anything but exactly one label gives "?", so a lost or doubled label fails the
        // comparison and data[0] is not read from an empty list.
        return CLabelList::No == 1 ? std::string(CLabelList::data[0].text.text) : std::string("?");
    }
    static std::string MeasureText() {
        return CMeasureList::No == 1 ? std::string(CMeasureList::data[0].texts[0].text) : std::string("?");
    }
};

TEST_F(ElementTextTest, AnElementsTextChangesInsideItsElementAndComesBackOnUndo) {
    struct Case {
        const char* name;
        void (ElementTextTest::*put)();
        std::string (*text)();
        const char* before;
    };
    const Case cases[] = {
        {"label", &ElementTextTest::PutLabel, &ElementTextTest::LabelText, "LAB"},
        {"dimension", &ElementTextTest::PutMeasure, &ElementTextTest::MeasureText, "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (this->*c.put)();
        ASSERT_EQ(c.text(), c.before);
        // Inside reads only the corners, so a text with no characters serves to find the point:
        // the middle (5, 2.5) becomes window (215, 146).
        ClickAt(Inside(Text(0, 0, "")));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_STREQ(opened[0].text, c.before);
        ASSERT_EQ(Decide([](B_WORD& w) { std::strcpy(w.text, "NEW"); }), 1);
        EXPECT_EQ(c.text(), "NEW");
        EXPECT_EQ(Texts(), 0) << "no single text is made";
        // Both work lists must have let go of the picked element once the change is stored,
        // whichever kind this round used.
        EXPECT_EQ(CWorkList::obj.blk1[kObjLabel], nullptr);
        EXPECT_EQ(CWorkList::obj.blk1[kObjMeasure], nullptr);
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(c.text(), c.before);
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(c.text(), "NEW");
        CLabelList().FreeMemory();
        CMeasureList().FreeMemory();
        // Without this, and the clearing of `opened` below, the next round would start with this
        // round's undo steps and its count of openings.
        CUndoStack::FreeMemory(kWindow);
        opened.clear();
    }
}

TEST_F(ElementTextTest, ATextLongerThanItsOwnerKeepsOrAGroupWithoutScaleIsRefused) {
    struct Case {
        const char* name;
        bool label;
        const char* text;
        double scale;
    };
    // One byte too many for a dimension, and two scales that cannot be used. NaN has its own case
    // because it compares false with everything, so a check written as scale <= 0 would let it
    // through.
    const Case cases[] = {
        {"20 bytes for a dimension", false, "12345678901234567890", 1},
        {"a group of scale 0", true, "NEW", 0},
        {"a group of scale nan", true, "NEW", std::nan("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.label) {
            PutLabel();
        } else {
            PutMeasure();
        }
        const std::string before = c.label ? LabelText() : MeasureText();
        ClickAt(Inside(Text(0, 0, "")));
        ASSERT_EQ(opened.size(), 1u);
        const double kept = CZemInfo::_tbl->group[0].scale_x;
        // The scale is spoilt only after the click, so the pick itself runs on a sound group and
        // only the decision meets the bad value.
        CZemInfo::_tbl->group[0].scale_x = c.scale;
        // Clears the record so that the single beep counted below can only come from the refusal.
        ClearUiRecord();
        Decide([&](B_WORD& w) { std::strcpy(w.text, c.text); });
        // Put back before the checks, since a failing ASSERT leaves the function and would
        // otherwise leave the table changed for later cases.
        CZemInfo::_tbl->group[0].scale_x = kept;
        EXPECT_EQ(Beeps(), 1);
        EXPECT_EQ(c.label ? LabelText() : MeasureText(), before);
        EXPECT_EQ(CUndoStack::UndoSteps(), 0);
        // The pick stays and the dialog shows what was sent, to be put right.
        ASSERT_EQ(opened.size(), 2u);
        EXPECT_STREQ(opened[1].text, c.text);
        EXPECT_EQ(text_change_command::Step(), text_change_command::kStepParameters);
        // 19 bytes fit a dimension's text.
        if (!c.label) {
            // Decide starts from the reopened record, so this corrects the refused input without a
            // new click.
            ASSERT_EQ(Decide([](B_WORD& w) { std::strcpy(w.text, "1234567890123456789"); }), 1);
            EXPECT_EQ(MeasureText(), "1234567890123456789");
        }
        // The pick is still held in the rounds that ended refused, so it is cancelled before the
        // lists it came from are freed.
        module.cancel();
        CLabelList().FreeMemory();
        CMeasureList().FreeMemory();
        CUndoStack::FreeMemory(kWindow);
        opened.clear();
    }
}

TEST_F(TextChangeTest, TheTextOfEachOwnerKindChangesInsideItsElement) {
    // Each owner brings its own functions to put the element, read its text and free it, so a new
    // kind of owner is covered by adding it to that table.
    for (const owner_scene::Owner& o : owner_scene::Owners()) {
        SCOPED_TRACE(o.name);
        o.put();
        pick.GetDataFromList();
        ClickAt(Inside(owner_scene::Old()));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_STREQ(opened[0].text, "OLD");
        ASSERT_EQ(Decide([](B_WORD& w) {
                      std::strcpy(w.text, "NEWER");
                      w.height = 4;
                  }),
                  1);
        const S_WORD changed = o.text();
        EXPECT_STREQ(changed.text, "NEWER");
        EXPECT_DOUBLE_EQ(changed.height, 4);
        EXPECT_EQ(Texts(), 0);
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_STREQ(o.text().text, "OLD");
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_STREQ(o.text().text, "NEWER");
        o.free();
        CUndoStack::FreeMemory(kWindow);
        opened.clear();
    }
}

// A multi-line text of two lines "AB" and "CDE" from (0, 20), 4 x 4
// characters, on a home of its own for the hand-over file. Its lines are
// shown as texts of its own owner code, which the pick of texts passes
// over.
class MtextChangeTest : public TextChangeTest {
protected:
    void SetUp() override {
        TextChangeTest::SetUp();
        MTEXT m{};
        m.head.c1 = DPT{0, 20};
        m.head.c2 = DPT{12, 20};
        m.head.c3 = DPT{12, 14};
        m.head.c4 = DPT{0, 14};
        m.head.height = 4;
        m.head.width = 4;
        m.head.header.colour = 0x00ff00;
        m.head.header.kind = 21;  // the owner code of the multi-line texts
        char text[] = "AB\r\nCDE";
        // Counts 7 bytes for "AB", CR LF and "CDE"; the terminating zero is not included.
        m.head.text_bytes = static_cast<int32_t>(std::strlen(text));
        m.text = text;
        ASSERT_EQ(CMtextList().MakeMtext(&m), 1);
        pick.GetDataFromList();
    }
    void TearDown() override {
        CMtextList().FreeMemory();
        TextChangeTest::TearDown();
    }
    static std::string Stored() {
        if (CMtextList::No != 1) return "?";
        const MTEXT& m = CMtextList::data[0];
        // Built from the stored byte count and not up to a zero, so a wrong text_bytes shows up as
        // a wrong string.
        return std::string(m.text, static_cast<size_t>(m.head.text_bytes));
    }
    // A window point on the second line.
    static POINT OnSecondLine() {
        S_WORD line{};
        // Lines count from 0, so 1 is "CDE". The list itself works out the line's corners, and the
        // click follows its layout.
        CMtextList().GetStext(&CMtextList::data[0], 1, &line);
        return Inside(line);
    }
    // Changes only the height of the record the dialog was last opened with. The characters are
    // not part of this: a case writes them to the hand-over file before sending.
    B_MTEXT Sent(double height) {
        B_MTEXT m = mtexts.empty() ? B_MTEXT{} : mtexts.back();
        m.height = height;
        return m;
    }

    // As a member it is made before SetUp runs and lasts until after TearDown, so the hand-over
    // file of a whole case stays in this home.
    ScopedMtextHome home;
};

TEST_F(MtextChangeTest, ALineClickedChangesTheWholeTextAsOneUndoStep) {
    ClickAt(OnSecondLine());
    ASSERT_EQ(mtexts.size(), 1u);
    EXPECT_TRUE(opened.empty());
    EXPECT_DOUBLE_EQ(mtexts[0].height, 4);
    // The text follows four leading bytes and ends with a zero. Had no file been there at the
    // opening, `handed[0]` would be empty and substr(4) would throw.
    EXPECT_EQ(handed[0].substr(4), std::string("AB\r\nCDE") + '\0');
    EXPECT_EQ(text_change_command::Step(), text_change_command::kStepParameters);
    ASSERT_NE(text_change_command::PickedMtext(), nullptr);

    // The dialog writes its text to the file, then sends its record.
    ASSERT_TRUE(mtext_handover::Write("X\r\nYZ\r\nW"));
    const B_MTEXT sent = Sent(2);
    ASSERT_EQ(SendRecord(522, 902, &sent, sizeof sent), 1);
    EXPECT_EQ(Stored(), "X\r\nYZ\r\nW");
    // A decision that succeeds uses up the file, so an old text cannot be taken for the next one.
    EXPECT_FALSE(mtext_handover::Exists());
    const MTEXT& changed = CMtextList::data[0];
    EXPECT_DOUBLE_EQ(changed.head.height, 2);
    const DPT c1 = changed.head.c1;
    const DPT c4 = changed.head.c4;
    EXPECT_NEAR(c1.y, 20, 1e-9) << "P1 is kept";
    // Three lines at height 2 replace two at height 4, so the box must be worked out anew: P1
    // stays and the lower edge moves to the list's own height.
    EXPECT_NEAR(c1.y - c4.y, CMtextList().GetHeight(&changed), 1e-9);
    EXPECT_EQ(text_change_command::Step(), text_change_command::kStepPick);
    EXPECT_EQ(text_change_command::PickedMtext(), nullptr);
    EXPECT_EQ(CWorkList::obj.blk1[kObjMtext], nullptr);
    EXPECT_EQ(CWorkList::obj.blk2[kObjMtext], nullptr);

    CUndoStack undo;
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(Stored(), "AB\r\nCDE");
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(Stored(), "X\r\nYZ\r\nW");
    }
}

TEST_F(MtextChangeTest, WithoutTheDialogsFileNothingChangesAndEscDeletesTheFile) {
    ClickAt(OnSecondLine());
    ASSERT_EQ(mtexts.size(), 1u);
    // Takes away the file written at the opening, so the decision arrives with a valid record but
    // no text.
    mtext_handover::Remove();
    const B_MTEXT sent = Sent(2);
    SendRecord(522, 902, &sent, sizeof sent);
    EXPECT_EQ(Stored(), "AB\r\nCDE");
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_EQ(text_change_command::Step(), text_change_command::kStepParameters) << "the text stays picked";
    // The file was removed above, so a new one is written to give Esc something to delete.
    ASSERT_TRUE(mtext_handover::Write("late"));
    DDE_BUF esc = DialogRecord(522, 323);
    ASSERT_EQ(module.on_command(&esc), 1);
    EXPECT_FALSE(mtext_handover::Exists());
    EXPECT_EQ(text_change_command::PickedMtext(), nullptr);
    EXPECT_EQ(CWorkList::obj.blk1[kObjMtext], nullptr);
}

TEST_F(TextChangeTest, EscHidesTheDialogAndForgetsThePick) {
    const S_WORD t = Text(0, 0, "A");
    PutTexts({t});
    ClickAt(Inside(t));
    ASSERT_EQ(text_change_command::Step(), text_change_command::kStepParameters);
    DDE_BUF esc = DialogRecord(522, 323);
    ASSERT_EQ(module.on_command(&esc), 1);
    // At least once, because how often the command hides the dialog on its way out is left open.
    EXPECT_GE(hidden, 1);
    EXPECT_EQ(text_change_command::Step(), text_change_command::kStepPick);
    // Entry 4 counts the texts, as it does in the single-figure store, so 0 means that the work
    // list holds no picked text.
    const int32_t held = CWorkList::data.pos.count[4];
    const int mode = CWorkList::data.mode;
    EXPECT_EQ(held, 0);
    EXPECT_EQ(mode, 0);
    // A decide that comes late finds nothing to change.
    B_WORD w = opened.back();
    std::strcpy(w.text, "late");
    // The record is the valid one from before Esc, so only the missing pick can keep it from
    // changing the text.
    SendRecord(522, 902, &w, sizeof w);
    EXPECT_STREQ(StoredText(0).text, "A");
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

}  // namespace

}  // namespace text_change_command_test
