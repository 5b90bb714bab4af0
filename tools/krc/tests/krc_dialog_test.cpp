// Dialog templates in the resource compiler: what a DIALOG block reads to
// (kinds, default and worded styles, places), what it refuses with the
// line, and the rows it writes.
#include <gtest/gtest.h>

#include <string>

#include "krc.h"
#include "krc_refusal.h"
#include "platform/resource.h"

namespace krc_dialog_test {

namespace {

// Feeds small dialog scripts through krc::Parse and compares the Module that comes back with
// expected values: first the DIALOG line itself, then single controls, then a dialog with several
// controls. The last test carries on into krc::EmitCpp and looks for exact rows in the generated
// C++ text. Accepted scripts go through ParseGood, which records a failure with the parser's line
// and message but still returns the module. Refused scripts go through ExpectRefusals from the
// shared header. Each test parses its own text, so the tests share no state and can run in any
// order.
krc::Module ParseGood(const std::string& text) {
    krc::Module module;
    krc::Error error;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns a module. The caller may therefore receive a partly filled module,
    // which is why the tests check sizes before they index.
    EXPECT_TRUE(krc::Parse(text, &module, &error)) << "line " << error.line << ": " << error.message;
    return module;
}

TEST(KrcDialogTest, DialogLineCaptionFontPlaceAndStyle) {
    // The clauses stand in a fixed order here: id, caption, size, optional AT, FONT, optional
    // STYLE. The samples also cover an empty caption, a trailing # comment, a negative place and a
    // blank after the comma of AT.
    krc::Module m = ParseGood(u8R"krc(DIALOG 270 "仕上げ記号" 262x91 FONT "ＭＳ Ｐゴシック" 9
END
DIALOG 174 "" 120x30 AT 5,7 FONT "MS PGothic" 10 STYLE thinborder visible   # ours
END
DIALOG 112 "form" 300x200 AT -4, 3 FONT "ＭＳ Ｐゴシック" 8 STYLE child border
END
DIALOG 134 "setup" 100x50 FONT "x" 9 STYLE popup caption sysmodal modalframe minimizebox sysmenu
END
)krc");
    ASSERT_EQ(m.dialogs.size(), 4u);
    // The first dialog has neither AT nor STYLE, so it shows the defaults; the other three are
    // compared by the table below.
    const krc::Dialog& d = m.dialogs[0];
    EXPECT_EQ(d.id, 270u);
    EXPECT_EQ(d.caption, "仕上げ記号");
    EXPECT_EQ(d.face, "ＭＳ Ｐゴシック");
    EXPECT_EQ(d.points, 9);
    EXPECT_EQ(d.cx, 262);
    EXPECT_EQ(d.cy, 91);
    // The flag records whether AT was written at all, so that a dialog without a place can be told
    // from one put at 0,0.
    EXPECT_FALSE(d.placed);
    // Without STYLE a dialog gets popup, caption and system menu. Style words replace that set
    // instead of adding to it: "thinborder visible" on dialog 174 leaves no caption and no system
    // menu. WS_POPUP stays unless "child" is given, and DS_SETFONT is present in all four dialogs.
    EXPECT_EQ(d.style, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT);  // hidden until shown
    // Row i belongs to dialog i + 1, because dialog 0 has been checked above. A new sample dialog
    // needs a row here and a new count in the ASSERT_EQ on the size.
    struct Expected {
        int x, y;
        bool placed;
        int points;
        uint32_t style;
    } expected[] = {
        {5, 7, true, 10, WS_POPUP | WS_BORDER | WS_VISIBLE | DS_SETFONT},
        {-4, 3, true, 8, WS_CHILD | WS_BORDER | DS_SETFONT},
        {0, 0, false, 9,
         WS_POPUP | WS_CAPTION | DS_SYSMODAL | DS_MODALFRAME | WS_MINIMIZEBOX | WS_SYSMENU | DS_SETFONT},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        const krc::Dialog& e = m.dialogs[i + 1];
        EXPECT_EQ(e.x, expected[i].x) << i;
        EXPECT_EQ(e.y, expected[i].y) << i;
        EXPECT_EQ(e.placed, expected[i].placed) << i;
        EXPECT_EQ(e.points, expected[i].points) << i;
        EXPECT_EQ(e.style, expected[i].style) << i;
    }
}

// Each row is one control line, and its whole style is compared for equality, so a stray bit fails
// as surely as a missing one. Style words act in three ways. Some add bits, such as "sort". Some
// take a default away, such as "notabstop" or "hidden". Some replace a choice: COMBOBOX defaults
// to CBS_DROPDOWNLIST, which is 3, and "dropdown" must give CBS_DROPDOWN, which is 2; merely
// OR-ing the two would leave 3.
TEST(KrcDialogTest, EveryKindWithItsDefaultAndWordedStyles) {
    // The base of every row except the "hidden" one, which expects WS_CHILD alone because that
    // word clears WS_VISIBLE.
    constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;
    struct Case {
        // Some rows store u8 literals here, which compiles only while those are arrays of plain
        // char, that is before C++20 or with char8_t turned off.
        const char* line;
        // Paired keywords share a kind and differ in their style only: PUSHBUTTON and
        // DEFPUSHBUTTON are both kPushButton, and the CHECKBOX and RADIO pairs work likewise.
        DialogItemKind kind;
        uint32_t style;
        // Used by the list view words "fullrow" and "gridlines". They need a field of their own
        // because the values overlap with ordinary styles: LVS_EX_GRIDLINES and LVS_REPORT are
        // both 1.
        uint32_t exStyle;
    } cases[] = {
        {u8"STATIC -1 \"サイズ\" 131,22 38x8", DialogItemKind::kStatic, kChild | SS_LEFT, 0},
        {"STATIC 957 \"1/8\" 15,2 42x10 STYLE right noprefix sunken", DialogItemKind::kStatic,
         kChild | SS_RIGHT | SS_NOPREFIX | SS_SUNKEN, 0},
        {"FRAME 956 \"\" 11,12 93x70", DialogItemKind::kFrame, kChild | SS_BLACKFRAME, 0},
        {"FRAME 956 \"\" 11,12 93x70 STYLE etched", DialogItemKind::kFrame, kChild | SS_ETCHEDFRAME, 0},
        {"FRAME 956 \"\" 11,12 93x70 STYLE sunken", DialogItemKind::kFrame, kChild | SS_SUNKEN, 0},
        {"FRAME 956 \"\" 11,12 93x70 STYLE gray sunken", DialogItemKind::kFrame, kChild | SS_GRAYFRAME | SS_SUNKEN, 0},
        {"PICTURE -1 \"bitmap:257\" 1,1 40x40 STYLE center", DialogItemKind::kPicture,
         kChild | SS_BITMAP | SS_CENTERIMAGE, 0},
        {"PICTURE -1 \"icon:157\" 1,1 20x20", DialogItemKind::kPicture, kChild | SS_ICON, 0},
        {u8"GROUPBOX -1 \"線種\" 1,1 80x40", DialogItemKind::kGroupBox, kChild | BS_GROUPBOX, 0},
        {"EDIT 106 \"\" 127,32 60x12 STYLE autohscroll", DialogItemKind::kEdit,
         kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0},
        {"EDIT 1004 \"\" 1,1 60x40 STYLE multiline wantreturn hscroll vscroll notabstop", DialogItemKind::kEdit,
         kChild | WS_BORDER | ES_MULTILINE | ES_WANTRETURN | WS_HSCROLL | WS_VSCROLL, 0},
        {"EDIT 141 \"\" 1,1 60x12 STYLE password readonly number uppercase autovscroll", DialogItemKind::kEdit,
         kChild | WS_BORDER | WS_TABSTOP | ES_PASSWORD | ES_READONLY | ES_NUMBER | ES_UPPERCASE | ES_AUTOVSCROLL,
         0},
        {u8"PUSHBUTTON 323 \"ｷｬﾝｾﾙ\" 201,42 50x14", DialogItemKind::kPushButton,
         kChild | WS_TABSTOP | BS_PUSHBUTTON, 0},
        {"DEFPUSHBUTTON 902 \"OK\" 201,25 50x14 STYLE disabled", DialogItemKind::kPushButton,
         kChild | WS_TABSTOP | BS_DEFPUSHBUTTON | WS_DISABLED, 0},
        {"CHECKBOX 220 \"a\" 1,1 50x10", DialogItemKind::kCheckBox, kChild | WS_TABSTOP | BS_CHECKBOX, 0},
        {"AUTOCHECKBOX 221 \"b\" 1,1 50x10 STYLE lefttext pushlike", DialogItemKind::kCheckBox,
         kChild | WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFTTEXT | BS_PUSHLIKE, 0},
        {"RADIO 300 \"\" 1,1 10x10 STYLE group tabstop", DialogItemKind::kRadio,
         kChild | BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP, 0},
        {"AUTORADIO 301 \"c\" 1,1 10x10 STYLE hidden", DialogItemKind::kRadio, WS_CHILD | BS_AUTORADIOBUTTON, 0},
        {"COMBOBOX 268 \"\" 1,1 76x386", DialogItemKind::kComboBox, kChild | WS_TABSTOP | CBS_DROPDOWNLIST, 0},
        {"COMBOBOX 268 \"\" 1,1 76x386 STYLE dropdown sort vscroll", DialogItemKind::kComboBox,
         kChild | WS_TABSTOP | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL, 0},
        {"COMBOBOX 268 \"\" 1,1 76x86 STYLE simple", DialogItemKind::kComboBox, kChild | WS_TABSTOP | CBS_SIMPLE, 0},
        {"LISTBOX 5 \"\" 1,1 70x70 STYLE sort notify extended vscroll hscroll nointegralheight",
         DialogItemKind::kListBox,
         kChild | WS_BORDER | WS_TABSTOP | LBS_SORT | LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VSCROLL | WS_HSCROLL |
             LBS_NOINTEGRALHEIGHT,
         0},
        {"LISTBOX 5 \"\" 1,1 70x70 STYLE multiple", DialogItemKind::kListBox,
         kChild | WS_BORDER | WS_TABSTOP | LBS_MULTIPLESEL, 0},
        {"LISTVIEW 7 \"\" 1,1 90x70", DialogItemKind::kListView, kChild | WS_BORDER | WS_TABSTOP | LVS_ICON, 0},
        {"LISTVIEW 7 \"\" 1,1 90x70 STYLE report singlesel showselalways fullrow gridlines nosortheader",
         DialogItemKind::kListView,
         kChild | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
         LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES},
        {"LISTVIEW 7 \"\" 1,1 90x70 STYLE list", DialogItemKind::kListView,
         kChild | WS_BORDER | WS_TABSTOP | LVS_LIST, 0},
        {"TREEVIEW 8 \"\" 1,1 90x70 STYLE buttons lines linesatroot showselalways", DialogItemKind::kTreeView,
         kChild | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
         0},
        {"TAB 272 \"\" 1,1 90x70", DialogItemKind::kTab, kChild | WS_TABSTOP, 0},
        {"UPDOWN 277 \"Spin1\" 104,12 6x70 STYLE vert arrowkeys", DialogItemKind::kUpDown,
         kChild | UDS_ARROWKEYS, 0},
        {"UPDOWN 277 \"\" 1,1 20x6 STYLE horz", DialogItemKind::kUpDown, kChild | UDS_HORZ, 0},
        {"TRACKBAR 9 \"\" 1,1 90x14 STYLE autoticks", DialogItemKind::kTrackBar,
         kChild | WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS, 0},
        {"TRACKBAR 9 \"\" 1,1 14x90 STYLE vert noticks border", DialogItemKind::kTrackBar,
         kChild | WS_TABSTOP | TBS_VERT | TBS_NOTICKS | WS_BORDER, 0},
        {"PROGRESS 1013 \"\" 1,1 90x10 STYLE smooth", DialogItemKind::kProgress, kChild | PBS_SMOOTH, 0},
        {"IPADDRESS 464 \"\" 1,1 90x12", DialogItemKind::kIpAddress, kChild | WS_TABSTOP, 0},
        {"SCROLLBAR 10 \"\" 1,1 8x90 STYLE vert", DialogItemKind::kScrollBar, kChild | SBS_VERT, 0},
    };
    for (const Case& c : cases) {
        // The row is wrapped in a minimal dialog. The std::string must come first, since two
        // character pointers cannot be added.
        krc::Module m = ParseGood(std::string(u8"DIALOG 1 \"d\" 300x300 FONT \"f\" 9\n  ") + c.line + "\nEND\n");
        ASSERT_EQ(m.dialogs.size(), 1u) << c.line;
        // A failure here ends the whole test at that row, because items[0] below would be out of
        // bounds.
        ASSERT_EQ(m.dialogs[0].items.size(), 1u) << c.line;
        const krc::DialogItem& item = m.dialogs[0].items[0];
        EXPECT_EQ(item.kind, static_cast<uint8_t>(c.kind)) << c.line;
        // The message prints the parsed style in hexadecimal, so that the differing flag bits can
        // be read off.
        EXPECT_EQ(item.style, c.style) << c.line << std::hex << " got 0x" << item.style;
        EXPECT_EQ(item.exStyle, c.exStyle) << c.line;
    }
}

TEST(KrcDialogTest, ControlsKeepFileOrderTextsAndPlaces) {
    krc::Module m = ParseGood(u8R"krc(DIALOG 270 "仕上げ記号" 262x91 FONT "ＭＳ Ｐゴシック" 9
  FRAME 956 "" 11,12 93x70
  STATIC -1 "サイズ" 131,22 38x8
  STATIC -1 "a\nb \"q\" \\ 表(&S)" 131, 40 38x16   # ours
  DEFPUSHBUTTON 902 "OK" 201,25 50x14
END
)krc");
    // at() throws if no dialog was parsed, where operator[] would be undefined behaviour.
    const auto& items = m.dialogs.at(0).items;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].id, 956);
    // Two controls here carry -1, and both are kept: the rule against repeating an id in a dialog
    // does not apply to it.
    EXPECT_EQ(items[1].id, -1);
    EXPECT_EQ(items[1].text, "サイズ");
    // In CP932 the character 表 ends in the byte 0x5C, the backslash. Decoding escapes after the
    // conversion would take that byte and the "(" behind it for an escape, so this text also pins
    // the order of the two steps.
    EXPECT_EQ(items[2].text, "a\nb \"q\" \\ 表(&S)");
    EXPECT_EQ(items[2].x, 131);
    // Written as "131, 40" in the script: a blank after the comma does not end the place.
    EXPECT_EQ(items[2].y, 40);
    EXPECT_EQ(items[2].cy, 16);
    EXPECT_EQ(items[3].id, 902);
    EXPECT_EQ(items[3].cx, 50);
}

TEST(KrcDialogTest, RefusalsNameTheLine) {
    const std::string head = "DIALOG 1 \"d\" 100x50 FONT \"f\" 9\n";  // line 1
    // The size "0x50" in one row is a width of 0 and a height of 50, not a hexadecimal number, and
    // is refused for its range.
    const KrcRefusal cases[] = {
        {"DIALOG 1 \"d\" 100x50\nEND\n", 1, "expected: DIALOG"},
        {"DIALOG 1 d 100x50 FONT \"f\" 9\nEND\n", 1, "expected: DIALOG"},
        {"DIALOG 1 \"d\" 100x50 AT 1 FONT \"f\" 9\nEND\n", 1, "place x,y"},
        {"DIALOG 1 \"d\" 100x50 FONT \"f\" 0\nEND\n", 1, "out of range"},
        {"DIALOG 1 \"d\" 100x50 FONT \"\" 9\nEND\n", 1, "without a face"},
        {"DIALOG 1 \"d\" 100*50 FONT \"f\" 9\nEND\n", 1, "size WxH"},
        {"DIALOG 1 \"d\" 0x50 FONT \"f\" 9\nEND\n", 1, "out of range"},
        {"DIALOG 0 \"d\" 10x50 FONT \"f\" 9\nEND\n", 1, "out of range"},
        {"DIALOG 1 \"d\" 10x50 FONT \"f\" 9 STYLE\nEND\n", 1, "STYLE without a word"},
        {"DIALOG 1 \"d\" 10x50 FONT \"f\" 9 STYLE popup child\nEND\n", 1, "contradicts"},
        {"DIALOG 1 \"d\" 10x50 FONT \"f\" 9 STYLE caption caption\nEND\n", 1, "given twice"},
        {"DIALOG 1 \"d\" 10x50 FONT \"f\" 9 STYLE hidden\nEND\n", 1, "unknown style word"},
        {"DIALOG 1 \"d\" 10x50 FONT \"f\" 9 caption\nEND\n", 1, "STYLE or the line's end"},
        {u8"DIALOG 1 \"😀\" 10x50 FONT \"f\" 9\nEND\n", 1, "no CP932 form"},
        {"DIALOG 1 \"d\" 10x50 FONT \"f\" 9\nEND\nDIALOG 1 \"e\" 10x50 FONT \"f\" 9\nEND\n", 3, "defined twice"},
        {head + "STATIC -1 \"a\" 1,1 10x8\n", 1, "without its END"},
        {head + "BUTTON 5 \"a\" 1,1 10x8\nEND\n", 2, "control kind or END"},
        {head + "EDIT 5 \"\" 1,1 10x8 STYLE sort\nEND\n", 2, "unknown style word \"sort\""},
        {head + "STATIC -1 \"a\" 1,1 10x8 STYLE left right\nEND\n", 2, "contradicts"},
        {head + "STATIC -1 \"a\" 1,1 10x8 STYLE tabstop notabstop\nEND\n", 2, "contradicts"},
        {head + "TRACKBAR 5 \"\" 1,1 10x8 STYLE autoticks noticks\nEND\n", 2, "contradicts"},
        {head + "COMBOBOX 5 \"\" 1,1 10x8 STYLE dropdown simple\nEND\n", 2, "contradicts"},
        {head + "STATIC -2 \"a\" 1,1 10x8\nEND\n", 2, "out of range"},
        {head + "STATIC a \"a\" 1,1 10x8\nEND\n", 2, "control id expected"},
        {head + "STATIC 5 a 1,1 10x8\nEND\n", 2, "expected: STATIC"},
        {head + "STATIC 5 \"a\" 1 10x8\nEND\n", 2, "place x,y"},
        {head + "STATIC 5 \"a\" 1,y 10x8\nEND\n", 2, "y expected"},
        {head + "STATIC 5 \"a\" 1,1 10\nEND\n", 2, "size WxH"},
        {head + "STATIC 5 \"a\" 1,1 10x-8\nEND\n", 2, "out of range"},
        {head + "STATIC 5 \"a\" 1,1 5000x8\nEND\n", 2, "out of range"},
        {head + "STATIC 5 \"a\\tb\" 1,1 10x8\nEND\n", 2, "control character"},
        {head + "EDIT 5 \"\" 1,1 10x8\nEDIT 6 \"\" 1,1 10x8\nEDIT 5 \"\" 1,1 10x8\nEND\n", 4, "twice in the dialog"},
        {head + "DEFPUSHBUTTON 1 \"OK\" 1,1 10x8\nDEFPUSHBUTTON 2 \"B\" 1,1 10x8\nEND\n", 3, "second default"},
        {head + "PICTURE -1 \"257\" 1,1 10x8\nEND\n", 2, "bitmap:<id>"},
        {head + "PICTURE -1 \"bitmap:x\" 1,1 10x8\nEND\n", 2, "picture id expected"},
        {head + "STATIC 5 \"a\" 1,1 10x8 STYLE\nEND\n", 2, "STYLE without a word"},
        {"STATIC 5 \"a\" 1,1 10x8\n", 1, "unknown keyword"},
    };
    ExpectRefusals(cases);
}

TEST(KrcDialogTest, EmittedDialogRowsAndModuleEntry) {
    // One control and a caption whose CP932 form contains a backslash byte are enough to show
    // every column of both rows.
    krc::Module m = ParseGood(u8"DIALOG 9 \"ソ\" 40x20 AT 1,2 FONT \"f\" 8\n  PUSHBUTTON 2 \"c\" 3,4 5x6\nEND\n");
    std::string cpp = krc::EmitCpp(m, "test_resources", "test");
    // The kind is written as a number, so giving kPushButton another value changes this row. The
    // style 0x50010000 is WS_CHILD 0x40000000, WS_VISIBLE 0x10000000 and WS_TABSTOP 0x00010000;
    // BS_PUSHBUTTON adds 0.
    EXPECT_NE(cpp.find("const ResDialogItem kDialog9[] = {\n    {static_cast<DialogItemKind>(5), 2, \"c\", 3, 4, 5, "
                       "6, 0x50010000u, 0x00000000u},\n};"),
              std::string::npos)
        << cpp;
    // After the id and caption come the place 1,2, the size 40 by 20, the placed flag, face,
    // points, style, and the item array with its count. The style 0x80C80040 is WS_POPUP
    // 0x80000000, WS_CAPTION 0x00C00000, WS_SYSMENU 0x00080000 and DS_SETFONT 0x40.
    EXPECT_NE(cpp.find("{9, \"\\203\\134\", 1, 2, 40, 20, true, \"f\", 8, 0x80C80040u, kDialog9, 1},"),
              std::string::npos)
        << cpp;
    // The closing brace is part of the search, so the dialog table and its count must be the last
    // entries of the module.
    EXPECT_NE(cpp.find("    kDialogs, 1,\n};"), std::string::npos) << cpp;
}

}  // namespace

}  // namespace krc_dialog_test
