// The overwrite saves of drawings opened from files of every version the
// program writes, through Ctrl+S and the menu's save all, as a user meets
// them: an unchanged drawing leaves its file as it was, a changed one from
// an older version is written as 5.0 or in its own version as the user
// answers, or not at all. Each case runs in a process of its own.
#include <QTest>

#include <fstream>
#include <string>

#include "UndoStack/UndoStack.h"
#include "end_to_end_fixture.h"
#include "zeminfo/zeminfo.h"

namespace {

std::string TagOf(const std::string& path) {
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone)) return {};
    char tag[sizeof CZemInfo::version] = {};
    return CZemInfo().GetVersion(tag, &file) == 1 ? std::string(tag) : std::string();
}

struct WrittenVersion {
    const char* name;  // as the question names it
    const char* tag;
};
constexpr WrittenVersion kWritten[] = {
    {"Ver2.0", "Korvo-2D-Vr2.0"},
    {"Ver3.56", "Korvo-2D-Vr3.56"},
    {"Ver4.0", "Korvo-2D-Vr4.0"},
    {"Ver5.0", "Korvo-3D-Vr5.0"},
};

// The window of the drawing `stem` made the active one, as a click on it
// does; its drawing is live after its first paint.
void Activate(CMainFrame* frame, const std::string& stem) {
    for (int r = 1; r <= CZemInfo::b_mdi.count; ++r) {
        if (CZemInfo::b_mdi.wnd[r].path != stem) continue;
        frame->MDIActivate(CMainFrame::FrameOfDrawingWindow(CZemInfo::b_mdi.wnd[r].window));
        for (int i = 0; i < 10; ++i) CheckMessage();
    }
    ASSERT_EQ(std::string(CZemInfo::b_mdi.wnd[0].path), stem);
}

void PressSaveKey() {
    QTest::keyClick(CQtWindowLayer::Widget(CZemInfo::b_mdi.wnd[0].window), Qt::Key_S, Qt::ControlModifier);
    for (int i = 0; i < 10; ++i) CheckMessage();
}

// Opened and saved with no change, by the key in each window and by save
// all: no file is written, nothing is asked.
TEST_F(EndToEnd, UnchangedDrawingsOfEveryVersionAreNotWritten) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(3);
    std::vector<std::string> stems;
    for (const WrittenVersion& v : kWritten) stems.push_back(Write(std::string("plan") + v.name, v.tag));
    for (const std::string& stem : stems) {
        ASSERT_EQ(CMainFrame::OpenFile((stem + ".zem").c_str()), 1);
        Pump();
    }
    std::vector<std::string> before;
    for (const std::string& stem : stems) before.push_back(FileBytesOf(stem + ".zem"));
    for (const std::string& stem : stems) {
        SCOPED_TRACE(stem);
        Activate(frame, stem);
        PressSaveKey();
    }
    // Save all asks a name for the new drawing the program started with;
    // the user cancels that.
    AnswerNextFileDialog({false, {}, nullptr});
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 361));
    Pump();
    for (size_t i = 0; i < stems.size(); ++i) {
        EXPECT_TRUE(FileBytesOf(stems[i] + ".zem") == before[i]) << stems[i];
        EXPECT_FALSE(FileExists((stems[i] + ".bak").c_str())) << stems[i];
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// Each kind of change makes the drawing one to write: figures added, a
// layer hidden in the drawing table, and an edit the undo store recorded
// that keeps the number of figures (a move).
TEST_F(EndToEnd, EveryKindOfChangeIsWritten) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"lines added", [this] { Lines(5); }},
        {"a layer hidden", [] { CZemInfo::_tbl->layer[2].state = kStateHidden; }},
        {"a move recorded", [] {
             LINE line = listcommon::testing::MakeLine(0, 1, 1, 2, 2);
             CUndoStack().RecordLine(1, &line);
         }},
    };
    Lines(3);
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        const std::string stem = Write(std::string("changed-") + c.change);
        ASSERT_EQ(CMainFrame::OpenFile((stem + ".zem").c_str()), 1);
        Pump();
        const std::string before = FileBytesOf(stem + ".zem");
        c.make();
        PressSaveKey();
        EXPECT_FALSE(FileBytesOf(stem + ".zem") == before);
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// A changed drawing of an older version: the save asks, naming the file
// and its version; Yes writes 5.0, No keeps the file's version, Cancel
// writes nothing. Ctrl+S and save all alike.
TEST_F(EndToEnd, AChangedOlderDrawingIsWrittenInTheVersionTheUserChooses) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    // Cancel last: the drawing it leaves changed would be asked about by
    // every save all after it.
    const struct {
        int answer;
        bool saveAll;
    } choices[] = {{IDYES, false}, {IDNO, true}, {IDCANCEL, false}};
    struct Saved {
        std::string stem;
        int lines;
    };
    std::vector<Saved> saved;
    // The files first: the store holds the live drawing once one is open.
    Lines(3);
    std::vector<std::string> stems;
    for (size_t c = 0; c < std::size(choices); ++c) {
        for (const WrittenVersion& v : kWritten) {
            if (std::string(v.tag) != "Korvo-3D-Vr5.0")
                stems.push_back(Write("old" + std::to_string(stems.size() + 1) + v.name, v.tag));
        }
    }
    auto next = stems.begin();
    for (const auto& choice : choices) {
        for (const WrittenVersion& v : kWritten) {
            if (std::string(v.tag) == "Korvo-3D-Vr5.0") continue;
            const std::string stem = *next++;
            SCOPED_TRACE(stem + (choice.saveAll ? " save all" : " Ctrl+S") + " answer " + std::to_string(choice.answer));
            ASSERT_EQ(CMainFrame::OpenFile((stem + ".zem").c_str()), 1);
            Pump();
            const std::string before = FileBytesOf(stem + ".zem");
            Lines(4);
            boxes.clear();
            answer = choice.answer;
            if (choice.saveAll) {
                AnswerNextFileDialog({false, {}, nullptr});  // the new drawing's name
                ASSERT_TRUE(ChooseMenuBarItem(*frame, 361));
                Pump();
            } else {
                PressSaveKey();
            }
            // Save all asks for this drawing alone: the others are unchanged.
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].find(stem + ".zem"), std::string::npos) << boxes[0];
            EXPECT_NE(boxes[0].find(v.name), std::string::npos) << boxes[0];
            if (choice.answer == IDCANCEL) {
                EXPECT_TRUE(FileBytesOf(stem + ".zem") == before);
                continue;
            }
            EXPECT_EQ(TagOf(stem + ".zem"), choice.answer == IDYES ? "Korvo-3D-Vr5.0" : v.tag);
            saved.push_back({stem, 4});
        }
    }
    answer = IDYES;
    for (const Saved& s : saved) EXPECT_EQ(LinesIn(s.stem + ".zem"), s.lines) << s.stem;
}

// A 3.55 drawing, which the program reads but writes as 3.56: the question
// says the file becomes 3.56, and so it does.
TEST_F(EndToEnd, AVersionThatIsNotWrittenIsSaidToBecomeTheOneWritten) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(3);
    const std::string stem = Write("old355", "Korvo-2D-Vr3.56");
    std::string bytes = FileBytesOf(stem + ".zem");
    const size_t at = bytes.find("Korvo-2D-Vr3.56");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 15, "Korvo-2D-Vr3.55");
    std::ofstream(stem + ".zem", std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_EQ(TagOf(stem + ".zem"), "Korvo-2D-Vr3.55");
    ASSERT_EQ(CMainFrame::OpenFile((stem + ".zem").c_str()), 1);
    Pump();
    Lines(4);
    boxes.clear();
    answer = IDNO;
    PressSaveKey();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Ver3.55の図面です。"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("（いいえ：Ver3.56として保存します）"), std::string::npos) << boxes[0];
    EXPECT_EQ(boxes[0].find("のまま"), std::string::npos) << boxes[0];
    EXPECT_EQ(TagOf(stem + ".zem"), "Korvo-2D-Vr3.56");
    EXPECT_EQ(LinesIn(stem + ".zem"), 4);
}

}  // namespace
