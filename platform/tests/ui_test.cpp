/*
 * Checks message boxes, beeps and the message pump without a screen. A box is answered with its
 * first button unless an answer was preset or a hook decides, and boxes and beeps are recorded
 * unless a hook or a file takes them. The hooks and the record outlast a single call, so the
 * fixture clears them around each test.
 */
#include "platform/ui.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <string>
#include <vector>

namespace {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override { ClearUiRecord(); }
    void TearDown() override {
        SetMessageBoxHook(nullptr);
        // The hook test leaves its beep hook installed. That hook refers to a local variable of
        // the test, so it must be gone before anything beeps again.
        SetMessageBeepHook(nullptr);
        SetMessagePumpHook(nullptr);
        ClearUiRecord();
    }
};

TEST_F(UiTest, HeadlessMessageBoxTakesTheFirstButtonAndIsRecorded) {
    struct Case {
        UINT type;
        int answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL | MB_ICONQUESTION, IDOK},
        {MB_YESNO | MB_ICONWARNING, IDYES},
        {MB_YESNOCANCEL, IDYES},
        {MB_ICONEXCLAMATION | MB_OK, IDOK},
    };
    for (const Case& c : cases) {
        // The icon flags share the type with the button set and must not affect the answer:
        // MB_YESNO with MB_ICONWARNING still gives IDYES.
        EXPECT_EQ(MessageBox(7, "レイア名が重複します", "注意", c.type), c.answer) << c.type;
    }
    const std::vector<UiRecordEntry> record = UiRecord();
    // An assertion that stops the test, because the loop below uses the record's index to read the
    // cases.
    ASSERT_EQ(record.size(), std::size(cases));
    for (size_t i = 0; i < record.size(); ++i) {
        EXPECT_EQ(record[i].kind, UiRecordEntry::Kind::kMessageBox);
        EXPECT_EQ(record[i].owner, 7u);
        EXPECT_EQ(record[i].type, cases[i].type);
        EXPECT_EQ(record[i].answer, cases[i].answer);
    }
    // The texts stay the CP932 bytes they were given.
    EXPECT_EQ(record[0].caption, "\x92\x8d\x88\xd3");
    EXPECT_EQ(record[0].text, "レイア名が重複します");
}

TEST_F(UiTest, PresetAnswersAreUsedInOrderThenTheFirstButtonAgain) {
    PresetMessageBoxAnswers({IDNO, IDCANCEL});
    EXPECT_EQ(MessageBox(kNoWindow, "a", "b", MB_YESNO), IDNO);
    // Both kinds of box draw from the same queue, so this one takes the second answer and the next
    // box finds the queue empty.
    EXPECT_EQ(AfxMessageBox("c", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBox(kNoWindow, "d", "e", MB_YESNO), IDYES);
    ClearUiRecord();
    PresetMessageBoxAnswers({IDNO});
    // Clearing the record also drops answers not yet used: the IDNO preset above is lost and the
    // box falls back to IDYES.
    ClearUiRecord();
    EXPECT_EQ(MessageBox(kNoWindow, "f", "g", MB_YESNO), IDYES);
}

TEST_F(UiTest, AfxMessageBoxAndBeepsAreRecorded) {
    EXPECT_EQ(AfxMessageBox("KORVOは既に起動しています。"), IDOK);
    EXPECT_EQ(MessageBeep(static_cast<UINT>(-1)), TRUE);
    // Null texts are accepted and recorded as empty strings.
    EXPECT_EQ(MessageBox(kNoWindow, nullptr, nullptr, MB_OK), IDOK);

    const std::vector<UiRecordEntry> record = UiRecord();
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(record[0].text, "KORVOは既に起動しています。");
    EXPECT_EQ(record[0].caption, "");
    EXPECT_EQ(record[0].owner, kNoWindow);
    EXPECT_EQ(record[0].type, MB_OK);
    EXPECT_EQ(record[1].kind, UiRecordEntry::Kind::kBeep);
    EXPECT_EQ(record[1].type, 0xFFFFFFFFu);
    EXPECT_EQ(record[2].text, "");
}

TEST_F(UiTest, RecordKeepsTheLatestEntries) {
    for (UINT i = 0; i < 5000; ++i) {
        MessageBeep(i);
    }
    const std::vector<UiRecordEntry> record = UiRecord();
    ASSERT_EQ(record.size(), 4096u);
    // The oldest entries go first: of types 0 to 4999 the first 904 are dropped, so the front is
    // 904.
    EXPECT_EQ(record.front().type, 5000u - 4096u);
    EXPECT_EQ(record.back().type, 4999u);
}

TEST_F(UiTest, MessageBoxesWrittenToAFileAreAnsweredWithTheirFirstButton) {
    // A writable array, since mkdtemp puts the chosen name over the X characters in place.
    char folder[] = "/tmp/korvo-ui-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/messages";
    WriteMessageBoxesTo(path);
    EXPECT_EQ(MessageBox(0, "first", nullptr, MB_YESNO), IDYES);
    EXPECT_EQ(MessageBox(0, nullptr, nullptr, MB_OKCANCEL), IDOK);
    EXPECT_EQ(AfxMessageBox("三"), IDOK);
    std::string written;
    // The file is read while boxes are still directed to it, so each text must have been written
    // out by the time its call returned. If it cannot be opened, written stays empty and the
    // comparison fails.
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[64];
        written.assign(buffer, std::fread(buffer, 1, sizeof buffer, file));
        std::fclose(file);
    }
    // One line for each box, with the text only; a null text gives an empty line.
    EXPECT_EQ(written, "first\n\n三\n");
    EXPECT_TRUE(UiRecord().empty());
    // The file goes first, because rmdir removes only an empty folder.
    std::remove(path.c_str());
    rmdir(folder);
}

TEST_F(UiTest, HooksReplaceTheRecord) {
    std::vector<std::string> shown;
    int pumped = 0;
    SetMessageBoxHook([&](HWND owner, const char* text, const char* caption, UINT type) {
        // The caption can be null, as it is for AfxMessageBox, and a null pointer must not be
        // appended to a string.
        shown.push_back(std::to_string(owner) + "|" + text + "|" + (caption ? caption : "(title)") +
                        "|" + std::to_string(type));
        // A box runs a message loop of its own: the hooks must be free to run.
        CheckMessage();
        MessageBeep(0);
        return IDNO;
    });
    // Starts at a value other than 0, so that the 0 passed by the box hook shows that the beep
    // hook ran.
    UINT beeped = 1;
    SetMessageBeepHook([&](UINT type) { beeped = type; });
    SetMessagePumpHook([&] { ++pumped; });

    EXPECT_EQ(MessageBox(3, "t", "c", MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox("u"), IDNO);
    EXPECT_EQ(CheckMessage(), 1);
    EXPECT_EQ(beeped, 0u);
    // One round from inside each of the two boxes and one from the direct call.
    EXPECT_EQ(pumped, 3);
    EXPECT_EQ(shown, (std::vector<std::string>{"3|t|c|4", "0|u|(title)|0"}));
    EXPECT_TRUE(UiRecord().empty());

    SetMessageBoxHook(nullptr);
    SetMessagePumpHook(nullptr);
    // The call returns 1 without a hook too; only the count stands still.
    EXPECT_EQ(CheckMessage(), 1);
    EXPECT_EQ(pumped, 3);
    EXPECT_EQ(MessageBox(3, "t", "c", MB_OK), IDOK);
    EXPECT_EQ(UiRecord().size(), 1u);
}

}  // namespace
