// The DXF drawing the import, open and export benchmarks measure: an R12
// (AC1009) file as a peer program writes it, without handles, of 100,000
// lines on 16 layers, 10,000 texts (CP932, Japanese and plain, in several
// justifications and angles) and 10,000 circles over a site of 100 x 70 m
// that lies, as a civil drawing's does, at eight-digit coordinates; about
// 15 MB. A seeded generator of its own makes the same bytes on every
// run, whatever the standard library; a quick run makes a fiftieth of it.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "math/pi.h"

namespace dxf_anchor {

const int32_t kLines = bench::DrawingSize(100000);
const int32_t kTexts = bench::DrawingSize(10000);
const int32_t kCircles = bench::DrawingSize(10000);
constexpr int kLayers = 16;
constexpr double kWidth = 100000;
constexpr double kHeight = 70000;
// The site's lower left corner.
constexpr double kX0 = 12340000;
constexpr double kY0 = -3450000;

// splitmix64: the same sequence on every platform.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // In [lo, hi).
    double Uniform(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

private:
    uint64_t state_;
};

// The file's text, assembled in memory and written in one go.
class Writer {
public:
    void Pair(int code, const char* value) {
        char head[16];
        std::snprintf(head, sizeof head, "%3d\n", code);
        text_ += head;
        text_ += value;
        text_ += '\n';
    }
    void Pair(int code, const std::string& value) { Pair(code, value.c_str()); }
    void Int(int code, int value) { Pair(code, std::to_string(value)); }
    void Real(int code, double value) {
        char v[48];
        std::snprintf(v, sizeof v, "%.6f", value);
        Pair(code, v);
    }
    // A point of the site, (x, y) from its corner.
    void Point(int code, double x, double y) {
        Real(code, kX0 + x);
        Real(code + 10, kY0 + y);
        Real(code + 20, 0);
    }
    std::string& text() { return text_; }

private:
    std::string text_;
};

inline std::string LayerName(int k) {
    char name[24];
    std::snprintf(name, sizeof name, "LAYER-%02d", k + 1);
    return name;
}

inline const char* LayerLineType(int k) { return k < 12 ? "CONTINUOUS" : (k < 14 ? "DASHED" : "CENTER"); }

inline void Header(Writer& w) {
    w.Pair(0, "SECTION");
    w.Pair(2, "HEADER");
    w.Pair(9, "$ACADVER");
    w.Pair(1, "AC1009");
    w.Pair(9, "$DWGCODEPAGE");
    w.Pair(3, "ANSI_932");
    w.Pair(9, "$INSBASE");
    w.Point(10, 0, 0);
    w.Pair(9, "$EXTMIN");
    w.Point(10, 0, 0);
    w.Pair(9, "$EXTMAX");
    w.Point(10, kWidth, kHeight);
    w.Pair(9, "$LIMMIN");
    w.Real(10, kX0);
    w.Real(20, kY0);
    w.Pair(9, "$LIMMAX");
    w.Real(10, kX0 + kWidth);
    w.Real(20, kY0 + kHeight);
    w.Pair(9, "$TEXTSIZE");
    w.Real(40, 350);
    w.Pair(9, "$PDMODE");
    w.Int(70, 0);
    w.Pair(9, "$DIMTXT");
    w.Real(40, 2.5);
    w.Pair(9, "$DIMTVP");
    w.Real(40, 0);
    w.Pair(0, "ENDSEC");
}

inline void LineType(Writer& w, const char* name, const char* about, const std::vector<double>& dashes) {
    w.Pair(0, "LTYPE");
    w.Pair(2, name);
    w.Int(70, 0);
    w.Pair(3, about);
    w.Int(72, 65);
    w.Int(73, static_cast<int>(dashes.size()));
    double total = 0;
    for (double d : dashes) total += std::fabs(d);
    w.Real(40, total);
    for (double d : dashes) w.Real(49, d);
}

inline void Tables(Writer& w) {
    w.Pair(0, "SECTION");
    w.Pair(2, "TABLES");
    w.Pair(0, "TABLE");
    w.Pair(2, "LTYPE");
    w.Int(70, 3);
    LineType(w, "CONTINUOUS", "Solid line", {});
    LineType(w, "DASHED", "__ __ __", {12.7, -6.35});
    LineType(w, "CENTER", "____ _ ____", {31.75, -6.35, 6.35, -6.35});
    w.Pair(0, "ENDTAB");
    w.Pair(0, "TABLE");
    w.Pair(2, "LAYER");
    w.Int(70, kLayers + 1);
    for (int k = -1; k < kLayers; ++k) {
        w.Pair(0, "LAYER");
        w.Pair(2, k < 0 ? std::string("0") : LayerName(k));
        w.Int(70, 0);
        w.Int(62, k < 0 ? 7 : 1 + k % 9);
        w.Pair(6, k < 0 ? "CONTINUOUS" : LayerLineType(k));
    }
    w.Pair(0, "ENDTAB");
    w.Pair(0, "TABLE");
    w.Pair(2, "STYLE");
    w.Int(70, 1);
    w.Pair(0, "STYLE");
    w.Pair(2, "STANDARD");
    w.Int(70, 0);
    w.Real(40, 0);
    w.Real(41, 1);
    w.Real(50, 0);
    w.Int(71, 0);
    w.Real(42, 350);
    w.Pair(3, "txt");
    w.Pair(4, "");
    w.Pair(0, "ENDTAB");
    w.Pair(0, "ENDSEC");
}

// The words the texts are made of: room names, grid labels and notes as a
// site plan carries them.
inline const std::vector<std::string>& Words() {
    static const std::vector<std::string> words = {
        "通り芯", "外壁", "隣地境界線", "道路境界線", "駐車場", "植栽", "既存建物", "排水桝",
        "GL+150", "FL+600", "W=6000", "PS", "EV", "A-12", "No.7", "φ150",
    };
    return words;
}

inline void Entities(Writer& w, Random& r) {
    w.Pair(0, "SECTION");
    w.Pair(2, "ENTITIES");
    for (int32_t i = 0; i < kLines; ++i) {
        const double x = r.Uniform(0, kWidth), y = r.Uniform(0, kHeight);
        const double a = r.Uniform(0, 2 * korvo_math::kPiExact), length = r.Uniform(100, 5000);
        w.Pair(0, "LINE");
        w.Pair(8, LayerName(r.Below(kLayers)));
        w.Point(10, x, y);
        w.Point(11, std::fmin(kWidth, std::fmax(0, x + length * std::cos(a))),
                std::fmin(kHeight, std::fmax(0, y + length * std::sin(a))));
    }
    for (int32_t i = 0; i < kTexts; ++i) {
        const double x = r.Uniform(0, kWidth - 5000), y = r.Uniform(0, kHeight - 1000);
        const std::vector<std::string>& words = Words();
        const std::string text = words[r.Below(static_cast<int>(words.size()))] + " " +
                                 words[r.Below(static_cast<int>(words.size()))] + " " + std::to_string(i);
        w.Pair(0, "TEXT");
        w.Pair(8, LayerName(r.Below(kLayers)));
        w.Point(10, x, y);
        w.Real(40, r.Uniform(200, 500));
        w.Pair(1, text);
        if (r.Below(4) == 0) w.Real(50, 90);
        // A quarter centred or right-aligned on their second point.
        const int justify = r.Below(8);
        if (justify < 2) {
            w.Int(72, justify + 1);
            w.Point(11, x + 1500, y);
        }
    }
    for (int32_t i = 0; i < kCircles; ++i) {
        w.Pair(0, "CIRCLE");
        w.Pair(8, LayerName(r.Below(kLayers)));
        w.Point(10, r.Uniform(500, kWidth - 500), r.Uniform(500, kHeight - 500));
        w.Real(40, r.Uniform(50, 500));
    }
    w.Pair(0, "ENDSEC");
}

// The anchor's text.
inline std::string Text() {
    Writer w;
    w.text().reserve(16u << 20);
    Random r(20261220);
    Header(w);
    Tables(w);
    w.Pair(0, "SECTION");
    w.Pair(2, "BLOCKS");
    w.Pair(0, "ENDSEC");
    Entities(w, r);
    w.Pair(0, "EOF");
    return std::move(w.text());
}

// Writes the anchor as `path`; false when it could not be written whole.
inline bool WriteFile(const std::string& path) {
    const std::string text = Text();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool whole = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && whole;
}

// The anchor of the run, made on the first call in a folder of the run
// that is removed when the program ends: its path, empty when it could not
// be written.
inline const std::string& Path() {
    static const std::string path = [] {
        const std::string file = bench::TemporaryFolder("korvo-dxf-anchor") + "/anchor.dxf";
        return WriteFile(file) ? file : std::string();
    }();
    return path;
}

}  // namespace dxf_anchor
