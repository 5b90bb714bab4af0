// What the road tests share: a road of the caller whose arrays live in
// vectors, the list emptied around each test, and section files that carry
// the service-pack mark in their first 100 bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RouteList/RouteList.h"
#include "listcommon/test_drawing.h"
#include "platform/file.h"
#include "sectionchain/section_file.h"
#include "zeminfo/native_header.h"

namespace roadtest {

// Packed fields bind to no reference: assertions take them by value.
template <typename T>
T V(T value) {
    return value;
}

inline H_FIG Header(int group, int32_t colour) {
    H_FIG h{};
    h.group = static_cast<int16_t>(group);
    h.layer = 2;
    h.colour = colour;
    h.line_kind = 1;
    return h;
}

// A road of the caller: its head, stations, polylines and arcs in vectors
// that outlive the calls. Bind() points the record at them.
struct Road {
    Road() {
        record.head.header = Header(0, 0x00112233);
        record.head.pitch = 10;
        record.head.tick_length = 4;
        record.head.char_width = 2;
        record.head.char_height = 3;
        Bind();
    }

    Road& Start(DPT p) {
        record.head.start = p;
        return *this;
    }
    Road& Polyline(std::vector<DPT> points, int32_t colour = 0x000000FF) {
        vertices.push_back(std::move(points));
        POLY poly{};
        poly.header = Header(0, colour);
        polylines.push_back(poly);
        return Bind();
    }
    Road& Arc(double x, double y, double r, double start, double end, int32_t colour = 0x0000FF00) {
        CIRL arc{};
        arc.header = Header(0, colour);
        arc.x = x;
        arc.y = y;
        arc.radius = r;
        arc.start = start;
        arc.end = end;
        arcs.push_back(arc);
        return Bind();
    }
    // A station whose tick and label sit at `at`.
    Road& Station(DPT at, const char* text = "1") {
        ROAD_STATION s{};
        s.point = at;
        s.tick_start = {at.x, at.y - 1};
        s.tick_end = {at.x, at.y + 1};
        s.label.header.group = 0;
        s.label.header.colour = 0x00FF0000;
        s.label.header.id = 77;
        s.label.header.kind = 9;
        s.label.c1 = {at.x + 1, at.y + 2};
        s.label.c2 = {at.x + 3, at.y + 2};
        s.label.c3 = {at.x + 3, at.y};
        s.label.c4 = {at.x + 1, at.y};
        s.label.height = 2;
        s.label.width = 2;
        std::strncpy(s.label.text, text, sizeof s.label.text - 1);
        stations.push_back(s);
        return Bind();
    }

    Road& Bind() {
        for (size_t i = 0; i < polylines.size(); ++i) {
            polylines[i].count = static_cast<int32_t>(vertices[i].size());
            polylines[i].points = vertices[i].empty() ? nullptr : vertices[i].data();
        }
        record.head.station_count = static_cast<int32_t>(stations.size());
        record.stations = stations.empty() ? nullptr : stations.data();
        record.polyline_count = static_cast<int32_t>(polylines.size());
        record.polylines = polylines.empty() ? nullptr : polylines.data();
        record.arc_count = static_cast<int32_t>(arcs.size());
        record.arcs = arcs.empty() ? nullptr : arcs.data();
        return *this;
    }

    std::vector<ROAD_STATION> stations;
    std::vector<std::vector<DPT>> vertices;
    std::vector<POLY> polylines;
    std::vector<CIRL> arcs;
    ROAD record{};
};

// The 100 bytes a 5.0 drawing begins with: its tag and, unless `mark` is
// empty, a service-pack mark.
inline std::vector<uint8_t> TagArea(const char* mark = kServicePackMark) {
    std::vector<uint8_t> area(kTagAreaBytes, 0);
    std::memcpy(area.data(), kTag50, std::strlen(kTag50));
    std::memcpy(area.data() + 15, mark, std::strlen(mark));
    return area;
}

class RouteListTest : public ::testing::Test {
protected:
    void SetUp() override {
        listcommon::testing::UsePlainDrawing();
        list.FreeMemory();
    }
    void TearDown() override { list.FreeMemory(); }

    static const ROAD& At(long i) { return CRouteList::data[i]; }

    // Reads `section` placed behind the tag area `area` under `tag`; the
    // position is where the reader left the file, counted from the
    // section's start.
    sectionchain::ReadOutcome ReadSection(const std::vector<uint8_t>& section,
                                          const std::vector<uint8_t>& area = TagArea(),
                                          const char* tag = kTag50) {
        listcommon::testing::ScopedVersion version(tag);
        std::vector<uint8_t> bytes = area;
        bytes.insert(bytes.end(), section.begin(), section.end());
        sectionchain::ReadOutcome read = sectionchain::ReadFromBytes("roads", bytes, [&](CFile* f) {
            f->Seek(static_cast<LONGLONG>(area.size()), CFile::begin);
            return list.ReadZemformat(f);
        }, 0);
        read.position -= area.size();
        return read;
    }

    std::vector<uint8_t> WrittenSection(int* result, const char* tag = kTag50) {
        listcommon::testing::ScopedVersion version(tag);
        return sectionchain::WrittenBytes("roads-out", [&](CFile* f) { return list.WriteZemformat(f); }, result);
    }

    CRouteList list;
};

}  // namespace roadtest
