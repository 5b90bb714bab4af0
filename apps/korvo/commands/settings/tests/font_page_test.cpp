// "フォント" (166) and "フォント名を付ける" (169) in a sheet of their own,
// over a drawing whose font list holds A, B and C: adding a font through
// the font dialog and its name, the names refused, deleting a font, the
// refusal when a text of any list uses it (a label, a balloon, a
// dimension, a multi-line text, a placed object, a survey point's kept
// font, the 101st single text), the renumbering at the apply and none
// after a Cancel, and the font list of DATA\init_param.dat with the file's
// own pen records behind it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "SurveyPtList/SurveyPtList.h"
#include "balloonset/balloonset.h"
#include "labelset/labelset.h"
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"
#include "objset/objset.h"
#include "options_page_fixture.h"
#include "platform/commdlg.h"
#include "settings/font_name_dlg.h"
#include "settings/font_page.h"
#include "viewset/viewset.h"
#include "zemfiletest/drawing_fixture.h"

namespace {

// Starts from a zeroed record and copies at most size - 1 bytes, so both names end in a zero byte
// even when cut, and italic and strike_out stay 0. The weight of 400 differs from the 700 that
// AnswerAdd answers, so an added record can be told from these.
F_STYLE Font(const char* name, const char* face) {
    F_STYLE font{};
    std::strncpy(font.name, name, sizeof font.name - 1);
    std::strncpy(font.face_name, face, sizeof font.face_name - 1);
    font.weight = 400;
    font.char_set = 128;
    font.pitch_and_family = 0x31;
    return font;
}

// Puts a known font table and empty lists in place of the static ones that the pages read. The
// tests point those lists at their own local records, so what stood there before has to be kept
// and put back.
class FontPageTest : public OptionsPageTest {
protected:
    void SetUp() override {
        OptionsPageTest::SetUp();
        // The live table: its font storage grows as the program's does. The
        // first drawing state made makes it.
        CZemInfo::_tbl = kept_table;
        // Has to come after _tbl is set back to kept_table: by the comment above, the first
        // drawing state made creates the table, and _tbl is read right after this.
        CZemInfo zem;
        ASSERT_NE(CZemInfo::_tbl, nullptr);
        kept_table = CZemInfo::_tbl;
        // A copy of the whole head, not just the font count, so TearDown can undo whatever a test
        // or an apply changes in it.
        kept_head = CZemInfo::_tbl->head;
        // The count goes in before AllocLocalMemory3 and the slots are filled after it. The test
        // for the 101st font keeps the same order.
        CZemInfo::_tbl->head.fonts = 3;
        ASSERT_EQ(zem.AllocLocalMemory3(), 1);
        CZemInfo::_tbl->font[0] = Font("A", "ＭＳ ゴシック");
        CZemInfo::_tbl->font[1] = Font("B", "ＭＳ 明朝");
        CZemInfo::_tbl->font[2] = Font("C", "ＭＳ ゴシック");
        // The process id separates test processes that run side by side, and the counter separates
        // the tests within one process, giving for example ".fp4711.3". Two fixtures therefore
        // don't meet on one section name.
        const std::string suffix = ".fp" + std::to_string(getpid()) + "." + std::to_string(++sections);
        ASSERT_EQ(file.AllocateMemory(("SingleList" + suffix).c_str(), 100, 100, 100, 100, 100), 1);
        ASSERT_EQ(display.AllocateMemory(("DisplayList" + suffix).c_str(), 200, 200, 200, 200, 200, 200, 200, 200), 1);
        kept_labels = {CLabelList::data, CLabelList::No};
        kept_balloons = {CBalloonList::data, CBalloonList::No};
        kept_measures = {CMeasureList::data, CMeasureList::No};
        kept_mtexts = {CMtextList::data, CMtextList::No};
        kept_objects = {CObjectList::data, CObjectList::No};
        kept_surveys = {CSurveyPtList::data, CSurveyPtList::No};
        // Starts each test with no list in use, so a font counts as used only when the test itself
        // puts a text on it. The data pointers are left alone here; a test sets both halves of the
        // pair for the list it fills.
        CLabelList::No = CBalloonList::No = CMeasureList::No = CMtextList::No = CObjectList::No = CSurveyPtList::No = 0;
    }
    // Puts the list pointers back first: by now they may still hold the addresses of locals of a
    // test body that has returned. The two stores are then freed in the reverse order of their
    // allocation, and the base class is torn down last.
    void TearDown() override {
        std::tie(CLabelList::data, CLabelList::No) = kept_labels;
        std::tie(CBalloonList::data, CBalloonList::No) = kept_balloons;
        std::tie(CMeasureList::data, CMeasureList::No) = kept_measures;
        std::tie(CMtextList::data, CMtextList::No) = kept_mtexts;
        std::tie(CObjectList::data, CObjectList::No) = kept_objects;
        std::tie(CSurveyPtList::data, CSurveyPtList::No) = kept_surveys;
        display.FreeMemory();
        file.FreeMemory();
        CZemInfo::_tbl->head = kept_head;
        OptionsPageTest::TearDown();
    }
    // Single texts whose fonts are `fonts`, in store order.
    void PutWords(const std::vector<int>& fonts) {
        // The position in `fonts` decides the rest of the record: entry 2 gets id 1002 and x = 20.
        // WordFonts reads back in store order, so its result can be compared with the same list.
        std::vector<S_WORD> words;
        for (size_t i = 0; i < fonts.size(); ++i) {
            S_WORD w = zemfile_test::Word("t", 10.0 * static_cast<double>(i), 0);
            w.header.id = 1000 + static_cast<int32_t>(i);
            w.header.font = static_cast<int16_t>(fonts[i]);
            words.push_back(w);
        }
        zemfile_test::AppendToStore(kSingleTexts, words, [&](int32_t n, S_WORD* r) { file.SaveWord(n, r); },
                                    [&] { file.EofWord(); });
    }
    std::vector<int> WordFonts() {
        // The using declaration makes GetWord callable from here. The probe is an object of its
        // own, but the count below comes from the static CSingleList::data, so it sees what `file`
        // has stored.
        struct Probe : CZemFile {
            using CSingleList::GetWord;
        } probe;
        std::vector<int> out;
        for (int32_t i = 0; i < CSingleList::data.pos.count[kSingleTexts]; ++i) {
            S_WORD w{};
            // EXPECT and not ASSERT, since a fatal assertion returns void and this function
            // returns a vector. A record that fails to read still adds font 0 to the result.
            EXPECT_EQ(probe.GetWord(i, &w), 1);
            out.push_back(w.header.font);
        }
        return out;
    }
    // Names from the live table in slot order, which is the order the texts' font numbers refer
    // to. ListItems gives the page's rows instead, and the two can differ both in order and in
    // content until the apply.
    std::vector<std::string> DrawingFonts() const {
        std::vector<std::string> names;
        for (int i = 0; i < CZemInfo::_tbl->head.fonts; ++i) names.emplace_back(CZemInfo::_tbl->font[i].name);
        return names;
    }
    static std::vector<std::string> ListItems(CDialog& page) {
        // A missing or different control gives a null pointer and so an empty result, which then
        // fails the caller's comparison instead of crashing.
        auto* list = dynamic_cast<CListBox*>(page.GetDlgItem(CFontStyle::kList));
        std::vector<std::string> items;
        for (int i = 0; list != nullptr && i < list->GetCount(); ++i) {
            std::string item;
            list->GetText(i, item);
            items.push_back(item);
        }
        return items;
    }
    // Selects `name` in the list and presses "削除".
    static void Delete(CDialog& page, const std::string& name) {
        // The row is looked up by its text because rows need not stand in slot order. When no row
        // matches, the selection stays as it was and the button is pressed all the same.
        const std::vector<std::string> items = ListItems(page);
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i] == name) Choose(page, CFontStyle::kList, static_cast<int>(i));
        }
        ASSERT_TRUE(PressDialogButton(page, CFontStyle::kDelete));
    }
    // The font dialog answers `face`; dialog 169 is then given `name`
    // (nullptr: it is cancelled).
    static void AnswerAdd(const char* faceUtf8, const char* name) {
        // Only queues the answers, so it has to be called before "追加" is pressed, because both
        // dialogs open while that press is handled. The lambda keeps the pointer `name` and not a
        // copy, so the caller's string must live until then.
        FontChoice choice;
        choice.faceUtf8 = faceUtf8;
        choice.weight = 700;
        choice.italic = true;
        AnswerNextFontDialog(choice);
        AnswerNextDialog(kFontNameTemplate, [name](CDialog& dialog) {
            // Returning without pressing a button is what cancels the dialog here.
            if (name == nullptr) return;
            SetDialogEditText(dialog, CFontNameDlg::kName, name);
            PressDialogButton(dialog, IDOK);
        });
    }

    zemfile_test::DrawingFile file;
    CDisplayList display;
    TABLE_HEAD kept_head{};
    // Shared by all tests of the process and never reset, so each SetUp gets a new number.
    static inline int sections = 0;
    // The kept pairs hold a list's data pointer and its number, in that order; std::tie in
    // TearDown depends on it.
    std::pair<LABEL*, int32_t> kept_labels;
    std::pair<BALLOON*, int32_t> kept_balloons;
    std::pair<MEASURE*, int32_t> kept_measures;
    std::pair<MTEXT*, int32_t> kept_mtexts;
    std::pair<OBJECT*, int32_t> kept_objects;
    std::pair<SURVEY*, int32_t> kept_surveys;
};

TEST_F(FontPageTest, DeletingAMovesCToItsPlaceAndItsTextsFollowAtTheApply) {
    // Texts on C and B in turn, none on A, since a font in use can't be deleted. Deleting slot 0
    // of three moves the last record, slot 2, into the gap: number 2 becomes 0 and number 1 stays,
    // so 2,1,2,1 turns into 0,1,0,1.
    PutWords({2, 1, 2, 1});
    LABEL label{};
    label.text.header.font = 2;
    CLabelList::data = &label;
    CLabelList::No = 1;
    // A placed object's dimension, and the font a survey point keeps for
    // the texts it makes (its high bits carried).
    MEASURE measure{};
    // One text of each kind in the same dimension: texts[0] on B must stay at 1 while texts[1] on
    // C goes to 0.
    measure.text_count = 2;
    measure.texts[0].header.font = 1;
    measure.texts[1].header.font = 2;
    OBJECT object{};
    object.measures = &measure;
    object.counts.measure_count = 1;
    CObjectList::data = &object;
    CObjectList::No = 1;
    SURVEY survey{};
    // The low 16 bits hold font 2 and the upper half holds 7. After the apply the low half is 0
    // and the 7 is still there, giving 0x00070000.
    survey.head.text_font = 0x00070002;
    CSurveyPtList::data = &survey;
    CSurveyPtList::No = 1;
    CFontStyle page;
    std::vector<std::string> before, after;
    ASSERT_EQ(RunSheet(page, [&](CDialog& p) {
        before = ListItems(p);
        Delete(p, "A");
        after = ListItems(p);
    }), IDOK);
    EXPECT_EQ(before, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(after, (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(WordFonts(), (std::vector<int>{2, 1, 2, 1})) << "nothing renumbered before the apply";
    bool done = false;
    // RunSheet returning IDOK has not applied anything yet; the check above still sees the old
    // numbers. The renumbering, the live table and the file all change in this call.
    EXPECT_EQ(ApplyPage(page, &done), 1);
    EXPECT_TRUE(done);
    // Slot order, with C now in A's place. The page's list showed B before C for the same two
    // records, so a row number must not be taken for a font number.
    EXPECT_EQ(DrawingFonts(), (std::vector<std::string>{"C", "B"}));
    EXPECT_EQ(WordFonts(), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(int{label.text.header.font}, 0) << "the label's text follows C too";
    EXPECT_EQ(int{measure.texts[1].header.font}, 0);
    EXPECT_EQ(int{measure.texts[0].header.font}, 1) << "B keeps its number";
    EXPECT_EQ(int32_t{survey.head.text_font}, 0x00070000);
    const init_param::Image image = FileImage();
    ASSERT_EQ(image.fonts.size(), 2u);
    EXPECT_STREQ(image.fonts[0].name, "C");
    EXPECT_STREQ(image.fonts[1].name, "B");
    ASSERT_EQ(image.pens.size(), 1u) << "the file keeps its own pen records behind the fonts";
    EXPECT_STREQ(image.pens[0].name, "file's pen");
}

TEST_F(FontPageTest, ACancelledSheetLeavesEveryTextsFontAndTheListAsTheyWere) {
    PutWords({2, 1});
    // Taken before the page exists, so the comparison at the end covers whatever opening, editing
    // and cancelling the sheet might write.
    const std::string settings = Slurp(path);
    {
        // The inner block destroys the page before the checks, so a change made on destruction
        // would show as well.
        CFontStyle page;
        ASSERT_EQ(RunSheet(page, [&](CDialog& p) { Delete(p, "A"); }, false), IDCANCEL);
    }
    EXPECT_EQ(WordFonts(), (std::vector<int>{2, 1}));
    EXPECT_EQ(DrawingFonts(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(Slurp(path), settings);
}

TEST_F(FontPageTest, DeletingTheLastRecordMovesNothing) {
    // No text on font 2, or the delete would be refused. C is the last of three records, so taking
    // it away only lowers the count to 2, and the numbers 0 and 1 go on meaning A and B.
    PutWords({0, 1});
    CFontStyle page;
    ASSERT_EQ(RunSheet(page, [&](CDialog& p) { Delete(p, "C"); }), IDOK);
    EXPECT_EQ(ApplyPage(page), 1);
    EXPECT_EQ(DrawingFonts(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(WordFonts(), (std::vector<int>{0, 1}));
}

// A font any text uses stays: each case puts one user of B (number 1) in
// one list.
TEST_F(FontPageTest, AFontATextOfAnyListUsesIsNotDeleted) {
    // These records are declared outside the loop because the cases capture them by reference and
    // hang their addresses in the static lists. They must outlive every sheet that is run.
    LABEL label{};
    BALLOON balloon{};
    MEASURE measure{};
    MTEXT mtext{};
    S_WORD object_text{};
    OBJECT object{};
    SURVEY survey{};
    const struct Case {
        const char* what;
        std::function<void()> put;
    } cases[] = {
        {"a label", [&] { label.text.header.font = 1; CLabelList::data = &label; CLabelList::No = 1; }},
        {"a balloon", [&] { balloon.text.header.font = 1; CBalloonList::data = &balloon; CBalloonList::No = 1; }},
        {"a dimension's second text", [&] {
             // Two texts, with the first left on font 0, so a search that looks at texts[0] alone
             // would miss the user of B.
             measure.text_count = 2;
             measure.texts[1].header.font = 1;
             CMeasureList::data = &measure;
             CMeasureList::No = 1;
         }},
        {"a multi-line text", [&] { mtext.head.header.font = 1; CMtextList::data = &mtext; CMtextList::No = 1; }},
        {"a placed object's text", [&] {
             // The object owns nothing: its pointer leads to a local of this test, and the count
             // of 1 keeps the page from reading past it.
             object_text.header.font = 1;
             object.texts = &object_text;
             object.counts.text_count = 1;
             CObjectList::data = &object;
             CObjectList::No = 1;
         }},
        {"a dimension of a placed object", [&] {
             measure.text_count = 1;
             measure.texts[0].header.font = 1;
             object.measures = &measure;
             object.counts.measure_count = 1;
             CObjectList::data = &object;
             CObjectList::No = 1;
         }},
        {"the font a survey point keeps for its texts", [&] {
             // Font 1 in the low 16 bits with a nonzero upper half. Compared as a whole the value
             // is 65537 and not 1, so the use shows only when the upper half is left out.
             survey.head.text_font = 0x00010001;
             CSurveyPtList::data = &survey;
             CSurveyPtList::No = 1;
         }},
        {"the 101st single text", [&] {
             // Texts 0 to 99 use A and only the last one, index 100, uses B. A search that stopped
             // after the first hundred would let the delete through.
             std::vector<int> fonts(101, 0);
             fonts[100] = 1;
             PutWords(fonts);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutWords({0});
        // The lists are emptied before the records are reset, so no case inherits the user of B
        // from the one before it.
        CLabelList::No = CBalloonList::No = CMeasureList::No = CMtextList::No = CObjectList::No = CSurveyPtList::No = 0;
        label = LABEL{};
        balloon = BALLOON{};
        measure = MEASURE{};
        mtext = MTEXT{};
        // Clears the pointers to the texts and dimensions along with their counts. object_text
        // itself isn't reset, but it is reached only through a pointer that its own case sets.
        object = OBJECT{};
        survey = SURVEY{};
        c.put();
        // Messages and beeps add up over sheets, and each case expects exactly one of each.
        ClearUiRecord();
        beeps = 0;
        CFontStyle page;
        std::vector<std::string> after;
        ASSERT_EQ(RunSheet(page, [&](CDialog& p) {
            Delete(p, "B");
            after = ListItems(p);
        }), IDOK);
        EXPECT_EQ(after, (std::vector<std::string>{"A", "B", "C"}));
        // The rows and the working copy are checked separately: a refusal that kept the row but
        // dropped the record would pass the check above.
        EXPECT_EQ(page.Working().size(), 3u);
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(Messages(), (std::vector<std::string>{CFontStyle::kInUse}));
    }
    // The loop's last list settings must not stay in force while the locals they point to go out
    // of scope; TearDown puts the kept values back.
    CLabelList::No = CBalloonList::No = CMeasureList::No = CMtextList::No = CObjectList::No = CSurveyPtList::No = 0;
}

TEST_F(FontPageTest, TheLastFontStaysAndADeleteWithoutASelectionDoesNothing) {
    // Lowering the count is enough to leave A alone. The records of B and C stay in their slots,
    // which is why raising it to 3 again further down needs no refill.
    CZemInfo::_tbl->head.fonts = 1;
    CFontStyle page;
    ASSERT_EQ(RunSheet(page, [&](CDialog& p) {
        Choose(p, CFontStyle::kList, 0);
        ASSERT_TRUE(PressDialogButton(p, CFontStyle::kDelete));
    }), IDOK);
    EXPECT_EQ(page.Working().size(), 1u);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(Messages().empty()) << "a beep alone";
    CZemInfo::_tbl->head.fonts = 3;
    CFontStyle three;
    beeps = 0;
    // No row is chosen before the press. This case is silent, whereas deleting the only font
    // beeps, so the two refusals can be told apart.
    ASSERT_EQ(RunSheet(three, [&](CDialog& p) { ASSERT_TRUE(PressDialogButton(p, CFontStyle::kDelete)); }), IDOK);
    EXPECT_EQ(three.Working().size(), 3u);
    EXPECT_EQ(beeps, 0);
}

TEST_F(FontPageTest, AnAddedFontTakesTheChosenFaceUnderTheNameGiven) {
    CFontStyle page;
    std::vector<std::string> items;
    ASSERT_EQ(RunSheet(page, [&](CDialog& p) {
        AnswerAdd(u8"ＭＳ 明朝", "見出し");
        ASSERT_TRUE(PressDialogButton(p, CFontStyle::kAdd));
        items = ListItems(p);
    }), IDOK);
    const std::vector<CommonDialogRecord> opened = CommonDialogRecords();
    ASSERT_FALSE(opened.empty());
    // This is A's face, from slot 0, and not the "ＭＳ 明朝" that the queued answer picks.
    EXPECT_STREQ(opened.back().font.lfFaceName, "ＭＳ ゴシック") << "the dialog first opens on the list's first font";
    EXPECT_EQ(items, (std::vector<std::string>{"A", "B", "C", "見出し"}));
    ASSERT_EQ(page.Working().size(), 4u);
    // A new record goes behind the existing ones, in slot 3. The slots 0 to 2 don't move, so no
    // text needs a new number after an addition.
    const F_STYLE& added = page.Working()[3];
    EXPECT_STREQ(added.face_name, "ＭＳ 明朝");
    EXPECT_EQ(int{added.weight}, 700);
    // The unary plus turns the byte-sized field into an int, so a failure prints a number and not
    // a character.
    EXPECT_EQ(+added.italic, 1);
    EXPECT_EQ(+added.strike_out, 0);
    EXPECT_EQ(DrawingFonts().size(), 3u) << "nothing live before the apply";
    EXPECT_EQ(ApplyPage(page), 1);
    EXPECT_EQ(DrawingFonts(), (std::vector<std::string>{"A", "B", "C", "見出し"}));
    EXPECT_EQ(FileImage().fonts.size(), 4u);
}

// The name is checked as bytes: 255 is the longest accepted and 256 is refused. The comparison
// with existing names is exact, so "b" can stand next to "B". A refused name beeps once, a cancel
// doesn't.
TEST_F(FontPageTest, ANameTheListHasTooLongOrEmptyAndCancelsAddNothing) {
    const struct Case {
        const char* what;
        std::string name;
        bool cancel;  // dialog 169 cancelled
        bool added;
        int beeps;
    } cases[] = {
        {"a name the list has", "B", false, false, 1},
        {"one that differs only in case", "b", false, true, 0},
        {"256 bytes", std::string(256, 'n'), false, false, 1},
        {"255 bytes", std::string(255, 'n'), false, true, 0},
        {"an empty name", "", false, false, 1},
        {"the name dialog cancelled", "X", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        beeps = 0;
        // A new page for each case. Nothing is applied, so each one starts again from the
        // drawing's three fonts and ends with 3 or 4.
        CFontStyle page;
        ASSERT_EQ(RunSheet(page, [&](CDialog& p) {
            // The pointer handed over stays good, since the string belongs to `cases`, which
            // outlives the sheet.
            AnswerAdd(u8"ＭＳ 明朝", c.cancel ? nullptr : c.name.c_str());
            ASSERT_TRUE(PressDialogButton(p, CFontStyle::kAdd));
        }), IDOK);
        EXPECT_EQ(page.Working().size(), c.added ? 4u : 3u);
        EXPECT_EQ(beeps, c.beeps);
    }
    // The font dialog cancelled: no name is asked.
    CFontStyle page;
    ASSERT_EQ(RunSheet(page, [&](CDialog& p) {
        // nullopt stands for a cancelled font dialog. No answer is queued for dialog 169, as it
        // must not open.
        AnswerNextFontDialog(std::nullopt);
        ASSERT_TRUE(PressDialogButton(p, CFontStyle::kAdd));
    }), IDOK);
    EXPECT_EQ(page.Working().size(), 3u);
}

// The drawing's font storage grows in blocks of 100: a 101st font added
// on the page finds room at the apply.
TEST_F(FontPageTest, TheDrawingsFontStorageGrowsForThe101stFont) {
    // Fills the table to exactly 100 records, the edge of one block, so that the next font needs
    // more room. The slots 0 to 2 already hold A, B and C, which is why the loop starts at 3.
    CZemInfo::_tbl->head.fonts = 100;
    CZemInfo zem;
    ASSERT_EQ(zem.AllocLocalMemory3(), 1);
    for (int i = 3; i < 100; ++i) CZemInfo::_tbl->font[i] = Font(("F" + std::to_string(i)).c_str(), "ＭＳ 明朝");
    CFontStyle page;
    ASSERT_EQ(RunSheet(page, [&](CDialog& p) {
        AnswerAdd(u8"ＭＳ 明朝", "百一");
        ASSERT_TRUE(PressDialogButton(p, CFontStyle::kAdd));
    }), IDOK);
    EXPECT_EQ(ApplyPage(page), 1);
    // At least 101 and no exact figure, since storage that grows in blocks may have more room than
    // records.
    EXPECT_GE(CZemInfo::TableCapacity(2), 101);
    ASSERT_EQ(CZemInfo::_tbl->head.fonts, 101);
    EXPECT_STREQ(CZemInfo::_tbl->font[100].name, "百一");
    // The record just before the new one shows that the old contents came through the growth.
    EXPECT_STREQ(CZemInfo::_tbl->font[99].name, "F99");
    EXPECT_EQ(FileImage().fonts.size(), 101u);
}

TEST_F(FontPageTest, APageWhoseTabWasNeverOpenedWritesTheDrawingsListAndAnEmptyListIsRefused) {
    {
        // The page is applied without a sheet ever having run, so its list comes from the drawing
        // and not from controls.
        CFontStyle page;
        EXPECT_EQ(ApplyPage(page), 1);
        const init_param::Image image = FileImage();
        ASSERT_EQ(image.fonts.size(), 3u);
        EXPECT_STREQ(image.fonts[2].name, "C");
        // The count in the head has to agree with the number of records, because the areas behind
        // the fonts are found from it.
        EXPECT_EQ(image.head.fonts, 3);
    }
    CZemInfo::_tbl->head.fonts = 0;
    // Read after the first apply has written its three fonts, so this is the content that the
    // refused apply, the one returning 0, must leave byte for byte.
    const std::string settings = Slurp(path);
    CFontStyle empty;
    EXPECT_EQ(ApplyPage(empty), 0);
    EXPECT_EQ(Slurp(path), settings);
}

}  // namespace
