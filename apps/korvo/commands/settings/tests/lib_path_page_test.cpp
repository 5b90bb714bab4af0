// "ﾗｲﾌﾞﾗﾘ ﾊﾟｽ" (192) with its folder picker (198) and path dialog (104):
// the edits of the working copy as a table (a name already there, the
// 101st entry, the only entry deleted, a rename onto another's name), the
// buttons through the dialogs, the folder's "/" and its bound, the apply
// into the live block and DATA\init_param.dat, Cancel and a tab never
// opened.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "options_page_fixture.h"
#include "platform/commdlg.h"
#include "settings/folder_picker_dlg.h"
#include "settings/lib_path_page.h"

namespace {

namespace fs = std::filesystem;

// A field filled to its last byte has no terminator, so the length is bounded by the array. Taking
// the array by reference lets the compiler insist on exactly 100 bytes.
std::string Field(const char (&field)[100]) { return std::string(field, strnlen(field, sizeof field)); }

// "name=folder" of every entry, in slot order.
std::string Entries(const LPATH& lpath) {
    std::string out;
    // Bounded by the table as well as by the count, since a block from a file can claim more
    // entries than there are slots.
    for (int i = 0; i < lpath.count && i < kLibraryEntryCount; ++i) {
        out += Field(lpath.name[i]) + "=" + Field(lpath.folder[i]) + ";";
    }
    return out;
}

LPATH Block(const std::vector<std::pair<std::string, std::string>>& entries, const char* current = "/lib/a/") {
    // Starts zeroed, so slots behind the entries are empty. The texts are copied unchecked: each
    // must be at most 99 bytes, and there may be no more than 100 entries.
    LPATH lpath{};
    lpath.count = static_cast<int32_t>(entries.size());
    std::strcpy(lpath.current, current);
    for (size_t i = 0; i < entries.size(); ++i) {
        std::strcpy(lpath.name[i], entries[i].first.c_str());
        std::strcpy(lpath.folder[i], entries[i].second.c_str());
    }
    return lpath;
}

class LibPathPageTest : public OptionsPageTest {
protected:
    void SetUp() override {
        OptionsPageTest::SetUp();
        SetMessageBoxHook(nullptr);  // headless boxes, recorded, never waiting
        // The live block is static and the apply tests write to it, so it is kept here and put
        // back in TearDown.
        kept_lpath = CZemInfo::b_lpath;
        CZemInfo::b_lpath = Block({{"部品", "/lib/a/"}, {"記号", "/lib/b/"}});
        // KORVO_HOME has to be set by now, since a std::string can't be built from a null pointer.
        // The folder is really created because the picker is sent into it.
        folder = std::string(std::getenv("KORVO_HOME")) + "/libraries";
        fs::create_directories(folder + "/doors");
    }
    void TearDown() override {
        CZemInfo::b_lpath = kept_lpath;
        OptionsPageTest::TearDown();
    }
    static std::string ListRows(CDialog& page) {
        CWnd* list = page.GetDlgItem(CLibPath::kList);
        // Rows in the order the list shows them, which is sorted and so differs from the slot
        // order that Entries gives.
        std::string out;
        const int rows = static_cast<int>(list->SendMessage(LB_GETCOUNT, 0, 0));
        for (int i = 0; i < rows; ++i) {
            char text[128] = {};
            list->SendMessage(LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            out += std::string(text) + ";";
        }
        return out;
    }
    // The row of `name` chosen in the list.
    static void Select(CDialog& page, const std::string& name) {
        // Matches the whole text and not a prefix, so "部品" doesn't pick "部品２". Without a match the
        // selection stays as it was.
        CWnd* list = page.GetDlgItem(CLibPath::kList);
        const int rows = static_cast<int>(list->SendMessage(LB_GETCOUNT, 0, 0));
        for (int i = 0; i < rows; ++i) {
            char text[128] = {};
            list->SendMessage(LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            if (name == text) Choose(page, CLibPath::kList, i);
        }
    }
    // The path dialog's answer: what it showed, then the texts typed and
    // the button pressed.
    void AnswerPathDialog(const char* typedFolder, const char* typedName, int button = IDOK) {
        // Queued before the button that opens the dialog is pressed. nullptr leaves an edit as
        // shown, while "" clears it; the pointers themselves are captured, so the texts must live
        // until the dialog has run.
        AnswerNextDialog(kPathNameTemplate, [=](CDialog& d) {
            // Read before anything is typed, so it records what the dialog was opened with. A
            // later dialog overwrites it.
            path_shown = DialogItemText(d, CPathNameDlg::kFolderEdit) + "|" + DialogItemText(d, CPathNameDlg::kNameEdit);
            if (typedFolder != nullptr) Type(d, CPathNameDlg::kFolderEdit, typedFolder);
            if (typedName != nullptr) Type(d, CPathNameDlg::kNameEdit, typedName);
            PressDialogButton(d, button);
        });
    }
    // The picker's answer: the folder gone to, then OK or Cancel.
    void AnswerPicker(const std::string& goTo, int button = IDOK) {
        AnswerNextDialog(kFolderPickerTemplate, [=](CDialog& d) {
            // The cast holds because this template is opened by the folder picker, which is a
            // CFileDialog. `goTo` is captured as a copy, so a temporary can be passed in.
            auto& picker = static_cast<CFileDialog&>(d);
            picker_hidden = !DialogItemVisible(d, kFileNetworkButtonId) && !DialogItemVisible(d, kFileHelpButtonId);
            picker.GoToFolder(goTo);
            PressDialogButton(d, button);
        });
    }
    LPATH kept_lpath{};
    std::string folder;
    std::string path_shown;
    bool picker_hidden = false;
};

TEST_F(LibPathPageTest, TheWorkingCopysEdits) {
    struct Case {
        const char* what;
        // The edits go straight to the page's functions with no sheet running, which works because
        // a new page already holds a copy of the live block.
        std::function<void(CLibPath&)> edit;
        std::string entries;
        bool currentCleared = false;
    };
    const Case cases[] = {
        {"added", [](CLibPath& p) { p.AddEntry("/lib/c/", "図枠"); }, "部品=/lib/a/;記号=/lib/b/;図枠=/lib/c/;"},
        {"a name already there changes nothing", [](CLibPath& p) { p.AddEntry("/lib/c/", "記号"); },
         "部品=/lib/a/;記号=/lib/b/;"},
        {"a rename onto another's name leaves two", [](CLibPath& p) { p.ChangeEntries("部品", "/lib/z/", "記号"); },
         "記号=/lib/z/;記号=/lib/b/;"},
        {"deleted: the last entry takes the slot", [](CLibPath& p) { p.DeleteEntry("部品"); }, "記号=/lib/b/;"},
        {"the only entry deleted clears the block", [](CLibPath& p) {
             // After the first delete "記号" has moved to slot 0 and is the only entry. Deleting it
             // too empties the block, and only then is `current` cleared.
             p.DeleteEntry("部品");
             p.DeleteEntry("記号");
         }, "", true},
    };
    for (const Case& c : cases) {
        CLibPath page;
        c.edit(page);
        EXPECT_EQ(Entries(page.WorkingCopy()), c.entries) << c.what;
        EXPECT_EQ(Field(page.WorkingCopy().current), c.currentCleared ? "" : "/lib/a/") << c.what;
        EXPECT_EQ(Entries(CZemInfo::b_lpath), "部品=/lib/a/;記号=/lib/b/;") << c.what << ": the live block waits";
    }
    // The 101st entry replaces the last.
    CLibPath full;
    // The block starts with two entries, so n0 lands in slot 2 and n97 in slot 99, which fills it
    // to exactly 100.
    for (int i = 0; i < 98; ++i) full.AddEntry("/f/", "n" + std::to_string(i));
    EXPECT_EQ(full.WorkingCopy().count, 100);
    EXPECT_EQ(Field(full.WorkingCopy().name[99]), "n97");
    full.AddEntry("/last/", "101st");
    EXPECT_EQ(full.WorkingCopy().count, 100);
    // The count can't grow past the table, so the new entry overwrites slot 99 and n97 is gone.
    EXPECT_EQ(Field(full.WorkingCopy().name[99]), "101st");
    EXPECT_EQ(Field(full.WorkingCopy().folder[99]), "/last/");
}

TEST_F(LibPathPageTest, TheFoldersSlashAndItsBound) {
    std::string out;
    EXPECT_TRUE(LibraryFolder("/a", &out));
    EXPECT_EQ(out, "/a/");
    EXPECT_TRUE(LibraryFolder("/a/", &out));
    EXPECT_EQ(out, "/a/");
    // The field has 100 bytes, one of them for the terminator. 1 + 97 bytes and the added slash
    // make 99, which just fits; one byte more would need the terminator's place.
    EXPECT_TRUE(LibraryFolder("/" + std::string(97, 'x'), &out)) << "98 bytes and the slash fit";
    EXPECT_EQ(out.size(), 99u);
    EXPECT_FALSE(LibraryFolder("/" + std::string(98, 'x'), &out)) << "99 bytes leave no room for the slash";
}

TEST_F(LibPathPageTest, AddThroughThePickerAndThePathDialogThenApply) {
    CLibPath page;
    std::string rows[2];
    ASSERT_EQ(RunSheet(page, [&](CDialog& p) {
        rows[0] = ListRows(p);
        // Both answers are queued before the one press, which opens the picker first and then the
        // path dialog on the folder picked.
        AnswerPicker(folder + "/doors");
        AnswerPathDialog(nullptr, "建具");
        PressDialogButton(p, CLibPath::kAdd);
        rows[1] = ListRows(p);
    }), IDOK);
    EXPECT_TRUE(picker_hidden) << "network and help buttons";
    // The folder arrives with its slash already added, and nothing behind the "|" means that the
    // name starts out empty.
    EXPECT_EQ(path_shown, folder + "/doors/|");
    EXPECT_EQ(rows[0], "記号;部品;") << "sorted";
    EXPECT_EQ(rows[1], "記号;建具;部品;") << "in the order of their Shift-JIS bytes";
    EXPECT_EQ(Entries(CZemInfo::b_lpath), "部品=/lib/a/;記号=/lib/b/;");
    bool done = false;
    ApplyPage(page, &done);
    EXPECT_TRUE(done);
    // The new entry goes behind the others, in slot 2, although the list shows it between them.
    const std::string expected = "部品=/lib/a/;記号=/lib/b/;建具=" + folder + "/doors/;";
    EXPECT_EQ(Entries(CZemInfo::b_lpath), expected);
    const init_param::Image image = FileImage();
    // Compares the whole block and not just the entries, so `current` and the unused slots have to
    // reach the file as well.
    EXPECT_EQ(std::memcmp(&image.lpath, &CZemInfo::b_lpath, sizeof(LPATH)), 0);
    // Behind 3 groups, 5 layers, 2 fonts and 1 pen and the mode block.
    const std::string bytes = Slurp(path);
    // 290 + 3 * 298 + 5 * 257 = 2469 bytes up to the line kinds, then 11220 + 136 + 2 * 299 + 782
    // + 124 gives 15329.
    ASSERT_GE(bytes.size(), 15329u + sizeof(LPATH));
    EXPECT_EQ(bytes.substr(15329, sizeof(LPATH)), std::string(reinterpret_cast<const char*>(&CZemInfo::b_lpath), sizeof(LPATH)));
}

TEST_F(LibPathPageTest, ACancelledOrEmptyDialogAddsNothing) {
    CLibPath page;
    ASSERT_EQ(RunSheet(page, [&](CDialog& p) {
        // Three ways out in one sheet: the picker cancelled, so no path dialog is queued; the path
        // dialog cancelled; and OK with the name left empty. The entries are compared once, after
        // all of them.
        AnswerPicker(folder, IDCANCEL);
        PressDialogButton(p, CLibPath::kAdd);
        AnswerPicker(folder);
        AnswerPathDialog(nullptr, nullptr, IDCANCEL);
        PressDialogButton(p, CLibPath::kAdd);
        AnswerPicker(folder);
        AnswerPathDialog(nullptr, nullptr);  // "決定" without a name
        PressDialogButton(p, CLibPath::kAdd);
    }), IDOK);
    EXPECT_EQ(Entries(page.WorkingCopy()), "部品=/lib/a/;記号=/lib/b/;");
}

TEST_F(LibPathPageTest, ChangeAndDeleteTheSelectedRow) {
    CLibPath page;
    std::string rows;
    ASSERT_EQ(RunSheet(page, [&](CDialog& p) {
        PressDialogButton(p, CLibPath::kChange);  // no row: no dialog
        Select(p, "部品");
        // Clearing the name keeps what it was opened with.
        AnswerPathDialog("/elsewhere", "");
        PressDialogButton(p, CLibPath::kChange);
        // The row is chosen again before each press, so the step doesn't depend on whether a
        // change keeps the selection.
        Select(p, "部品");
        AnswerPathDialog("/lib/parts", "部品２");
        PressDialogButton(p, CLibPath::kChange);
        Select(p, "記号");
        PressDialogButton(p, CLibPath::kDelete);
        rows = ListRows(p);
    }), IDOK);
    // The last path dialog opened on the old values, which shows that the earlier change with the
    // cleared name had altered neither the folder nor the name.
    EXPECT_EQ(path_shown, "/lib/a/|部品");
    EXPECT_EQ(rows, "部品２;");
    // The typed "/lib/parts" was given its slash on the way into the working copy.
    EXPECT_EQ(Entries(page.WorkingCopy()), "部品２=/lib/parts/;");
}

TEST_F(LibPathPageTest, CancelAndAnUnopenedTabKeepTheBlock) {
    const std::string fileBefore = Slurp(path);
    {
        CLibPath page;
        // The false at the end makes RunSheet leave the sheet with Cancel.
        ASSERT_EQ(RunSheet(page, [&](CDialog& p) {
            Select(p, "部品");
            PressDialogButton(p, CLibPath::kDelete);
        }, false), IDCANCEL);
    }
    EXPECT_EQ(Entries(CZemInfo::b_lpath), "部品=/lib/a/;記号=/lib/b/;");
    EXPECT_EQ(Slurp(path), fileBefore);
    // An apply without an opened tab still runs over the block, so all its bytes are compared, the
    // unused slots included.
    const LPATH before = CZemInfo::b_lpath;
    CLibPath unopened;
    ApplyPage(unopened);
    EXPECT_EQ(std::memcmp(&CZemInfo::b_lpath, &before, sizeof before), 0);
}

TEST_F(LibPathPageTest, ABlockFromAFileIsCutTo100AndItsEntriesWithoutAFolderGo) {
    LPATH odd = Block({{"a", "/a/"}, {"b", ""}, {"c", "/c/"}});
    std::strcpy(odd.folder[5], "/beyond/");  // a folder past the count is cleared
    std::strcpy(odd.name[5], "beyond");      // its name stays
    CZemInfo::b_lpath = odd;
    CLibPath page;
    ApplyPage(page);
    // "b" has no folder and is dropped, so "c" moves from slot 2 to slot 1. The folder it left
    // behind in slot 2 must be cleared, which the next check covers.
    EXPECT_EQ(Entries(CZemInfo::b_lpath), "a=/a/;c=/c/;");
    EXPECT_EQ(Field(CZemInfo::b_lpath.folder[2]), "");
    EXPECT_EQ(Field(CZemInfo::b_lpath.folder[5]), "");
    EXPECT_EQ(Field(CZemInfo::b_lpath.name[5]), "beyond");

    LPATH many{};
    // More entries claimed than the arrays can hold. The loop below fills just the 100 real slots,
    // and the page has to cut the count before it walks them.
    many.count = 150;
    for (int i = 0; i < kLibraryEntryCount; ++i) {
        std::strcpy(many.folder[i], "/f/");
        // Slots 3 and 7 share a name, which the list shows once.
        std::strcpy(many.name[i], i == 3 ? "same" : ("n" + std::to_string(i)).c_str());
    }
    std::strcpy(many.name[7], "same");
    std::memset(many.name[9], 'x', sizeof many.name[9]);  // no terminator: not listed
    CZemInfo::b_lpath = many;
    CLibPath shown;
    int rows = 0;
    ASSERT_EQ(RunSheet(shown, [&](CDialog& p) {
        rows = static_cast<int>(p.GetDlgItem(CLibPath::kList)->SendMessage(LB_GETCOUNT, 0, 0));
    }), IDOK);
    EXPECT_EQ(rows, 98) << "100 entries, one name twice, one without its end";
    // The rows left out are a matter of the display: the working copy keeps all 100 entries, and
    // the apply writes them.
    EXPECT_EQ(shown.WorkingCopy().count, 100);
    ApplyPage(shown);
    EXPECT_EQ(CZemInfo::b_lpath.count, 100);
}

TEST_F(LibPathPageTest, ThePathDialogKeepsWhatItWasOpenedWithUnlessBothAreGiven) {
    struct Case {
        const char* what;
        const char* folder;
        const char* name;
        int result;
        std::string after;
        int beeps;
    };
    // 99 bytes and no slash at the end, one more than LibraryFolder accepts.
    const std::string tooLong = "/" + std::string(98, 'x');
    const Case cases[] = {
        {"both given", "/lib/new", "新", IDOK, "/lib/new|新", 0},
        {"the name cleared", "/lib/new", "", IDOK, "/lib/a/|部品", 0},
        {"the folder cleared", "", "新", IDOK, "/lib/a/|部品", 0},
        {"a folder with no room for its slash stays", tooLong.c_str(), "新", IDCANCEL, "/lib/a/|部品", 1},
    };
    for (const Case& c : cases) {
        beeps = 0;
        // The dialog is run by itself, with no page behind it. Its two members are both the input
        // and the result, and they change together or not at all.
        CPathNameDlg dialog;
        dialog.folder = "/lib/a/";
        dialog.name = "部品";
        AnswerPathDialog(c.folder, c.name);
        // In the last case OK is refused with a beep and doesn't close the dialog. The queued
        // answer then ends with the dialog still open, and the result is IDCANCEL.
        EXPECT_EQ(dialog.DoModal(), c.result) << c.what;
        EXPECT_EQ(dialog.folder + "|" + dialog.name, c.after) << c.what;
        EXPECT_EQ(beeps, c.beeps) << c.what;
    }
}

TEST_F(LibPathPageTest, ThePickerAnswersTheFolderShownWithItsSlashOrBeepsWhenItCannotFit) {
    CGetDirectory shown;
    AnswerPicker(folder + "/doors");
    shown.DoModal();
    // The slash is part of the answer, so the caller doesn't have to add it.
    EXPECT_EQ(shown.Folder(), folder + "/doors/");
    EXPECT_EQ(CommonDialogRecords().back().templateId, kFolderPickerTemplate);

    std::string deep = folder;
    while (deep.size() < 120) deep += "/deeper";
    // The path is at least 120 bytes long, well past the 98 that leave room for a slash. It has to
    // exist, or the picker couldn't be sent there.
    fs::create_directories(deep);
    beeps = 0;
    CGetDirectory tooLong;
    AnswerPicker(deep);
    tooLong.DoModal();
    // A folder that doesn't fit is not shortened: the answer stays empty, and the beep is the one
    // sign of the refusal.
    EXPECT_EQ(tooLong.Folder(), "") << "nothing chosen";
    EXPECT_EQ(beeps, 1);
}

}  // namespace
