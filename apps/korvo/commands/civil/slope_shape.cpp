/*
 * Carries a slope from the dialog's texts to drawable lines: Write and Read move the texts through
 * the working file, Numbers turns them into metres, and Build chains them into segments in
 * millimetres with a reference point. Write and Read must keep the same order and field sizes,
 * since the file has no names or version to tell them apart. Turned and GradientText work on
 * finished geometry and keep no state.
 */
#include "civil/slope_shape.h"

#include <cmath>
#include <cstdio>

#include "civil/civil_numbers.h"
#include "civil/work_files.h"
#include "geomkit/texts.h"

namespace slope_shape {

std::string Path() { return civil_work::PrivateFile("section"); }

bool Write(const std::string& path, const HandOver& hand_over) {
    if (hand_over.rows.size() > static_cast<size_t>(kMaxRows)) return false;
    civil_work::Writer out;
    out.Put(static_cast<int32_t>(hand_over.cut ? 1 : 0));
    out.Put(static_cast<int32_t>(hand_over.rows.size()));
    for (const RowTexts& row : hand_over.rows) {
        // The bytes are gathered in memory and saved once at the end, so a text that does not fit
        // stops the work before the file is touched.
        if (!out.Text(row.height, kTextField) || !out.Text(row.gradient, kTextField) ||
            !out.Text(row.berm, kTextField)) {
            return false;
        }
    }
    return civil_work::Save(path, out.Bytes());
}

bool Read(const std::string& path, HandOver* out, std::string* reason) {
    std::string bytes;
    if (!civil_work::ReadAll(path, &bytes)) {
        *reason = "読み込めません";
        return false;
    }
    civil_work::Reader in(bytes);
    int32_t cut = 0, count = 0;
    if (!in.Get(&cut) || !in.Get(&count)) {
        *reason = "短すぎます";
        return false;
    }
    // The count is checked first, since a negative one would turn into a huge size in the product.
    // Two rows, for example, need exactly 600 bytes after the head.
    if (count < 0 || count > kMaxRows || in.Left() != static_cast<size_t>(count) * kRowBytes) {
        *reason = "行数が長さと合いません";
        return false;
    }
    // Filled aside and moved out at the end, so a failure halfway leaves the caller's rows
    // unchanged.
    HandOver read;
    read.cut = cut == 1;
    read.rows.resize(static_cast<size_t>(count));
    for (RowTexts& row : read.rows) {
        if (!in.Text(&row.height, kTextField) || !in.Text(&row.gradient, kTextField) ||
            !in.Text(&row.berm, kTextField)) {
            *reason = "文字列が欄に収まっていません";
            return false;
        }
    }
    *out = std::move(read);
    return true;
}

bool Numbers(const HandOver& hand_over, std::vector<Row>* rows, int* bad_row) {
    std::vector<Row> numbers;
    for (size_t i = 0; i < hand_over.rows.size(); ++i) {
        const RowTexts& t = hand_over.rows[i];
        Row r{};
        if (!ParseCivilNumber(t.height, &r.height, true) || !ParseCivilNumber(t.gradient, &r.gradient, true) ||
            !ParseCivilNumber(t.berm, &r.berm, true)) {
            *bad_row = static_cast<int>(i) + 1;
            return false;
        }
        // Rounding to single precision changes the value slightly: 0.1 goes on as about
        // 0.1000000015.
        r.height = static_cast<float>(r.height);
        r.gradient = static_cast<float>(r.gradient);
        r.berm = static_cast<float>(r.berm);
        numbers.push_back(r);
    }
    *rows = std::move(numbers);
    return true;
}

namespace {

LINE Segment(const DPT& a, const DPT& b, const H_FIG& pen) {
    LINE l{};
    l.header = pen;
    l.x1 = a.x, l.y1 = a.y, l.x2 = b.x, l.y2 = b.y;
    l.length = std::hypot(b.x - a.x, b.y - a.y);
    l.angle = std::atan2(b.y - a.y, b.x - a.x);
    return l;
}

}  // namespace

// A row of height 2, gradient 1.5 and berm 1 gives h = 2000 and a run of 3000: a line from (0, 0)
// to (3000, 2000), then a berm to (4000, 2000), where the next row starts. The reference is then
// (0, 0) for a cut and (4000, 2000) for a fill.
Shape Build(const std::vector<Row>& rows, bool cut, const H_FIG& pen) {
    Shape shape;
    DPT p{0, 0};
    for (const Row& r : rows) {
        const double h = r.height * 1000;
        const double run = r.gradient * h;
        const double s = r.berm * 1000;
        const DPT top{p.x + run, p.y + h};
        shape.lines.push_back(Segment(p, top, pen));
        p = top;
        if (s != 0) {
            const DPT end{p.x + s, p.y};
            shape.lines.push_back(Segment(p, end, pen));
            p = end;
        }
    }
    shape.reference = cut ? DPT{0, 0} : p;
    return shape;
}

// The end at which the reference lies decides which half matters. With a span of 0 to 4000 and the
// reference at 0, the second half holds and the first asks for x below 0, so -10 turns the shape
// and 10 does not. The tolerance of 0.001 absorbs rounding in the placed coordinates.
bool Turned(double x, double minx, double maxx, double reference_x) {
    return (x < minx || std::fabs(reference_x - minx) > 0.001) && (x > maxx || std::fabs(reference_x - maxx) > 0.001);
}

bool GradientText(const LINE& line, int decimals, std::string* text) {
    const double rise = std::fabs(line.y1 - line.y2);
    const double run = std::fabs(line.x1 - line.x2);
    const double gradient = run / rise;
    // A line from (0, 0) to (3000, 2000) has the gradient 1.5, and a vertical one 0. Dividing by a
    // zero rise gives infinity or no number in floating point, which this test turns away before
    // any text is made.
    if (!(rise > 0) || !std::isfinite(gradient)) return false;
    char number[64] = {};
    set_sform(decimals, number, gradient);
    *text = std::string("1:") + number;
    return true;
}

}  // namespace slope_shape
