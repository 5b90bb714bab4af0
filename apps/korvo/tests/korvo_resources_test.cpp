// korvo's compiled resources as the frame, the menus and the bars find them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "korvo_resources.h"

namespace {

// The tests look up menus, accelerators, toolbars, strings, cursors and icons by number and
// compare them with tables written out here. The fixture registers the one resource module before
// each test and unregisters it after, so no test relies on another. A menu is a flat array whose
// nesting is told by each item's depth, and the main menu test reads it through the two helpers
// below.
class KorvoResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterResourceModule(&korvo_resources); }
    void TearDown() override { UnregisterResourceModule(&korvo_resources); }
};

// The items of a popup (depth + 1 directly below it) by position.
std::vector<const ResMenuItem*> Children(const ResMenu& menu, int popup) {
    std::vector<const ResMenuItem*> out;
    // A popup of -1 stands for the menu bar: depth is then 0 and the scan starts at item 0.
    int depth = popup < 0 ? 0 : menu.items[popup].depth + 1;
    // The scan ends at the first item shallower than the wanted depth, which is where the popup
    // closes. With depths 0, 1, 2, 1, 0 and popup 0 it returns items 1 and 3: item 2 is deeper and
    // passed over, item 4 ends the loop.
    for (uint32_t i = popup + 1; i < menu.count && menu.items[i].depth >= depth; ++i) {
        if (menu.items[i].depth == depth) out.push_back(&menu.items[i]);
    }
    return out;
}

// Cuts the text before its first parenthesis, so "作図(&X)" gives "作図". A text without one comes
// back whole, because substr accepts npos as a length, and a null text gives an empty string.
std::string Caption(const ResMenuItem* item) {
    std::string text = item->text != nullptr ? item->text : "";
    return text.substr(0, text.find('('));
}

TEST_F(KorvoResourcesTest, MenuHasItsPopupsInOrderAndFileMenuItsRecentFilePlace) {
    const ResMenu* menu = FindMenuResource(157);
    ASSERT_NE(menu, nullptr);
    std::vector<const ResMenuItem*> bar = Children(*menu, -1);
    const char* popups[] = {"ﾌｧｲﾙ", "作図", "部品", "画像", "補助", "編集", "変形",
                            "寸法", "文字", "削除", "専用", "ツール", "表示", "ﾍﾙﾌﾟ"};
    // Fatal on a mismatch, since the loop below indexes popups by positions in bar.
    ASSERT_EQ(bar.size(), std::size(popups));
    std::set<char> mnemonics;
    for (size_t i = 0; i < bar.size(); ++i) {
        EXPECT_EQ(bar[i]->flags & MF_POPUP, MF_POPUP) << i;
        EXPECT_EQ(Caption(bar[i]), popups[i]) << i;
        // "text(&X)": one letter each, none taken by an Alt accelerator.
        std::string text = bar[i]->text;
        size_t amp = text.find('&');
        ASSERT_NE(amp, std::string::npos) << i;
        // insert reports false in second when the letter is already in the set, which is how a
        // repeated mnemonic shows.
        EXPECT_TRUE(mnemonics.insert(text[amp + 1]).second) << "mnemonic used twice: " << text;
        EXPECT_EQ(std::string("ACDMNSTW").find(text[amp + 1]), std::string::npos) << text;
    }

    // The recent files go in at position 20 of the File popup: between the
    // separator after 印刷 and the one before 全保存終了.
    std::vector<const ResMenuItem*> file = Children(*menu, static_cast<int>(bar[0] - menu->items));
    // Item 22 is read below, so fewer than 23 items must end the test here.
    ASSERT_GE(file.size(), 23u);
    EXPECT_EQ(file[0]->id, 360u);
    EXPECT_EQ(file[18]->id, 352u);
    EXPECT_EQ(file[19]->flags, MF_SEPARATOR);
    // Inserting at position 20 pushes this second separator down, so the new entries land between
    // the two.
    EXPECT_EQ(file[20]->flags, MF_SEPARATOR);
    EXPECT_EQ(file[21]->id, 353u);
    EXPECT_EQ(file[22]->id, 355u);

    // Well formed: depth grows only below a popup, no popup is empty, and
    // no command appears twice.
    std::set<uint32_t> ids;
    for (uint32_t i = 0; i < menu->count; ++i) {
        const ResMenuItem& item = menu->items[i];
        // After the last item the depth counts as 0, so a popup at the very end fails as empty
        // while an ordinary last item passes.
        int next = i + 1 < menu->count ? menu->items[i + 1].depth : 0;
        if (item.flags & MF_POPUP) {
            EXPECT_EQ(next, item.depth + 1) << "empty popup " << item.text;
        } else {
            // An ordinary item may be followed by one at its own depth or any number of levels
            // further out, such as 2 then 0, but never by a deeper one.
            EXPECT_LE(next, item.depth) << i;
        }
        if ((item.flags & (MF_POPUP | MF_SEPARATOR)) == 0) {
            EXPECT_NE(item.text, nullptr) << i;
            EXPECT_TRUE(ids.insert(item.id).second) << "command twice in the menu: " << item.id;
        }
    }
}

TEST_F(KorvoResourcesTest, TradeMenusOfTheToolButtonsHoldTheirTradesCommands) {
    struct Trade {
        UINT menu;
        // Both ends of the range belong to it.
        uint32_t first, last;
    } trades[] = {{450, 600, 654}, {448, 800, 819}, {449, 1000, 1052}};
    for (const Trade& trade : trades) {
        const ResMenu* menu = FindMenuResource(trade.menu);
        ASSERT_NE(menu, nullptr) << trade.menu;
        ASSERT_GT(menu->count, 1u);
        EXPECT_EQ(menu->items[0].flags & MF_POPUP, MF_POPUP);
        int commands = 0;
        // Item 0 is the enclosing popup checked above; a later item at depth 0 would be a second
        // top-level entry and fails.
        for (uint32_t i = 1; i < menu->count; ++i) {
            EXPECT_GE(menu->items[i].depth, 1) << "the first popup holds everything";
            if ((menu->items[i].flags & (MF_POPUP | MF_SEPARATOR)) != 0) continue;
            ++commands;
            EXPECT_GE(menu->items[i].id, trade.first) << trade.menu;
            EXPECT_LE(menu->items[i].id, trade.last) << trade.menu;
        }
        EXPECT_GT(commands, 10) << trade.menu;
    }
}

TEST_F(KorvoResourcesTest, AcceleratorsInTableOrderFirstAltDStartsSeventeen) {
    const ResAccelTable* table = FindAcceleratorResource(157);
    ASSERT_NE(table, nullptr);
    const uint16_t commands[] = {
        327, 16,  342, 335, 335, 262, 306, 17,  432, 539, 703, 700, 521, 431, 360, 351, 352, 356,
        303, 102, 520, 326, 333, 334, 429, 422, 430, 404, 633, 339, 339, 339, 338, 338, 338, 337,
        337, 337, 336, 336, 336, 323, 902, 901, 901, 902, 904, 942, 310, 328, 325, 329, 331, 330,
        332, 100, 101, 103, 104, 500, 501, 502, 250, 252, 254, 256, 251, 253, 255, 257, 266, 268};
    ASSERT_EQ(table->count, 72u);
    // The order is compared as well as the contents, because the lookup below takes the first
    // entry that matches a key. A command may stand here several times, as 339 does, when several
    // keys lead to it.
    for (uint32_t i = 0; i < table->count; ++i) EXPECT_EQ(table->entries[i].cmd, commands[i]) << i;

    struct Key {
        uint8_t fVirt;
        uint16_t key;
        uint16_t firstCommand;
    } keys[] = {
        {FVIRTKEY | FALT, 'D', 17},
        {FVIRTKEY | FCONTROL | FSHIFT, VK_DELETE, 633},
        {FVIRTKEY | FSHIFT, VK_RETURN, 901},
        {FVIRTKEY, VK_F1 + 4, 902},
        {FVIRTKEY, 'B', 342},
        {FVIRTKEY | FCONTROL, VK_NEXT, 331},
        {FVIRTKEY | FSHIFT, VK_F1 + 11, 268},
    };
    for (const Key& k : keys) {
        const ResAccel* first = nullptr;
        // The loop stops once first is set, so a later entry with the same key and modifiers does
        // not count. The flags must be equal as a whole: an entry with Shift added is a different
        // key.
        for (uint32_t i = 0; i < table->count && first == nullptr; ++i) {
            if (table->entries[i].fVirt == k.fVirt && table->entries[i].key == k.key) first = &table->entries[i];
        }
        ASSERT_NE(first, nullptr) << k.firstCommand;
        EXPECT_EQ(first->cmd, k.firstCommand);
    }
}

TEST_F(KorvoResourcesTest, ToolbarsHoldTheirButtonsWithPicturesAndStrings) {
    struct Bar {
        UINT id;
        std::vector<uint32_t> commands;  // 0 = separator
    } bars[] = {
        {255, {360, 351, 356, 0, 307, 308, 309, 0, 310, 0, 700, 703, 0, 352, 0, 706, 0, 303, 0, 343, 344,
               345, 0, 326, 327, 0, 328, 333, 342, 0, 325, 50, 51, 0, 956, 943, 323, 0, 888, 0, 1111, 2222,
               3333, 0, 4444}},
        {254, {100, 101, 103, 104, 102, 108, 134, 107, 109, 113, 111, 112, 114, 116, 117, 105, 106, 110, 131,
               119, 121, 205, 132, 133, 0, 520, 521, 522, 523, 524, 0, 532, 531, 0, 500, 501, 502, 504, 503,
               506, 505}},
        {193, {250, 252, 254, 256, 262, 0, 306, 263, 264, 266, 268, 258, 261, 265, 260, 270, 271, 272, 0,
               209, 202, 213, 200, 204, 212, 0, 408, 407, 423, 426, 429, 405, 406, 404, 422, 430, 633}},
    };
    for (const Bar& expected : bars) {
        const ResToolbar* bar = FindToolbarResource(expected.id);
        ASSERT_NE(bar, nullptr) << expected.id;
        EXPECT_EQ(std::vector<uint32_t>(bar->commands, bar->commands + bar->count), expected.commands);
        // Counts buttons without separators, which take up no cell in the picture strip. In bar
        // 255 the commands 360, 351 and 356 use cells 0 to 2, and 307, after a separator, uses
        // cell 3.
        int buttons = 0;
        for (uint32_t cmd : expected.commands) {
            if (cmd == 0) continue;
            // A picture of its own: something drawn in its cell.
            bool drawn = false;
            for (int y = 0; y < bar->buttonHeight && !drawn; ++y) {
                for (int x = 0; x < bar->buttonWidth && !drawn; ++x) {
                    // The strip is one row of cells stored line by line: y * width finds the line,
                    // buttons * buttonWidth the cell's left edge. With cells 16 wide, cell 3 would
                    // start at column 48. One nonzero pixel is enough.
                    drawn = bar->bitmap.pixels[y * bar->bitmap.width + buttons * bar->buttonWidth + x] != 0;
                }
            }
            EXPECT_TRUE(drawn) << "button " << cmd << " has no picture";
            ++buttons;
            // "prompt\ntip", both present.
            char text[256];
            // Fatal, because text is not initialised and is read right after.
            ASSERT_GT(LoadString(cmd, text, sizeof text), 0) << cmd;
            std::string s = text;
            size_t lf = s.find('\n');
            // The line feed may be neither first nor last: "a\nb" passes with lf 1 and size 3,
            // while "a\n" fails because 2 is not below 2.
            EXPECT_TRUE(lf != std::string::npos && lf > 0 && lf + 1 < s.size()) << cmd;
        }
        // The strip must end with the last button's cell, so a spare picture fails too.
        EXPECT_EQ(bar->bitmap.width, buttons * bar->buttonWidth);
        EXPECT_EQ(bar->bitmap.height, bar->buttonHeight);
    }
    char name[64];
    // The 18 characters are counted without the terminating null.
    EXPECT_EQ(LoadString(57344, name, sizeof name), 18);
    EXPECT_STREQ(name, "KORVO professional");
}

TEST_F(KorvoResourcesTest, CursorsAndIcons) {
    for (UINT id : {275u, 383u, 384u, 385u, 395u}) {
        const ResImage* cursor = FindCursorResource(id);
        ASSERT_NE(cursor, nullptr) << id;
        // Checked before the pixel lookup below, which uses the width as its line length.
        ASSERT_GT(cursor->width, 0);
        // The hot spot is on the picture.
        EXPECT_NE(cursor->pixels[cursor->hotY * cursor->width + cursor->hotX], 0u) << id;
    }
    for (UINT id : {157u, 276u}) {
        const ResImage* icon = FindIconResource(id);
        ASSERT_NE(icon, nullptr) << id;
        EXPECT_EQ(icon->width, 16);
        EXPECT_EQ(icon->height, 16);
    }
}

}  // namespace
