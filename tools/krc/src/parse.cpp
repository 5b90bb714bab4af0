// Reading a resource file. The format, line by line ("# " starts a comment
// outside quotes, words are separated by blanks, texts are quoted with the
// escapes \n \t \\ \" and \xHH for a character below 0x80):
//
//   PALETTE                      the characters of the pictures' grids
//     <char> #RRGGBB | none      (none = transparent)
//   END
//   PICTURE <name> <W>x<H>       a picture, defined before it is used:
//     "<W characters>"           H grid rows, or none (all transparent),
//     LINE x1 y1 x2 y2 ... <c>   then drawing on it: a polyline,
//     RECT x1 y1 x2 y2 <c>       a rectangle's outline, a filled one,
//     FILL x1 y1 x2 y2 <c>       a circle, an arc (degrees, counter-
//     CIRCLE cx cy r <c>         clockwise from the right), an ellipse,
//     ARC cx cy r a0 a1 <c>      a pixel; corners inclusive, y downwards
//     ELLIPSE cx cy rx ry <c>
//     DOT x y <c>
//   END
//   MENU <id>
//     POPUP "<text>" [GRAYED] [CHECKED]     nests up to its END
//     ITEM <id> "<text>" [GRAYED] [CHECKED]
//     SEPARATOR
//     INSERT <menu id>           the items of a menu defined before
//   END
//   ACCELERATORS <id>
//     <key> <command>            Ctrl+Shift+Delete, F5, Alt+D, B, ...
//   END
//   TOOLBAR <id> <W>x<H>
//     BUTTON <command> <picture>
//     SEPARATOR
//   END
//   STRINGTABLE
//     <id> "<text>"
//   END
//   CURSOR <id> <picture> <hot x> <hot y>
//   ICON <id> <picture>
//   BITMAP <id> <picture>
//   DIALOG <id> "<caption>" <cx>x<cy> [AT <x>,<y>] FONT "<face>" <points> [STYLE <word>...]
//     <KIND> <id> "<text>" <x>,<y> <w>x<h> [STYLE <word>...]     in tab order
//   END
//
// Dialog places and sizes are dialog units; a control without an id has
// -1. The style words of each kind are in kKinds below; a dialog without
// STYLE is a popup with caption and system menu, hidden until shown, and
// one whose words name neither popup nor child is a popup.
//
// Menu texts mark their mnemonic either as "解除(&F)" or with the key-letter
// form "(", 0x1E, letter, 0x1F, blank, ")"; both become "(&F)".
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "krc.h"
#include "platform/resource.h"
#include "platform/sjis.h"

namespace krc {
namespace {

// One word or one quoted text of a line, with the escapes already resolved. `quoted` keeps a text
// such as "END" or "12" from being taken for a keyword or a number.
struct Token {
    std::string text;
    bool quoted = false;
};

// Thrown for an error in the content of a line. It carries no line number; Parse adds the one the
// parser holds when it catches the fault.
struct Fault {
    std::string message;
};

// A non-empty text of decimal (or hexadecimal) digits only.
bool Digits(std::string_view text, bool hex) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [hex](char c) {
               unsigned char u = static_cast<unsigned char>(c);
               return hex ? std::isxdigit(u) != 0 : std::isdigit(u) != 0;
           });
}

// Splits one line, without its newline, into tokens. A quote also ends a bare word, so ab"cd"
// gives two tokens. On failure `why` is set and `tokens` may hold the part read so far.
bool Tokenize(std::string_view line, std::vector<Token>* tokens, std::string* why) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // The carriage return counts as a blank, so lines ending in CR LF read like those ending
        // in LF.
        if (c == ' ' || c == '\t' || c == '\r') {
            // A '#' opens a comment only where a token could begin and a blank or the line's end
            // follows. #FF0000 therefore stays a word, and so does a#; but '#' itself cannot be a
            // palette character.
            ++i;
        } else if (c == '#' && (i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t')) {
            break;
        } else if (c == '"') {
            Token token;
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d != '\\') {
                    token.text += d;
                    continue;
                }
                // A backslash as the last character leaves `closed` false, so it is reported as a
                // missing closing quote.
                if (i >= line.size()) break;
                char e = line[i++];
                if (e == 'n') {
                    token.text += '\n';
                } else if (e == 't') {
                    token.text += '\t';
                } else if (e == '\\' || e == '"') {
                    // Exactly two hex digits belong to the escape: \x412 is 'A' followed by '2'.
                    // The length test is needed because substr shortens its result at the line's
                    // end, where one digit would pass Digits.
                    token.text += e;
                } else if (e == 'x' && Digits(line.substr(i, 2), true) && i + 2 <= line.size()) {
                    int value = std::stoi(std::string(line.substr(i, 2)), nullptr, 16);
                    // The file is UTF-8, where a single byte from 0x80 up is no character of its
                    // own.
                    if (value >= 0x80) {
                        *why = "\\x escape above 7F: write the character itself";
                        return false;
                    }
                    token.text += static_cast<char>(value);
                    i += 2;
                } else {
                    *why = std::string("unknown escape \\") + e;
                    return false;
                }
            }
            if (!closed) {
                *why = "text without its closing quote";
                return false;
            }
            tokens->push_back(std::move(token));
        } else {
            Token token;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '"') {
                token.text += line[i++];
            }
            tokens->push_back(std::move(token));
        }
    }
    return true;
}

// Reads a bare decimal number, optionally negative, or a hexadecimal one with 0x, and holds it to
// min..max, both included. `what` names the value in the fault. Leading zeros do not mean octal:
// "010" is 10.
long Number(const Token& token, long min, long max, const char* what) {
    const std::string& s = token.text;
    bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    // A sign is taken before decimal digits only: "-0x1" leaves "0x1" to be checked as decimal and
    // is refused. A lone "-" is kept as it is and fails as well.
    size_t start = hex ? 2 : (s.size() > 1 && s[0] == '-' ? 1 : 0);
    std::string_view digits = std::string_view(s).substr(std::min(start, s.size()));
    // The digits are checked before std::stol because it would accept trailing rubbish, and would
    // throw an exception other than Fault on a text without a number. Nine decimal digits still
    // fit a 32-bit long.
    bool good = !token.quoted && digits.size() <= 9 && Digits(digits, hex);
    if (!good) throw Fault{std::string(what) + " expected, found \"" + s + "\""};
    long value = std::stol(s, nullptr, hex ? 16 : 10);
    if (value < min || value > max) {
        throw Fault{std::string(what) + " " + s + " out of range " + std::to_string(min) + ".." +
                    std::to_string(max)};
    }
    return value;
}

// The largest side of a picture (a splash picture of 600 x 163 fits).
constexpr long kMaxSide = 1024;

// "<W>x<H>", each 1..kMaxSide.
void Size(const Token& token, int* width, int* height) {
    // The first 'x' separates the sides, so "16x15" is 16 wide and 15 high. The width cannot be
    // written in hexadecimal: "0x10" splits into width 0, which is out of range.
    size_t x = token.text.find('x');
    if (token.quoted || x == std::string::npos) {
        throw Fault{"size WxH expected, found \"" + token.text + "\""};
    }
    *width = static_cast<int>(Number(Token{token.text.substr(0, x)}, 1, kMaxSide, "width"));
    *height = static_cast<int>(Number(Token{token.text.substr(x + 1)}, 1, kMaxSide, "height"));
}

// Converts a text of the resource file for the module. The parser checks markup and control
// characters on the UTF-8 form and calls this last, so that faults quote the text as it was
// written.
std::string Sjis(const std::string& utf8) {
    std::string sjis;
    // An empty text is let through whatever Utf8ToSjis answers for it.
    if (!Utf8ToSjis(utf8, &sjis) && !utf8.empty()) {
        throw Fault{"text has no CP932 form: \"" + utf8 + "\""};
    }
    return sjis;
}

// Control characters other than those `allowed` are refused.
void CheckControls(const std::string& text, const char* allowed) {
    for (char c : text) {
        // Without the unsigned value the bytes of a multi-byte character would be negative where
        // char is signed, and would count as control characters. A NUL is always refused, since
        // `allowed` ends at its own.
        unsigned char u = static_cast<unsigned char>(c);
        if ((u < 0x20 || u == 0x7F) && std::string_view(allowed).find(c) == std::string_view::npos) {
            throw Fault{"control character " + std::to_string(u) + " in text"};
        }
    }
}

// A menu text: the key-letter form "(" 0x1E L 0x1F [blank] ")" becomes
// "(&L)"; then at most one mnemonic, and it must have its letter.
std::string MenuText(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        char c = utf8[i];
        if (c == '\x1F') throw Fault{"key-letter end 0x1F without its start 0x1E"};
        if (c != '\x1E') {
            out += c;
            continue;
        }
        // For "(", 0x1E, F, 0x1F, blank, ")" the index j is at F and `close` starts two further
        // on, at the blank, then moves to ")". The "(" is already in `out`, so adding "&F)"
        // completes "(&F)".
        size_t j = i + 1;
        bool good = !out.empty() && out.back() == '(' && j + 1 < utf8.size() &&
                    std::isalnum(static_cast<unsigned char>(utf8[j])) && utf8[j + 1] == '\x1F';
        size_t close = j + 2;
        if (good && close < utf8.size() && utf8[close] == ' ') ++close;
        if (!good || close >= utf8.size() || utf8[close] != ')') {
            throw Fault{"key-letter markup must be \"(\", 0x1E, a letter, 0x1F, a blank, \")\""};
        }
        out += '&';
        out += utf8[j];
        out += ')';
        // The loop's own ++i then goes on behind the closing parenthesis, which has been written
        // already.
        i = close;
    }
    // This must follow the rewriting, which removes 0x1E and 0x1F; both would be refused here. The
    // tab stays allowed in a menu text.
    CheckControls(out, "\t");
    int mnemonics = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] != '&') continue;
        // A doubled "&&" is a literal ampersand and is skipped as a pair: "A && B" has no
        // mnemonic, while "&&&F" has one, from its third "&".
        if (i + 1 < out.size() && out[i + 1] == '&') {
            ++i;
            continue;
        }
        if (i + 1 >= out.size() || out[i + 1] == '\t' || out[i + 1] == ' ') {
            throw Fault{"mnemonic \"&\" without its letter"};
        }
        ++mnemonics;
    }
    if (mnemonics > 1) throw Fault{"more than one mnemonic in \"" + out + "\""};
    return Sjis(out);
}

// A picture under construction or finished. The parser fills one between PICTURE and END, and
// resources then take copies of its pixels.
struct Picture {
    int width = 0;
    int height = 0;
    // Grid rows read so far, and thus the index of the next one. Zero at END means the picture has
    // no grid, which is allowed.
    int rows = 0;
    // Set by the first drawing line; from then on grid rows are refused.
    bool drawn = false;
    int line = 0;
    // Row by row from the top, width * height values of the form 0xAARRGGBB. Zero is transparent.
    std::vector<uint32_t> pixels;
};

// Draws on a Picture it does not own, whose pixels must already have their full size. Lines and
// arcs both end in Plot, so one bounds check covers them.
class Canvas {
public:
    explicit Canvas(Picture* picture) : p_(picture) {}
    // Drawing is not clipped: one pixel outside the picture makes the whole resource file fail.
    // This check also keeps the index below within `pixels`.
    void Plot(int x, int y, uint32_t colour) {
        if (x < 0 || y < 0 || x >= p_->width || y >= p_->height) {
            throw Fault{"drawn outside the picture at " + std::to_string(x) + "," + std::to_string(y)};
        }
        p_->pixels[static_cast<size_t>(y) * p_->width + x] = colour;
    }
    // Bresenham's line in whole numbers, for all directions and with both ends plotted. From 0,0
    // to 3,1 it sets 0,0 1,0 2,1 3,1. Equal ends give a single pixel.
    void Line(int x0, int y0, int x1, int y1, uint32_t colour) {
        int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            Plot(x0, y0, colour);
            if (x0 == x1 && y0 == y1) break;
            // Both tests below must see the same error value, because one step may move in x and
            // in y. Using `err` after its first change would bend the line.
            int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }
    // An elliptic arc by angle steps fine enough to leave no gap.
    void Arc(int cx, int cy, int rx, int ry, double a0, double a1, uint32_t colour) {
        // Not the tree's pi: the resource pictures' arcs were drawn with it; a double's pi moves pixels.
        constexpr double kPi = 3.14159265358979;
        double from = a0 * kPi / 180, to = a1 * kPi / 180;
        // An end before the start means passing through 0 degrees: 270 to 90 becomes 270 to 450,
        // the right half. Equal angles are left alone and give a single point, not a full circle.
        if (to < from) to += 2 * kPi;
        // About four steps for each pixel of arc length: a full circle of radius 10 takes 251. The
        // minimum of 8 keeps the division below from meeting zero, as it would for radius 0.
        int steps = std::max(8, static_cast<int>((to - from) * std::max(rx, ry) * 4));
        for (int i = 0; i <= steps; ++i) {
            // Computed anew from `i` instead of by adding a step each time, so rounding errors do
            // not pile up and the last step lands on the end angle.
            double t = from + (to - from) * i / steps;
            // The sine is subtracted because y grows downwards; this makes growing angles run
            // counter-clockwise.
            Plot(cx + static_cast<int>(std::lround(rx * std::cos(t))),
                 cy - static_cast<int>(std::lround(ry * std::sin(t))), colour);
        }
    }

private:
    Picture* p_;
};

// A style word: the bits it sets and clears. Words of the same nonzero
// `group` exclude each other (one type, one orientation).
struct StyleWord {
    const char* word;
    uint32_t set;
    // Cleared before `set` is applied. A word needs it when its own bits are zero, or when it must
    // undo a bit of the kind's base, as "notabstop" does with WS_TABSTOP.
    uint32_t clear;
    // Group 1 has a further meaning: a word of it keeps DialogItemLine from putting in the kind's
    // default type. Zero means that the word excludes no other.
    int group;
    // Last and with a default, so that the many rows without extended bits can leave it out.
    uint32_t exStyle = 0;
};

// The starting bits of the kinds that have a frame and take part in tabbing. The word "notabstop"
// can still remove the tab stop.
constexpr uint32_t kBox = WS_BORDER | WS_TABSTOP;

// A control kind of the resource file: its DialogItemKind, its bits
// without words, the type it takes when no group-1 word is given (with the
// mask that type lives in), and its own words.
struct ControlKind {
    const char* name;
    DialogItemKind kind;
    uint32_t base;
    uint32_t defaultType;
    // Zero means the kind has no default type, and `defaultType` is then ignored.
    uint32_t typeMask;
    std::vector<StyleWord> words;
};

// The table DialogItemLine looks control kinds up in. The first row with a matching name wins, so
// names must differ; the order of the rows has no other effect. It is built on the first call and
// then shared.
const std::vector<ControlKind>& Kinds() {
    // Shared by the six button kinds below; each row gets its own copy.
    static const std::vector<StyleWord> kButtonWords = {{"pushlike", BS_PUSHLIKE, 0, 0},
                                                        {"lefttext", BS_LEFTTEXT, 0, 0}};
    // Bits in the third column are in force before the STYLE words and without any. RADIO and
    // AUTORADIO have no WS_TABSTOP there, so a radio button that should be a tab stop needs the
    // word "tabstop".
    static const std::vector<ControlKind> kinds = {
        {"STATIC", DialogItemKind::kStatic, 0, SS_LEFT, SS_TYPEMASK,
         {{"left", SS_LEFT, 0, 1}, {"center", SS_CENTER, 0, 1}, {"right", SS_RIGHT, 0, 1},
          {"noprefix", SS_NOPREFIX, 0, 0}, {"sunken", SS_SUNKEN, 0, 0}}},
        {"FRAME", DialogItemKind::kFrame, 0, SS_BLACKFRAME, SS_TYPEMASK,
         {{"black", SS_BLACKFRAME, 0, 1}, {"gray", SS_GRAYFRAME, 0, 1}, {"white", SS_WHITEFRAME, 0, 1},
          {"etched", SS_ETCHEDFRAME, 0, 1}, {"sunken", SS_SUNKEN, 0, 0}}},
        {"PICTURE", DialogItemKind::kPicture, 0, 0, 0, {{"center", SS_CENTERIMAGE, 0, 0}}},
        {"GROUPBOX", DialogItemKind::kGroupBox, BS_GROUPBOX, 0, 0, {}},
        {"EDIT", DialogItemKind::kEdit, kBox, 0, 0,
         {{"autohscroll", ES_AUTOHSCROLL, 0, 0},
          {"autovscroll", ES_AUTOVSCROLL, 0, 0},
          {"multiline", ES_MULTILINE, 0, 0},
          {"password", ES_PASSWORD, 0, 0},
          {"readonly", ES_READONLY, 0, 0},
          {"wantreturn", ES_WANTRETURN, 0, 0},
          {"number", ES_NUMBER, 0, 0},
          {"hscroll", WS_HSCROLL, 0, 0},
          {"vscroll", WS_VSCROLL, 0, 0},
          {"uppercase", ES_UPPERCASE, 0, 0}}},
        {"PUSHBUTTON", DialogItemKind::kPushButton, BS_PUSHBUTTON | WS_TABSTOP, 0, 0, kButtonWords},
        {"DEFPUSHBUTTON", DialogItemKind::kPushButton, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 0, kButtonWords},
        {"CHECKBOX", DialogItemKind::kCheckBox, BS_CHECKBOX | WS_TABSTOP, 0, 0, kButtonWords},
        {"AUTOCHECKBOX", DialogItemKind::kCheckBox, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 0, kButtonWords},
        {"RADIO", DialogItemKind::kRadio, BS_RADIOBUTTON, 0, 0, kButtonWords},
        {"AUTORADIO", DialogItemKind::kRadio, BS_AUTORADIOBUTTON, 0, 0, kButtonWords},
        {"COMBOBOX", DialogItemKind::kComboBox, WS_TABSTOP, CBS_DROPDOWNLIST, 0x3,
         {{"dropdownlist", CBS_DROPDOWNLIST, 0, 1}, {"dropdown", CBS_DROPDOWN, 0, 1},
          {"simple", CBS_SIMPLE, 0, 1}, {"sort", CBS_SORT, 0, 0}, {"vscroll", WS_VSCROLL, 0, 0}}},
        {"LISTBOX", DialogItemKind::kListBox, kBox, 0, 0,
         {{"sort", LBS_SORT, 0, 0},
          {"notify", LBS_NOTIFY, 0, 0},
          {"multiple", LBS_MULTIPLESEL, 0, 1},
          {"extended", LBS_EXTENDEDSEL, 0, 1},
          {"vscroll", WS_VSCROLL, 0, 0},
          {"hscroll", WS_HSCROLL, 0, 0},
          {"nointegralheight", LBS_NOINTEGRALHEIGHT, 0, 0}}},
        {"LISTVIEW", DialogItemKind::kListView, kBox, LVS_ICON, LVS_TYPEMASK,
         {{"report", LVS_REPORT, 0, 1},
          {"list", LVS_LIST, 0, 1},
          {"icon", LVS_ICON, 0, 1},
          {"smallicon", LVS_SMALLICON, 0, 1},
          {"singlesel", LVS_SINGLESEL, 0, 0},
          {"showselalways", LVS_SHOWSELALWAYS, 0, 0},
          {"fullrow", 0, 0, 0, LVS_EX_FULLROWSELECT},
          {"gridlines", 0, 0, 0, LVS_EX_GRIDLINES},
          {"nosortheader", LVS_NOSORTHEADER, 0, 0}}},
        {"TREEVIEW", DialogItemKind::kTreeView, kBox, 0, 0,
         {{"buttons", TVS_HASBUTTONS, 0, 0},
          {"lines", TVS_HASLINES, 0, 0},
          {"linesatroot", TVS_LINESATROOT, 0, 0},
          {"showselalways", TVS_SHOWSELALWAYS, 0, 0}}},
        {"TAB", DialogItemKind::kTab, WS_TABSTOP, 0, 0, {}},
        {"UPDOWN", DialogItemKind::kUpDown, 0, 0, 0,
         {{"vert", 0, UDS_HORZ, 1}, {"horz", UDS_HORZ, 0, 1}, {"arrowkeys", UDS_ARROWKEYS, 0, 0}}},
        {"TRACKBAR", DialogItemKind::kTrackBar, WS_TABSTOP, 0, 0,
         {{"horz", TBS_HORZ, TBS_VERT, 1},
          {"vert", TBS_VERT, 0, 1},
          {"autoticks", TBS_AUTOTICKS, 0, 2},
          {"noticks", TBS_NOTICKS, 0, 2}}},
        {"PROGRESS", DialogItemKind::kProgress, 0, 0, 0, {{"smooth", PBS_SMOOTH, 0, 0}}},
        {"IPADDRESS", DialogItemKind::kIpAddress, WS_TABSTOP, 0, 0, {}},
        {"SCROLLBAR", DialogItemKind::kScrollBar, 0, 0, 0,
         {{"horz", SBS_HORZ, SBS_VERT, 1}, {"vert", SBS_VERT, 0, 1}}},
    };
    return kinds;
}

// Words every control takes.
const std::vector<StyleWord>& CommonWords() {
    // The tab stop words use group 9 because groups are compared across a control's own and common
    // words. With 1 or 2 they would clash with type, orientation or tick words.
    static const std::vector<StyleWord> words = {
        {"disabled", WS_DISABLED, 0, 0},   {"hidden", 0, WS_VISIBLE, 0},      {"group", WS_GROUP, 0, 0},
        {"tabstop", WS_TABSTOP, 0, 9},     {"notabstop", 0, WS_TABSTOP, 9},   {"border", WS_BORDER, 0, 0},
    };
    return words;
}

// The words of a DIALOG line. They start from a style of zero, so none has anything to clear.
// Controls do not see this list, nor dialogs the common words.
const std::vector<StyleWord>& DialogWords() {
    static const std::vector<StyleWord> words = {
        {"popup", WS_POPUP, 0, 1},
        {"child", WS_CHILD, 0, 1},
        {"caption", WS_CAPTION, 0, 0},
        {"sysmenu", WS_SYSMENU, 0, 0},
        {"minimizebox", WS_MINIMIZEBOX, 0, 0},
        {"modalframe", DS_MODALFRAME, 0, 0},
        {"visible", WS_VISIBLE, 0, 0},
        {"border", WS_BORDER, 0, 0},
        {"thinborder", WS_BORDER, 0, 0},
        {"sysmodal", DS_SYSMODAL, 0, 0},
    };
    return words;
}

// Units of a dialog: places within -kMaxUnits..kMaxUnits, sizes up to it.
constexpr long kMaxUnits = 4000;

// Joins "11," "12" or "11" "," "12" (blanks around the comma) into "11,12",
// so that a place reads as one token.
std::vector<Token> JoinCommas(const std::vector<Token>& t) {
    std::vector<Token> out;
    for (const Token& token : t) {
        // The test looks at the last joined token, not at the last input token, so "11" "," "12"
        // grows in two steps: "11," and then "11,12". Quoted texts never join, even when they
        // begin or end with a comma.
        bool joins = !out.empty() && !token.quoted && !out.back().quoted &&
                     ((!out.back().text.empty() && out.back().text.back() == ',') ||
                      (!token.text.empty() && token.text.front() == ','));
        if (joins) {
            out.back().text += token.text;
        } else {
            out.push_back(token);
        }
    }
    return out;
}

// The block whose lines are being read. Blocks do not nest; the popups inside a menu are counted
// in `depth_` instead.
enum class Block { None, Palette, Picture, Menu, Accelerators, Toolbar, StringTable, Dialog };

// Reads the file one line at a time, with `block_` deciding which method gets a line. An opening
// line appends its menu, table, toolbar or dialog to the module, and the lines that follow extend
// the last one in that list. Pictures stay in the parser and reach the module only as copies.
// Errors leave as Fault, after which the parser is not meant to go on.
class Parser {
public:
    explicit Parser(Module* module) : m_(module) {}

    void Line(int number, const std::vector<Token>& t) {
        // Set before anything can throw, because Parse takes the line of a fault from here.
        line_ = number;
        if (t.empty()) return;
        // A quoted first token counts as an empty keyword, so a grid row or text reading "END"
        // does not close the block.
        const std::string& head = t[0].quoted ? std::string() : t[0].text;
        // END must stand alone. In an ACCELERATORS block "END 120" therefore goes on to AccelLine,
        // where it names the End key.
        if (head == "END" && t.size() == 1) {
            End();
            return;
        }
        switch (block_) {
            case Block::None: TopLevel(t); break;
            case Block::Palette: PaletteEntry(t); break;
            case Block::Picture: PictureLine(t); break;
            case Block::Menu: MenuLine(t); break;
            case Block::Accelerators: AccelLine(t); break;
            case Block::Toolbar: ToolbarLine(t); break;
            case Block::StringTable: StringLine(t); break;
            // Commas are joined for dialog lines alone, the ones that contain places.
            case Block::Dialog: DialogItemLine(JoinCommas(t)); break;
        }
    }

    // At the end of the file: every block closed.
    void Finish() {
        if (block_ != Block::None) {
            // Points the error at the line that opened the block, since the end of the file says
            // little about where END was forgotten. A popup left open ends here too, because its
            // menu is still open.
            line_ = blockLine_;
            throw Fault{"block without its END"};
        }
    }

    int line() const { return line_; }

private:
    // The bounds are inclusive and the count contains the keyword: PICTURE <name> <W>x<H> is 3.
    static void Count(const std::vector<Token>& t, size_t min, size_t max, const char* form) {
        if (t.size() < min || t.size() > max) throw Fault{std::string("expected: ") + form};
    }

    // Remembers the opening line for Finish. An opening line comes here after its checks, when the
    // state its block needs has been set up.
    void Open(Block block) {
        block_ = block;
        blockLine_ = line_;
    }

    // Must be called before the new item is appended, or the item would find itself. Each list is
    // checked by itself, so a menu and a dialog may have the same id.
    template <class T>
    void Unique(const std::vector<T>& list, uint32_t id, const char* kind) {
        for (const T& item : list) {
            if (item.id == id) throw Fault{std::string(kind) + " " + std::to_string(id) + " defined twice"};
        }
    }

    // A picture enters the map at its END, so it cannot be used before that. The reference stays
    // valid while the parser lives, as nothing is ever erased from the map.
    const Picture& PictureNamed(const Token& name) {
        auto found = pictures_.find(name.text);
        if (name.quoted || found == pictures_.end()) throw Fault{"unknown picture \"" + name.text + "\""};
        return found->second;
    }

    // Copies the pixels, so one picture can serve several icons, cursors and bitmaps. The hot spot
    // is left at its default for the CURSOR branch to fill in.
    Image ImageOf(uint32_t id, const Picture& picture) {
        Image image;
        image.id = id;
        image.width = picture.width;
        image.height = picture.height;
        image.pixels = picture.pixels;
        return image;
    }

    void TopLevel(const std::vector<Token>& t) {
        const std::string& head = t[0].text;
        if (t[0].quoted) throw Fault{"a keyword expected, found a text"};
        if (head == "PALETTE") {
            Count(t, 1, 1, "PALETTE");
            Open(Block::Palette);
        } else if (head == "PICTURE") {
            Count(t, 3, 3, "PICTURE <name> <W>x<H>");
            if (t[1].quoted || pictures_.count(t[1].text)) {
                throw Fault{"picture \"" + t[1].text + "\" defined twice"};
            }
            Picture picture;
            Size(t[2], &picture.width, &picture.height);
            picture.line = line_;
            // Every pixel starts transparent, which is what a picture without grid rows is drawn
            // on.
            picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, 0);
            // Name and picture wait in the parser until END has checked the rows.
            pictureName_ = t[1].text;
            picture_ = picture;
            Open(Block::Picture);
        } else if (head == "MENU") {
            Count(t, 2, 2, "MENU <id>");
            uint32_t id = static_cast<uint32_t>(Number(t[1], 1, 65535, "menu id"));
            Unique(m_->menus, id, "menu");
            m_->menus.push_back(Menu{id, {}});
            // Popups are counted anew for each menu, and END closes the menu itself only at zero.
            depth_ = 0;
            Open(Block::Menu);
        } else if (head == "ACCELERATORS") {
            Count(t, 2, 2, "ACCELERATORS <id>");
            uint32_t id = static_cast<uint32_t>(Number(t[1], 1, 65535, "accelerator table id"));
            Unique(m_->accelerators, id, "accelerator table");
            m_->accelerators.push_back(AccelTable{id, {}});
            Open(Block::Accelerators);
        } else if (head == "TOOLBAR") {
            Count(t, 3, 3, "TOOLBAR <id> <W>x<H>");
            Toolbar bar;
            bar.id = static_cast<uint32_t>(Number(t[1], 1, 65535, "toolbar id"));
            Unique(m_->toolbars, bar.id, "toolbar");
            Size(t[2], &bar.buttonWidth, &bar.buttonHeight);
            // The toolbar's button pictures become one strip under the toolbar's own id. Its width
            // and pixels follow in End, when the number of buttons is known.
            bar.bitmap.id = bar.id;
            bar.bitmap.height = bar.buttonHeight;
            m_->toolbars.push_back(bar);
            // The list still holds the pictures of the toolbar before.
            buttons_.clear();
            Open(Block::Toolbar);
        } else if (head == "STRINGTABLE") {
            Count(t, 1, 1, "STRINGTABLE");
            Open(Block::StringTable);
        } else if (head == "CURSOR") {
            Count(t, 5, 5, "CURSOR <id> <picture> <hot x> <hot y>");
            uint32_t id = static_cast<uint32_t>(Number(t[1], 1, 65535, "cursor id"));
            Unique(m_->cursors, id, "cursor");
            const Picture& picture = PictureNamed(t[2]);
            Image image = ImageOf(id, picture);
            // The hot spot must be a pixel of the picture: 0..31 for one 32 wide.
            image.hotX = static_cast<int>(Number(t[3], 0, picture.width - 1, "hot spot x"));
            image.hotY = static_cast<int>(Number(t[4], 0, picture.height - 1, "hot spot y"));
            m_->cursors.push_back(image);
        } else if (head == "DIALOG") {
            DialogLine(JoinCommas(t));
            Open(Block::Dialog);
        } else if (head == "ICON" || head == "BITMAP") {
            Count(t, 3, 3, "ICON|BITMAP <id> <picture>");
            // Icons and bitmaps have separate lists, so the same id may appear once in each.
            std::vector<Image>& list = head == "ICON" ? m_->icons : m_->bitmaps;
            uint32_t id = static_cast<uint32_t>(Number(t[1], 1, 65535, "image id"));
            Unique(list, id, head == "ICON" ? "icon" : "bitmap");
            list.push_back(ImageOf(id, PictureNamed(t[2])));
        } else {
            throw Fault{"unknown keyword \"" + head + "\""};
        }
    }

    void End() {
        switch (block_) {
            case Block::None: throw Fault{"END without a block"};
            case Block::Picture:
                // Either no grid at all or all of its rows; a partly filled grid is taken for a
                // mistake.
                if (picture_.rows != 0 && picture_.rows != picture_.height) {
                    throw Fault{"picture \"" + pictureName_ + "\" has " + std::to_string(picture_.rows) +
                                " of its " + std::to_string(picture_.height) + " rows"};
                }
                pictures_[pictureName_] = picture_;
                break;
            case Block::Menu:
                // This END closes the innermost popup. Returning here skips the reset of `block_`
                // below, so the menu stays open.
                if (depth_ > 0) {
                    --depth_;
                    return;
                }
                break;
            case Block::Toolbar: {
                Toolbar& bar = m_->toolbars.back();
                // Separators take no room in the strip. Without buttons the width is 0, the strip
                // is empty and the loop does nothing.
                bar.bitmap.width = bar.buttonWidth * static_cast<int>(buttons_.size());
                bar.bitmap.pixels.assign(static_cast<size_t>(bar.bitmap.width) * bar.buttonHeight, 0);
                for (size_t b = 0; b < buttons_.size(); ++b) {
                    for (int y = 0; y < bar.buttonHeight; ++y) {
                        // Copies row by row, as a button's rows lie apart in the wider strip. With
                        // three 16 x 15 buttons the strip is 48 wide, and row 1 of button 2 goes
                        // from offset 16 of its picture to 1 * 48 + 2 * 16 = 80.
                        std::copy_n(buttons_[b]->pixels.begin() + static_cast<long>(y) * bar.buttonWidth,
                                    bar.buttonWidth,
                                    bar.bitmap.pixels.begin() + static_cast<long>(y) * bar.bitmap.width +
                                        static_cast<long>(b) * bar.buttonWidth);
                    }
                }
                break;
            }
            default: break;
        }
        block_ = Block::None;
    }

    void PaletteEntry(const std::vector<Token>& t) {
        Count(t, 2, 2, "<char> #RRGGBB|none");
        // One byte, in fact: a character outside ASCII takes several in UTF-8 and is refused. Grid
        // rows rely on this, since they match bytes to columns.
        if (t[0].quoted || t[0].text.size() != 1) throw Fault{"palette entry: one character expected"};
        char c = t[0].text[0];
        // The palette lasts for the whole file. A second PALETTE block adds to it, and a character
        // may not be repeated there either.
        if (palette_.count(c)) throw Fault{std::string("palette character '") + c + "' defined twice"};
        const std::string& v = t[1].text;
        uint32_t colour = 0;
        if (v == "none") {
            colour = 0;
        } else if (v.size() == 7 && v[0] == '#' && Digits(std::string_view(v).substr(1), true)) {
            // The alpha byte FF marks the colour opaque: #FF8000 becomes 0xFFFF8000. Black becomes
            // 0xFF000000 and so stays distinct from none, which is 0.
            colour = 0xFF000000u | static_cast<uint32_t>(std::stoul(v.substr(1), nullptr, 16));
        } else {
            throw Fault{"colour #RRGGBB or none expected, found \"" + v + "\""};
        }
        palette_[c] = colour;
    }

    // Turns a palette character into its pixel value, for grid rows and drawing lines alike.
    // Characters must be defined before the line that uses them.
    uint32_t Colour(const Token& token) {
        auto found = palette_.find(token.text.empty() ? '\0' : token.text[0]);
        if (token.quoted || token.text.size() != 1 || found == palette_.end()) {
            throw Fault{"palette character expected, found \"" + token.text + "\""};
        }
        return found->second;
    }

    int Coord(const Token& token) {
        // Wider than the picture on purpose: the centre of an arc may lie outside as long as its
        // pixels do not. Plot makes the exact check.
        return static_cast<int>(Number(token, -kMaxSide, 2 * kMaxSide, "coordinate"));
    }

    void PictureLine(const std::vector<Token>& t) {
        Picture& p = picture_;
        if (t[0].quoted) {
            Count(t, 1, 1, "one grid row per line");
            // A row after a drawing line would paint over what was drawn.
            if (p.drawn) throw Fault{"grid rows must come before the drawing"};
            if (p.rows >= p.height) throw Fault{"more rows than the picture's height"};
            // Must hold before the loop below, which reads `width` characters of the text.
            if (static_cast<int>(t[0].text.size()) != p.width) {
                throw Fault{"row of " + std::to_string(t[0].text.size()) + " characters in a picture " +
                            std::to_string(p.width) + " wide"};
            }
            for (int x = 0; x < p.width; ++x) {
                // A blank in a row is a fault, not a transparent pixel: the palette takes its
                // characters as bare words, so transparency needs a visible character defined as
                // none.
                p.pixels[static_cast<size_t>(p.rows) * p.width + x] = Colour(Token{std::string(1, t[0].text[x])});
            }
            ++p.rows;
            return;
        }
        p.drawn = true;
        Canvas canvas(&p);
        const std::string& op = t[0].text;
        // Each drawing ends with its colour, so it is looked up before the drawing's name is. A
        // line with an unknown name and a bad colour reports the colour.
        uint32_t colour = Colour(t.back());
        if (op == "LINE") {
            // Without the name and the colour an even number of coordinates must remain, at least
            // four.
            if (t.size() < 6 || (t.size() - 2) % 2 != 0) throw Fault{"expected: LINE x1 y1 x2 y2 ... <c>"};
            for (size_t i = 1; i + 3 < t.size(); i += 2) {
                canvas.Line(Coord(t[i]), Coord(t[i + 1]), Coord(t[i + 2]), Coord(t[i + 3]), colour);
            }
        } else if (op == "RECT" || op == "FILL") {
            Count(t, 6, 6, "RECT|FILL x1 y1 x2 y2 <c>");
            int x1 = Coord(t[1]), y1 = Coord(t[2]), x2 = Coord(t[3]), y2 = Coord(t[4]);
            // The corners may come in any order, and both belong to the rectangle. RECT and FILL
            // walk the same pixels; RECT plots those on one of the four sides.
            for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
                for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) {
                    if (op == "FILL" || x == x1 || x == x2 || y == y1 || y == y2) canvas.Plot(x, y, colour);
                }
            }
        } else if (op == "CIRCLE") {
            Count(t, 5, 5, "CIRCLE cx cy r <c>");
            int r = static_cast<int>(Number(t[3], 0, kMaxSide, "radius"));
            canvas.Arc(Coord(t[1]), Coord(t[2]), r, r, 0, 360, colour);
        } else if (op == "ARC") {
            Count(t, 7, 7, "ARC cx cy r a0 a1 <c>");
            int r = static_cast<int>(Number(t[3], 0, kMaxSide, "radius"));
            // The end angle may go up to 720, so an arc through 0 degrees can be written as 270
            // 450 or, with the same result, as 270 90.
            canvas.Arc(Coord(t[1]), Coord(t[2]), r, r, static_cast<double>(Number(t[4], 0, 360, "angle")),
                       static_cast<double>(Number(t[5], 0, 720, "angle")), colour);
        } else if (op == "ELLIPSE") {
            Count(t, 6, 6, "ELLIPSE cx cy rx ry <c>");
            canvas.Arc(Coord(t[1]), Coord(t[2]), static_cast<int>(Number(t[3], 0, kMaxSide, "radius")),
                       static_cast<int>(Number(t[4], 0, kMaxSide, "radius")), 0, 360, colour);
        } else if (op == "DOT") {
            Count(t, 4, 4, "DOT x y <c>");
            canvas.Plot(Coord(t[1]), Coord(t[2]), colour);
        } else {
            throw Fault{"unknown drawing \"" + op + "\""};
        }
    }

    // Reads the flag words from t[from] to the line's end. None gives 0, and a repeated word
    // changes nothing.
    uint16_t ItemFlags(const std::vector<Token>& t, size_t from) {
        uint16_t flags = 0;
        for (size_t i = from; i < t.size(); ++i) {
            if (!t[i].quoted && t[i].text == "GRAYED") {
                flags |= MF_GRAYED;
            } else if (!t[i].quoted && t[i].text == "CHECKED") {
                flags |= MF_CHECKED;
            } else {
                throw Fault{"GRAYED or CHECKED expected, found \"" + t[i].text + "\""};
            }
        }
        return flags;
    }

    // A menu is kept as a flat list in file order, where `depth` alone tells which popup an item
    // belongs to. Each item is appended to the menu opened last.
    void MenuLine(const std::vector<Token>& t) {
        Menu& menu = m_->menus.back();
        MenuItem item;
        // Taken before POPUP raises `depth_`, so a popup stands at its parent's level and its
        // items one deeper: a popup at 0 has items at 1.
        item.depth = depth_;
        const std::string& head = t[0].quoted ? std::string() : t[0].text;
        if (head == "POPUP") {
            if (t.size() < 2 || !t[1].quoted) throw Fault{"expected: POPUP \"<text>\" [GRAYED] [CHECKED]"};
            item.flags = static_cast<uint16_t>(MF_POPUP | ItemFlags(t, 2));
            item.text = MenuText(t[1].text);
            ++depth_;
        } else if (head == "ITEM") {
            if (t.size() < 3 || !t[2].quoted) throw Fault{"expected: ITEM <id> \"<text>\" [GRAYED] [CHECKED]"};
            item.id = static_cast<uint32_t>(Number(t[1], 1, 65535, "command id"));
            item.flags = ItemFlags(t, 3);
            item.text = MenuText(t[2].text);
        } else if (head == "SEPARATOR") {
            Count(t, 1, 1, "SEPARATOR");
            item.flags = MF_SEPARATOR;
        } else if (head == "INSERT") {
            Count(t, 2, 2, "INSERT <menu id>");
            uint32_t id = static_cast<uint32_t>(Number(t[1], 1, 65535, "menu id"));
            // The last menu is the one being read, so leaving it out of the search keeps a menu
            // from inserting itself. It also means the loop below never copies from the list it is
            // growing.
            auto other = std::find_if(m_->menus.begin(), m_->menus.end() - 1,
                                      [id](const Menu& m) { return m.id == id; });
            if (other == m_->menus.end() - 1) throw Fault{"INSERT of menu " + t[1].text + " not defined before"};
            for (MenuItem copy : other->items) {
                // Moves the copied items below the current popup: an item of depth 1 inserted
                // inside one open popup gets depth 2.
                copy.depth += depth_;
                menu.items.push_back(std::move(copy));
            }
            // INSERT has no item of its own, so it must not reach the push_back at the end.
            return;
        } else {
            throw Fault{"POPUP, ITEM, SEPARATOR, INSERT or END expected"};
        }
        menu.items.push_back(std::move(item));
    }

    void AccelLine(const std::vector<Token>& t) {
        Count(t, 2, 2, "<key> <command>");
        Accel accel;
        if (t[0].quoted || !ParseKey(t[0].text, &accel.fVirt, &accel.key)) {
            throw Fault{"unknown key \"" + t[0].text + "\""};
        }
        // The upper limit matches the 16-bit field; a larger command would be cut off by the cast.
        accel.cmd = static_cast<uint16_t>(Number(t[1], 1, 65535, "command id"));
        m_->accelerators.back().entries.push_back(accel);
    }

    void ToolbarLine(const std::vector<Token>& t) {
        Toolbar& bar = m_->toolbars.back();
        const std::string& head = t[0].quoted ? std::string() : t[0].text;
        if (head == "SEPARATOR") {
            Count(t, 1, 1, "SEPARATOR");
            // Command 0 stands for a separator, which is why button commands start at 1.
            bar.commands.push_back(0);
        } else if (head == "BUTTON") {
            Count(t, 3, 3, "BUTTON <command> <picture>");
            uint32_t cmd = static_cast<uint32_t>(Number(t[1], 1, 65535, "command id"));
            const Picture& picture = PictureNamed(t[2]);
            // End copies buttonWidth x buttonHeight pixels from each picture, so a smaller one
            // would be read past its end.
            if (picture.width != bar.buttonWidth || picture.height != bar.buttonHeight) {
                throw Fault{"picture \"" + t[2].text + "\" is not the toolbar's button size"};
            }
            bar.commands.push_back(cmd);
            buttons_.push_back(&picture);
        } else {
            throw Fault{"BUTTON, SEPARATOR or END expected"};
        }
    }

    void StringLine(const std::vector<Token>& t) {
        Count(t, 2, 2, "<id> \"<text>\"");
        if (!t[1].quoted) throw Fault{"a quoted text expected"};
        String s;
        // String ids start at 0, unlike the ids of the other resources. They must be unique across
        // all STRINGTABLE blocks of the file.
        s.id = static_cast<uint32_t>(Number(t[0], 0, 65535, "string id"));
        Unique(m_->strings, s.id, "string");
        CheckControls(t[1].text, "\n\t");
        s.text = Sjis(t[1].text);
        m_->strings.push_back(std::move(s));
    }

    // "<x>,<y>" in dialog units.
    static void Place(const Token& token, int* x, int* y) {
        // Splits at the first comma. A second one, as in "1,2,3", ends up in the y part and is
        // refused there as no number.
        size_t comma = token.text.find(',');
        if (token.quoted || comma == std::string::npos) {
            throw Fault{"place x,y expected, found \"" + token.text + "\""};
        }
        *x = static_cast<int>(Number(Token{token.text.substr(0, comma)}, -kMaxUnits, kMaxUnits, "x"));
        *y = static_cast<int>(Number(Token{token.text.substr(comma + 1)}, -kMaxUnits, kMaxUnits, "y"));
    }

    // "<cx>x<cy>" in dialog units, each at least `min`.
    static void Extent(const Token& token, long min, int* cx, int* cy) {
        // Since the first 'x' splits, "0x10" is 0 wide and 10 high, never a hexadecimal number.
        // `min` is 1 for a dialog and 0 for a control.
        size_t x = token.text.find('x');
        if (token.quoted || x == std::string::npos) {
            throw Fault{"size WxH expected, found \"" + token.text + "\""};
        }
        *cx = static_cast<int>(Number(Token{token.text.substr(0, x)}, min, kMaxUnits, "width"));
        *cy = static_cast<int>(Number(Token{token.text.substr(x + 1)}, min, kMaxUnits, "height"));
    }

    // Applies the STYLE words from t[from] on (t[from] must be STYLE, or
    // nothing is there). Answers whether any group-1 word was given.
    static bool Styles(const std::vector<Token>& t, size_t from, const std::vector<StyleWord>& own,
                       const std::vector<StyleWord>* common, uint32_t* style, uint32_t* exStyle) {
        // Without STYLE the bits stay as the caller set them, and the answer false lets the
        // default type apply.
        if (from >= t.size()) return false;
        if (t[from].quoted || t[from].text != "STYLE") throw Fault{"STYLE or the line's end expected"};
        if (from + 1 >= t.size()) throw Fault{"STYLE without a word"};
        std::set<int> groups;
        std::set<std::string> seen;
        for (size_t i = from + 1; i < t.size(); ++i) {
            const StyleWord* found = nullptr;
            // The kind's own words are searched first and would win over a common word of the same
            // name. Dialogs pass no common list.
            for (const std::vector<StyleWord>* list : {&own, common}) {
                for (size_t k = 0; list != nullptr && k < list->size() && found == nullptr; ++k) {
                    if (!t[i].quoted && t[i].text == (*list)[k].word) found = &(*list)[k];
                }
            }
            if (found == nullptr) throw Fault{"unknown style word \"" + t[i].text + "\""};
            if (!seen.insert(found->word).second) throw Fault{"style word \"" + t[i].text + "\" given twice"};
            // Types are numbers and not single bits, so combining two would give a third:
            // CBS_SIMPLE (1) with CBS_DROPDOWN (2) makes CBS_DROPDOWNLIST (3).
            if (found->group != 0 && !groups.insert(found->group).second) {
                throw Fault{"style word \"" + t[i].text + "\" contradicts an earlier one"};
            }
            *style = (*style & ~found->clear) | found->set;
            *exStyle |= found->exStyle;
        }
        return groups.count(1) != 0;
    }

    // DIALOG <id> "<caption>" <cx>x<cy> [AT <x>,<y>] FONT "<face>" <points> [STYLE ...]
    void DialogLine(const std::vector<Token>& t) {
        const char* form = "DIALOG <id> \"<caption>\" <cx>x<cy> [AT <x>,<y>] FONT \"<face>\" <points> [STYLE ...]";
        // Seven tokens is the shortest form, without AT and STYLE. This also lets t[1] to t[4] be
        // read without further checks.
        if (t.size() < 7 || !t[2].quoted) throw Fault{std::string("expected: ") + form};
        Dialog d;
        d.id = static_cast<uint32_t>(Number(t[1], 1, 65535, "dialog id"));
        Unique(m_->dialogs, d.id, "dialog");
        CheckControls(t[2].text, "");
        d.caption = Sjis(t[2].text);
        Extent(t[3], 1, &d.cx, &d.cy);
        // FONT is expected at token 4, or at 6 when AT and its place come first. The positions
        // after it are counted from `i`.
        size_t i = 4;
        if (!t[i].quoted && t[i].text == "AT") {
            if (i + 1 >= t.size()) throw Fault{std::string("expected: ") + form};
            Place(t[i + 1], &d.x, &d.y);
            // Recorded separately, because the coordinates alone do not tell AT 0,0 from a dialog
            // without a place.
            d.placed = true;
            i += 2;
        }
        // With AT the shortest line has 9 tokens, which the first check does not ensure.
        if (i + 2 >= t.size() || t[i].quoted || t[i].text != "FONT" || !t[i + 1].quoted) {
            throw Fault{std::string("expected: ") + form};
        }
        if (t[i + 1].text.empty()) throw Fault{"FONT without a face"};
        d.face = Sjis(t[i + 1].text);
        d.points = static_cast<int>(Number(t[i + 2], 1, 72, "points"));
        uint32_t style = 0, unused = 0;
        if (i + 3 < t.size()) {
            // The answer is not needed: whether to add WS_POPUP is read from the bits themselves.
            Styles(t, i + 3, DialogWords(), nullptr, &style, &unused);
            if ((style & WS_CHILD) == 0) style |= WS_POPUP;
        } else {
            // These defaults hold only without STYLE. Any word replaces them all, so a dialog with
            // STYLE modalframe has no caption unless it says so.
            style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
        }
        // FONT is mandatory, so this bit is set for every dialog.
        d.style = style | DS_SETFONT;
        m_->dialogs.push_back(std::move(d));
    }

    // <KIND> <id> "<text>" <x>,<y> <w>x<h> [STYLE ...]
    void DialogItemLine(const std::vector<Token>& t) {
        const std::string& head = t[0].quoted ? std::string() : t[0].text;
        const auto& kinds = Kinds();
        auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const ControlKind& k) { return head == k.name; });
        if (kind == kinds.end()) throw Fault{"control kind or END expected, found \"" + t[0].text + "\""};
        if (t.size() < 5 || !t[2].quoted) {
            throw Fault{std::string("expected: ") + kind->name + " <id> \"<text>\" <x>,<y> <w>x<h> [STYLE ...]"};
        }
        Dialog& dialog = m_->dialogs.back();
        DialogItem item;
        item.kind = static_cast<uint8_t>(kind->kind);
        item.id = static_cast<int32_t>(Number(t[1], -1, 65535, "control id"));
        // -1 marks a control without an id and may appear any number of times.
        if (item.id != -1) {
            for (const DialogItem& other : dialog.items) {
                if (other.id == item.id) throw Fault{"control id " + t[1].text + " twice in the dialog"};
            }
        }
        CheckControls(t[2].text, "\n");
        item.text = Sjis(t[2].text);
        Place(t[3], &item.x, &item.y);
        Extent(t[4], 0, &item.cx, &item.cy);
        // WS_VISIBLE is set before the words are applied, so that "hidden" can clear it.
        uint32_t style = WS_CHILD | WS_VISIBLE | kind->base;
        bool typed = Styles(t, 5, kind->words, &CommonWords(), &style, &item.exStyle);
        // COMBOBOX with just "sort" still gets CBS_DROPDOWNLIST here, whereas "dropdown" is a
        // group-1 word and keeps its own type.
        if (!typed && kind->typeMask != 0) {
            // A frame given only "sunken" is a blank sunken cell.
            uint32_t type = kind->kind == DialogItemKind::kFrame && (style & SS_SUNKEN) != 0 ? SS_LEFT
                                                                                           : kind->defaultType;
            style = (style & ~kind->typeMask) | type;
        }
        // A PICTURE gets its type from its text, not from a word, so the text is checked in this
        // step.
        if (kind->kind == DialogItemKind::kPicture) style |= PictureType(t[2].text);
        // The kind must be asked as well, because the low bits mean something else in other
        // controls: SS_CENTER has the same value 1 as BS_DEFPUSHBUTTON.
        if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && kind->kind == DialogItemKind::kPushButton) {
            for (const DialogItem& other : dialog.items) {
                if (other.kind == item.kind && (other.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                    throw Fault{"a second default push button in the dialog"};
                }
            }
        }
        item.style = style;
        dialog.items.push_back(std::move(item));
    }

    // A picture's text: "bitmap:<id>" or "icon:<id>".
    static uint32_t PictureType(const std::string& text) {
        size_t colon = text.find(':');
        std::string what = text.substr(0, colon);
        if (colon == std::string::npos || (what != "bitmap" && what != "icon")) {
            throw Fault{"picture text \"bitmap:<id>\" or \"icon:<id>\" expected, found \"" + text + "\""};
        }
        // Called for its check alone; the id is not used here, nor is it looked up among the icons
        // and bitmaps.
        Number(Token{text.substr(colon + 1)}, 1, 65535, "picture id");
        return what == "bitmap" ? SS_BITMAP : SS_ICON;
    }

    // Not owned; it must outlive the parser.
    Module* m_;
    int line_ = 0;
    Block block_ = Block::None;
    int blockLine_ = 0;
    // Popups open at this point of the current menu, 0 at its top level.
    int depth_ = 0;
    std::map<char, uint32_t> palette_;
    std::map<std::string, Picture> pictures_;  // node-based: buttons_ keeps pointers
    std::string pictureName_;
    Picture picture_;
    // The pictures of the current toolbar's buttons in order, without separators. End joins them
    // into the strip.
    std::vector<const Picture*> buttons_;
};

struct KeyName {
    const char* name;
    uint16_t key;
};
// The keys that have a name. Letters, digits and function keys are worked out in ParseKey and do
// not belong here.
constexpr KeyName kKeys[] = {
    {"Backspace", VK_BACK}, {"Tab", VK_TAB},         {"Enter", VK_RETURN},   {"Esc", VK_ESCAPE},
    {"Space", VK_SPACE},    {"PageUp", VK_PRIOR},    {"PageDown", VK_NEXT},  {"End", VK_END},
    {"Home", VK_HOME},      {"Left", VK_LEFT},       {"Up", VK_UP},          {"Right", VK_RIGHT},
    {"Down", VK_DOWN},      {"Insert", VK_INSERT},   {"Delete", VK_DELETE},
};

bool SameWord(std::string_view a, std::string_view b) {
    // The sizes are compared first, because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// Reads a key such as Ctrl+Shift+Delete by taking modifiers off the front until no '+' is left,
// then naming the rest. Case does not matter. The outputs are written on success only.
bool ParseKey(std::string_view name, uint8_t* fVirt, uint16_t* key) {
    uint8_t flags = FVIRTKEY;
    for (;;) {
        size_t plus = name.find('+');
        if (plus == std::string_view::npos) break;
        std::string_view modifier = name.substr(0, plus);
        uint8_t bit = SameWord(modifier, "Ctrl") ? FCONTROL
                      : SameWord(modifier, "Shift") ? FSHIFT
                      : SameWord(modifier, "Alt") ? FALT
                                                  : 0;
        // An unknown modifier or one given twice refuses the whole name. A lone "+" fails here
        // too, as its modifier is empty.
        if (bit == 0 || (flags & bit) != 0) return false;
        flags |= bit;
        name.remove_prefix(plus + 1);
    }
    uint16_t code = 0;
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        // The virtual-key codes of letters and digits are their upper-case ASCII codes, so "b"
        // gives 0x42. A single F is the letter; a function key needs at least one digit.
        code = static_cast<uint16_t>(std::toupper(static_cast<unsigned char>(name[0])));
    } else if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'F' || name[0] == 'f') &&
               Digits(name.substr(1), false) && name[1] != '0') {
        int n = std::stoi(std::string(name.substr(1)));
        if (n > 24) return false;
        // The VK_F codes are consecutive, so F5 is VK_F1 + 4. A leading zero as in F05 is not
        // accepted as a function key.
        code = static_cast<uint16_t>(VK_F1 + n - 1);
    } else {
        for (const KeyName& k : kKeys) {
            if (SameWord(name, k.name)) code = k.key;
        }
    }
    // Reached with 0 for an unknown name, and for an empty one as in "Ctrl+".
    if (code == 0) return false;
    *fVirt = flags;
    *key = code;
    return true;
}

// Feeds the text to the parser line by line and stops at the first error, which goes to `error`
// with its line number. After a failure the module holds what was read up to there.
bool Parse(std::string_view text, Module* module, Error* error) {
    *module = Module();
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a UTF-8 byte-order mark
    // Declared outside the try block so that the handler can still ask it for the line.
    Parser parser(module);
    int number = 0;
    try {
        size_t pos = 0;
        // A text ending in a newline gives one more, empty, line, which Line ignores. An empty
        // file passes the same way and yields an empty module.
        while (pos <= text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            ++number;
            std::vector<Token> tokens;
            std::string why;
            // The line number comes from `number` here, since the parser has not seen this line
            // yet.
            if (!Tokenize(text.substr(pos, end - pos), &tokens, &why)) {
                *error = Error{number, why};
                return false;
            }
            parser.Line(number, tokens);
            pos = end + 1;
        }
        // Inside the try block, because a block left open is thrown as a Fault like the others.
        parser.Finish();
    } catch (const Fault& fault) {
        *error = Error{parser.line(), fault.message};
        return false;
    }
    return true;
}

}  // namespace krc
