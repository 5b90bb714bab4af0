// What the DXF writers' tests write with: a drawing table of their own
// groups and layers, an output that keeps every piece it is handed, the
// text of a run of lines, and figures made from their values.
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "../src/dxf_header_tables.h"
#include "records/drawing_state.h"
#include "records/figures.h"

namespace dxfport {
namespace dxftest {

// A table holding the groups and layers added to it; Finish() points the
// table at them and names the layers as the LAYER table writes them.
struct WriteTable {
    _TABLE tbl{};
    std::vector<GROUP_REC> groups;
    std::vector<LAYER_REC> layers;
    std::vector<std::string> names;

    void AddGroup(double ox, double oy, double angle, double sx, double sy, uint8_t flags) {
        GROUP_REC g{};
        g.flags = flags;
        g.origin_x = ox;
        g.origin_y = oy;
        g.angle = angle;
        g.scale_x = sx;
        g.scale_y = sy;
        groups.push_back(g);
    }
    void AddLayer(const char* name) {
        LAYER_REC l{};
        l.state = 1;
        std::strncpy(l.name, name, sizeof l.name - 1);
        layers.push_back(l);
    }
    void Finish() {
        tbl.head.groups = static_cast<int16_t>(groups.size());
        tbl.head.layers = static_cast<int16_t>(layers.size());
        tbl.group = groups.data();
        tbl.layer = layers.data();
        names = DxfLayerNames(tbl);
    }
};

// The drawing table the writers' tests draw on.
//   group 0: scale 1, the reference
//   group 1: scale 2 in x, 3 in y
//   group 2: origin (100, 50), scale 0.5, turned a quarter left
//   group 3: x and y exchanged (display state 1 in the low nibble)
//   group 4: scale 0, as a damaged table has it
// Layers: 0, "WALL", and two without names.
struct Table : WriteTable {
    Table() {
        AddGroup(0, 0, 0, 1, 1, 0x01);
        AddGroup(0, 0, 0, 2, 3, 0x01);
        AddGroup(100, 50, 3.14159265358979323846 / 2, 0.5, 0.5, 0x01);
        AddGroup(0, 0, 0, 1, 1, 0x11);
        AddGroup(0, 0, 0, 0, 0, 0x01);
        for (const char* name : {"", "WALL", "", ""}) AddLayer(name);
        Finish();
    }
};

// Collects every piece written; with `fail` set every write fails.
struct Sink {
    std::vector<std::string> pieces;
    std::vector<char> buffer;
    CDxfOut out;
    bool fail = false;

    explicit Sink(size_t capacity = kDxfPieceBytes)
        : buffer(capacity), out(buffer.data(), capacity, [this](const char* d, size_t n) {
              if (fail) return false;
              pieces.emplace_back(d, n);
              return true;
          }) {}
    std::string All() {
        out.Flush();
        std::string all;
        for (const std::string& p : pieces) all += p;
        return all;
    }
};

// The lines, each ended by "\r\n".
inline std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* l : lines) text.append(l).append("\r\n");
    return text;
}

// A figure header, and figures made with it.
inline H_FIG Head(int16_t group = 0, int16_t layer = 0, int32_t colour = 0xFF, uint8_t kind = 0) {
    H_FIG h{};
    h.group = group;
    h.layer = layer;
    h.colour = colour;
    h.line_kind = kind;
    return h;
}

inline LINE MakeLine(H_FIG h, double x1, double y1, double x2, double y2) {
    LINE l{};
    l.header = h;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

inline PTDT MakePoint(H_FIG h, double x, double y, double size) {
    PTDT p{};
    p.header = h;
    p.x = x;
    p.y = y;
    p.size = size;
    return p;
}

inline CIRL MakeCircle(H_FIG h, double x, double y, double r, double start, double end) {
    CIRL c{};
    c.header = h;
    c.x = x;
    c.y = y;
    c.radius = r;
    c.start = start;
    c.end = end;
    return c;
}

}  // namespace dxftest
}  // namespace dxfport
