// The steel section parameter dialog (195) through the test driver, on
// DATA and TEMP folders of its own holding an H-section list of two entries
// and a box list of one: the kind's labels, edits and list shown, the
// entries added, changed and deleted, refused without a selection or with a
// main dimension not above 0, and the lists committed by OK, thrown away by
// cancel, and kept in their working copies when they cannot be saved.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "app_dialog_fixture.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "shared/library_preview.h"
#include "platform/file.h"
#include "listcommon/section_files.h"
#include "structure/steel_lists.h"
#include "structure/steel_param_dlg.h"

namespace steel_param_dlg_test {

namespace {

using steel_lists::ListFile;
using steel_lists::ReadSectionList;
using steel_lists::SectionRecord;
using steel_lists::kRecordBytes;
using steel_lists::kSectionKinds;
using steel_lists::kSectionValues;
using sectionfiles::FileBytes;


// The count is taken from the rows, so the images made here always agree with themselves. Short
// rows are filled with zeros to a full record, and a row must not hold more than kSectionValues
// values.
std::vector<unsigned char> ListImage(const std::vector<std::vector<double>>& records) {
    const int32_t count = static_cast<int32_t>(records.size());
    std::vector<unsigned char> out(sizeof count);
    std::memcpy(out.data(), &count, sizeof count);
    for (const std::vector<double>& r : records) {
        double v[kSectionValues] = {};
        for (size_t i = 0; i < r.size(); ++i) v[i] = r[i];
        const auto* b = reinterpret_cast<const unsigned char*>(v);
        out.insert(out.end(), b, b + kRecordBytes);
    }
    return out;
}

void Put(const std::string& path, const std::vector<unsigned char>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// The values of a list file, each record cut to `n` values.
std::vector<std::vector<double>> Records(const std::string& path, int n) {
    std::vector<SectionRecord> records;
    // A list that cannot be read marks the test as failed but does not stop it: the caller then
    // gets no rows. Passing kSectionValues as n compares the unused zeros as well.
    EXPECT_TRUE(ReadSectionList(path, &records)) << path;
    std::vector<std::vector<double>> out;
    for (const SectionRecord& r : records) out.emplace_back(r.values, r.values + n);
    return out;
}

// Runs the dialog for real with a script in place of the user, and records its beeps and message
// boxes. The folders last for the whole test, so a second Run sees the files that the first one
// left.
class SteelParamDlgTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        char pattern[] = "/tmp/steel_param_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        data_ = root_ + "/DATA";
        temp_ = root_ + "/TEMP";
        ASSERT_TRUE(CreateDirectory(data_.c_str()));
        ASSERT_TRUE(CreateDirectory(temp_.c_str()));
        // An H list written with more decimals than the list text keeps.
        Put(ListFile(data_, 0), ListImage({{300, 150, 6.5, 9, 13}, {200, 100, 5.55, 8, 11}}));
        Put(ListFile(data_, 1), ListImage({{100, 100, 8, 4.5}}));
        Put(ListFile(data_, 2), ListImage({}));
        // The channel, lipped channel and angle lists are missing.
        for (int k = 0; k < kSectionKinds; ++k) before_[k] = FileBytes(ListFile(data_, k));
        SetMessageBeepHook([this](UINT) { ++beeps_; });
        // Answering IDOK at once keeps a message box from waiting for a user, and its text is kept
        // for the test to read.
        SetMessageBoxHook([this](HWND, const char* text, const char*, UINT) {
            boxes_.push_back(text != nullptr ? text : "");
            return IDOK;
        });
    }
    void TearDown() override {
        // Both hooks hold a pointer to this fixture, so they are taken out before it goes. The
        // base class is torn down last, in the reverse of SetUp.
        SetMessageBeepHook(nullptr);
        SetMessageBoxHook(nullptr);
        const std::string command = "chmod -R u+w '" + root_ + "' && rm -rf '" + root_ + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        AppDialogTest::TearDown();
    }
    int Run(std::function<void(CSteelParamDlg&)> script) {
        // The script is handed over before DoModal, which does not return until the dialog ends,
        // so each script has to close the dialog itself. The cast to a reference throws if another
        // kind of dialog turns up.
        AnswerNextDialog(kSteelParamTemplate, [script](CDialog& d) { script(dynamic_cast<CSteelParamDlg&>(d)); });
        CSteelParamDlg dialog;
        // The working folder comes first, then the data folder. They are set before DoModal
        // because the script finds the first list already filled.
        dialog.SetFolders(temp_, data_);
        const int result = dialog.DoModal();
        // The record is copied out here because the dialog object ends with this function.
        record_ = dialog.Record();
        return result;
    }
    static CListBox& List(CSteelParamDlg& d) { return *dynamic_cast<CListBox*>(d.GetDlgItem(CSteelParamDlg::kList)); }
    // The texts keep their two closing blanks, so the expected entries have to be written with
    // them.
    static std::vector<std::string> Entries(CSteelParamDlg& d) {
        std::vector<std::string> texts;
        for (int i = 0; i < List(d).GetCount(); ++i) {
            std::string text;
            List(d).GetText(i, text);
            texts.push_back(text);
        }
        return texts;
    }
    // In Windows, SetCurSel does not notify the parent, so the selection change is sent by hand,
    // as a user's choice would cause it. The combo box rows are in the order of the kind numbers.
    static void ChooseKind(CSteelParamDlg& d, int kind) {
        dynamic_cast<CComboBox*>(d.GetDlgItem(CSteelParamDlg::kKind))->SetCurSel(kind);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CSteelParamDlg::kKind, CBN_SELCHANGE), 0);
    }
    // As with the combo box, setting the selection from code sends no LBN_SELCHANGE, and without
    // it the edits would not be filled.
    static void Pick(CSteelParamDlg& d, int index) {
        List(d).SetCurSel(index);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CSteelParamDlg::kList, LBN_SELCHANGE), 0);
    }
    // The dimension edits typed in order, from the first.
    static void Type(CSteelParamDlg& d, const std::vector<const char*>& texts) {
        // Only as many edits are written as there are texts; the later ones keep what they had. An
        // empty list types nothing, and more than six texts would run past kEdits.
        for (size_t i = 0; i < texts.size(); ++i) {
            ASSERT_TRUE(SetDialogEditText(d, CSteelParamDlg::kEdits[i], texts[i])) << i;
        }
    }
    static std::vector<std::string> EditTexts(CSteelParamDlg& d) {
        std::vector<std::string> texts;
        for (int id : CSteelParamDlg::kEdits) texts.push_back(DialogItemText(d, id));
        return texts;
    }
    bool NoWorkingCopy() const {
        for (int k = 0; k < kSectionKinds; ++k) {
            if (FileExists(ListFile(temp_, k).c_str())) return false;
        }
        return true;
    }
    // Compares with the bytes taken in SetUp, not with those at the start of the current Run.
    void ExpectUnchanged(std::initializer_list<int> kinds) {
        for (int k : kinds) EXPECT_EQ(FileBytes(ListFile(data_, k)), before_[k]) << "kind " << k;
    }

    std::string root_, data_, temp_;
    std::map<int, std::vector<unsigned char>> before_;
    int beeps_ = 0;
    // The texts pile up over all the runs of a test and are not cleared between them, so a count
    // of boxes covers the whole test.
    std::vector<std::string> boxes_;
    SectionRecord record_{};
};

TEST_F(SteelParamDlgTest, EachKindShowsItsNamesHeadingEditsAndList) {
    // An empty name stands for a dimension that the kind does not have. The nearest double to 5.55
    // lies just under it, so printing that double to one decimal would give 5.5, yet the list has
    // to show 5.6.
    const struct {
        int kind;
        std::vector<std::string> names;
        const char* heading;
        std::vector<std::string> entries;
    } cases[] = {
        {0, {"H", "B", "t1", "t2", "r", ""}, "H, B, t1, t2, r", {"300  150  6.5  9  13  ", "200  100  5.6  8  11  "}},
        {1, {"A", "B", "r", "t", "", ""}, "A, B, r, t", {"100  100  8  4.5  "}},
        {2, {"D", "t", "", "", "", ""}, "D, t", {}},
        {3, {"H", "B", "t1", "t2", "r1", "r2"}, "H, B, t1, t2, r1, r2", {}},
        {4, {"H", "A", "C", "t", "", ""}, "H, A, C, t", {}},
        {5, {"A", "B", "t", "r1", "r2", ""}, "A, B, t, r1, r2", {}},
    };
    Run([&](CSteelParamDlg& d) {
        EXPECT_EQ(d.Kind(), 0);
        EXPECT_EQ(DialogItemText(d, CSteelParamDlg::kKind), "Ｈ型鋼");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.kind);
            // The dialog opens on kind 0, so the first row checks the state at opening, with no
            // change of kind before it.
            if (c.kind != 0) ChooseKind(d, c.kind);
            EXPECT_EQ(d.Kind(), c.kind);
            std::vector<std::string> names;
            for (int id : CSteelParamDlg::kNames) names.push_back(DialogItemText(d, id));
            EXPECT_EQ(names, c.names);
            EXPECT_EQ(DialogItemText(d, CSteelParamDlg::kHeading), c.heading);
            for (int i = 0; i < 6; ++i) {
                // An edit is enabled exactly when its label has a text: for the pipe, the first
                // two are and the other four are not.
                EXPECT_EQ(DialogItemEnabled(d, CSteelParamDlg::kEdits[i]), !c.names[i].empty()) << i;
            }
            EXPECT_EQ(Entries(d), c.entries);
        }
        PressDialogButton(d, IDCANCEL);
    });
    // Going through all six kinds and cancelling leaves nothing in TEMP, and the lists that were
    // missing are not created.
    EXPECT_TRUE(NoWorkingCopy());
    ExpectUnchanged({0, 1, 2, 3, 4, 5});
}

TEST_F(SteelParamDlgTest, OkWithoutEditsRewritesTheHListAlone) {
    // OK saves the kind on show even when nothing was edited, so the H list goes through its texts
    // once. The other kinds were never shown, so they get no working copy and nothing is committed
    // over them.
    EXPECT_EQ(Run([](CSteelParamDlg& d) { PressDialogButton(d, IDOK); }), IDOK);
    // The list texts' one decimal in single precision: 5.55 became 5.6.
    EXPECT_EQ(Records(ListFile(data_, 0), kSectionValues),
              (std::vector<std::vector<double>>{{300, 150, 6.5, 9, 13, 0, 0, 0, 0, 0},
                                                {200, 100, static_cast<double>(5.6f), 8, 11, 0, 0, 0, 0, 0}}));
    ExpectUnchanged({1, 2, 3, 4, 5});
    // Checked apart from the bytes, because a comparison of contents alone might not tell a
    // missing file from an empty one.
    EXPECT_FALSE(FileExists(ListFile(data_, 3).c_str()));
    EXPECT_TRUE(NoWorkingCopy());
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(SteelParamDlgTest, EveryWayOutEndsTheWorkingCopies) {
    // Enter commits like OK; Esc and the close box throw the edits away
    // like the cancel button.
    const struct {
        const char* what;
        std::function<void(CSteelParamDlg&)> leave;
        int result;
    } cases[] = {
        {"Enter", [](CSteelParamDlg& d) { PressDialogKey(d, 0, VK_RETURN); }, IDOK},
        {"Esc", [](CSteelParamDlg& d) { PressDialogKey(d, 0, VK_ESCAPE); }, IDCANCEL},
        {"close box", [](CSteelParamDlg& d) { d.SendMessage(WM_CLOSE, 0, 0); }, IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The Enter row commits a second box entry, so the list is put back before each row.
        // Otherwise the later rows would start from two entries.
        Put(ListFile(data_, 1), before_[1]);
        EXPECT_EQ(Run([&](CSteelParamDlg& d) {
                      ChooseKind(d, 1);
                      Type(d, {"150", "150", "10", "6"});
                      PressDialogButton(d, CSteelParamDlg::kAdd);
                      // Leaving the box kind is what writes its edits to TEMP. This gives the way
                      // out under test a real file to commit or to throw away.
                      ChooseKind(d, 2);
                      EXPECT_TRUE(FileExists(ListFile(temp_, 1).c_str()));
                      c.leave(d);
                  }),
                  c.result);
        EXPECT_TRUE(NoWorkingCopy());
        // The list starts with one entry: the added one makes two after a commit, and one remains
        // after a cancel.
        EXPECT_EQ(Records(ListFile(data_, 1), 4).size(), c.result == IDOK ? 2u : 1u);
    }
}

TEST_F(SteelParamDlgTest, CancelAfterEditsInTwoKindsLeavesEveryListAsItWas) {
    EXPECT_EQ(Run([](CSteelParamDlg& d) {
                  // The H list loses its second entry and the box list gains one. The last change
                  // of kind puts the box copy on disk too, so the cancel has two edited copies to
                  // drop.
                  Pick(d, 1);
                  PressDialogButton(d, CSteelParamDlg::kDelete);
                  ChooseKind(d, 1);
                  Type(d, {"150", "150", "10", "6"});
                  PressDialogButton(d, CSteelParamDlg::kAdd);
                  ChooseKind(d, 2);
                  PressDialogButton(d, IDCANCEL);
              }),
              IDCANCEL);
    ExpectUnchanged({0, 1, 2, 3, 4, 5});
    EXPECT_TRUE(NoWorkingCopy());
}

TEST_F(SteelParamDlgTest, OkCommitsEveryKindShownWithItsEditsInTheOrderMade) {
    Run([](CSteelParamDlg& d) {
        ChooseKind(d, 1);
        Type(d, {"150", "150", "10", "6"});
        PressDialogButton(d, CSteelParamDlg::kAdd);
        Type(d, {"50", "50", "3", "2.3"});
        PressDialogButton(d, CSteelParamDlg::kAdd);
        // Never sorted: the new ones follow in the order of adding.
        EXPECT_EQ(Entries(d),
                  (std::vector<std::string>{"100  100  8  4.5  ", "150  150  10  6  ", "50  50  3  2.3  "}));
        // Going back reads the H list again from the copy written when it was left, so its two
        // entries must come back unchanged.
        ChooseKind(d, 0);
        // The edits are cleared with the kind change, the H list as it was.
        EXPECT_EQ(EditTexts(d), std::vector<std::string>(6, ""));
        EXPECT_EQ(Entries(d).size(), 2u);
        PressDialogButton(d, IDOK);
    });
    // The box list was not on show when OK was pressed, so its entries come from the working copy.
    // 4.5 is exact in single precision, while 2.3 returns as the nearest single.
    EXPECT_EQ(Records(ListFile(data_, 1), 4),
              (std::vector<std::vector<double>>{
                  {100, 100, 8, 4.5}, {150, 150, 10, 6}, {50, 50, 3, static_cast<double>(2.3f)}}));
    EXPECT_EQ(Records(ListFile(data_, 0), 5).size(), 2u);
    // Kinds that were never chosen have no working copy, so OK leaves their lists alone, the
    // missing ones included.
    ExpectUnchanged({2, 3, 4, 5});
    EXPECT_TRUE(NoWorkingCopy());
}

TEST_F(SteelParamDlgTest, PickingAnEntryWritesAllSixEdits) {
    Run([](CSteelParamDlg& d) {
        // The 9s go into the edits first so that values left over from another kind would be
        // noticed after the pick.
        Type(d, {"9", "9", "9", "9", "9"});
        ChooseKind(d, 1);
        Pick(d, 0);
        // A box has four dimensions, but its record holds zeros behind them, so the last two edits
        // show "0" and not an empty text.
        EXPECT_EQ(EditTexts(d), (std::vector<std::string>{"100", "100", "8", "4.5", "0", "0"}));
        ChooseKind(d, 2);
        Type(d, {"101.6", "4.2"});
        PressDialogButton(d, CSteelParamDlg::kAdd);
        Pick(d, 0);
        // A pipe gives two values; the four other edits get 0, disabled too.
        EXPECT_EQ(EditTexts(d), (std::vector<std::string>{"101.6", "4.2", "0", "0", "0", "0"}));
        PressDialogButton(d, IDCANCEL);
    });
    // The record still holds the picked entry after a cancel. Its values have been through the
    // list text, so 101.6 is the single-precision number, and the eight places that a pipe does
    // not use are 0.
    EXPECT_EQ(record_.values[0], static_cast<double>(101.6f));
    EXPECT_EQ(record_.values[1], static_cast<double>(4.2f));
    for (int i = 2; i < kSectionValues; ++i) EXPECT_EQ(record_.values[i], 0.0) << i;
}

TEST_F(SteelParamDlgTest, ChangeReplacesTheSelectedEntryInItsPlace) {
    Run([this](CSteelParamDlg& d) {
        // The pick comes before the typing because it fills all the edits from the entry and would
        // overwrite what was typed.
        Pick(d, 0);
        Type(d, {"350", "175", "7", "11", "14"});
        PressDialogButton(d, CSteelParamDlg::kChange);
        // The changed entry stays at index 0 and is not moved behind the other one.
        EXPECT_EQ(Entries(d), (std::vector<std::string>{"350  175  7  11  14  ", "200  100  5.6  8  11  "}));
        EXPECT_EQ(beeps_, 0);
        PressDialogButton(d, IDOK);
    });
    EXPECT_EQ(Records(ListFile(data_, 0), 5),
              (std::vector<std::vector<double>>{{350, 175, 7, 11, 14}, {200, 100, static_cast<double>(5.6f), 8, 11}}));
}

TEST_F(SteelParamDlgTest, RefusedEditsBeepAndLeaveTheListAlone) {
    // Each row: the edits typed (nothing: the record the dialog opens with),
    // then add, or change with the first entry picked before typing.
    const struct {
        const char* what;
        std::vector<const char*> typed;
        int button;
        bool pick;
    } cases[] = {
        {"add before anything is typed", {}, CSteelParamDlg::kAdd, false},
        {"add with t2 at 0", {"300", "150", "6.5", "0", "13"}, CSteelParamDlg::kAdd, false},
        {"add with a negative height", {"-300", "150", "6.5", "9", "13"}, CSteelParamDlg::kAdd, false},
        {"add with a value too large for its text", {"1e30", "1e30", "1e30", "1e30", "1e30"}, CSteelParamDlg::kAdd,
         false},
        {"change with no entry selected", {"300", "150", "6.5", "9", "13"}, CSteelParamDlg::kChange, false},
        {"change to a width of 0", {"300", "0", "6.5", "9", "13"}, CSteelParamDlg::kChange, true},
        {"delete with no entry selected", {}, CSteelParamDlg::kDelete, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The count belongs to the fixture and would add up over the rows, so it starts again at 0
        // for each.
        beeps_ = 0;
        Run([&](CSteelParamDlg& d) {
            const std::vector<std::string> before = Entries(d);
            if (c.pick) Pick(d, 0);
            Type(d, c.typed);
            PressDialogButton(d, c.button);
            // Exactly one beep: a refusal must not be reported twice on its way through the
            // checks.
            EXPECT_EQ(beeps_, 1);
            EXPECT_EQ(Entries(d), before);
            PressDialogButton(d, IDCANCEL);
        });
    }
    ExpectUnchanged({0, 1, 2, 3, 4, 5});
}

TEST_F(SteelParamDlgTest, ATextThatIsNoNumberKeepsItsOwnDimension) {
    Run([](CSteelParamDlg& d) {
        // The second call types only the first three edits, so t2 and r keep their 9 and 13. The
        // bad text has to leave t1 at its last good number and must not take a value from a
        // neighbouring edit.
        Type(d, {"300", "150", "6.5", "9", "13"});
        // "abc" gives no number: t1 stays 6.5, not the r typed last.
        Type(d, {"300", "150", "abc"});
        PressDialogButton(d, CSteelParamDlg::kAdd);
        EXPECT_EQ(Entries(d).back(), "300  150  6.5  9  13  ");
        PressDialogButton(d, IDCANCEL);
    });
}

TEST_F(SteelParamDlgTest, DeletingEveryEntryCommitsACountOfZero) {
    Run([](CSteelParamDlg& d) {
        ChooseKind(d, 1);
        Pick(d, 0);
        PressDialogButton(d, CSteelParamDlg::kDelete);
        // The dialog is not closed yet, so this is the list on show; the file changes only with
        // OK.
        EXPECT_TRUE(Entries(d).empty());
        PressDialogButton(d, IDOK);
    });
    // An emptied list stays on disk as a bare count of 0. It is not deleted, and so the old entry
    // cannot come back.
    EXPECT_EQ(FileBytes(ListFile(data_, 1)), ListImage({}));
    // A kind without a list file gets one when it is shown and OK pressed.
    Run([](CSteelParamDlg& d) {
        ChooseKind(d, 5);
        Type(d, {"90", "75", "9", "8.5", "6"});
        PressDialogButton(d, CSteelParamDlg::kAdd);
        PressDialogButton(d, IDOK);
    });
    // 8.5 and the whole numbers are exact in single precision, so they can be compared without a
    // cast.
    EXPECT_EQ(Records(ListFile(data_, 5), 5), (std::vector<std::vector<double>>{{90, 75, 9, 8.5, 6}}));
}

TEST_F(SteelParamDlgTest, AWorkingCopyLeftBehindIsShownAndGoesWithTheDialog) {
    // An interrupted run left its box list with a second entry.
    Put(ListFile(temp_, 1), ListImage({{100, 100, 8, 4.5}, {125, 125, 6, 3.2}}));
    Run([](CSteelParamDlg& d) {
        // A copy in TEMP goes before the list in DATA: the second entry exists only in the copy,
        // and it is shown.
        ChooseKind(d, 1);
        EXPECT_EQ(Entries(d), (std::vector<std::string>{"100  100  8  4.5  ", "125  125  6  3.2  "}));
        PressDialogButton(d, IDCANCEL);
    });
    // Cancel removes the copy although this run of the dialog did not make it.
    EXPECT_TRUE(NoWorkingCopy());
    ExpectUnchanged({1});
}

TEST_F(SteelParamDlgTest, RecordsThatGiveNoListTextAreLeftOut) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // A NaN, a value whose text would be too long and an infinity, each in an otherwise plain
    // pipe, and then one good record. They stand before it so that reading has to go on past them.
    Put(ListFile(data_, 2), ListImage({{101.6, nan}, {1e300, 4}, {inf, 4}, {89.1, 3.2}}));
    Run([](CSteelParamDlg& d) {
        ChooseKind(d, 2);
        EXPECT_EQ(Entries(d), std::vector<std::string>{"89.1  3.2  "});
        PressDialogButton(d, IDOK);
    });
    // OK writes back what the list shows, so the three records without a text are gone from the
    // file too, and the one that is left is saved in single precision.
    EXPECT_EQ(Records(ListFile(data_, 2), kSectionValues),
              (std::vector<std::vector<double>>{{static_cast<double>(89.1f), static_cast<double>(3.2f), 0, 0, 0, 0,
                                                 0, 0, 0, 0}}));
}

TEST_F(SteelParamDlgTest, AListThatCannotBeReplacedIsNamedAndItsEditsKept) {
    // The file itself refuses writes while the folder around it still allows them, so only the
    // commit over this one list can fail.
    ASSERT_EQ(chmod(ListFile(data_, 1).c_str(), 0444), 0);
    Run([](CSteelParamDlg& d) {
        ChooseKind(d, 1);
        Type(d, {"150", "150", "10", "6"});
        PressDialogButton(d, CSteelParamDlg::kAdd);
        // Going back to the H kind before OK gives both kinds a copy to commit, one that can be
        // saved and one that cannot.
        ChooseKind(d, 0);
        PressDialogButton(d, IDOK);
    });
    // One box for the whole commit. It names the box list with a Windows-style path and must not
    // mention the H list, which was saved.
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].find("DATA\\X_STEEL.lst"), std::string::npos) << boxes_[0];
    EXPECT_EQ(boxes_[0].find("H_STEEL"), std::string::npos) << boxes_[0];
    ExpectUnchanged({1});
    EXPECT_FALSE(FileExists(ListFile(temp_, 0).c_str()));
    // The kept copy holds the old entry and the added one, so nothing typed is lost when the save
    // fails.
    EXPECT_EQ(Records(ListFile(temp_, 1), 4),
              (std::vector<std::vector<double>>{{100, 100, 8, 4.5}, {150, 150, 10, 6}}));
    // Once the list takes writes again, the kept edits are shown and saved.
    ASSERT_EQ(chmod(ListFile(data_, 1).c_str(), 0644), 0);
    // A new dialog on the same folders picks up the kept copy, as it does with any copy found in
    // TEMP, and this OK can write the list.
    Run([](CSteelParamDlg& d) {
        ChooseKind(d, 1);
        EXPECT_EQ(Entries(d).size(), 2u);
        PressDialogButton(d, IDOK);
    });
    EXPECT_EQ(Records(ListFile(data_, 1), 4),
              (std::vector<std::vector<double>>{{100, 100, 8, 4.5}, {150, 150, 10, 6}}));
    EXPECT_TRUE(NoWorkingCopy());
}

TEST_F(SteelParamDlgTest, AWorkingCopyThatCannotBeWrittenKeepsTheDialogOnItsKind) {
    // A read-only working copy: shown, but the edits cannot reach it.
    Put(ListFile(temp_, 0), ListImage({{250, 125, 6, 9, 12}}));
    // The mark is on the copy in TEMP, so the failure comes when the edits are stored, before
    // anything is committed to DATA.
    ASSERT_EQ(chmod(ListFile(temp_, 0).c_str(), 0444), 0);
    EXPECT_EQ(Run([this](CSteelParamDlg& d) {
                  Type(d, {"300", "150", "6.5", "9", "13"});
                  // Adding an entry changes only the list on show. It therefore works here, and
                  // the failure does not appear until the kind is changed.
                  PressDialogButton(d, CSteelParamDlg::kAdd);
                  ChooseKind(d, 1);
                  // The edits could not be stored, so the change of kind is undone: the combo box
                  // goes back to the H kind and the list keeps its old entry and the new one.
                  EXPECT_EQ(d.Kind(), 0);
                  EXPECT_EQ(DialogItemText(d, CSteelParamDlg::kKind), "Ｈ型鋼");
                  EXPECT_EQ(Entries(d).size(), 2u);
                  PressDialogButton(d, IDOK);
                  // Still open: nothing was committed.
                  EXPECT_EQ(boxes_.size(), 2u);
                  ExpectUnchanged({0});
                  PressDialogButton(d, IDCANCEL);
              }),
              IDCANCEL);
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_NE(boxes_[0].find("TEMP\\H_STEEL.lst"), std::string::npos) << boxes_[0];
    ExpectUnchanged({0, 1, 2, 3, 4, 5});
    // The cancel also removes the read-only copy: on POSIX systems, deleting a file depends on the
    // folder's permissions and not on the file's own.
    EXPECT_TRUE(NoWorkingCopy());
}

TEST_F(SteelParamDlgTest, TheCellShowsTheSketchOfTheKindChosen) {
    // The home's DATA holds the shipped sketches; the cell is read back
    // after each repaint as the set of its inked pixels.
    const auto ink = [](CSteelParamDlg& d) {
        // Waiting messages are handled first, so that the repaint caused by a change of kind is on
        // the surface before its pixels are read.
        Pump();
        RECT cell{};
        EXPECT_TRUE(library_preview::CellRect(d, CSteelParamDlg::kPreview, &cell));
        CClientDC dc(d.GetSafeHwnd());
        std::vector<std::pair<int, int>> inked;
        // The outer two pixels on each side are left out, so that a frame drawn there is not
        // counted as part of the sketch.
        for (int y = cell.top + 2; y < cell.bottom - 2; ++y) {
            for (int x = cell.left + 2; x < cell.right - 2; ++x) {
                // Whatever is not pure white counts as ink. The scan goes row by row, so two equal
                // drawings give equal vectors and can be compared directly.
                if (dc.GetPixel(x, y) != RGB(255, 255, 255)) inked.emplace_back(x, y);
            }
        }
        return inked;
    };
    Run([&](CSteelParamDlg& d) {
        // The window is shown first because this test reads back pixels that were really painted.
        d.ShowWindow(SW_SHOW);
        const auto h_section = ink(d);
        // The lower bound guards the comparisons that follow: without it a cell that stayed blank
        // could pass for a sketch.
        EXPECT_GT(h_section.size(), 50u);
        ChooseKind(d, 2);
        const auto pipe = ink(d);
        EXPECT_GT(pipe.size(), 50u);
        EXPECT_NE(pipe, h_section);
        ChooseKind(d, 0);
        // The same pixels come back after the pipe was shown, so none of its ink is left in the
        // cell and the drawing is repeatable.
        EXPECT_EQ(ink(d), h_section);
        PressDialogButton(d, IDCANCEL);
    });
}

}  // namespace

}  // namespace steel_param_dlg_test
