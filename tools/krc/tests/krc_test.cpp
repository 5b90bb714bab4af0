// The resource compiler: what it reads, what it refuses (with the line), and
// the bytes it writes. Inputs are UTF-8 (u8 literals); the expected texts
// are this file's ordinary literals, which the build makes CP932.
#include <gtest/gtest.h>

#include <string>

#include "krc.h"
#include "krc_refusal.h"
#include "platform/resource.h"

namespace krc_test {

namespace {

// Runs resource scripts for menus, accelerators, pictures, toolbars, cursors, icons and strings
// through krc::Parse and checks the resulting Module field by field. ParseGood serves the scripts
// that must be accepted and returns the module even when parsing fails, after recording the line
// and message, so callers assert sizes before indexing. Key names are also tested directly through
// krc::ParseKey, and the last test follows a module on into krc::EmitCpp. Scripts that must be
// refused are listed in one table and handed to ExpectRefusals.
krc::Module ParseGood(const char* text) {
    krc::Module module;
    krc::Error error;
    EXPECT_TRUE(krc::Parse(text, &module, &error)) << "line " << error.line << ": " << error.message;
    return module;
}

// A menu is kept as a flat list in file order, with nesting expressed by depth alone. END adds no
// row, and popups and separators carry id 0. ITEM 365 lies inside two popups and so has depth 2,
// while ITEM 355 after the inner END is back at 1.
TEST(KrcTest, MenuNestingFlagsAndBothMnemonicForms) {
    // Being a raw literal, this hands \t, \x1E and \x1F to the parser undecoded. The key-letter
    // form puts the letter between 0x1E and 0x1F, and the parser rewrites it to the ampersand
    // form, dropping both bytes. A doubled ampersand is kept as it stands and is not counted as a
    // mnemonic.
    krc::Module m = ParseGood(u8R"krc(# a comment line
MENU 157
  POPUP "ﾌｧｲﾙ(&F)"
    ITEM 360 "新規作成(&N)\tCtrl+N"
    SEPARATOR
    POPUP "外部入力(&I)" GRAYED
      ITEM 365 "DXF" CHECKED GRAYED   # trailing comment
    END
    ITEM 355 "終了(&X)"
  END
  POPUP "変形"
    ITEM 208 "線分変形(\x1EX\x1F )"
    ITEM 206 "一括線分結合(\x1EG\x1F)"
    ITEM 7 "A && B"
  END
END
)krc");
    ASSERT_EQ(m.menus.size(), 1u);
    const krc::Menu& menu = m.menus[0];
    EXPECT_EQ(menu.id, 157u);
    struct Expected {
        int depth;
        uint16_t flags;
        uint32_t id;
        std::string text;
    } expected[] = {
        {0, MF_POPUP, 0, "ﾌｧｲﾙ(&F)"},
        {1, 0, 360, "新規作成(&N)\tCtrl+N"},
        {1, MF_SEPARATOR, 0, ""},
        {1, MF_POPUP | MF_GRAYED, 0, "外部入力(&I)"},
        {2, MF_CHECKED | MF_GRAYED, 365, "DXF"},
        {1, 0, 355, "終了(&X)"},
        {0, MF_POPUP, 0, "変形"},
        {1, 0, 208, "線分変形(&X)"},  // key-letter form, blank before ")"
        {1, 0, 206, "一括線分結合(&G)"},  // and without the blank
        {1, 0, 7, "A && B"},
    };
    // Must stop the test on a mismatch: the loop runs over the parsed items and uses the same
    // index in the table.
    ASSERT_EQ(menu.items.size(), std::size(expected));
    for (size_t i = 0; i < menu.items.size(); ++i) {
        EXPECT_EQ(menu.items[i].depth, expected[i].depth) << i;
        EXPECT_EQ(menu.items[i].flags, expected[i].flags) << i;
        EXPECT_EQ(menu.items[i].id, expected[i].id) << i;
        EXPECT_EQ(menu.items[i].text, expected[i].text) << i;
    }
}

// INSERT adds the depth at which it stands to each copied item. Inside "X" that is 1, so "A" goes
// from 0 to 1 and its item 600 from 1 to 2. The item after INSERT is again at depth 1, so the copy
// leaves the nesting of the receiving menu unchanged.
TEST(KrcTest, InsertCopiesAnEarlierMenuAtTheDepthReached) {
    krc::Module m = ParseGood(R"krc(MENU 450
  POPUP "A"
    ITEM 600 "a"
  END
END
MENU 157
  POPUP "X"
    INSERT 450
    ITEM 7 "x"
  END
END
)krc");
    ASSERT_EQ(m.menus.size(), 2u);
    const auto& items = m.menus[1].items;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1].text, "A");
    EXPECT_EQ(items[1].depth, 1);
    EXPECT_EQ(items[2].id, 600u);
    EXPECT_EQ(items[2].depth, 2);
    EXPECT_EQ(items[3].id, 7u);
    EXPECT_EQ(items[3].depth, 1);
}

// Modifiers are accepted in either order and letters in either case, but a repeated modifier, or
// modifiers without a key, are refused. Function keys run from F1 to F24 without a leading zero,
// hence the refused F0, F25 and F05.
TEST(KrcTest, KeyNames) {
    // Part of every accepted row: the key is a virtual-key code and not a character, so "Alt+D"
    // and "alt+d" both give 'D'.
    constexpr uint8_t V = FVIRTKEY;
    struct Case {
        const char* name;
        bool good;
        uint8_t flags;
        // Function keys count up from VK_F1, so F5 is VK_F1 + 4.
        uint16_t key;
    } cases[] = {
        {"Ctrl+Shift+Delete", true, V | FCONTROL | FSHIFT, VK_DELETE},
        {"Shift+Ctrl+Delete", true, V | FCONTROL | FSHIFT, VK_DELETE},
        {"F5", true, V, VK_F1 + 4},
        {"Shift+F12", true, V | FSHIFT, VK_F1 + 11},
        {"F24", true, V, VK_F1 + 23},
        {"Alt+D", true, V | FALT, 'D'},
        {"alt+d", true, V | FALT, 'D'},
        {"B", true, V, 'B'},
        {"Ctrl+1", true, V | FCONTROL, '1'},
        {"Esc", true, V, VK_ESCAPE},
        {"Enter", true, V, VK_RETURN},
        {"Tab", true, V, VK_TAB},
        {"Space", true, V, VK_SPACE},
        {"Ctrl+PageDown", true, V | FCONTROL, VK_NEXT},
        {"PageUp", true, V, VK_PRIOR},
        {"Alt+Left", true, V | FALT, VK_LEFT},
        {"Home", true, V, VK_HOME},
        {"", false, 0, 0},
        {"Ctrl+", false, 0, 0},
        {"+A", false, 0, 0},
        {"Ctrl+Ctrl+A", false, 0, 0},
        {"Hyper+A", false, 0, 0},
        {"AB", false, 0, 0},
        {"F0", false, 0, 0},
        {"F25", false, 0, 0},
        {"F05", false, 0, 0},
        {"Ctrl+Shift", false, 0, 0},
        {"*", false, 0, 0},
    };
    for (const Case& c : cases) {
        uint8_t flags = 0;
        uint16_t key = 0;
        ASSERT_EQ(krc::ParseKey(c.name, &flags, &key), c.good) << c.name;
        // For a refused name only the return value is checked; the zeros in those rows are
        // fillers.
        if (!c.good) continue;
        EXPECT_EQ(flags, c.flags) << c.name;
        EXPECT_EQ(key, c.key) << c.name;
    }
}

// (In a file that starts with a UTF-8 byte-order mark.)
TEST(KrcTest, AcceleratorsKeepFileOrderAndDuplicates) {
    // The byte-order mark is a literal of its own because a hex escape takes every hex digit that
    // follows it. In one ordinary literal, \xBF would swallow the "A" and "CC" would be lost from
    // ACCELERATORS as well.
    krc::Module m = ParseGood("\xEF\xBB\xBF" R"(ACCELERATORS 157
  Ctrl+A 327
  Alt+D 17
  Alt+D 432
  Ctrl+Shift+Delete 633
END
)");
    ASSERT_EQ(m.accelerators.size(), 1u);
    const auto& e = m.accelerators[0].entries;
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].cmd, 327);
    EXPECT_EQ(e[1].cmd, 17);
    EXPECT_EQ(e[2].cmd, 432);
    // Alt+D is bound twice, to 17 and to 432. Both entries stay, in file order, instead of being
    // merged or refused.
    EXPECT_EQ(e[1].key, e[2].key);
    EXPECT_EQ(e[3].fVirt, FVIRTKEY | FCONTROL | FSHIFT);
}

// Pixels are 0xAARRGGBB: palette colours become fully opaque, and "none" is 0, which keeps it
// distinct from black.
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;

// Follows pictures into the resources that use them. "drawn" ends up with black at (0,0), (1,1)
// and (2,1) from its LINE and red at (2,0) from its DOT. "box" has no rows and so starts out empty
// before its RECT.
TEST(KrcTest, PicturesToolbarsCursorsAndStrings) {
    krc::Module m = ParseGood(u8R"krc(PALETTE
  . none
  k #000000
  r #FF0000
END
PICTURE grid 3x2
  "k.r"
  "rk."
END
PICTURE drawn 3x2
  "..."
  "..."
  LINE 0 0 2 1 k
  DOT 2 0 r
END
PICTURE box 3x3
  RECT 0 0 2 2 r
END
TOOLBAR 255 3x2
  BUTTON 360 grid
  SEPARATOR
  BUTTON 351 drawn
END
CURSOR 395 box 1 2
ICON 157 grid
STRINGTABLE
  356 "上書き保存\n上書き保存(Ctrl+S)"
  57344 "KORVO professional"
END
)krc");
    ASSERT_EQ(m.toolbars.size(), 1u);
    const krc::Toolbar& bar = m.toolbars[0];
    // The separator takes a place among the commands as 0 but none in the bitmap, so a command's
    // index is not its picture's index: 351 is command 2 and picture 1.
    EXPECT_EQ(bar.commands, (std::vector<uint32_t>{360, 0, 351}));
    EXPECT_EQ(bar.bitmap.width, 6);  // two pictures side by side, none for the separator
    // Pixels are stored row by row over the joined width of 6. The first six values are the top
    // rows of "grid" and "drawn", the next six their bottom rows.
    EXPECT_EQ(bar.bitmap.height, 2);
    EXPECT_EQ(bar.bitmap.pixels, (std::vector<uint32_t>{kBlack, 0, kRed, kBlack, 0, kRed,  //
                                                         kRed, kBlack, 0, 0, kBlack, kBlack}));
    ASSERT_EQ(m.cursors.size(), 1u);
    EXPECT_EQ(m.cursors[0].hotX, 1);
    EXPECT_EQ(m.cursors[0].hotY, 2);
    // RECT draws an outline only: the middle pixel, index 4, stays 0.
    EXPECT_EQ(m.cursors[0].pixels,
              (std::vector<uint32_t>{kRed, kRed, kRed, kRed, 0, kRed, kRed, kRed, kRed}));
    ASSERT_EQ(m.icons.size(), 1u);
    EXPECT_EQ(m.icons[0].pixels[0], kBlack);
    ASSERT_EQ(m.strings.size(), 2u);
    // A line break is allowed in a string table text, whereas a menu text with one is refused.
    EXPECT_EQ(m.strings[0].text, "上書き保存\n上書き保存(Ctrl+S)");
    EXPECT_EQ(m.strings[1].id, 57344u);
}

TEST(KrcTest, RefusalsNameTheLine) {
    const char* kPalette = "PALETTE\n. none\nk #000000\nEND\n";  // lines 1-4
    const KrcRefusal cases[] = {
        {u8"STRINGTABLE\n1 \"絵文字😀\"\nEND\n", 2, "no CP932 form"},
        {u8"MENU 1\nITEM 5 \"€uro\"\nEND\n", 2, "no CP932 form"},
        {"MENU 1\n  POPUP \"a\"\n    ITEM 5 \"b\"\nEND\n", 1, "without its END"},
        {"MENU 1\nEND\nEND\n", 3, "END without a block"},
        {"MENU 1\nPOPUP \"a(&\"\nEND\nEND\n", 2, "without its letter"},
        {"MENU 1\nITEM 2 \"&a&b\"\nEND\n", 2, "more than one mnemonic"},
        {"MENU 1\nITEM 2 \"a(\\x1EF)\"\nEND\n", 2, "key-letter markup"},
        {"MENU 1\nITEM 2 \"a\\x1EF\\x1F )\"\nEND\n", 2, "key-letter markup"},
        {"MENU 1\nITEM 2 \"a(F\\x1F )\"\nEND\n", 2, "0x1F"},
        {"MENU 1\nITEM 2 \"a\\nb\"\nEND\n", 2, "control character"},
        {"MENU 1\nITEM 0 \"a\"\nEND\n", 2, "out of range"},
        {"MENU 1\nITEM x1 \"a\"\nEND\n", 2, "command id expected"},
        {"MENU 1\nITEM 2 \"a\" BOLD\nEND\n", 2, "GRAYED or CHECKED"},
        {"MENU 1\nITEM 2 \"a\nEND\n", 2, "closing quote"},
        {"MENU 1\nITEM 2 \"\\xA5\"\nEND\n", 2, "write the character itself"},
        {"MENU 1\nITEM 2 \"\\q\"\nEND\n", 2, "unknown escape"},
        {"MENU 1\nEND\nMENU 1\nEND\n", 3, "defined twice"},
        {"MENU 1\nINSERT 2\nEND\nMENU 2\nEND\n", 2, "not defined before"},
        {"MENU 1\nINSERT 1\nEND\n", 2, "not defined before"},
        {"ACCELERATORS 1\nCtrl+Q+ 5\nEND\n", 2, "unknown key"},
        {"ACCELERATORS 1\nHyper+A 5\nEND\n", 2, "unknown key"},
        {"ACCELERATORS 1\nCtrl+A\nEND\n", 2, "expected: <key> <command>"},
        {"ACCELERATORS 1\nCtrl+A 70000\nEND\n", 2, "out of range"},
        {"DIALOGEX 1\n", 1, "unknown keyword"},
        {kPalette + std::string("PICTURE p 2x3\n\"kk\"\n\"k.\"\nEND\n"), 8, "has 2 of its 3 rows"},
        {kPalette + std::string("PICTURE p 2x2\n\"kk\"\n\"k\"\nEND\n"), 7, "row of 1 characters"},
        {kPalette + std::string("PICTURE p 2x1\n\"kz\"\nEND\n"), 6, "palette character"},
        {kPalette + std::string("PICTURE p 2x1\n\"kk\"\n\"kk\"\nEND\n"), 7, "more rows"},
        {kPalette + std::string("PICTURE p 2x2\nDOT 0 0 k\n\"kk\"\nEND\n"), 7, "before the drawing"},
        {kPalette + std::string("PICTURE p 4x4\nLINE 0 0 4 0 k\nEND\n"), 6, "outside the picture"},
        {kPalette + std::string("PICTURE p 4x4\nCIRCLE 2 2 3 k\nEND\n"), 6, "outside the picture"},
        {kPalette + std::string("PICTURE p 4x4\nSPLINE 0 0 k\nEND\n"), 6, "unknown drawing"},
        {kPalette + std::string("PICTURE p 4x4\nEND\nPICTURE p 4x4\nEND\n"), 7, "defined twice"},
        {kPalette + std::string("PICTURE p 4x0\nEND\n"), 5, "out of range"},
        {kPalette + std::string("PICTURE p 1025x1\nEND\n"), 5, "out of range"},
        {kPalette + std::string("PICTURE p 4x4\nEND\nICON 1 q\n"), 7, "unknown picture"},
        {kPalette + std::string("PICTURE p 4x4\nEND\nCURSOR 1 p 4 0\n"), 7, "hot spot x"},
        {kPalette + std::string("PICTURE p 4x4\nEND\nTOOLBAR 1 4x3\nBUTTON 5 p\nEND\n"), 8, "button size"},
        {"PALETTE\nk 000000\nEND\n", 2, "#RRGGBB"},
        {"PALETTE\nk #000000\nk none\nEND\n", 3, "defined twice"},
        {"STRINGTABLE\n5 \"a\"\n5 \"b\"\nEND\n", 3, "defined twice"},
        {"STRINGTABLE\n5 plain\nEND\n", 2, "quoted text"},
    };
    ExpectRefusals(cases);
}

TEST(KrcTest, EmittedTextsAreEscapedBytes) {
    // "ソ" is 0x83 0x5C: its trail byte must stay a byte, not become an
    // escape of the next character.
    krc::Module m = ParseGood(u8"STRINGTABLE\n1 \"ソ0\\\"\"\nEND\nMENU 2\nSEPARATOR\nEND\n");
    std::string cpp = krc::EmitCpp(m, "test_resources", "test");
    // Octal escapes end after three digits, so \1340 is the byte 0x5C followed by the character
    // "0". A hex escape would have run on into that digit. The quote is written as \042.
    EXPECT_NE(cpp.find("{1, \"\\203\\1340\\042\"}"), std::string::npos) << cpp;
    // 2048 is MF_SEPARATOR, 0x800. A separator's text is emitted as a null pointer, although the
    // parsed item holds an empty string.
    EXPECT_NE(cpp.find("{0, 2048, 0, nullptr}"), std::string::npos) << cpp;
    EXPECT_NE(cpp.find("extern const ResourceModule test_resources;"), std::string::npos);
    EXPECT_NE(cpp.find("nullptr, 0,"), std::string::npos);  // no accelerators
}

}  // namespace

}  // namespace krc_test
