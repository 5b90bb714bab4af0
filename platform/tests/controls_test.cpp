/*
 * Drives the basic controls without a screen and checks what they store and what they tell their
 * parent. Changes arrive by three routes: the program's own calls and messages, ApplyControlInput
 * for a user action carried out at once, and PostControlInput for one that waits for the message
 * loop. The noting parent writes down the notifications it receives, and Take hands them over and
 * empties the log, so a check covers what happened since the previous Take. The order of steps
 * inside a test therefore matters. The last part builds the same controls from a dialog template.
 */
#include "platform/controls.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/resource.h"
#include "platform/ui.h"
#include "control_notes.h"

namespace {

using CParentWnd = CNotedParent;

// Counts the beeps in the shared UI record. SetUp clears that record, so the number belongs to the
// running test alone.
size_t Beeps() {
    size_t n = 0;
    for (const UiRecordEntry& e : UiRecord()) n += e.kind == UiRecordEntry::Kind::kBeep ? 1 : 0;
    return n;
}

// The text is the complete new content of the field, not a keystroke to append: typing "1" and
// then "12" leaves "12", not "112". It is already in CP932; CheckTypedText covers the conversion
// from UTF-16.
ControlInput Typed(const std::string& sjis) {
    ControlInput in;
    in.kind = ControlInput::Kind::kType;
    in.text = sjis;
    in.index = -1;
    return in;
}

// What index means depends on the kind: an item for kSelect, a position for kTrack, a scroll code
// for kScroll, and +1 or -1 for kArrow. A click ignores it here and keeps the default 0.
ControlInput Input(ControlInput::Kind kind, int index = 0) {
    ControlInput in;
    in.kind = kind;
    in.index = index;
    return in;
}

// Controls share this place and overlap without harm, because input is handed to a control
// directly and is not found by its position.
const RECT kCell{10, 10, 110, 40};

// Gives each test a fresh parent and an empty UI record. Controls declared inside a test body go
// out of scope before TearDown runs, so their parent window still exists while they are destroyed.
class ControlsTest : public ::testing::Test {
protected:
    CParentWnd dialog;
    void SetUp() override {
        ClearUiRecord();
        ASSERT_TRUE(dialog.Create(nullptr, "dialog", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
    }
    void TearDown() override { DestroyAllWindows(); }
};

// ---------------------------------------------------------------------------
// Edit.

TEST_F(ControlsTest, EditTellsEveryChangeOfItsTextAlsoTheProgramsOwn) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, kCell, &dialog, 106));
    EXPECT_TRUE(dialog.Take().empty());  // made without telling

    struct Case {
        const char* what;
        std::function<void()> act;
        Log expected;
    };
    // EN_UPDATE comes before EN_CHANGE, and the log comparison depends on that order.
    const Log both{Cmd(106, EN_UPDATE), Cmd(106, EN_CHANGE)};
    const Case cases[] = {
        {"program sets", [&] { edit.SetWindowText("12.5"); }, both},
        {"program sets the same text again", [&] { edit.SetWindowText("12.5"); }, both},
        {"user types", [&] { EXPECT_TRUE(ApplyControlInput(edit, Typed("12.50"))); }, both},
        {"user leaves it as it was", [&] { EXPECT_TRUE(ApplyControlInput(edit, Typed("12.50"))); }, {}},
        {"program clears", [&] { edit.SetWindowText(nullptr); }, both},
        {"selection only", [&] { edit.SetSel(0, -1); }, {}},
    };
    // The rows build on each other. The program setting "12.5" twice is told twice, but the user
    // typing "12.50" over "12.50" is not told at all, so the comparison with the old text applies
    // to typed input and not to SetWindowText.
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(dialog.Take(), c.expected) << c.what;
    }
    EXPECT_EQ(edit.GetWindowTextLength(), 0);
}

TEST_F(ControlsTest, HandlerRewritingTheTextItIsToldOfDoesNotRecurse) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, kCell, &dialog, 106));
    int rewrites = 0;
    dialog.onCommand = [&](UINT code, HWND) {
        // The limit of 100 ends the test with a failed count instead of a stack overflow if the
        // inner SetWindowText should notify again. The expected count is 1: the rewrite inside
        // EN_UPDATE replaces the text silently, and the outer call goes on to its single
        // EN_CHANGE.
        if (code == EN_UPDATE && rewrites < 100) {
            ++rewrites;
            edit.SetWindowText("normalised");
        }
    };
    edit.SetWindowText("raw");
    EXPECT_EQ(rewrites, 1);
    char text[32];
    edit.GetWindowText(text, sizeof text);
    EXPECT_STREQ(text, "normalised");
    EXPECT_EQ(dialog.Take(), (Log{Cmd(106, EN_UPDATE), Cmd(106, EN_CHANGE)}));
}

// A handler may destroy the control that tells it (the dialog closing):
// nothing more is told and nothing touches the object again.
TEST_F(ControlsTest, HandlerMayDestroyTheControlThatTellsIt) {
    struct Case {
        const char* what;
        std::function<CControlWnd*()> make;
        std::function<void(CControlWnd*)> act;
        size_t told;
    };
    // With done set, a drag normally tells two messages, the final position and the end of the
    // scroll. The handler deletes the slider on the first one, so a count of 1 shows that the
    // second was held back. In the same way typing stops after EN_UPDATE.
    ControlInput drag = Input(ControlInput::Kind::kTrack, 5);
    drag.done = true;
    const Case cases[] = {
        {"typing", [] { return new CEdit; }, [](CControlWnd* c) { ApplyControlInput(*c, Typed("x")); }, 1},
        {"program's text", [] { return new CEdit; }, [](CControlWnd* c) { c->SetWindowText("x"); }, 1},
        {"radio focus", [] { return new CButton; }, [](CControlWnd* c) { c->SetFocus(); }, 1},
        {"radio click", [] { return new CButton; }, [](CControlWnd* c) { c->SendMessage(BM_CLICK); }, 1},
        {"drag", [] { return new CSliderCtrl; }, [&drag](CControlWnd* c) { ApplyControlInput(*c, drag); }, 1},
        {"arrow", [] { return new CSpinButtonCtrl; },
         [](CControlWnd* c) { ApplyControlInput(*c, Input(ControlInput::Kind::kArrow, -1)); }, 1},
    };
    for (const Case& c : cases) {
        CControlWnd* control = c.make();
        // The radio style is passed to all the kinds, but style bits are read per window class, so
        // it makes a radio of the CButton rows alone.
        ASSERT_TRUE(control->CreateControl("", WS_VISIBLE | BS_AUTORADIOBUTTON, kCell, &dialog, 9)) << c.what;
        // The handle is taken now because the object is gone after the action, and the checks
        // below need something to ask about.
        const HWND window = control->GetSafeHwnd();
        // Captured by reference, so that setting the pointer to null is visible to the loop. This
        // is how the check after the action knows that the handler ran.
        dialog.onCommand = [&control](UINT, HWND) {
            delete control;
            control = nullptr;
        };
        dialog.onScroll = [&control] {
            delete control;
            control = nullptr;
        };
        c.act(control);
        EXPECT_EQ(control, nullptr) << c.what;
        EXPECT_EQ(dialog.Take().size(), c.told) << c.what;
        EXPECT_FALSE(IsWindow(window)) << c.what;
        EXPECT_EQ(FindControlState(window), nullptr) << c.what;
        // Both handlers refer to this round's local pointer and must be removed before it goes out
        // of scope.
        dialog.onCommand = nullptr;
        dialog.onScroll = nullptr;
    }
}

TEST_F(ControlsTest, TextReadsAreCutOnCharacterBoundaries) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, kCell, &dialog, 106));
    // "aソ表b": 'a', 0x83 0x5C, 0x95 0x5C, 'b' (both trail bytes are '\').
    edit.SetWindowText("a\x83\x5C\x95\x5C" "b");
    struct Case {
        int size;
        const char* expected;
    };
    // The size includes the closing zero. Size 3 leaves two bytes, 'a' and half of "ソ", so the
    // half is dropped and "a" remains; size 4 fits both characters. The literal is split before
    // "b" because 'b' is a hex digit and would otherwise be read as part of the escape.
    const Case cases[] = {{1, ""}, {2, "a"}, {3, "a"}, {4, "a\x83\x5C"}, {5, "a\x83\x5C"},
                          {6, "a\x83\x5C\x95\x5C"}, {7, "a\x83\x5C\x95\x5C" "b"}, {64, "a\x83\x5C\x95\x5C" "b"}};
    for (const Case& c : cases) {
        char buffer[64];
        std::memset(buffer, '#', sizeof buffer);
        const int n = edit.GetWindowText(buffer, c.size);
        EXPECT_STREQ(buffer, c.expected) << c.size;
        EXPECT_EQ(n, static_cast<int>(std::strlen(c.expected))) << c.size;
    }
    // A selection never splits a character either.
    struct Sel {
        int start, end, wantStart, wantEnd;
    };
    // Offsets are in bytes and move back to the start of their character: 2 lies inside "ソ" and
    // becomes 1, 4 lies inside "表" and becomes 3. Reversed ends are swapped and ends past the text
    // stop at 6. A start of -1 drops the selection and leaves the caret at its end, so that row's
    // 3 comes from the row before it.
    const Sel sels[] = {{0, -1, 0, 6}, {2, 4, 1, 3}, {4, 2, 1, 3}, {-1, 0, 3, 3}, {9, 99, 6, 6}};
    for (const Sel& s : sels) {
        edit.SetSel(s.start, s.end);
        int a = 0;
        int b = 0;
        edit.GetSel(a, b);
        EXPECT_EQ(a, s.wantStart) << s.start << "," << s.end;
        EXPECT_EQ(b, s.wantEnd) << s.start << "," << s.end;
    }
}

TEST_F(ControlsTest, TypedTextIsRefusedWhenCp932CannotHoldItOrItIsTooLong) {
    CEdit plain;
    CEdit number;
    CEdit upper;
    CEdit lines;
    ASSERT_TRUE(plain.Create(WS_VISIBLE, kCell, &dialog, 1));
    ASSERT_TRUE(number.Create(WS_VISIBLE | ES_NUMBER, kCell, &dialog, 2));
    ASSERT_TRUE(upper.Create(WS_VISIBLE | ES_UPPERCASE, kCell, &dialog, 3));
    ASSERT_TRUE(lines.Create(WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, kCell, &dialog, 4));
    // The limit counts CP932 bytes, not characters, so two double-byte characters already fill it.
    plain.LimitText(4);
    struct Case {
        CEdit* edit;
        std::u16string typed;
        bool accepted;
        std::string stored;
    };
    // CheckTypedText only judges and converts; the edit keeps its text, so the rows do not affect
    // each other. The stored form may differ from the typed one: ES_UPPERCASE turns "abZ1" into
    // "ABZ1", and a line feed in a multiline edit becomes "\r\n".
    const Case cases[] = {
        {&plain, u"ab", true, "ab"},
        {&plain, u"\u8868\u8868", true, "\x95\x5C\x95\x5C"},          // 4 bytes: at the limit
        {&plain, u"\u8868\u8868a", false, ""},                         // 5 bytes
        {&plain, u"\u00e9", false, ""},                                // é: not in CP932
        {&plain, u"\U0001F600", false, ""},                            // outside the BMP
        {&plain, u"\uFF5E", true, "\x81\x60"},                         // full-width tilde
        {&number, u"123", true, "123"},
        {&number, u"12a", false, ""},
        {&upper, u"abZ1", true, "ABZ1"},
        {&lines, u"one\ntwo", true, "one\r\ntwo"},
    };
    for (const Case& c : cases) {
        std::string stored;
        EXPECT_EQ(CheckTypedText(*c.edit, c.typed, &stored), c.accepted) << c.stored;
        // After a refusal the content of the output string is left unchecked, so callers should
        // rely on the return value.
        if (c.accepted) {
            EXPECT_EQ(stored, c.stored);
        }
    }
    // The program may set more than the user may type.
    plain.SetWindowText("longer than four");
    EXPECT_EQ(plain.GetWindowTextLength(), 16);
    std::string stored;
    // The text is now 16 bytes long with a limit of 4. Typing 15 bytes is accepted and 17 is
    // refused, so a user can shorten text that is over the limit but cannot make it longer.
    EXPECT_TRUE(CheckTypedText(plain, u"longer than fou", &stored));
    EXPECT_FALSE(CheckTypedText(plain, u"longer than fours", &stored));
}

// Read-only and disabled edits both refuse input, and a refusal sends no notification. The log at
// the end holds just the pair from the one accepted typing.
TEST_F(ControlsTest, ReadOnlyEditRefusesTypingWithABeep) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_READONLY, kCell, &dialog, 7));
    EXPECT_FALSE(ApplyControlInput(edit, Typed("x")));
    EXPECT_EQ(Beeps(), 1u);
    edit.SetReadOnly(FALSE);
    EXPECT_TRUE(ApplyControlInput(edit, Typed("x")));
    edit.EnableWindow(FALSE);
    EXPECT_FALSE(ApplyControlInput(edit, Typed("y")));
    EXPECT_EQ(dialog.Take(), (Log{Cmd(7, EN_UPDATE), Cmd(7, EN_CHANGE)}));
}

TEST_F(ControlsTest, QueuedInputReachesTheControlFromTheLoop) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, kCell, &dialog, 106));
    PostControlInput(edit, Typed("1"));
    PostControlInput(edit, Typed("12"));
    // Posting changes nothing by itself: the input is pending and the parent has heard nothing
    // until the messages are dispatched.
    EXPECT_TRUE(HasPendingControlInput(edit));
    EXPECT_TRUE(dialog.Take().empty());
    DispatchPendingMessages();
    EXPECT_FALSE(HasPendingControlInput(edit));
    // Two posted inputs give two pairs of notifications, so they are applied one after the other
    // and not merged into the last.
    EXPECT_EQ(dialog.Take().size(), 4u);
    char text[8];
    edit.GetWindowText(text, sizeof text);
    EXPECT_STREQ(text, "12");
}

// ---------------------------------------------------------------------------
// Buttons.

TEST_F(ControlsTest, AutomaticRadiosCheckThemselvesAndClearTheirGroupOnly) {
    // Group 1: 10 (auto), 11 (auto), 12 (plain); group 2: 20 (auto), 21 (auto).
    CButton b10, b11, b12, b20, b21;
    // A group begins at a control with WS_GROUP and runs in creation order up to the next one that
    // has it. Creating these in another order would change which radios clear each other.
    ASSERT_TRUE(b10.Create("a", WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, kCell, &dialog, 10));
    ASSERT_TRUE(b11.Create("b", WS_VISIBLE | BS_AUTORADIOBUTTON, kCell, &dialog, 11));
    ASSERT_TRUE(b12.Create("c", WS_VISIBLE | BS_RADIOBUTTON, kCell, &dialog, 12));
    ASSERT_TRUE(b20.Create("d", WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, kCell, &dialog, 20));
    ASSERT_TRUE(b21.Create("e", WS_VISIBLE | BS_AUTORADIOBUTTON, kCell, &dialog, 21));
    CButton* all[] = {&b10, &b11, &b12, &b20, &b21};
    struct Case {
        CButton* clicked;  // null: the program checks 12 and 20
        const char* checks;
    };
    const Case cases[] = {
        {&b11, "01000"},
        {&b21, "01001"},
        {nullptr, "01111"},  // BM_SETCHECK leaves the others alone
        {&b10, "10011"},     // an automatic click clears the plain radio too
        {&b12, "10011"},     // a plain radio only tells
        {&b20, "10010"},
    };
    // The state carries over from row to row. Clicking 10 after "01111" clears 11 and 12 but
    // leaves 20 and 21 checked, since they belong to the second group, which gives "10011".
    for (const Case& c : cases) {
        if (c.clicked != nullptr) {
            EXPECT_TRUE(ApplyControlInput(*c.clicked, Input(ControlInput::Kind::kClick)));
            EXPECT_EQ(dialog.Take(), Log{Cmd(c.clicked->GetDlgCtrlID(), BN_CLICKED)});
        } else {
            b12.SetCheck(BST_CHECKED);
            b20.SetCheck(BST_CHECKED);
            EXPECT_TRUE(dialog.Take().empty());
        }
        std::string checks;
        for (CButton* b : all) checks += b->GetCheck() == BST_CHECKED ? '1' : '0';
        EXPECT_EQ(checks, c.checks);
    }
}

TEST_F(ControlsTest, CheckBoxesAndPushButtons) {
    CButton autoBox, plainBox, push;
    ASSERT_TRUE(autoBox.Create("auto", WS_VISIBLE | BS_AUTOCHECKBOX, kCell, &dialog, 1));
    ASSERT_TRUE(plainBox.Create("plain", WS_VISIBLE | BS_CHECKBOX, kCell, &dialog, 2));
    ASSERT_TRUE(push.Create("開始(&S)", WS_VISIBLE | BS_DEFPUSHBUTTON, kCell, &dialog, 902));
    // Returns whether the click was accepted, which is true for a plain check box as well,
    // although it does not change its own mark. For such a box the parent has to set the check
    // after being told.
    const auto click = [](CButton& b) { return ApplyControlInput(b, Input(ControlInput::Kind::kClick)); };
    EXPECT_TRUE(click(autoBox));
    EXPECT_TRUE(click(plainBox));
    EXPECT_TRUE(click(push));
    EXPECT_EQ(autoBox.GetCheck(), BST_CHECKED);
    EXPECT_EQ(plainBox.GetCheck(), BST_UNCHECKED);
    EXPECT_TRUE(click(autoBox));
    EXPECT_EQ(autoBox.GetCheck(), BST_UNCHECKED);
    push.SetCheck(BST_CHECKED);  // a push button holds no check
    EXPECT_EQ(push.GetCheck(), BST_UNCHECKED);
    push.SetWindowText("保存");
    push.EnableWindow(FALSE);
    EXPECT_FALSE(click(push));
    push.SendMessage(BM_CLICK);  // refused too while disabled
    // Four entries for four accepted clicks: neither the program's SetCheck nor the two clicks on
    // the disabled button added one.
    EXPECT_EQ(dialog.Take(),
              (Log{Cmd(1, BN_CLICKED), Cmd(2, BN_CLICKED), Cmd(902, BN_CLICKED), Cmd(1, BN_CLICKED)}));
    // The button type shares the style word with other bits, so it has to be masked out before it
    // is compared.
    EXPECT_EQ(push.GetButtonStyle() & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    push.SetButtonStyle(BS_PUSHBUTTON);
    EXPECT_EQ(push.GetButtonStyle() & BS_TYPEMASK, BS_PUSHBUTTON);
}

TEST_F(ControlsTest, FocusLandingOnAnAutomaticRadioTellsOnceUnlessAClickBroughtIt) {
    CButton autoRadio, plainRadio, box;
    ASSERT_TRUE(autoRadio.Create("", WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, kCell, &dialog, 1));
    ASSERT_TRUE(plainRadio.Create("", WS_VISIBLE | WS_GROUP | BS_RADIOBUTTON, kCell, &dialog, 2));
    ASSERT_TRUE(box.Create("", WS_VISIBLE | BS_AUTOCHECKBOX, kCell, &dialog, 3));
    autoRadio.SetFocus();
    EXPECT_EQ(dialog.Take(), Log{Cmd(1, BN_CLICKED)});
    EXPECT_EQ(autoRadio.GetCheck(), BST_UNCHECKED);  // only told, not checked
    // Focus on a plain radio or a check box tells nothing. It also takes the focus away from the
    // automatic radio, so that the last SetFocus really lands on it again.
    plainRadio.SetFocus();
    box.SetFocus();
    EXPECT_TRUE(dialog.Take().empty());
    // A click moves the focus and then sends its own BN_CLICKED. The mark silences the
    // notification from the focus change, which would otherwise tell the parent twice.
    MarkFocusByClick(autoRadio);
    autoRadio.SetFocus();
    EXPECT_TRUE(dialog.Take().empty());
}

// ---------------------------------------------------------------------------
// Combo box.

TEST_F(ControlsTest, ComboKeepsSortedOrderAndItsSelection) {
    CComboBox sorted;
    ASSERT_TRUE(sorted.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, CRect(10, 10, 110, 200), &dialog, 300));
    struct Add {
        const char* text;
        int index;
    };
    // Sorting ignores case, and an equal text goes behind the ones already there: "PEN" lands at
    // 3, after "pen" at 2. The last "a" then moves the others up by one, and the double-byte text
    // stays at the end.
    const Add adds[] = {{"pen", 0}, {"Brush", 0}, {"layer", 1}, {"\x95\x5C", 3}, {"PEN", 3}, {"a", 0}};
    for (const Add& a : adds) EXPECT_EQ(sorted.AddString(a.text), a.index) << a.text;
    const char* const order[] = {"a", "Brush", "layer", "pen", "PEN", "\x95\x5C"};
    ASSERT_EQ(sorted.GetCount(), 6);
    for (int i = 0; i < 6; ++i) {
        std::string text;
        EXPECT_EQ(sorted.GetLBText(i, text), static_cast<int>(std::strlen(order[i])));
        EXPECT_EQ(text, order[i]);
    }
    // InsertString puts it where it is told, also in a sorted list.
    EXPECT_EQ(sorted.InsertString(0, "zzz"), 0);
    EXPECT_EQ(sorted.InsertString(9, "far"), CB_ERR);

    struct Step {
        const char* what;
        std::function<int()> act;
        int answer;
        int current;
        const char* shown;
    };
    // The selection belongs to the item and not to its index: "layer" moves from 3 to 4 when "b"
    // goes in before it, and back to 3 when item 0 is deleted. Deleting the selected item clears
    // the selection and the shown text. DeleteString answers with the number of items left, and
    // SetCurSel(-1) answers CB_ERR although it does clear the selection.
    const Step steps[] = {
        {"select", [&] { return sorted.SetCurSel(3); }, 3, 3, "layer"},
        {"insert before it", [&] { return sorted.InsertString(1, "b"); }, 1, 4, "layer"},
        {"delete before it", [&] { return sorted.DeleteString(0); }, 7, 3, "layer"},
        {"delete it", [&] { return sorted.DeleteString(3); }, 6, -1, ""},
        {"select past the end", [&] { return sorted.SetCurSel(6); }, CB_ERR, -1, ""},
        {"select, then -1", [&] { sorted.SetCurSel(0); return sorted.SetCurSel(-1); }, CB_ERR, -1, ""},
        {"select again", [&] { return sorted.SetCurSel(5); }, 5, 5, "\x95\x5C"},
        {"reset", [&] { sorted.ResetContent(); return sorted.GetCount(); }, 0, -1, ""},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(s.act(), s.answer) << s.what;
        EXPECT_EQ(sorted.GetCurSel(), s.current) << s.what;
        char shown[16];
        sorted.GetWindowText(shown, sizeof shown);
        EXPECT_STREQ(shown, s.shown) << s.what;
    }
    EXPECT_TRUE(dialog.Take().empty());  // the program's changes tell no one
}

TEST_F(ControlsTest, ComboTellsTheUsersChoicesAndEditing) {
    CComboBox list, field;
    ASSERT_TRUE(list.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 86, 396), &dialog, 1));
    ASSERT_TRUE(field.Create(WS_VISIBLE | CBS_DROPDOWN, CRect(10, 40, 86, 140), &dialog, 2));
    for (const char* t : {"0.13", "0.18", "0.25"}) {
        list.AddString(t);
        field.AddString(t);
    }
    // A selection that is already current is accepted without a notification, while an index past
    // the last item is refused. Typing into the CBS_DROPDOWN field tells CBN_EDITUPDATE and then
    // CBN_EDITCHANGE, with no CBN_SELCHANGE.
    EXPECT_TRUE(ApplyControlInput(list, Input(ControlInput::Kind::kSelect, 1)));
    EXPECT_TRUE(ApplyControlInput(list, Input(ControlInput::Kind::kSelect, 1)));  // no change
    EXPECT_FALSE(ApplyControlInput(list, Input(ControlInput::Kind::kSelect, 3)));
    EXPECT_FALSE(ApplyControlInput(list, Typed("x")));  // a list has no field
    EXPECT_TRUE(ApplyControlInput(field, Input(ControlInput::Kind::kSelect, 2)));
    EXPECT_TRUE(ApplyControlInput(field, Typed("0.3")));
    EXPECT_EQ(dialog.Take(), (Log{Cmd(1, CBN_SELCHANGE), Cmd(2, CBN_SELCHANGE), Cmd(2, CBN_EDITUPDATE),
                                  Cmd(2, CBN_EDITCHANGE)}));
    char text[8];
    field.GetWindowText(text, sizeof text);
    EXPECT_STREQ(text, "0.3");
    list.GetWindowText(text, sizeof text);
    EXPECT_STREQ(text, "0.18");
    // The window is the closed field; the template's height is the list's.
    CRect closed;
    list.GetWindowRect(&closed);
    RECT dropped{};
    list.SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(closed.Height(), kComboClosedHeight);
    // The list was created from 10 to 396, and this height of 386 is kept for the dropped state.
    EXPECT_EQ(dropped.bottom - dropped.top, 386);
}

// ---------------------------------------------------------------------------
// List box.

TEST_F(ControlsTest, ListBoxSelections) {
    CListBox multi, extended, single, quiet;
    ASSERT_TRUE(multi.Create(WS_VISIBLE | LBS_NOTIFY | LBS_MULTIPLESEL, kCell, &dialog, 1));
    ASSERT_TRUE(extended.Create(WS_VISIBLE | LBS_NOTIFY | LBS_EXTENDEDSEL, kCell, &dialog, 2));
    ASSERT_TRUE(single.Create(WS_VISIBLE | LBS_NOTIFY | LBS_SORT, kCell, &dialog, 3));
    ASSERT_TRUE(quiet.Create(WS_VISIBLE, kCell, &dialog, 4));
    // All four get the texts in the order c, a, d, b. Only the sorted box rearranges them, so its
    // index 2 is "c" while index 2 in the others is "d".
    for (CListBox* l : {&multi, &extended, &single, &quiet}) {
        for (const char* t : {"c", "a", "d", "b"}) l->AddString(t);
    }
    // Joins the selected indices as digits, so "02" means items 0 and 2. This is readable only
    // while the indices stay below 10.
    const auto selected = [](CListBox& l) {
        int items[8] = {};
        const int n = l.GetSelItems(8, items);
        std::string s;
        for (int i = 0; i < n; ++i) s += std::to_string(items[i]);
        return s;
    };
    // The program's selection.
    EXPECT_EQ(multi.SetSel(2), 0);
    EXPECT_EQ(multi.SetSel(0), 0);
    EXPECT_EQ(multi.SetSel(9), LB_ERR);
    EXPECT_EQ(multi.SetCurSel(1), LB_ERR);  // not for a multiple selection
    EXPECT_EQ(multi.GetSelCount(), 2);
    EXPECT_EQ(selected(multi), "02");
    // Index -1 addresses all items at once, here to clear them.
    EXPECT_EQ(multi.SetSel(-1, FALSE), 0);
    EXPECT_EQ(multi.GetSelCount(), 0);
    EXPECT_EQ(single.GetSelCount(), LB_ERR);
    EXPECT_EQ(single.SetSel(1), LB_ERR);
    EXPECT_TRUE(dialog.Take().empty());

    // The user's clicks: toggles in a multiple list, one item in an
    // extended one, the caret follows the click.
    const auto click = [](CListBox& l, int i) { return ApplyControlInput(l, Input(ControlInput::Kind::kSelect, i)); };
    // Clicking 1, 3 and 1 again toggles item 1 on and off, leaving 3 selected, while the caret
    // stays on 1, the item last clicked.
    click(multi, 1);
    click(multi, 3);
    click(multi, 1);
    EXPECT_EQ(selected(multi), "3");
    EXPECT_EQ(multi.GetCaretIndex(), 1);
    click(extended, 1);
    click(extended, 2);
    EXPECT_EQ(selected(extended), "2");
    // A span replaces the whole selection at once and tells a single LBN_SELCHANGE; index gives
    // the item where the caret ends up.
    ControlInput span = Input(ControlInput::Kind::kSelectSet, 3);
    span.items = {1, 2, 3};
    EXPECT_TRUE(ApplyControlInput(extended, span));
    EXPECT_EQ(selected(extended), "123");
    EXPECT_EQ(extended.GetCaretIndex(), 3);
    click(single, 2);
    click(single, 2);  // the same item again tells nothing
    EXPECT_EQ(single.GetCurSel(), 2);
    std::string text;
    single.GetText(2, text);
    EXPECT_EQ(text, "c");
    click(quiet, 1);  // tells without LBS_NOTIFY too
    EXPECT_EQ(quiet.GetCurSel(), 1);
    EXPECT_TRUE(ApplyControlInput(single, Input(ControlInput::Kind::kDoubleClick, 2)));
    EXPECT_TRUE(ApplyControlInput(quiet, Input(ControlInput::Kind::kDoubleClick, 2)));
    EXPECT_EQ(dialog.Take(), (Log{Cmd(1, LBN_SELCHANGE), Cmd(1, LBN_SELCHANGE), Cmd(1, LBN_SELCHANGE),
                                  Cmd(2, LBN_SELCHANGE), Cmd(2, LBN_SELCHANGE), Cmd(2, LBN_SELCHANGE),
                                  Cmd(3, LBN_SELCHANGE), Cmd(4, LBN_SELCHANGE), Cmd(3, LBN_DBLCLK),
                                  Cmd(4, LBN_DBLCLK)}));
    // Deleting keeps the selection on its items.
    EXPECT_EQ(extended.DeleteString(0), 3);
    // Items 1, 2 and 3 have moved down by one after the deletion of item 0, and the selection
    // moves with them.
    EXPECT_EQ(selected(extended), "012");
    EXPECT_EQ(single.DeleteString(0), 3);
    EXPECT_EQ(single.GetCurSel(), 1);
}

// ---------------------------------------------------------------------------
// Track bar, up-down, progress bar.

TEST_F(ControlsTest, TrackBarRangePositionAndDrag) {
    CSliderCtrl horizontal, vertical;
    ASSERT_TRUE(horizontal.Create(WS_VISIBLE, kCell, &dialog, 1));
    ASSERT_TRUE(vertical.Create(WS_VISIBLE | TBS_VERT, kCell, &dialog, 2));
    horizontal.SetRange(0, 9);
    horizontal.SetPos(12);
    EXPECT_EQ(horizontal.GetPos(), 9);
    horizontal.SetPos(-3);
    EXPECT_EQ(horizontal.GetPos(), 0);
    horizontal.SetPos(4);
    // The message packs both ends into one parameter, the lower end in the low word. The position
    // 4 lies below the new range 5 to 8 and is raised to 5.
    horizontal.SendMessage(TBM_SETRANGE, TRUE, MAKELPARAM(5, 8));  // the position follows the range
    EXPECT_EQ(horizontal.GetPos(), 5);
    EXPECT_TRUE(dialog.Take().empty());

    ControlInput drag = Input(ControlInput::Kind::kTrack, 7);
    EXPECT_TRUE(ApplyControlInput(horizontal, drag));
    drag.index = 99;
    drag.done = true;
    EXPECT_TRUE(ApplyControlInput(horizontal, drag));
    EXPECT_TRUE(ApplyControlInput(vertical, Input(ControlInput::Kind::kScroll, TB_PAGEDOWN)));
    // The first number is the scroll code and the second the position. A drag in progress sends
    // code 5; its end sends code 4 with 99 held to 8, then code 8. Codes other than the two thumb
    // codes carry 0, so a handler must ask the control for its position, as the page step to 20
    // shows.
    EXPECT_EQ(dialog.Take(), (Log{"h 5 7", "h 4 8", "h 8 0", "v 3 0", "v 8 0"}));
    EXPECT_EQ(horizontal.GetPos(), 8);
    EXPECT_EQ(vertical.GetPos(), 20);
}

// A dialog's OnHScroll / OnVScroll learns which control moved.
class CBarsWnd : public CWnd {
public:
    std::vector<std::pair<int, UINT>> seen;  // control id, position
    void OnHScroll(UINT, UINT pos, CScrollBar* bar) { Seen(bar, pos); }
    void OnVScroll(UINT, UINT pos, CScrollBar* bar) { Seen(bar, pos); }
    void Seen(CScrollBar* bar, UINT pos) {
        // The pointer names whichever control sent the message, here a slider or an up-down and
        // not a scroll bar, so nothing beyond CWnd may be used through it. It is null for the
        // window's own bar, which is noted as id 0.
        auto* control = reinterpret_cast<CWnd*>(bar);
        seen.emplace_back(control != nullptr ? control->GetDlgCtrlID() : 0, pos);
    }
    DECLARE_MESSAGE_MAP()
};
// The map is what brings the two messages to the handlers above; they are plain members and are
// not called without their entries.
BEGIN_MESSAGE_MAP(CBarsWnd, CWnd)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

TEST_F(ControlsTest, ScrollHandlersGetTheControlThatMoved) {
    CBarsWnd bars;
    ASSERT_TRUE(bars.Create(nullptr, "bars", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    CSliderCtrl first, second;
    CSpinButtonCtrl spin;
    ASSERT_TRUE(first.Create(WS_VISIBLE, kCell, &bars, 21));
    ASSERT_TRUE(second.Create(WS_VISIBLE, kCell, &bars, 22));
    ASSERT_TRUE(spin.Create(WS_VISIBLE, kCell, &bars, 23));
    ControlInput drag = Input(ControlInput::Kind::kTrack, 3);
    ApplyControlInput(second, drag);
    ApplyControlInput(spin, Input(ControlInput::Kind::kArrow, -1));  // 0 .. 100 upside down: to 1
    bars.SendMessage(WM_HSCROLL, SB_LINEDOWN, 0);                      // the window's own bar
    // The up-down appears twice because it sends a position and an end message, and both carry the
    // position, unlike the track bar's end message. Slider 21 was not moved and must not appear.
    const std::vector<std::pair<int, UINT>> expected{{22, 3}, {23, 1}, {23, 1}, {0, 0}};
    EXPECT_EQ(bars.seen, expected);
}

TEST_F(ControlsTest, UpDownArrowsMoveTowardsTheUpperEndWhicheverWayTheRangeRuns) {
    struct Case {
        const char* what;
        short lower, upper;
        int start;
        std::vector<int> arrows;  // +1 up, -1 down
        std::vector<int> positions;
    };
    // Up means towards the upper value even when that is the smaller number: with 12 to 1, an up
    // arrow takes 2 to 1 and a down arrow takes it back to 2. At an end the position is held.
    const Case cases[] = {
        {"rising", 1, 12, 11, {+1, +1, +1, -1}, {12, 12, 12, 11}},
        {"reversed", 12, 1, 2, {+1, +1, -1}, {1, 1, 2}},
        {"negative", -5, 5, -4, {-1, -1}, {-5, -5}},
    };
    for (const Case& c : cases) {
        CSpinButtonCtrl spin;
        ASSERT_TRUE(spin.Create(WS_VISIBLE | UDS_ARROWKEYS, kCell, &dialog, 277));
        spin.SetRange(c.lower, c.upper);
        spin.SetPos(c.start);
        // Empties the log, so that the comparison below sees the arrows alone.
        dialog.Take();
        Log expected;
        int last = c.start;
        for (size_t i = 0; i < c.arrows.size(); ++i) {
            // The arrow is accepted even when the position is already at the end.
            EXPECT_TRUE(ApplyControlInput(spin, Input(ControlInput::Kind::kArrow, c.arrows[i])));
            EXPECT_EQ(spin.GetPos(), c.positions[i]) << c.what << " " << i;
            // An arrow that moves nothing is not told. One that moves gives two entries: in the
            // rising case the first step adds the position 12 and the end of the scroll, and the
            // next two add none.
            if (c.positions[i] != last) {
                expected.push_back("v " + std::to_string(SB_THUMBPOSITION) + " " + std::to_string(c.positions[i]));
                expected.push_back("v " + std::to_string(SB_ENDSCROLL) + " " + std::to_string(c.positions[i]));
            }
            last = c.positions[i];
        }
        EXPECT_EQ(dialog.Take(), expected) << c.what;
        int lower = 0;
        int upper = 0;
        spin.GetRange(lower, upper);
        EXPECT_EQ(lower, c.lower);
        EXPECT_EQ(upper, c.upper);
        spin.DestroyWindow();
    }
    // Out of range positions are held at the ends; horizontal ones tell
    // WM_HSCROLL; the arrow keys work with UDS_ARROWKEYS only.
    CSpinButtonCtrl across, keyless;
    ASSERT_TRUE(across.Create(WS_VISIBLE | UDS_HORZ | UDS_ARROWKEYS, kCell, &dialog, 5));
    ASSERT_TRUE(keyless.Create(WS_VISIBLE, kCell, &dialog, 6));
    across.SetRange(0, 10);
    // SetPos answers with the position before the change, hence 0, while the new one is held at
    // 10.
    EXPECT_EQ(across.SetPos(40), 0);
    EXPECT_EQ(across.GetPos(), 10);
    across.SendMessage(WM_KEYDOWN, VK_LEFT);
    keyless.SetRange(0, 10);
    keyless.SendMessage(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(keyless.GetPos(), 0);
    // The left key moved the horizontal control from 10 to 9. The control without UDS_ARROWKEYS
    // stayed at 0 and added nothing.
    EXPECT_EQ(dialog.Take(), (Log{"h 4 9", "h 8 9"}));
}

TEST_F(ControlsTest, ProgressRangeTravelsAsSixteenBits) {
    CProgressCtrl bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE, kCell, &dialog, 1013));
    struct Case {
        int n;          // SetRange(0, n) as the callers write it
        int upper;      // what the bar holds
        int posAtN;     // SetPos(n)
    };
    // The range ends are read as unsigned 16-bit values. 40000 becomes negative as a short and is
    // still held as 40000, while 70000 loses 65536 and becomes 4464. SetPos takes the full number
    // and holds it to that range, so SetPos(70000) also ends at 4464.
    const Case cases[] = {
        {100, 100, 100}, {32767, 32767, 32767}, {40000, 40000, 40000}, {65535, 65535, 65535},
        {70000, 4464, 4464}, {65536, 0, 0},
    };
    for (const Case& c : cases) {
        bar.SetRange(0, static_cast<short>(c.n));
        int lower = -1;
        int upper = -1;
        bar.GetRange(lower, upper);
        EXPECT_EQ(lower, 0) << c.n;
        EXPECT_EQ(upper, c.upper) << c.n;
        bar.SetPos(c.n);
        EXPECT_EQ(bar.GetPos(), c.posAtN) << c.n;
    }
    bar.SetRange32(10, 13);
    bar.SetPos(0);
    EXPECT_EQ(bar.GetPos(), 10);
    // SetStep answers with the step that was set before, which is 10 on a new bar.
    EXPECT_EQ(bar.SetStep(1), 10);
    // StepIt starts again at the lower end once it passes the upper one: after 13 comes 10.
    const int expected[] = {11, 12, 13, 10, 11};
    for (int e : expected) {
        bar.StepIt();
        EXPECT_EQ(bar.GetPos(), e);
    }
    // OffsetPos answers with the old position and, unlike StepIt, stops at the upper end: 11 plus
    // 100 gives 13.
    EXPECT_EQ(bar.OffsetPos(100), 11);
    EXPECT_EQ(bar.GetPos(), 13);
}

TEST_F(ControlsTest, StaticTextAndDialogIntTargets) {
    CStatic label;
    ASSERT_TRUE(label.Create("1/8", WS_VISIBLE | SS_LEFT, kCell, &dialog, 957));
    label.SetWindowText("1/12");
    char text[8];
    label.GetWindowText(text, sizeof text);
    EXPECT_STREQ(text, "1/12");
    const ControlState* s = FindControlState(label);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->kind, WindowKind::kStatic);
    label.DestroyWindow();
    // The state goes away with the window, so the pointer fetched above must not be used after
    // DestroyWindow.
    EXPECT_EQ(FindControlState(label.GetSafeHwnd()), nullptr);
}

TEST_F(ControlsTest, EveryTemplateKindOfBasicControlHasItsWrapper) {
    struct Case {
        DialogItemKind kind;
        WindowKind window;
    };
    // Several template kinds share one window kind: frames and pictures are statics, while group
    // boxes, check boxes and radios are buttons that differ by style.
    const Case cases[] = {
        {DialogItemKind::kStatic, WindowKind::kStatic},     {DialogItemKind::kFrame, WindowKind::kStatic},
        {DialogItemKind::kPicture, WindowKind::kStatic},    {DialogItemKind::kGroupBox, WindowKind::kButton},
        {DialogItemKind::kEdit, WindowKind::kEdit},         {DialogItemKind::kPushButton, WindowKind::kButton},
        {DialogItemKind::kCheckBox, WindowKind::kButton},   {DialogItemKind::kRadio, WindowKind::kButton},
        {DialogItemKind::kComboBox, WindowKind::kComboBox}, {DialogItemKind::kListBox, WindowKind::kListBox},
        {DialogItemKind::kTrackBar, WindowKind::kTrackBar}, {DialogItemKind::kUpDown, WindowKind::kUpDown},
        {DialogItemKind::kProgress, WindowKind::kProgress},
    };
    for (const Case& c : cases) {
        // The caller owns the new object. Releasing it at the end of each round also frees id 50
        // for the next control.
        std::unique_ptr<CControlWnd> control(NewControlOfKind(c.kind));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetWindowKind(), c.window);
        ASSERT_TRUE(control->CreateControl("", WS_VISIBLE, kCell, &dialog, 50));
        EXPECT_NE(FindControlState(*control), nullptr);
    }
    // A kind outside the basic set gives null and not a generic control, so callers have to check
    // the result.
    EXPECT_EQ(NewControlOfKind(DialogItemKind::kListView), nullptr);
}

// ---------------------------------------------------------------------------
// In a dialog built from a template.

// Dialog 610: an automatic radio first (the first tab stop), a second one,
// an edit, a combo box 80 units high, a black frame and a progress bar.
const ResDialogItem kItems610[] = {
    {DialogItemKind::kRadio, 11, "A", 4, 4, 30, 10, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {DialogItemKind::kRadio, 12, "B", 40, 4, 30, 10, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 0},
    {DialogItemKind::kEdit, 106, "1/8", 4, 20, 60, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP, 0},
    {DialogItemKind::kComboBox, 300, "", 70, 20, 60, 80, WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0},
    {DialogItemKind::kFrame, 956, "", 4, 40, 60, 40, WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, 0},
    {DialogItemKind::kProgress, 1013, "", 70, 40, 60, 10, WS_CHILD | WS_VISIBLE, 0},
};
// The sizes here and in the items are dialog units, which are turned into pixels using the font
// size 9.
const ResDialog kDialogs610[] = {
    {610, "controls", 0, 0, 140, 90, false, "MS PGothic", 9, WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT, kItems610,
     std::size(kItems610)},
};
// Only the dialog table is filled; the others are null with a count of 0. The module is registered
// by its address, so it lives at file scope and outlasts the registration.
const ResourceModule kModule610 = {"controls_test", nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                   nullptr, 0, nullptr, 0, kDialogs610, std::size(kDialogs610)};

// Collects the id from each click on the two radios. One handler serves the range 11 to 12, so a
// repeated or misdirected click shows up in the list.
class CRadioDialog : public CDialog {
public:
    std::vector<int> clicks;
    void OnRadio(UINT id) { clicks.push_back(static_cast<int>(id)); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRadioDialog, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, 11, 12, OnRadio)
END_MESSAGE_MAP()

TEST_F(ControlsTest, TemplateControlsAreTheWrappersAndTheOpeningClicksTheFirstRadioOnce) {
    // Registered at load: another test's registry change touches no edit.
    CDialog probe;
    RegisterResourceModule(&kModule610);
    ASSERT_TRUE(probe.Create(610, &dialog));
    EXPECT_NE(dynamic_cast<CEdit*>(probe.GetDlgItem(106)), nullptr);
    probe.DestroyWindow();

    // The probe above is created before this call, so its edit shows what is registered at load.
    // The dialog checked below is created after it and needs the wrappers for buttons, statics and
    // combo boxes too.
    RegisterBasicDialogControls();
    CRadioDialog d;
    ASSERT_TRUE(d.Create(610, &dialog));
    // Runs what the opening has queued before the clicks are compared, so that a second
    // notification waiting in the queue would be counted too.
    DispatchPendingMessages();
    // Opening puts the focus on the first tab stop, the automatic radio 11, and that focus change
    // tells BN_CLICKED once.
    EXPECT_EQ(d.clicks, std::vector<int>{11});
    EXPECT_NE(dynamic_cast<CButton*>(d.GetDlgItem(12)), nullptr);
    EXPECT_NE(dynamic_cast<CStatic*>(d.GetDlgItem(956)), nullptr);
    auto* combo = dynamic_cast<CComboBox*>(d.GetDlgItem(300));
    ASSERT_NE(combo, nullptr);
    RECT closed{};
    RECT dropped{};
    combo->GetWindowRect(&closed);
    combo->SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(closed.bottom - closed.top, kComboClosedHeight);
    // The template's 80 units become the height of the dropped list, while the window itself has
    // the fixed closed height.
    EXPECT_EQ(dropped.bottom - dropped.top, DialogUnitsToPixels(80, 9));
    // A member bound by DDX_Control answers for the control.
    CProgressCtrl bar;
    CDataExchange dx(&d, FALSE);
    DDX_Control(&dx, 1013, bar);
    bar.SetRange(0, 40);
    bar.SetPos(30);
    // The range and position were set through bar and are read here through the dialog's own
    // lookup, so both must reach the state of the same window.
    EXPECT_EQ(static_cast<CProgressCtrl*>(d.GetDlgItem(1013))->GetPos(), 30);
    d.SetDlgItemText(106, "1/12");
    EXPECT_EQ(DialogItemText(d, 106), "1/12");
    d.DestroyWindow();
    // Takes the module out again, so that tests running later do not find dialog 610.
    UnregisterResourceModule(&kModule610);
}

}  // namespace
