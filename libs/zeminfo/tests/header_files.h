// Native drawing files of every version, built byte by byte at the offsets
// of the header layouts, and a snapshot of the drawing table to show that a
// refused read changed nothing.
#pragma once

#include <string>
#include <vector>

#include "state_probe.h"
#include "zeminfo/native_header.h"

// ---------------------------------------------------------------- 5.0

struct Zem50 {
    int groups = 3;
    int layers = 5;
    int fonts = 1;
    int pens = 2;
    int layer_sets = 4;
    int32_t layer_set_count = -1;  // what the file says; -1: layer_sets
};

inline std::string Text(const char* prefix, int index) { return prefix + std::to_string(index); }

// Writes a drawing header (282 bytes) at `at`: A4 portrait, grid 5 x 6,
// scroll bars, black background, grid shown, maximised, a window id that a
// reader must not take.
inline void PutDrawHeader(FileBytes* f, size_t at, const char* paper, uint8_t orientation,
                          int32_t width, int32_t height) {
    f->Reserve(at + 282);
    f->PutAt(at + 0, uint8_t{0x33});  // reserved bytes are carried
    f->PutAt<uint32_t>(at + 256, 0xDEADBEEF);
    f->PutTextAt(at + 260, paper);
    f->PutAt(at + 265, orientation);
    f->PutAt(at + 266, width);
    f->PutAt(at + 270, height);
    f->PutAt<int16_t>(at + 274, 5);
    f->PutAt<int16_t>(at + 276, 6);
    f->PutAt<uint8_t>(at + 278, 1);
    f->PutAt<uint8_t>(at + 279, 0);
    f->PutAt<uint8_t>(at + 280, 1);
    f->PutAt<uint8_t>(at + 281, 1);
}

inline void PutGroup(FileBytes* f, size_t at, int i) {
    f->PutTextAt(at, Text("G", i).c_str());
    f->PutAt<uint8_t>(at + 257, i == 1 ? 0x11 : 1);
    f->PutAt(at + 258, 100.0 + i);
    f->PutAt(at + 266, 200.0 + i);
    f->PutAt(at + 274, 0.25 * i);
    f->PutAt(at + 282, 50.0 + i);
    f->PutAt(at + 290, 60.0 + i);
}

inline void PutLayer(FileBytes* f, size_t at, int j) {
    f->PutAt<uint8_t>(at, static_cast<uint8_t>(j % 3));
    f->PutTextAt(at + 1, Text("L", j).c_str());
}

// Line kinds (33 x 340) and line widths (17 doubles) at `at`.
inline void PutLineKindsAndWidths(FileBytes* f, size_t at) {
    for (int k = 0; k < 33; ++k) {
        size_t kind = at + 340 * k;
        f->PutTextAt(kind, Text("K", k).c_str());
        f->PutAt<int32_t>(kind + 256, 2);
        f->PutAt(kind + 260, k + 0.5);
        f->PutAt(kind + 268, k + 0.25);
    }
    for (int w = 0; w < 17; ++w) f->PutAt(at + 11220 + 8 * w, 0.1 * (w + 1));
}

inline void PutFont(FileBytes* f, size_t at, int i) {
    f->PutTextAt(at, Text("F", i).c_str());
    f->PutAt<int32_t>(at + 256, 700);
    for (int b = 0; b < 7; ++b) f->PutAt<uint8_t>(at + 260 + b, static_cast<uint8_t>(b + 1));
    f->PutTextAt(at + 267, Text("Face", i).c_str());
}

inline void PutPen(FileBytes* f, size_t at, int i, const char* layerName) {
    f->Reserve(at + 782);
    f->PutTextAt(at, Text("P", i).c_str());
    f->PutAt<int32_t>(at + 256, 7);
    f->PutAt<int32_t>(at + 260, 99);
    f->PutTextAt(at + 264, layerName);
    f->PutAt<uint8_t>(at + 776, 4);
    f->PutAt<uint8_t>(at + 777, 2);
    f->PutAt<int32_t>(at + 778, 0xFF);
}

// A layer-set block of 1124-byte records at `at`; returns its end.
inline size_t PutLayerSets(FileBytes* f, size_t at, int count, int32_t stated) {
    f->PutAt<int32_t>(at, stated);
    f->PutTextAt(at + 4, "current");
    for (int r = 0; r < count; ++r) {
        size_t rec = at + 104 + 1124 * static_cast<size_t>(r);
        f->Reserve(rec + 1124);
        f->PutTextAt(rec, Text("S", r).c_str());
        f->PutAt<uint8_t>(rec + 100 + r, 1);
        f->PutAt<uint8_t>(rec + 356, 0x77);
    }
    f->Reserve(at + 104 + 1124 * static_cast<size_t>(count));
    return at + 104 + 1124 * static_cast<size_t>(count);
}

// Pen 0 names layer "L3"; pen 1 a layer that does not exist.
inline FileBytes Build50(const Zem50& z, size_t* headerEnd = nullptr) {
    FileBytes f;
    f.PutTextAt(0, "Korvo-3D-Vr5.0");
    f.PutTextAt(15, "+++ServicePack");
    f.PutAt<int16_t>(100, static_cast<int16_t>(z.groups));
    f.PutAt<int16_t>(102, static_cast<int16_t>(z.layers));
    f.PutAt<int16_t>(104, static_cast<int16_t>(z.fonts));
    f.PutAt<int16_t>(106, static_cast<int16_t>(z.pens));
    PutDrawHeader(&f, 108, "A4", 20, 210, 297);
    size_t at = 390;
    for (int i = 0; i < z.groups; ++i, at += 298) PutGroup(&f, at, i);
    for (int j = 0; j < z.layers; ++j, at += 257) PutLayer(&f, at, j);
    PutLineKindsAndWidths(&f, at);
    at += 11220 + 136;
    for (int i = 0; i < z.fonts; ++i, at += 299) PutFont(&f, at, i);
    for (int i = 0; i < z.pens; ++i, at += 782) PutPen(&f, at, i, i == 0 ? "L3" : "nowhere");
    size_t end = PutLayerSets(&f, at, z.layer_sets,
                              z.layer_set_count == -1 ? z.layer_sets : z.layer_set_count);
    if (headerEnd) *headerEnd = end;
    // The single figures follow: five zero counts.
    f.PutAt<int32_t>(end + 16, 0);
    return f;
}

// ---------------------------------------------------------------- old pens

// A pen area of `count` compact pens at `at`; returns its end.
inline size_t PutOldPens(FileBytes* f, size_t at, int count) {
    f->PutAt<int32_t>(at, count);
    for (int i = 0; i < count; ++i) {
        size_t pen = at + 4 + 109 * static_cast<size_t>(i);
        f->Reserve(pen + 109);
        f->PutTextAt(pen, Text("OldPen", i).c_str());
        f->PutAt<uint8_t>(pen + 101, 9);
        f->PutAt<uint8_t>(pen + 102, static_cast<uint8_t>(i + 1));
        f->PutAt<uint8_t>(pen + 103, 3);
        f->PutAt<uint8_t>(pen + 104, 6);
        f->PutAt<int32_t>(pen + 105, 0x00112233 + i);
    }
    return at + 4 + 109 * static_cast<size_t>(count);
}

// ---------------------------------------------------------------- 4.0

inline FileBytes Build40(uint8_t orientation, int layerSets, int pens, size_t* headerEnd = nullptr) {
    FileBytes f;
    f.PutTextAt(0, "Korvo-2D-Vr4.0");
    bool portrait = orientation == 20;
    PutDrawHeader(&f, 100, "A4", orientation, portrait ? 210 : 297, portrait ? 297 : 210);
    for (int i = 0; i < 3; ++i) PutGroup(&f, 382 + 298 * i, i);
    for (int j = 0; j < 3; ++j) PutLayer(&f, 30182 + 257 * j, j);
    PutLineKindsAndWidths(&f, 293350);
    PutFont(&f, 304706, 0);
    f.Reserve(100 + 610782);
    size_t end = PutOldPens(&f, PutLayerSets(&f, 100 + 610782, layerSets, layerSets), pens);
    if (headerEnd) *headerEnd = end;
    f.PutAt<int32_t>(end + 16, 0);
    return f;
}

// ---------------------------------------------------------------- 3.x

// The header of 3.x files from its paper block on: paper block 3.x, notes
// block, layer area 3.x and layer sets with 2670-byte records, pens.
// Layer l of group 0 is "N<l>" in state l % 2; group g's scale is g + 1.
inline size_t PutHeader30(FileBytes* f, size_t at, const char* paper, int16_t orientation,
                          int layerSets, int pens) {
    f->PutTextAt(at, paper);
    f->PutAt<int16_t>(at + 5, 2);
    f->PutAt<uint8_t>(at + 7, 1);
    f->PutAt<uint8_t>(at + 8, 3);
    f->PutAt<int16_t>(at + 9, 7);
    f->PutAt<int16_t>(at + 11, 8);
    f->PutAt<int16_t>(at + 13, orientation);
    f->PutTextAt(at + 15 + 360, "remark");
    size_t area = at + 15 + 510;
    f->Reserve(area + 258650);
    for (int g = 0; g < 10; ++g) f->PutAt<uint8_t>(area + g, 1);
    for (int g = 0; g < 2; ++g)
        for (int l = 0; l < 256; ++l) {
            size_t rec = area + 10 + 25856 * g + 101 * l;
            f->PutAt<uint8_t>(rec, static_cast<uint8_t>(g == 0 ? l % 2 : 1));
            f->PutTextAt(rec + 1, Text(g == 0 ? "N" : "X", l).c_str());
        }
    for (int g = 0; g < 10; ++g) f->PutAt(area + 258570 + 8 * g, g + 1.0);
    size_t sets = area + 258650;
    f->PutAt<int32_t>(sets, layerSets);
    f->PutTextAt(sets + 4, "now");
    for (int r = 0; r < layerSets; ++r) {
        size_t rec = sets + 104 + 2670 * static_cast<size_t>(r);
        f->Reserve(rec + 2670);
        f->PutTextAt(rec, Text("Set", r).c_str());
        f->PutAt<uint8_t>(rec + 100, 1);             // group states: not carried
        f->PutAt<uint8_t>(rec + 110 + r, 1);         // group 0, layer r
        f->PutAt<uint8_t>(rec + 110 + 256 + 5, 1);   // group 1: not carried
    }
    return PutOldPens(f, sets + 104 + 2670 * static_cast<size_t>(layerSets), pens);
}

inline FileBytes Build35(const char* tag, const char* paper, int16_t orientation, int layerSets,
                         int pens, size_t* headerEnd = nullptr) {
    FileBytes f;
    f.PutTextAt(0, tag);
    size_t end = PutHeader30(&f, 100, paper, orientation, layerSets, pens);
    if (headerEnd) *headerEnd = end;
    f.PutAt<int32_t>(end + 20, 0);
    return f;
}

// A 3.0 to 3.52 file: the count block, `figureBytes` of single figures and
// the header behind them.
inline FileBytes Build30(const char* tag, const int32_t (&counts)[6], size_t figureBytes,
                         const char* paper, int16_t orientation) {
    FileBytes f;
    for (int k = 0; k < 6; ++k) f.PutAt(4 * static_cast<size_t>(k), counts[k]);
    f.PutTextAt(40, tag);
    PutHeader30(&f, 80 + figureBytes, paper, orientation, 1, 1);
    return f;
}

// ---------------------------------------------------------------- 2.0

inline FileBytes Build20(const int32_t (&counts)[6], size_t figureBytes) {
    FileBytes f;
    for (int k = 0; k < 6; ++k) f.PutAt(4 * static_cast<size_t>(k), counts[k]);
    size_t at = 80 + figureBytes;
    f.PutTextAt(at, "B4");
    f.PutAt<int16_t>(at + 5, 2);
    f.PutAt<int16_t>(at + 7, 1);
    f.PutAt<int16_t>(at + 9, 3);
    f.PutAt<int16_t>(at + 11, 7);
    f.PutAt<int16_t>(at + 13, 8);
    f.PutTextAt(at + 15 + 460, "Korvo-2D-Vr2.0");
    size_t scales = at + 15 + 510;
    for (int g = 0; g < 10; ++g) f.PutAt(scales + 8 * g, g + 2.0);
    size_t area = scales + 80;
    f.Reserve(area + 40970);
    for (int l = 0; l < 256; ++l) {
        size_t rec = area + 10 + 16 * l;
        f.PutAt<uint8_t>(rec, static_cast<uint8_t>(l % 2));
        f.PutTextAt(rec + 1, Text("Lay", l).c_str());
    }
    // A name that fills all 15 bytes has no zero of its own.
    f.PutBytesAt(area + 10 + 16 * 3 + 1, "ABCDEFGHIJKLMNO", 15);
    f.PutAt<uint8_t>(area + 10 + 4096 + 16 * 0, 1);  // group 1: not read
    return f;
}

// ---------------------------------------------------------------- snapshots

// Every byte a header read may change: the table with all its records, the
// display rates and `version`.
struct TableSnapshot {
    std::vector<uint8_t> bytes;

    static void Add(std::vector<uint8_t>* out, const void* data, size_t size) {
        if (!data) return;
        const auto* first = static_cast<const uint8_t*>(data);
        out->insert(out->end(), first, first + size);
    }

    // `records`: groups (and rates), layers, fonts and pens the table holds.
    static TableSnapshot Of(const _TABLE* table, const int (&records)[4], bool rates) {
        TableSnapshot s;
        Add(&s.bytes, &table->head, sizeof(table->head));
        Add(&s.bytes, table->lkind, sizeof(table->lkind));
        Add(&s.bytes, table->line_width, sizeof(table->line_width));
        Add(&s.bytes, table->group, sizeof(GROUP_REC) * records[0]);
        Add(&s.bytes, table->layer, sizeof(LAYER_REC) * records[1]);
        Add(&s.bytes, table->font, sizeof(FONT_REC) * records[2]);
        Add(&s.bytes, table->pen, sizeof(SXFPEN_REC) * records[3]);
        if (rates) {
            Add(&s.bytes, CZemInfo::xRate, sizeof(double) * records[0]);
            Add(&s.bytes, CZemInfo::yRate, sizeof(double) * records[0]);
        }
        Add(&s.bytes, CZemInfo::version, sizeof(CZemInfo::version));
        return s;
    }
    static TableSnapshot OfLive() {
        const int records[4] = {CZemInfo::TableCapacity(0), CZemInfo::TableCapacity(1),
                                CZemInfo::TableCapacity(2), CZemInfo::TableCapacity(3)};
        return Of(CZemInfo::_tbl, records, true);
    }
    bool operator==(const TableSnapshot& other) const { return bytes == other.bytes; }
};

// Opens a file for a header read.
inline bool OpenForRead(CFile* file, const std::string& path) {
    return file->Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
}
