// The placed parts' dialog pictures and presets, one file per call, by its
// stem: "<stem>.zem" is the picture of that kind, drawn with the module's
// own figure builder (built in from its source) at the sizes a new home's
// dialog offers, grown to about 200 units so that the preview shrinks it
// to its cell; "<stem>.dat" is the kind's preset at those sizes (the
// tolerance frames' 580 bytes, the nuts', washers' and pins' 80).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "default_drawing.h"
#include "default_file.h"
#include "machine/bearing_figures.h"
#include "machine/bolt_plan_figures.h"
#include "machine/bolt_side_figures.h"
#include "machine/finish_figures.h"
#include "machine/gear_figures.h"
#include "machine/hole_figures.h"
#include "machine/nut_figures.h"
#include "machine/pin_figures.h"
#include "machine/pulley_figures.h"
#include "machine/shaft_figures.h"
#include "machine/spring_figures.h"
#include "machine/tapped_hole_figures.h"
#include "machine/thread_figures.h"
#include "machine/tolerance_figures.h"
#include "machine/weld_figures.h"
#include "math/pi.h"

namespace {

// Size in drawing units that Grow gives the larger side of a picture's bounds.
constexpr double kSpan = 200;

// Fills a zeroed part record: values go into value[0], value[1] and so on in list order, and
// entries past the list stay 0. The list must not be longer than the value array, as the loop does
// not check. Both names are copied with one byte held back, so a long one is cut and still ends in
// a zero.
B_PART Record(const char* kind, std::initializer_list<double> values, int option = 0, const char* text = "") {
    B_PART r{};
    std::strncpy(r.kind, kind, sizeof r.kind - 1);
    std::strncpy(r.text, text, sizeof r.text - 1);
    r.option = option;
    int k = 0;
    for (double v : values) r.value[k++] = v;
    return r;
}

// The pin kinds' shipped sizes: L1, L2, L3, R, W1, W2, W3, W4, L4.
B_PART PinRecord(int n) {
    // Kinds count from 1 and the name table from 0, so n must lie between 1 and kKinds. Build
    // tests this before it calls and Preset's loop keeps to it; the shaft, bearing and tolerance
    // records rely on the same.
    const char* kind = pin_figures::kKindNames[n - 1];
    switch (n) {
        case 1: return Record(kind, {10, 5, 20, 1, 1, 8, 0, 0, 0, 0});
        case 2: return Record(kind, {4, 5, 20, 1, 1, 8, 2, 10, 2, 0});
        case 5: return Record(kind, {10, 5, 20, 0, 8, 9, 20, 1.5, 2, 0});
        default: return Record(kind, {10, 5, 20, 0, 6, 8, 2, 0, 2, 0});
    }
}

// The shipped values of the shafts, bearings, tapped hole and pulley: L1,
// L2, ... in each dialog's field order (values 0-9).
B_PART ShaftRecord(int n) {
    const char* kind = shaft_figures::kKindNames[n - 1];
    switch (n) {
        case 1: return Record(kind, {50, 0, 0, 0, 10, 0, 0, 0, 1, 0});
        case 2: return Record(kind, {30, 20, 0, 0, 20, 10, 0, 0, 1, 0});
        case 3: return Record(kind, {20, 30, 20, 0, 10, 20, 12, 0, 1, 0});
        case 4: return Record(kind, {20, 30, 20, 20, 12, 24, 16, 10, 1, 0});
        case 5: return Record(kind, {20, 30, 20, 3, 10, 24, 14, 0, 1, 0});
        // Kinds after the fifth share these sizes, with value[8] at 0 where the cases above have
        // 1.
        default: return Record(kind, {40, 0, 0, 0, 10, 0, 0, 0, 0, 0});
    }
}

// L1, L2, L3, R1, W1, W2, W3, W4, R2, L4.
B_PART BearingRecord(int n) {
    const char* kind = bearing_figures::kKindNames[n - 1];
    switch (n) {
        case 1:
        case 2: return Record(kind, {20, 10, 0, 1, 2, 0, 0, 0, 3, 0});
        case 3: return Record(kind, {20, 10, 0, 1, 2, 2, 0, 0, 3, 0});
        case 4:
        case 5:
        case 6:
        case 7: return Record(kind, {20, 20, 8, 1, 6, 4, 3, 0, 0, 8});
        case 8: return Record(kind, {20, 20, 4, 1, 3, 4, 8, 0, 20, 8});
        case 9: return Record(kind, {20, 10, 0, 1, 3, 5, 0, 0, 4, 0});
        case 10: return Record(kind, {20, 4, 6, 1, 0, 0, 0, 0, 3, 0});
        default: return Record(kind, {20, 10, 8, 1, 3, 0, 0, 0, 0, 4});
    }
}

// Six values are given, so value[6] onward stays 0. Picture and preset both take this record,
// which keeps their sizes the same.
B_PART TappedHoleRecord() { return Record(tapped_hole_figures::kPartName, {20, 3, 5, 4, 10, 1}); }
B_PART PulleyRecord() { return Record(pulley_figures::kPartName, {2, 20, 12, 4, 80, 100}); }

// Used for the picture, where the frame needs a value and a datum to show. Preset fills its own
// record with the same size but leaves these texts empty.
B_PART ToleranceRecord(int n) {
    B_TOLERANCE r{};
    std::strcpy(r.kind, tolerance_figures::kKindNames[n - 1]);
    r.size = 5;
    std::strcpy(r.value, "0.05");
    std::strcpy(r.datum, "A");
    return tolerance_figures::ToPart(r);
}

// The figures of `stem` at a new home's sizes; false for a stem not known.
bool Build(const std::string& stem, part_figures::Figures* f) {
    // Set by numbered() below, so each test must call numbered() first and compare n with the kind
    // count after it.
    int n = 0;
    auto numbered = [&](const char* prefix) {
        // Accepts a stem that starts with the prefix and goes on with a number above 0: "nato3"
        // with "nato" sets n to 3. The bare prefix fails on its length, and a rest that does not
        // start with a number fails because atoi gives 0.
        const size_t k = std::strlen(prefix);
        if (stem.compare(0, k, prefix) != 0 || stem.size() == k) return false;
        n = std::atoi(stem.c_str() + k);
        return n > 0;
    };
    for (int k = 0; k < bolt_plan_figures::kKinds; ++k) {
        // Kinds with names of their own are matched whole against their stem tables; the builder's
        // result is passed on, so a failed build also ends as "no picture".
        if (stem == bolt_plan_figures::kStems[k]) {
            return bolt_plan_figures::Build(Record(bolt_plan_figures::kKindNames[k], {8, 3}), f);
        }
    }
    for (int k = 0; k < spring_figures::kKinds; ++k) {
        if (stem == spring_figures::kStems[k]) {
            return spring_figures::Build(Record(spring_figures::kKindNames[k], {50, 10, 30, 1, 12}), f);
        }
    }
    for (int k = 0; k < hole_figures::kKinds; ++k) {
        if (stem == hole_figures::kStems[k]) {
            return hole_figures::Build(Record(hole_figures::kKindNames[k], {10, 6, 6, 10, 0, 5, 1}), f);
        }
    }
    // The bolt and screw side views, at their kinds' preset sizes.
    for (int k = 0; k < bolt_side_figures::kKinds; ++k) {
        if (stem == bolt_side_figures::kStems[k]) {
            DPT anchor{};
            // The builder also wants an anchor point, which this picture makes no use of.
            return bolt_side_figures::Build(bolt_side_figures::Preset(k), nullptr, f, &anchor);
        }
    }
    if (stem == "neziyama") {
        // The thread builder fills a plain vector along the 12 units from (0, 0) to (12, 0), so
        // its lines are copied into f here and f->failed gives the outcome of the copying.
        std::vector<LINE> lines;
        if (!thread_figures::Build(Record("", {2, 8, 10}), DPT{0, 0}, DPT{12, 0}, &lines)) return false;
        for (const LINE& l : lines) f->Add(l);
        return !f->failed;
    }
    if (numbered("kousa") && n <= tolerance_figures::kKinds) return tolerance_figures::Build(ToleranceRecord(n), 0, f);
    if (numbered("nato") && n <= nut_figures::kNutKinds) {
        // The record's text names the washer; this one means "no washer", so the nut is drawn
        // alone.
        return nut_figures::Build(Record(nut_figures::kNutNames[n - 1], {12, 10, 4, 20, 2, 16}, 801, "座金無し"), f);
    }
    // Washer names are indexed by n itself, not n - 1, hence the strict comparison: "zagane1"
    // takes entry 1, and entry 0 has no stem.
    if (numbered("zagane") && n < nut_figures::kWasherKinds) {
        // The washer alone: a nut of it drawn, its lines after the nut's.
        part_figures::Figures both;
        const B_PART r = Record(nut_figures::kNutNames[0], {12, 10, 4, 20, 2, 16}, 801, nut_figures::kWasherNames[n]);
        if (!nut_figures::Build(r, &both)) return false;
        part_figures::Figures nut_only;
        nut_figures::Build(Record(nut_figures::kNutNames[0], {12, 10, 4, 20, 2, 16}, 801, "座金無し"), &nut_only);
        for (int k = nut_only.line_count; k < both.line_count; ++k) f->Add(both.lines[k]);
        return !f->failed;
    }
    if (numbered("pin") && n <= pin_figures::kKinds) return pin_figures::Build(PinRecord(n), f);
    if (stem == tapped_hole_figures::kStem) return tapped_hole_figures::Build(TappedHoleRecord(), f);
    if (stem == pulley_figures::kPartName) return pulley_figures::Build(PulleyRecord(), f);
    if (numbered("weld") && n <= weld_figures::kKinds) {
        return weld_figures::Build(Record(weld_figures::kKindNames[n - 1], {8}), f);
    }
    // "zikuuke3" cannot be taken for a "ziku" stem: after that prefix comes "uke3", which atoi
    // reads as 0.
    if (numbered("zikuuke") && n <= bearing_figures::kKinds) return bearing_figures::Build(BearingRecord(n), f);
    if (numbered("ziku") && n <= shaft_figures::kKinds) return shaft_figures::Build(ShaftRecord(n), f);
    if (numbered("siage") && n <= finish_figures::kKinds) {
        // Record copies the name into its own array, so the pointer from c_str() is not needed
        // after the call.
        return finish_figures::Build(Record(finish_figures::KindName(n).c_str(), {10}), f);
    }
    return false;
}

// The figures grown about the origin so that their larger extent is kSpan.
void Grow(part_figures::Figures* f, defaultdrawing::Figures* out) {
    // The bounds start inside out, so the first point taken sets all four. With no line or circle
    // the extent stays negative and the scale below falls back to 1.
    double lo_x = 1e300, hi_x = -1e300, lo_y = 1e300, hi_y = -1e300;
    auto take = [&](double x, double y) {
        lo_x = std::min(lo_x, x), hi_x = std::max(hi_x, x), lo_y = std::min(lo_y, y), hi_y = std::max(hi_y, y);
    };
    for (int k = 0; k < f->line_count; ++k) take(f->lines[k].x1, f->lines[k].y1), take(f->lines[k].x2, f->lines[k].y2);
    for (int k = 0; k < f->circle_count; ++k) {
        const CIRL& c = f->circles[k];
        // An arc counts with the box of its whole circle, so a picture with arcs may come out
        // smaller than kSpan. Texts do not count towards the bounds.
        take(c.x - c.radius, c.y - c.radius), take(c.x + c.radius, c.y + c.radius);
    }
    const double extent = std::max(hi_x - lo_x, hi_y - lo_y);
    // One factor serves both axes, so the shape is kept: figures 40 wide and 20 high get 5 and
    // become 200 by 100. Nothing is moved to the centre; distances from the origin grow by the
    // same factor.
    const double s = extent > 0 ? kSpan / extent : 1;
    for (int k = 0; k < f->line_count; ++k) {
        const LINE& l = f->lines[k];
        // Lines are rebuilt from their end points alone, so the header the part builder gave them
        // is not carried over.
        out->lines.push_back(defaultdrawing::Line(l.x1 * s, l.y1 * s, l.x2 * s, l.y2 * s));
    }
    for (int k = 0; k < f->circle_count; ++k) {
        const CIRL& c = f->circles[k];
        // Equal start and end angles stand for a full circle, which is written out as 0 to 2 pi.
        // Other angles pass unchanged, since scaling does not turn an arc.
        const bool whole = c.start == c.end;
        out->circles.push_back(defaultdrawing::Circle(c.x * s, c.y * s, c.radius * s, whole ? 0 : c.start,
                                                      whole ? 2 * korvo_math::kPi : c.end));
    }
    for (int k = 0; k < f->text_count; ++k) {
        // A text is copied whole, then its header is cleared and its corners and character size
        // are scaled, so the wording and remaining fields stay as built.
        S_WORD w = f->texts[k];
        w.header = H_WRD{};
        const DPT c1 = w.c1, c2 = w.c2, c3 = w.c3, c4 = w.c4;
        w.c1 = DPT{c1.x * s, c1.y * s};
        w.c2 = DPT{c2.x * s, c2.y * s};
        w.c3 = DPT{c3.x * s, c3.y * s};
        w.c4 = DPT{c4.x * s, c4.y * s};
        w.height = w.height * s;
        w.width = w.width * s;
        out->texts.push_back(w);
    }
}

// The preset of `stem`: its bytes, empty for a kind without one.
std::vector<unsigned char> Preset(const std::string& stem) {
    // Copies a run of raw bytes out of a record. The offsets passed in below are plain numbers, so
    // they must be kept in step with the layout of B_PART, and from + count must stay within it.
    auto bytes_of = [](const B_PART& r, size_t from, size_t count) {
        const auto* p = reinterpret_cast<const unsigned char*>(&r);
        return std::vector<unsigned char>(p + from, p + from + count);
    };
    for (int n = 1; n <= tolerance_figures::kKinds; ++n) {
        if (stem == "kousa" + std::to_string(n)) {
            B_TOLERANCE r{};
            r.size = 5;
            const B_PART part = tolerance_figures::ToPart(r);
            // Two runs are joined, 80 bytes from offset 204 and 500 from offset 384, making the
            // 580 bytes of this preset.
            std::vector<unsigned char> out = bytes_of(part, 204, 80);
            const std::vector<unsigned char> texts = bytes_of(part, 384, 500);
            out.insert(out.end(), texts.begin(), texts.end());
            return out;
        }
    }
    // Nuts and washers share this one record, with the same six sizes Build draws them at.
    const B_PART nut = Record("", {12, 10, 4, 20, 2, 16});
    for (int n = 1; n <= nut_figures::kNutKinds; ++n) {
        if (stem == "nato" + std::to_string(n)) return bytes_of(nut, 204, 80);
    }
    for (int n = 1; n < nut_figures::kWasherKinds; ++n) {
        if (stem == "zagane" + std::to_string(n)) return bytes_of(nut, 204, 80);
    }
    for (int n = 1; n <= pin_figures::kKinds; ++n) {
        if (stem == "pin" + std::to_string(n)) return bytes_of(PinRecord(n), 204, 80);
    }
    for (int k = 0; k < bolt_side_figures::kKinds; ++k) {
        if (stem == bolt_side_figures::kStems[k]) return bytes_of(bolt_side_figures::ToPart(bolt_side_figures::Preset(k)), 204, 80);
    }
    if (stem == tapped_hole_figures::kStem) return bytes_of(TappedHoleRecord(), 204, 80);
    if (stem == pulley_figures::kPartName) return bytes_of(PulleyRecord(), 204, 80);
    for (int n = 1; n <= shaft_figures::kKinds; ++n) {
        if (stem == "ziku" + std::to_string(n)) return bytes_of(ShaftRecord(n), 204, 80);
    }
    for (int n = 1; n <= bearing_figures::kKinds; ++n) {
        if (stem == "zikuuke" + std::to_string(n)) return bytes_of(BearingRecord(n), 204, 80);
    }
    // Bolt plans, springs, holes, the thread, welds and finish marks have a picture but no preset;
    // main reports the empty result as an error.
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_machine_pictures <stem> <output .zem or .dat>\n");
        return 2;
    }
    const std::string stem = argv[1], out = argv[2];
    // The writers expect the program name and the output path, so the stem is left out of the
    // arguments they get.
    char* write_args[2] = {argv[0], argv[2]};
    // The ending of the output name chooses between preset and picture. It is compared exactly, in
    // lower case and with at least one character before it; any other name gets a picture.
    if (out.size() > 4 && out.compare(out.size() - 4, 4, ".dat") == 0) {
        const std::vector<unsigned char> bytes = Preset(stem);
        if (bytes.empty()) {
            std::fprintf(stderr, "make_machine_pictures: no preset for %s\n", stem.c_str());
            return 2;
        }
        return defaultfile::Write(2, write_args, "make_machine_pictures", bytes.data(), bytes.size());
    }
    auto figures = std::make_unique<part_figures::Figures>();
    if (!Build(stem, figures.get())) {
        std::fprintf(stderr, "make_machine_pictures: no picture for %s\n", stem.c_str());
        return 2;
    }
    defaultdrawing::Figures drawing;
    // Build works at the part's own sizes; enlarging comes last, once the full extent is known.
    Grow(figures.get(), &drawing);
    return defaultdrawing::Write(2, write_args, "make_machine_pictures", drawing);
}
