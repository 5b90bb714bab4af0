// The end of the program as the user meets it with work not saved: after
// "ＫＯＲＶＯを終了します。" each drawing changed since it was opened or saved
// comes to the front with its window's own close question, whether it is the
// live one or waits in its swap file; Yes saves it into its file, No lets it
// go, Cancel keeps the program running with every drawing open. Drawings
// left as they were opened are not asked about.
#include <map>

#include "end_to_end_fixture.h"

namespace {

class ExitEndToEnd : public EndToEnd {
protected:
    // Three drawings of one line each, "a", "b" and "c", open beside the new
    // drawing the start made (which holds a line too); "b" and "c" then hold
    // two lines, "c" staying the live one. What each file held is kept.
    void OpenThreeDrawingsAndChangeTwo() {
        CMainFrame* main = StartWithNewDrawing();
        ASSERT_NE(main, nullptr);
        frame = main;
        Lines(1);
        for (const char* name : {"a", "b", "c"}) held[name] = FileBytesOf(Write(name) + ".zem");
        for (const char* name : {"a", "b", "c"}) {
            ASSERT_EQ(CMainFrame::OpenFile((folder + name + ".zem").c_str()), 1) << name;
            if (std::string(name) == "b") Lines(2, 100);
        }
        Lines(2, 200);
        ASSERT_EQ(CZemInfo::b_mdi.count, 4);
    }
    // The questions are answered by the drawing they are about (the window
    // in front): `answers` by file name, No for the new drawing.
    void Answer(const std::map<std::string, int>& answers) {
        asked.clear();
        SetMessageBoxHook([this, answers](HWND, const char* text, const char*, UINT) {
            const std::string said = text != nullptr ? text : "";
            if (said == CMainFrame::kExitPrompt) {
                asked.push_back("exit");
                return IDYES;
            }
            if (said != CChildFrame::kClosePrompt) {
                asked.push_back(said);
                return IDOK;
            }
            const std::string caption = Caption(dynamic_cast<CChildFrame*>(frame->MDIGetActive()));
            const std::string name = caption.substr(caption.rfind('/') + 1);
            asked.push_back(name);
            const auto found = answers.find(name);
            return found != answers.end() ? found->second : IDNO;
        });
    }
    // The user's exit: ﾌｧｲﾙ ▸ 終了.
    void ChooseExit() {
        ASSERT_TRUE(ChooseMenuBarItem(*frame, 355));
        PumpUntil([this] { return Closed(); });
        Pump();
    }
    // Whether the drawing's file is still as it was written.
    bool Kept(const char* name) { return FileBytesOf(folder + name + ".zem") == held[name]; }

    CMainFrame* frame = nullptr;
    std::vector<std::string> asked;
    std::map<std::string, std::string> held;
};

TEST_F(ExitEndToEnd, CancelAtAChangedDrawingKeepsTheProgramWithEveryDrawingOpen) {
    OpenThreeDrawingsAndChangeTwo();
    Answer({{"b", IDCANCEL}});
    ChooseExit();
    EXPECT_FALSE(Closed());
    EXPECT_EQ(asked, (std::vector<std::string>{"exit", "新規 1", "b"})) << "nothing after the cancel";
    EXPECT_EQ(CZemInfo::b_mdi.count, 4);
    EXPECT_TRUE(Kept("b"));
}

// Yes and No per drawing, with the drawing asked about in front: the live
// one and one in its swap file alike; "a", opened and left alone, is not
// asked about, nor is anything asked twice.
TEST_F(ExitEndToEnd, YesSavesAChangedDrawingNoLetsItGoAndUnchangedOnesAreNotAsked) {
    OpenThreeDrawingsAndChangeTwo();
    Answer({{"b", IDYES}, {"c", IDNO}});
    ChooseExit();
    ASSERT_TRUE(Closed());
    EXPECT_EQ(asked, (std::vector<std::string>{"exit", "新規 1", "b", "c"}));
    EXPECT_TRUE(Kept("a"));
    EXPECT_FALSE(Kept("b")) << "saved";
    EXPECT_TRUE(Kept("c")) << "not saved";
}

// A drawing the user saved since it changed is not asked about; one the
// auto save wrote into its file is, the auto save being no save of his.
TEST_F(ExitEndToEnd, ADrawingSavedSinceItChangedIsNotAskedAbout) {
    OpenThreeDrawingsAndChangeTwo();
    Answer({});
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 356));  // 上書き保存 of "c"
    Pump();
    EXPECT_FALSE(Kept("c"));
    ChooseExit();
    EXPECT_TRUE(Closed());
    EXPECT_EQ(asked, (std::vector<std::string>{"exit", "新規 1", "b"}));
}

TEST_F(ExitEndToEnd, ADrawingTheAutoSaveWroteIsStillAskedAbout) {
    OpenThreeDrawingsAndChangeTwo();
    CZemInfo::b_mode.auto_save = 1;
    ASSERT_EQ(CMainFrame::AutoSave(), 1);
    EXPECT_FALSE(Kept("c")) << "the auto save wrote c";
    Answer({{"c", IDYES}});
    ChooseExit();
    EXPECT_TRUE(Closed());
    EXPECT_EQ(asked, (std::vector<std::string>{"exit", "新規 1", "b", "c"}));
}

}  // namespace
