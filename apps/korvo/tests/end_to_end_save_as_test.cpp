// Save as through the menu and Qt's own file dialog, as a user does it: the
// type chosen in the dialog's type list with the keys, the name typed,
// Enter or the Save button. Each case runs in a process of its own.
#include "end_to_end_fixture.h"
#include "qt_file_dialog_steps.h"
#include "zeminfo/zeminfo.h"

namespace {

using namespace qt_file_dialog_steps;

// The version tag of a drawing file as the reader finds it; empty when the
// file cannot be read.
std::string TagOf(const std::string& path) {
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone)) return {};
    char tag[sizeof CZemInfo::version] = {};
    return CZemInfo().GetVersion(tag, &file) == 1 ? std::string(tag) : std::string();
}

// The steps of one choice in the file dialog: the type at `type` in its
// list (none: -1), then `path` typed in the name field and Enter or a
// click on the accept button.
std::vector<std::function<bool()>> ChoiceSteps(int type, const std::string& path, bool enter) {
    auto fd = std::make_shared<QFileDialog*>(nullptr);
    return {[fd] { return (*fd = ShownFileDialog()) != nullptr; },
            [fd, type] { return type < 0 || ChooseType(*fd, type); },
            [fd, path, enter] {
                if (!TypeNameByKeys(*fd, QString::fromStdString(path))) return false;
                EndChoice(*fd, enter);
                return true;
            }};
}

// Save as in each of the four types, chosen in Qt's dialog: the file
// written carries the version chosen, only 5.0 renames the window, and
// every file written opens again, through the open dialog, with the
// drawing's lines.
TEST_F(EndToEnd, SaveAsInEachTypeWritesADrawingThatOpensAgain) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(4);
    const std::string unnamed = LivePath();
    const struct {
        int type;  // row of the type list
        const char* name;
        const char* tag;
        bool enter;  // Enter in the name field, else the Save button
    } types[] = {{1, "as40", "Korvo-2D-Vr4.0", true},
                 {2, "as356", "Korvo-2D-Vr3.56", false},
                 {3, "as20", "Korvo-2D-Vr2.0", true},
                 {0, "as50", "Korvo-3D-Vr5.0", false}};
    for (const auto& t : types) {
        SCOPED_TRACE(t.name);
        const std::string stem = folder + t.name;
        RunSteps(ChoiceSteps(t.type, stem, t.enter), CancelShownFileDialog);
        ASSERT_TRUE(ChooseMenuBarItem(*frame, 350));
        Pump();
        EXPECT_EQ(TagOf(stem + ".zem"), t.tag);
        EXPECT_NE(FileBytesOf(stem + ".zem").find(t.tag), std::string::npos);
        EXPECT_EQ(LivePath(), t.type == 0 ? stem : unnamed);
        EXPECT_EQ(Caption(LiveFrame()), LivePath());
    }
    for (const auto& t : types) {
        if (t.type == 0) continue;  // that drawing's window is open
        SCOPED_TRACE(t.name);
        RunSteps(ChoiceSteps(-1, folder + t.name + ".zem", true), CancelShownFileDialog);
        ASSERT_TRUE(ChooseMenuBarItem(*frame, 351));
        Pump();
        EXPECT_EQ(LivePath(), folder + t.name);
        EXPECT_EQ(LiveLines(), 4);
    }
    EXPECT_EQ(CZemInfo::b_mdi.count, 4);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

}  // namespace
