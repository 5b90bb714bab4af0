// Part drawings written for the tests: a native drawing's header, the five
// counts and the records, with the counts and the file's end open to damage.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/file.h"
#include "records/figures.h"
#include "zeminfo/zeminfo.h"

namespace part_drawing_test {

// Builds small part drawings in memory and writes them to disk for the reader's tests. The builder
// functions fill single records, Of or the test itself gathers them in a PartDrawing, and Write
// lays them out as header, five counts and the records kind by kind. Damage is set on the
// PartDrawing before Write: false counts replace the true ones, and `cut` shortens the end.
struct PartDrawing {
    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;
    std::vector<S_WORD> texts;
    // Counts filed in place of the true ones when `damaged_counts` is set.
    bool damaged_counts = false;
    // In file order: points, lines, circles, ellipses, texts.
    int32_t counts[5] = {};
    // Bytes cut from the end of the file.
    size_t cut = 0;
};

// A drawing of the given figures, counted truly.
inline PartDrawing Of(std::vector<PTDT> points, std::vector<LINE> lines = {}, std::vector<CIRL> circles = {},
                      std::vector<DAEN> ellipses = {}) {
    PartDrawing d;
    d.points = std::move(points);
    d.lines = std::move(lines);
    d.circles = std::move(circles);
    d.ellipses = std::move(ellipses);
    return d;
}

// Returns void because the ASSERT macros need it; a failure here ends this function but not the
// test that called it.
inline void Write(const std::string& path, const PartDrawing& d) {
    std::vector<unsigned char> body;
    auto append = [&body](const void* at, size_t bytes) {
        const auto* from = static_cast<const unsigned char*>(at);
        body.insert(body.end(), from, from + bytes);
    };
    int32_t counts[5] = {static_cast<int32_t>(d.points.size()), static_cast<int32_t>(d.lines.size()),
                         static_cast<int32_t>(d.circles.size()), static_cast<int32_t>(d.ellipses.size()),
                         static_cast<int32_t>(d.texts.size())};
    if (d.damaged_counts) {
        for (int k = 0; k < 5; ++k) counts[k] = d.counts[k];
    }
    append(counts, sizeof counts);
    append(d.points.data(), d.points.size() * sizeof(PTDT));
    append(d.lines.data(), d.lines.size() * sizeof(LINE));
    append(d.circles.data(), d.circles.size() * sizeof(CIRL));
    append(d.ellipses.data(), d.ellipses.size() * sizeof(DAEN));
    append(d.texts.data(), d.texts.size() * sizeof(S_WORD));
    // A cut larger than the body leaves it empty instead of wrapping the unsigned difference. The
    // header is not part of the body, so no cut reaches it.
    body.resize(body.size() > d.cut ? body.size() - d.cut : 0);

    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    CZemInfo zem;
    // The header has to go in first, as the counts follow straight after it.
    ASSERT_EQ(zem.MakeDummyHeader(&file), 1);
    if (!body.empty()) file.Write(body.data(), static_cast<UINT>(body.size()));
    file.Close();
}

inline PTDT Point(double x, double y, double size = 3, int32_t colour = 0) {
    PTDT p{};
    p.header.colour = colour;
    p.header.line_kind = kPointDot;
    p.x = x;
    p.y = y;
    p.size = size;
    return p;
}

inline LINE Line(double x1, double y1, double x2, double y2, int32_t colour = 0) {
    LINE l{};
    l.header.colour = colour;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

// Angles are in radians. The defaults make start and end equal, which the box tests take as a
// whole circle.
inline CIRL Circle(double x, double y, double r, double start = 0, double end = 0, int32_t colour = 0) {
    CIRL c{};
    c.header.colour = colour;
    c.x = x;
    c.y = y;
    c.radius = r;
    c.start = start;
    c.end = end;
    return c;
}

inline DAEN Ellipse(double x, double y, double axis_x, double axis_y) {
    DAEN e{};
    e.x = x;
    e.y = y;
    e.axis_x = axis_x;
    e.axis_y = axis_y;
    return e;
}

// (x, y) is the corner c4 with y pointing up, and the corners run c1 to c4 from above it: Text(0,
// 0, 10, 2, "W") gives (0, 2), (10, 2), (10, 0), (0, 0). `w` goes into the corners only; the
// record's width is set to the height.
inline S_WORD Text(double x, double y, double w, double h, const char* text) {
    S_WORD t{};
    t.c1 = DPT{x, y + h};
    t.c2 = DPT{x + w, y + h};
    t.c3 = DPT{x + w, y};
    t.c4 = DPT{x, y};
    t.height = h;
    t.width = h;
    // Stops one byte early, so a long text is cut and the zero from the initialiser still ends it.
    for (size_t i = 0; text[i] != 0 && i + 1 < sizeof t.text; ++i) t.text[i] = text[i];
    return t;
}

}  // namespace part_drawing_test
