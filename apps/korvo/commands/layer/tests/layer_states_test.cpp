// The registered layer states: TEMP\LAY_PAGE.DAT read as the untrusted file
// it is, its records after a register, a delete, a copy and a rename, a set
// applied to the table, and the two dialogs that change the file (298 and
// 299) through the test driver, with a file that cannot be written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "layer/layer_name_dlg.h"
#include "layer/layer_states_dlg.h"
#include "layer_set_fixture.h"
#include "platform/controls.h"

namespace {

using LayerStatesTest = LayerSetFixture;

// Checks CLayerStateFile and the two dialogs built on it against real files. A test writes a file
// through the fixture, loads it into a CLayerStateFile, edits it in memory and calls Save; SetsNow
// and Bytes then read the disk again, so an edit that was not saved does not show there. The
// dialogs load and save by themselves, and their tests look only at the file, the beeps and the
// message boxes. Beeps and boxes are never reset within a test, so the expected numbers are
// running totals.
const std::vector<uint8_t> kShown4 = {1, 1, 1, 1};

TEST_F(LayerStatesTest, DamagedFilesAreReadWithinWhatTheyHold) {
    // An intact file, also the source of the short head below: the head holds a 4-byte count and a
    // 100-byte name, so its first 50 bytes end inside the name.
    const std::vector<uint8_t> two = SetFile("B", {{"A", {1}}, {"B", {0}}});
    // SetFile leaves a zero at the end of its name fields, so a name without one has to be stamped
    // over the finished bytes.
    std::vector<uint8_t> unterminated = SetFile("A", {{"A", {1}}});
    // Offset 4 skips the count.
    std::memset(unterminated.data() + 4, 'N', 100);                      // the current name fills its field
    // The record starts with its name. A reader that looks for a terminator would run on into the
    // bytes behind the field.
    std::memset(unterminated.data() + sizeof(LAYSET_HEAD), 'M', 100);  // and so does the set's
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool loaded;
        int count;
    };
    // The number of sets is bounded by the count and by the whole records present: a count of 7
    // with one record gives 1, and a count of 2 with one record and 600 bytes more gives 1, as the
    // states alone take 1024 bytes. A negative count still loads, with no sets. Only a head that
    // is not whole makes Load fail.
    const std::vector<Case> cases = {
        {"two sets", two, true, 2},
        {"a negative count", SetFile("A", {{"A", {1}}}, 0, -5), true, 0},
        {"a count beyond the sets held", SetFile("A", {{"A", {1}}}, 0, 7), true, 1},
        {"half a set after the count", SetFile("A", {{"A", {1}}}, 600, 2), true, 1},
        {"a head cut short", std::vector<uint8_t>(two.begin(), two.begin() + 50), false, 0},
        {"an empty file", {}, false, 0},
        {"names without their terminator", unterminated, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutBytes(c.bytes);
        // A new object for each case, so a failed load cannot show sets left from the case before.
        CLayerStateFile file;
        EXPECT_EQ(file.Load(), c.loaded);
        EXPECT_EQ(file.Count(), c.count);
        // The index one past the end: 2 for the file of two sets, 0 where nothing was loaded.
        EXPECT_EQ(file.State(c.count, 0), 0) << "no state past the sets";
    }
    CLayerStateFile file;
    PutBytes(unterminated);
    ASSERT_TRUE(file.Load());
    EXPECT_EQ(file.CurrentName(), std::string(100, 'N'));
    EXPECT_EQ(file.Name(0), std::string(100, 'M'));
    EXPECT_EQ(file.CurrentSet(), 0) << "no set bears the current name: the last one";

    // The object still has a good load behind it. The failed Load has to end that, or Register
    // would add to sets whose file is gone.
    std::remove(path.c_str());
    EXPECT_FALSE(file.Load());
    EXPECT_EQ(file.Register("A", kShown4), CLayerStateFile::kNoFile);
}

TEST_F(LayerStatesTest, RegisteringRefusesATakenNameAndMakesTheNewSetCurrent) {
    WriteSets("A", {{"A", {1, 0}}, {"B", {11, 11}}});
    // Used twice: to show that a refusal changes no byte, and as the length the new record is
    // added to.
    const std::vector<uint8_t> before = Bytes();
    CLayerStateFile file;
    ASSERT_TRUE(file.Load());
    EXPECT_EQ(file.Register("B", kShown4), CLayerStateFile::kNameTaken);
    EXPECT_EQ(file.Register("", kShown4), CLayerStateFile::kEmptyName);
    // This is the image the object holds, compared with the bytes read from disk, so loading must
    // keep the file as it is too.
    EXPECT_EQ(file.Bytes(), before) << "nothing is changed";

    // Another letter case is another name.
    SetStates({0, 11, 1, 0});
    // StatesOf takes the states from the table's four layers; the rest of the record has to be
    // zero, which the checks of layers 4 and 1023 rely on.
    ASSERT_EQ(file.Register("b", CLayerStateFile::StatesOf(CZemInfo::_tbl)), CLayerStateFile::kDone);
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(Bytes().size(), before.size() + sizeof(LAYSET_REC));
    // Loaded again so that the current name and the index come from the disk, not from what
    // Register left in memory.
    ASSERT_TRUE(file.Load());
    EXPECT_EQ(file.CurrentName(), "b");
    EXPECT_EQ(file.CurrentSet(), 2);
    EXPECT_EQ(Names(SetsNow()), (std::vector<std::string>{"A", "B", "b"}));
    EXPECT_EQ(SetsNow()[2].states, (std::vector<uint8_t>{0, 11, 1, 0}));
    EXPECT_EQ(file.State(2, 4), 0) << "a layer the drawing does not hold";
    EXPECT_EQ(file.State(2, 1023), 0);
}

TEST_F(LayerStatesTest, DeletingMovesTheLastSetIntoTheGapAndKeepsTheFileLong) {
    // Deleting A at index 0 puts C there and lowers the count to 2, giving C, B. The third
    // record's bytes stay in the file behind the count, where Load passes over them.
    WriteSets("A", {{"A", {1}}, {"B", {0}}, {"C", {11}}});
    const size_t length = Bytes().size();
    CLayerStateFile file;
    ASSERT_TRUE(file.Load());
    EXPECT_EQ(file.Delete("X"), CLayerStateFile::kNoSuchSet);
    ASSERT_EQ(file.Delete("A"), CLayerStateFile::kDone);
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(Bytes().size(), length);
    // SetsNow loads an object of its own, so the edits held in file are not touched by it.
    const std::vector<Set> sets = SetsNow(1);
    ASSERT_EQ(Names(sets), (std::vector<std::string>{"C", "B"}));
    EXPECT_EQ(sets[0].states, std::vector<uint8_t>{11});
    ASSERT_TRUE(file.Load());
    EXPECT_EQ(file.CurrentName(), "A") << "the current name stays, naming no set";
    EXPECT_EQ(file.CurrentSet(), 1) << "the last set stands in";

    // From here on the deletes are in memory only. Taking B out leaves C alone, and the refusal
    // then keeps the count at 1.
    ASSERT_EQ(file.Delete("B"), CLayerStateFile::kDone);
    EXPECT_EQ(file.Delete("C"), CLayerStateFile::kLastSet) << "the only set left stays";
    EXPECT_EQ(file.Count(), 1);
}

TEST_F(LayerStatesTest, CopyAppendsAndRenameWritesTheNameFieldOnly) {
    WriteSets("B", {{"A", {1, 1}}, {"B", {0, 11}}, {"C", {11, 0}}});
    CLayerStateFile file;
    ASSERT_TRUE(file.Load());
    EXPECT_EQ(file.Copy("B", "A"), CLayerStateFile::kNameTaken);
    EXPECT_EQ(file.Copy("B", ""), CLayerStateFile::kEmptyName);
    // The copy goes to the end, so the sets are A, B, C, D. Unlike Register, Copy leaves the
    // current name alone.
    ASSERT_EQ(file.Copy("B", "D"), CLayerStateFile::kDone);
    // A source name that is not found is no error: the new set is made with zero states.
    ASSERT_EQ(file.Copy("none", "E"), CLayerStateFile::kDone) << "a copy of no set is all hidden";
    EXPECT_EQ(file.Rename("C", "D"), CLayerStateFile::kNameTaken);
    EXPECT_EQ(file.Rename("none", "F"), CLayerStateFile::kNoSuchSet);
    // The set keeps index 1 and its states; only the name differs afterwards.
    ASSERT_EQ(file.Rename("B", "B2"), CLayerStateFile::kDone);
    ASSERT_TRUE(file.Save());
    const std::vector<Set> sets = SetsNow(2);
    EXPECT_EQ(Names(sets), (std::vector<std::string>{"A", "B2", "C", "D", "E"}));
    EXPECT_EQ(sets[1].states, (std::vector<uint8_t>{0, 11}));
    EXPECT_EQ(sets[3].states, (std::vector<uint8_t>{0, 11}));
    EXPECT_EQ(sets[4].states, (std::vector<uint8_t>{0, 0}));
    ASSERT_TRUE(file.Load());
    EXPECT_EQ(file.CurrentName(), "B") << "a rename leaves the current name";
    // No set is called B any more, so the last of the five stands in, at index 4.
    EXPECT_EQ(file.CurrentSet(), 4);
}

// Sets hold layers 0-1023: registering stores those, applying a set
// leaves the layers from 1024 on as they are.
TEST_F(LayerStatesTest, ASetCoversLayers0To1023Only) {
    UseLayers(1030);
    // Neighbouring layers differ, so a shift by one would show: 1022 has 11, 1023 has 0, 1024 has
    // 11 and 1029 has 0.
    for (int i = 0; i < 1030; ++i) CZemInfo::_tbl->layer[i].state = i % 2 == 0 ? 11 : 0;
    const std::vector<uint8_t> states = CLayerStateFile::StatesOf(CZemInfo::_tbl);
    ASSERT_EQ(states.size(), 1024u);
    EXPECT_EQ(states[1022], 11);
    EXPECT_EQ(states[1023], 0);

    // The value 1 does not occur in the pattern above, so a layer that reads 1 was written by
    // ApplyTo.
    WriteSets("S", {{"S", std::vector<uint8_t>(1024, 1)}});
    CLayerStateFile file;
    ASSERT_TRUE(file.Load());
    // Index 1 is one past the only set, and the call has to refuse it.
    EXPECT_FALSE(file.ApplyTo(1, CZemInfo::_tbl));
    ASSERT_TRUE(file.ApplyTo(0, CZemInfo::_tbl));
    EXPECT_EQ(State(0), 1);
    EXPECT_EQ(State(1023), 1);
    EXPECT_EQ(State(1024), 11) << "beyond the set";
    EXPECT_EQ(State(1029), 0);

    // A table smaller than a set takes only its own layers.
    UseLayers(2);
    // The third state has no layer in a table of two. ApplyTo must stop at the table's own count,
    // and that still counts as success.
    WriteSets("S", {{"S", {0, 11, 11}}});
    ASSERT_TRUE(file.Load());
    ASSERT_TRUE(file.ApplyTo(0, CZemInfo::_tbl));
    EXPECT_EQ(States(2), (std::vector<uint8_t>{0, 11}));
}

// ---- Dialog 298 ----

TEST_F(LayerStatesTest, TheNameDialogStoresOnlyANewNameAndTellsAFailedWrite) {
    WriteSets("A", {{"A", kShown4}});
    SetStates({1, 0, 11, 1});
    // The script is handed over before DoModal, which runs it while the dialog is open. The two
    // refused presses leave the dialog open, so one script can go on to a name that is accepted.
    AnswerNextDialog(kLayerStateNameTemplate, [&](CDialog& dialog) {
        EXPECT_TRUE(PressDialogButton(dialog, IDOK)) << "an empty name";
        EXPECT_EQ(beeps, 1);
        EXPECT_TRUE(SetDialogEditText(dialog, CLayerStateNameDlg::kName, "A"));
        EXPECT_TRUE(PressDialogButton(dialog, IDOK)) << "a name taken";
        EXPECT_EQ(beeps, 2);
        EXPECT_EQ(dialog.GetDlgItem(CLayerStateNameDlg::kName)->SendMessage(EM_GETLIMITTEXT, 0, 0), 99)
            << "the field takes 99 bytes, its terminator the 100th";
        EXPECT_TRUE(SetDialogEditText(dialog, CLayerStateNameDlg::kName, "plan"));
        EXPECT_TRUE(PressDialogButton(dialog, IDOK));
    });
    CLayerStateNameDlg dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const std::vector<Set> sets = SetsNow();
    ASSERT_EQ(Names(sets), (std::vector<std::string>{"A", "plan"}));
    EXPECT_STREQ(dialog.Name(), "plan");
    EXPECT_EQ(sets[1].states, (std::vector<uint8_t>{1, 0, 11, 1}));
    CLayerStateFile file;
    ASSERT_TRUE(file.Load());
    EXPECT_EQ(file.CurrentName(), "plan");
    EXPECT_TRUE(boxes.empty());

    // A file that cannot be replaced: told, nothing stored, the dialog open.
    const std::vector<uint8_t> before = Bytes();
    // The file stays readable, so loading works and only the write fails. TearDown sets the mode
    // back.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    AnswerNextDialog(kLayerStateNameTemplate, [&](CDialog& d) {
        EXPECT_TRUE(SetDialogEditText(d, CLayerStateNameDlg::kName, "other"));
        EXPECT_TRUE(PressDialogButton(d, IDOK));
        EXPECT_TRUE(d.IsWindowVisible()) << "the dialog stays";
        // The failed OK did not end the dialog, so the script closes it.
        EXPECT_TRUE(PressDialogButton(d, IDCANCEL));
    });
    CLayerStateNameDlg again;
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_EQ(Bytes(), before);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(path), std::string::npos) << "the file is named";
    // The icon value is 0x30, which covers the bits of the stop icon 0x10 and the question icon
    // 0x20. Comparing the whole masked value keeps those two from passing.
    EXPECT_EQ(box_types[0] & MB_ICONEXCLAMATION, static_cast<UINT>(MB_ICONEXCLAMATION));

    // Without the file nothing is stored and the dialog stays open.
    chmod(path.c_str(), 0644);
    std::remove(path.c_str());
    AnswerNextDialog(kLayerStateNameTemplate, [&](CDialog& d) {
        EXPECT_TRUE(SetDialogEditText(d, CLayerStateNameDlg::kName, "other"));
        EXPECT_TRUE(PressDialogButton(d, IDOK));
        EXPECT_TRUE(d.IsWindowVisible());
    });
    CLayerStateNameDlg missing;
    EXPECT_EQ(missing.DoModal(), IDCANCEL);
    // The press of OK must not create a new file in place of the lost one.
    EXPECT_FALSE(std::filesystem::exists(path));
}

// ---- Dialog 299 ----

class LayerStateEditDlgTest : public LayerSetFixture {
protected:
    static CComboBox& Sets(CDialog& dialog) {
        return *dynamic_cast<CComboBox*>(dialog.GetDlgItem(CLayerStateEditDlg::kSets));
    }
    static std::vector<std::string> Items(CDialog& dialog) {
        std::vector<std::string> items;
        for (int i = 0; i < Sets(dialog).GetCount(); ++i) items.push_back(ComboItemText(&Sets(dialog), i));
        return items;
    }
    // SetCurSel sends no notification of its own, so CBN_SELCHANGE is sent by hand; without it the
    // dialog is not told of the choice.
    static void Choose(CDialog& dialog, const std::string& name) {
        Sets(dialog).SetCurSel(ComboItemOf(&Sets(dialog), name));
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CLayerStateEditDlg::kSets, CBN_SELCHANGE),
                           static_cast<LPARAM>(Sets(dialog).GetSafeHwnd()));
    }
    // Runs dialog 299 with `script`.
    void Run(const std::function<void(CLayerStateEditDlg&)>& script) {
        // The cast holds because the next dialog opened is the CLayerStateEditDlg made right
        // below.
        AnswerNextDialog(kLayerStateEditTemplate, [&](CDialog& d) { script(static_cast<CLayerStateEditDlg&>(d)); });
        CLayerStateEditDlg dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
};

TEST_F(LayerStateEditDlgTest, OpensOnTheCurrentSetOrOnNone) {
    // The file order C, A, B differs from the list order, so an item's index is not a set's index:
    // B is item 1 but set 2. The choice is therefore compared by text.
    WriteSets("B", {{"C", {1}}, {"A", {1}}, {"B", {1}}});
    Run([&](CLayerStateEditDlg& dialog) {
        char caption[64] = {};
        dialog.GetWindowText(caption, sizeof caption);
        EXPECT_STREQ(caption, "登録情報を変更");
        EXPECT_EQ(Items(dialog), (std::vector<std::string>{"A", "B", "C"})) << "sorted";
        EXPECT_EQ(ComboItemText(&Sets(dialog), Sets(dialog).GetCurSel()), "B");
        EXPECT_EQ(dialog.Chosen(), "B");
    });
    // CurrentSet would fall back to the last set here; the dialog chooses none instead.
    WriteSets("gone", {{"A", {1}}});
    Run([&](CLayerStateEditDlg& dialog) {
        EXPECT_EQ(Sets(dialog).GetCurSel(), -1);
        EXPECT_EQ(dialog.Chosen(), "");
        // The press counts as made even when the dialog refuses it, so the refusal shows only in
        // the beep.
        EXPECT_TRUE(PressDialogButton(dialog, CLayerStateEditDlg::kDelete)) << "no set chosen";
        EXPECT_EQ(beeps, 1);
    });
    std::remove(path.c_str());
    // Without a file the dialog still opens, with an empty list.
    Run([&](CLayerStateEditDlg& dialog) { EXPECT_EQ(Sets(dialog).GetCount(), 0); });
}

TEST_F(LayerStateEditDlgTest, DeleteCopyAndRenameWriteTheFileAtOnce) {
    WriteSets("A", {{"A", {1, 1}}, {"B", {0, 11}}, {"C", {11, 0}}});
    Run([&](CLayerStateEditDlg& dialog) {
        Choose(dialog, "A");
        ASSERT_TRUE(PressDialogButton(dialog, CLayerStateEditDlg::kDelete));
        // Read from disk while the dialog is still open, which shows that the change does not wait
        // for it to close.
        EXPECT_EQ(Names(SetsNow()), (std::vector<std::string>{"C", "B"}));
        EXPECT_EQ(Items(dialog), (std::vector<std::string>{"B", "C"}));
        EXPECT_EQ(dialog.Chosen(), "B") << "the first item after a change";

        // Copy: an empty name beeps, a taken one too; B copied as D.
        ASSERT_TRUE(PressDialogButton(dialog, CLayerStateEditDlg::kCopy));
        EXPECT_EQ(beeps, 1);
        ASSERT_TRUE(SetDialogEditText(dialog, CLayerStateEditDlg::kNewName, "C"));
        ASSERT_TRUE(PressDialogButton(dialog, CLayerStateEditDlg::kCopy));
        EXPECT_EQ(beeps, 2);
        ASSERT_TRUE(SetDialogEditText(dialog, CLayerStateEditDlg::kNewName, "D"));
        ASSERT_TRUE(PressDialogButton(dialog, CLayerStateEditDlg::kCopy));
        // The source is the chosen set B, so D must carry B's states 0 and 11.
        const std::vector<Set> copied = SetsNow(2);
        ASSERT_EQ(Names(copied), (std::vector<std::string>{"C", "B", "D"}));
        EXPECT_EQ(copied[2].states, (std::vector<uint8_t>{0, 11}));

        // Rename C to E; an empty new name beeps twice.
        Choose(dialog, "C");
        ASSERT_TRUE(SetDialogEditText(dialog, CLayerStateEditDlg::kNewName, "E"));
        ASSERT_TRUE(PressDialogButton(dialog, CLayerStateEditDlg::kRename));
        // E takes C's place at index 0, as a rename moves no record.
        EXPECT_EQ(Names(SetsNow()), (std::vector<std::string>{"E", "B", "D"}));
        ASSERT_TRUE(SetDialogEditText(dialog, CLayerStateEditDlg::kNewName, ""));
        ASSERT_TRUE(PressDialogButton(dialog, CLayerStateEditDlg::kRename));
        // Two beeps came before, and this one press adds two.
        EXPECT_EQ(beeps, 4);

        // Down to one set, which stays.
        Choose(dialog, "E");
        // The sets E, B, D become D, B when the last one fills the gap, and the next delete leaves
        // D.
        ASSERT_TRUE(PressDialogButton(dialog, CLayerStateEditDlg::kDelete));
        Choose(dialog, "B");
        ASSERT_TRUE(PressDialogButton(dialog, CLayerStateEditDlg::kDelete));
        ASSERT_EQ(Names(SetsNow()), std::vector<std::string>{"D"});
        Choose(dialog, "D");
        ASSERT_TRUE(PressDialogButton(dialog, CLayerStateEditDlg::kDelete));
        EXPECT_EQ(beeps, 5);
        EXPECT_EQ(Names(SetsNow()), std::vector<std::string>{"D"});
    });
    CLayerStateFile file;
    ASSERT_TRUE(file.Load());
    EXPECT_EQ(file.CurrentName(), "A") << "never changed here";
    EXPECT_TRUE(boxes.empty());

    // A file that cannot be replaced: the copy is told and not made.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    // The current name A names no set, so the dialog opens with none chosen. The one message box
    // shows that the copy still got as far as the write.
    Run([&](CLayerStateEditDlg& dialog) {
        ASSERT_TRUE(SetDialogEditText(dialog, CLayerStateEditDlg::kNewName, "F"));
        ASSERT_TRUE(PressDialogButton(dialog, CLayerStateEditDlg::kCopy));
    });
    EXPECT_EQ(Names(SetsNow()), std::vector<std::string>{"D"});
    EXPECT_EQ(boxes.size(), 1u);
}

}  // namespace
