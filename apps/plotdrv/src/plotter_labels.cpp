// The plotter's labels: a text as label commands in the plotter's own
// fonts, double-byte characters in JIS code.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "geomkit/texts.h"
#include "plotter_driver.h"

namespace {

using Dialect = CPlotterDriver::Dialect;

// The dialects whose labels are built by runs in BuildLabel2; LabelHead asks this to choose the
// label origin of vertical text.
bool Label2Dialect(Dialect d) { return d == Dialect::kMhgl2 || d == Dialect::kHpgl2a || d == Dialect::kHpgl2b; }

// Classes of the label builders.
int LabelClass(const unsigned char* text, size_t at, size_t size) {
    // Decides how a byte is sent, whereas SplitDouble decides how the text is laid out. The
    // accepted ranges differ, so one cannot stand in for the other.
    const unsigned char b = text[at];
    if (((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEE)) && at + 1 < size && text[at + 1] >= 0x3F &&
        text[at + 1] <= 0xFC) {
        return CPlotterDriver::kRunDouble;
    }
    if (b >= 0x20 && b <= 0x7F) return CPlotterDriver::kRunSingle;
    if (b >= 0xA0 && b <= 0xDF) return CPlotterDriver::kRunKana;
    // Control bytes, and lead bytes without a fitting second byte, end up here; the builders treat
    // them separately.
    return CPlotterDriver::kRunNone;
}

// Classes of the run split: a valid Shift-JIS pair, else a single byte.
bool SplitDouble(const unsigned char* text, size_t at, size_t size) {
    const unsigned char b = text[at];
    // The size test comes first, so a lead byte at the very end counts as single and nothing past
    // the text is read.
    if (!((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) || at + 1 >= size) return false;
    const unsigned char t = text[at + 1];
    // 0x7F is no valid second byte in Shift-JIS, hence the two ranges. Half-width kana are single
    // bytes here.
    return (t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC);
}

// Six decimals and a point, whatever the desktop's locale.
void Fixed(std::string& out, double value) {
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    out.append(text, result.ec == std::errc() ? result.ptr : text);
}

// Turns p counter-clockwise about a fixed point, by an angle in radians, with y pointing up.
DPT Turned(const DPT& p, const DPT& about, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double dx = p.x - about.x, dy = p.y - about.y;
    return {about.x + dx * c - dy * s, about.y + dx * s + dy * c};
}

}  // namespace

void CPlotterDriver::ToJis(unsigned char lead, unsigned char trail, unsigned char jis[2]) {
    // Lead bytes skip 0xA0 to 0xDF, the half-width kana. Taking off 0x40 closes that hole, so 0xE0
    // follows directly on 0x9F.
    int c1 = lead >= 0xE0 ? lead - 0x40 : lead;
    c1 -= 0x81;
    int j1 = c1 * 2 + 0x21;
    int j2 = 0;
    // Each lead byte covers two JIS rows, and second bytes from 0x9F on belong to the later one.
    // For 0x88 0x9F the row goes from 0x2F to 0x30 and the second byte becomes 0x21, giving
    // 0x3021.
    if (trail >= 0x9F) {
        ++j1;
        j2 = trail - 0x7E;
    } else {
        j2 = trail - 0x1F;
        // Closes the hole that 0x7F leaves among the second bytes: 0x83 0x80 becomes 0x2560,
        // directly after 0x255F from 0x83 0x7E.
        if (trail >= 0x80) --j2;
    }
    jis[0] = static_cast<unsigned char>(j1);
    jis[1] = static_cast<unsigned char>(j2);
}

// The text must follow at once, since each branch ends in LB, which takes the next bytes as
// characters up to the terminator. The width must not be zero; PlotText turns such texts away.
int CPlotterDriver::KanjiPrefix(std::string& out, double width, double spacing) const {
    const size_t before = out.size();
    const double f = (dialect_ == Dialect::kHpgl2a || dialect_ == Dialect::kHpgl2b) ? 1.2 : 1.5;
    out += "ES";
    // SI sends the width at 0.8 of its value, and ES widens the advance by a share of the
    // character cell. Solving 0.8 * width * f * (1 + ES) = width + spacing gives this term.
    // Without spacing it is 0.041667 for f = 1.2 and -0.166667 for f = 1.5.
    Fixed(out, (width + spacing) / 0.8 / width / f - 1);
    out += ",-0.375;";
    switch (dialect_) {
        case Dialect::kMhgl: out += "CS100;LB"; break;
        case Dialect::kRpgl3:
        case Dialect::kEpgl: out += "CS101;LB"; break;
        case Dialect::kHpgl: out += "CS0;CA101;SA;LB"; break;
        // LM1 makes the plotter read two bytes per character, which is why LabelTerminator closes
        // such a run with two bytes as well.
        default: out += "AD1,1643,6,9999,7,50;SA;LM1;LB"; break;
    }
    return static_cast<int>(out.size() - before);
}

int CPlotterDriver::AnkPrefix(std::string& out, double width, double spacing) const {
    const size_t before = out.size();
    out += "ES";
    Fixed(out, (width + spacing) / 0.8 / width / 1.5 - 1);
    out += ",-0.375;";
    switch (dialect_) {
        case Dialect::kMhgl:
        case Dialect::kRpgl3:
        case Dialect::kEpgl: out += "CS0;LB"; break;
        case Dialect::kHpgl: out += "CA0;CS0;SS;LB"; break;
        // LM0 goes back to one byte per character, which is needed after a double-byte run.
        default: out += "SD1,277,6,9999,7,48;SS;LM0;LB"; break;
    }
    return static_cast<int>(out.size() - before);
}

int CPlotterDriver::KanaPrefix(std::string& out) const {
    const size_t before = out.size();
    // A fixed value, close to what AnkPrefix computes without spacing; the word's own spacing does
    // not enter here.
    out += "ES-0.1666,-0.375;";
    switch (dialect_) {
        case Dialect::kMhgl:
        case Dialect::kRpgl3:
        case Dialect::kEpgl: out += "CS8;LB"; break;
        case Dialect::kHpgl: out += "CA0;CS8;SS;LB"; break;
        default: out += "SD1,267,6,9999,7,48;SS;LM0;LB"; break;
    }
    return static_cast<int>(out.size() - before);
}

int CPlotterDriver::LabelTerminator(int run, std::string& out) {
    if (run == kRunDouble) {
        // The length is given because the first byte is zero, and a plain string append would stop
        // there.
        out.append("\0\3", 2);
        return 2;
    }
    if (run == kRunSingle || run == kRunKana) {
        out += '\3';
        return 1;
    }
    return 0;
}

void CPlotterDriver::LabelHead(std::string& out, const S_WORD& word, double g, bool atCorner4) const {
    const bool vertical = (word.header.flags & kTextVertical) != 0;
    const double theta = std::atan2(word.c2.y - word.c1.y, word.c2.x - word.c1.x);
    // Characters are drawn at 0.8 of their cell, so a tenth of the width is left free before the
    // first one. At a width of 4 mm, a step of 0.025 and g = 1 that is 16 steps.
    const double along = 0.1 * word.width / step_ * g;
    // Starts from the middle of the edge between corners 1 and 4, where the text begins, to suit
    // label origin 2, the middle of the left side.
    const double x = (word.c1.x + word.c4.x) / 2 + std::cos(theta) * along;
    const double y = (word.c1.y + word.c4.y) / 2 + std::sin(theta) * along;
    out += "PU;PA";
    Fixed(out, atCorner4 ? word.c4.x : x);
    out += ',';
    Fixed(out, atCorner4 ? word.c4.y : y);
    out += ';';
    if (Label2Dialect(dialect_)) {
        // Origin 3 is the top left of the label, which goes with the start at corner 4 that
        // BuildLabel2 asks for when the text is vertical.
        out += vertical ? "DV1;LO3;" : "DV0;LO2;";
    } else {
        out += vertical ? "DV1;LO2;" : "DV0;LO2;";
    }
    out += "SI";
    // SI takes centimetres, hence the division by ten. A width of 5 mm at g = 1 is sent as 0.4.
    Fixed(out, word.width / 10 * g * 8 / 10);
    out += ',';
    Fixed(out, word.height / 10 * g * 8 / 10);
    out += ";DI";
    if (vertical) {
        // DV1 already stacks the characters downwards, so DI is given the direction across the
        // column, from corner 4 to corner 1. DI uses only the ratio of the two numbers, so they
        // need no scaling.
        Fixed(out, word.c1.x - word.c4.x);
        out += ',';
        Fixed(out, word.c1.y - word.c4.y);
    } else {
        Fixed(out, word.c2.x - word.c1.x);
        out += ',';
        Fixed(out, word.c2.y - word.c1.y);
    }
    out += ';';
}

// Sends each character as a label of its own with its prefix repeated, so character sets can
// change from one character to the next without tracking a run.
int CPlotterDriver::BuildLabel1(std::string& out, const S_WORD& word, double g) const {
    const size_t before = out.size();
    out += "SP" + std::to_string(setup_.settings.line_pens[plotter_settings::kTextSlot]) + ";";
    LabelHead(out, word, g, false);
    const auto* text = reinterpret_cast<const unsigned char*>(word.text);
    const size_t size = strnlen(word.text, sizeof word.text);
    for (size_t i = 0; i < size; ++i) {
        switch (LabelClass(text, i, size)) {
            case kRunDouble: {
                KanjiPrefix(out, word.width, word.spacing);
                unsigned char jis[2];
                ToJis(text[i], text[i + 1], jis);
                out.append(reinterpret_cast<const char*>(jis), 2);
                // Skips the second byte of the pair; LabelClass has made sure that it exists.
                ++i;
                break;
            }
            case kRunSingle:
                AnkPrefix(out, word.width, word.spacing);
                out += static_cast<char>(text[i]);
                break;
            case kRunKana:
                KanaPrefix(out);
                out += static_cast<char>(text[i]);
                break;
            default: out += static_cast<char>(text[i]); break;
        }
        out += '\3';
    }
    return static_cast<int>(out.size() - before);
}

// Keeps one LB open for as long as the class stays the same. An "A" followed by the pair 0x82 0xA0
// gives the single-byte prefix, "A" and 0x03, then the double-byte prefix, 0x24 0x22, 0x00 and
// 0x03.
int CPlotterDriver::BuildLabel2(std::string& out, const S_WORD& word, double g) const {
    const size_t before = out.size();
    if (dialect_ == Dialect::kHpgl2b) {
        out += "SP" + std::to_string(setup_.settings.line_pens[plotter_settings::kTextSlot]) + ";";
    } else {
        out += "SP16;";
    }
    const bool vertical = (word.header.flags & kTextVertical) != 0;
    LabelHead(out, word, g, vertical);
    const auto* text = reinterpret_cast<const unsigned char*>(word.text);
    const size_t size = strnlen(word.text, sizeof word.text);
    int run = kRunNone;
    for (size_t i = 0; i < size; ++i) {
        const int kind = LabelClass(text, i, size);
        if (kind == kRunNone) {
            // A byte without a class joins the run that is open. Before the first run there is no
            // LB to carry it, so it is left out.
            if (run == kRunSingle || run == kRunKana) {
                out += static_cast<char>(text[i]);
            } else if (run == kRunDouble && i + 1 < size) {
                unsigned char jis[2];
                ToJis(text[i], text[i + 1], jis);
                out.append(reinterpret_cast<const char*>(jis), 2);
                ++i;
            }
            continue;
        }
        if (kind != run) {
            // The old run must be closed before the new prefix, or the plotter would draw the
            // prefix as text. For the first run this writes nothing.
            LabelTerminator(run, out);
            if (kind == kRunDouble) KanjiPrefix(out, word.width, word.spacing);
            if (kind == kRunSingle) AnkPrefix(out, word.width, word.spacing);
            if (kind == kRunKana) KanaPrefix(out);
            run = kind;
        }
        if (kind == kRunDouble) {
            unsigned char jis[2];
            ToJis(text[i], text[i + 1], jis);
            out.append(reinterpret_cast<const char*>(jis), 2);
            ++i;
        } else {
            out += static_cast<char>(text[i]);
        }
    }
    // Closes the run that is still open at the end of the text; without it the commands that
    // follow would be drawn as characters.
    LabelTerminator(run, out);
    return static_cast<int>(out.size() - before);
}

int CPlotterDriver::BuildLabel(std::string& out, const S_WORD& word, double g) const {
    switch (dialect_) {
        case Dialect::kMhgl:
        case Dialect::kRpgl3:
        case Dialect::kEpgl:
        case Dialect::kHpgl: return BuildLabel1(out, word, g);
        case Dialect::kMhgl2:
        case Dialect::kHpgl2a:
        case Dialect::kHpgl2b: return BuildLabel2(out, word, g);
        // An unknown dialect gets no label, though PlotText still draws the frame, circle or
        // underline.
        default: return 0;
    }
}

// LabelHead takes place and direction from the corners, so a run cut out of a longer text needs
// its own set. They are laid out upright first and then turned by the text's angle.
void CPlotterDriver::FitTextRun(S_WORD& run, double g) const {
    const int n = str_length(reinterpret_cast<const unsigned char*>(run.text));
    const double w = run.width / step_ * g, h = run.height / step_ * g;
    if ((run.header.flags & kTextVertical) == 0) {
        // Corner 1 is the top left and stays fixed. With n = 3, w = h = 160 and corner 1 at the
        // origin, the others are (480, 0), (480, -160) and (0, -160) before the turn.
        run.c2 = {run.c1.x + n * w, run.c1.y};
        run.c3 = {run.c2.x, run.c2.y - h};
        run.c4 = {run.c1.x, run.c3.y};
        const DPT about = run.c1;
        run.c2 = Turned(run.c2, about, run.angle);
        run.c3 = Turned(run.c3, about, run.angle);
        run.c4 = Turned(run.c4, about, run.angle);
    } else {
        // A vertical text runs down from corner 1 at its top right. With the same numbers the
        // others are (0, -480), (-160, -480) and (-160, 0), and it is corner 4 that stays fixed in
        // the turn.
        run.c2 = {run.c1.x, run.c1.y - n * h};
        run.c3 = {run.c2.x - w, run.c2.y};
        run.c4 = {run.c3.x, run.c1.y};
        const DPT about = run.c4;
        run.c1 = Turned(run.c1, about, run.angle);
        run.c2 = Turned(run.c2, about, run.angle);
        run.c3 = Turned(run.c3, about, run.angle);
    }
}

int CPlotterDriver::PlotText(std::string& out, const S_WORD& word, double g) const {
    const size_t size = strnlen(word.text, sizeof word.text);
    if (!(word.width > 0) || !(word.height > 0) || size == 0 || size > 400) return 0;
    const size_t before = out.size();
    const auto* text = reinterpret_cast<const unsigned char*>(word.text);
    bool doubles = false, singles = false;
    for (size_t i = 0; i < size; ++i) {
        if (SplitDouble(text, i, size)) {
            doubles = true;
            ++i;
        } else {
            singles = true;
        }
    }
    const bool vertical = (word.header.flags & kTextVertical) != 0;
    const int n = str_length(text);
    const double expected = n * (vertical ? word.height : word.width);
    const double actual = std::hypot(word.c2.x - word.c1.x, word.c2.y - word.c1.y);
    if (doubles && singles && std::fabs(expected - actual) > 0.001) {
        // Double-byte and single-byte runs take different widths: each run
        // is placed where the ones before it end.
        const double e = vertical ? word.height : word.width;
        // Advances are in plotter steps. A single-byte character takes half the extent of a
        // double-byte one but the same spacing.
        const double double_advance = g * ((vertical ? word.height : word.width) + word.spacing) / step_;
        const double single_advance = g * (e / 2 + word.spacing) / step_;
        int run = kRunNone;
        size_t start = 0;
        double a = 0;
        DPT corner = word.c1;
        auto plot = [&](size_t from, size_t to, int kind) {
            S_WORD copy = word;
            // Clearing the copy first ends the run's text right after its own bytes, since the
            // length is found by looking for a zero.
            std::memset(copy.text, 0, sizeof copy.text);
            std::memcpy(copy.text, word.text + from, to - from);
            copy.width = kind == kRunDouble ? word.width : word.width / 2;
            copy.c1 = corner;
            // Must come before BuildLabel, because the copy still holds the whole text's corners
            // apart from the first.
            FitTextRun(copy, g);
            BuildLabel(out, copy, g);
        };
        for (size_t i = 0; i < size;) {
            // Adds the advance of the character before this one, so at a change of class a is the
            // distance to the new run's start. With two doubles of 160 steps and then a single, it
            // stands at 320 when the single is reached.
            if (run == kRunDouble) a += double_advance;
            if (run == kRunSingle) a += single_advance;
            const bool pair = SplitDouble(text, i, size);
            const int kind = pair ? kRunDouble : kRunSingle;
            if (i > 0 && kind != run) {
                plot(start, i, run);
                start = i;
                corner = {word.c1.x + a * std::cos(word.angle), word.c1.y + a * std::sin(word.angle)};
            }
            run = kind;
            i += pair ? 2 : 1;
        }
        // The loop plots a run only when the class changes, so the last one is still waiting here.
        plot(start, size, run);
    } else {
        BuildLabel(out, word, g);
    }
    // Decorations: width code 0, solid.
    auto side = [&](const DPT& p, const DPT& q) {
        // The zeroed header gives width code 0, which SelectPen takes as 1, and line kind 0.
        // PlotLine drops a side that has an end off the sheet.
        LINE line{};
        line.header.group = word.header.group;
        line.header.layer = word.header.layer;
        line.header.colour = word.header.colour;
        line.x1 = p.x;
        line.y1 = p.y;
        line.x2 = q.x;
        line.y2 = q.y;
        PlotLine(out, line);
    };
    // The whole text's corners are used, not those of the runs, so one frame encloses all of them.
    if (word.header.flags & kTextFrame) {
        side(word.c1, word.c2);
        side(word.c2, word.c3);
        side(word.c3, word.c4);
        side(word.c4, word.c1);
    }
    if (word.header.flags & kTextCircle) {
        // Start and end both stay 0, which NormaliseAngles takes as a full circle.
        CIRL circle{};
        circle.header.group = word.header.group;
        circle.header.layer = word.header.layer;
        circle.header.colour = word.header.colour;
        circle.x = (word.c1.x + word.c3.x) / 2;
        circle.y = (word.c1.y + word.c3.y) / 2;
        // Half the diagonal makes the circle pass through the corners: a text box of 300 by 400
        // steps gets a radius of 250.
        circle.radius = std::hypot(word.c3.x - word.c1.x, word.c3.y - word.c1.y) / 2;
        PlotCircle(out, circle);
    }
    // The edge from corner 3 to corner 4 lies below a horizontal text and to the left of a
    // vertical one.
    if (word.header.flags & kTextUnderline) side(word.c3, word.c4);
    return static_cast<int>(out.size() - before);
}
