// What the hatch tests work with: a port whose hatch members are open to
// the test and whose work folder is a fresh folder of its own, hatches
// built from loops of points, and a curve work file written as the reader
// of composite curves writes it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "../src/sxf_work_records.h"
#include "SxfPort/P21Port.h"
#include "SxfPort/SfcPort.h"
#include "platform/file.h"

namespace sxfhatchtest {

template <class Port>
class HatchPort : public Port {
public:
    using CSxfPortBase::CrossedFrame;
    using CSxfPortBase::CutTile;
    using CSxfPortBase::EffectiveArea;
    using CSxfPortBase::Exchange;
    using CSxfPortBase::GetCrsPoint;
    using CSxfPortBase::InsideRegion;
    using CSxfPortBase::InsideRegion2;
    using CSxfPortBase::LinePattern;
    using CSxfPortBase::MakeLine;
    using CSxfPortBase::MakePattern;
    using CSxfPortBase::MakeSolidPattern;
    using CSxfPortBase::ReArrange;
    using CSxfPortBase::SetRegion;
    using CSxfPortBase::Sym1Pattern;
    using CSxfPortBase::Sym2Pattern;
    using CSxfPortBase::SymPattern;

    using CSxfPortBase::colorCode;
    using CSxfPortBase::colorCount;
    using CSxfPortBase::colorName;
    using CSxfPortBase::dlg;
    using CSxfPortBase::layerCode;
    using CSxfPortBase::layerCount;
    using CSxfPortBase::ltypeCode;
    using CSxfPortBase::maxX_;
    using CSxfPortBase::maxY_;
    using CSxfPortBase::minX_;
    using CSxfPortBase::minY_;
    using CSxfPortBase::patternLines_;
    using CSxfPortBase::patternRefused_;
    using CSxfPortBase::tileSegments_;
    using CSxfPortBase::reason_;
    using CSxfPortBase::skipped_;
    using CSxfPortBase::userColor;
    using CSxfPortBase::userColorCode;
    using CSxfPortBase::userColorCount;
    using CSxfPortBase::widthCode;
    using CSxfPortBase::widthCount;
    using CSxfPortBase::workDir_;
};

// A packed field's value, never bound by reference.
template <typename T>
T V(T v) {
    return v;
}

// By value, for the packed fields of the records.
inline double Min(double a, double b) { return a < b ? a : b; }
inline double Max(double a, double b) { return a > b ? a : b; }

inline LINE Line(double x1, double y1, double x2, double y2) {
    LINE l;
    std::memset(&l, 0, sizeof l);
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

inline CIRL Arc(double x, double y, double radius, double start, double end) {
    CIRL c;
    std::memset(&c, 0, sizeof c);
    c.x = x;
    c.y = y;
    c.radius = radius;
    c.start = start;
    c.end = end;
    return c;
}

// A hatching whose boundary the test builds loop by loop; it owns its
// arrays as the reader's record does.
class Hatch {
public:
    Hatch() { std::memset(&r_, 0, sizeof r_); }
    ~Hatch() { Free(); }
    Hatch(const Hatch&) = delete;
    Hatch& operator=(const Hatch&) = delete;

    // A closed loop through the points (the last joins the first).
    Hatch& Loop(const std::vector<DPT>& points, const std::vector<CIRL>& arcs = {}) {
        for (size_t i = 0; i < points.size(); ++i) {
            const DPT& a = points[i];
            const DPT& b = points[(i + 1) % points.size()];
            lines_.push_back(Line(a.x, a.y, b.x, b.y));
        }
        arcs_.insert(arcs_.end(), arcs.begin(), arcs.end());
        loopEnds_.push_back({lines_.size(), arcs_.size()});
        return *this;
    }
    // One loop of the given figures as they are.
    Hatch& Figures(const std::vector<LINE>& lines, const std::vector<CIRL>& arcs = {}) {
        lines_.insert(lines_.end(), lines.begin(), lines.end());
        arcs_.insert(arcs_.end(), arcs.begin(), arcs.end());
        loopEnds_.push_back({lines_.size(), arcs_.size()});
        return *this;
    }
    Hatch& Rect(double x1, double y1, double x2, double y2) { return Loop({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}); }

    // The record with its boundary in place.
    HATCH* Get() {
        Free();
        r_.loops.loop_count = static_cast<uint8_t>(loopEnds_.size());
        for (size_t k = 0; k < loopEnds_.size(); ++k) {
            r_.loops.line_marks[k + 1] = static_cast<int16_t>(loopEnds_[k].first);
            r_.loops.arc_marks[k + 1] = static_cast<int16_t>(loopEnds_[k].second);
        }
        r_.boundary_line_count = static_cast<int32_t>(lines_.size());
        r_.boundary_circle_count = static_cast<int32_t>(arcs_.size());
        r_.boundary_lines = new LINE[lines_.size() + 1];
        r_.boundary_circles = new CIRL[arcs_.size() + 1];
        if (!lines_.empty()) std::memcpy(r_.boundary_lines, lines_.data(), lines_.size() * sizeof(LINE));
        if (!arcs_.empty()) std::memcpy(r_.boundary_circles, arcs_.data(), arcs_.size() * sizeof(CIRL));
        return &r_;
    }
    HATCH* Record() { return &r_; }

    void SetDouble(size_t offset, double v) { std::memcpy(reinterpret_cast<char*>(&r_.head) + offset, &v, sizeof v); }
    double GetDouble(size_t offset) const {
        double v = 0;
        std::memcpy(&v, reinterpret_cast<const char*>(&r_.head) + offset, sizeof v);
        return v;
    }

    void Free() { sxfwork::FreeArrays(r_); }

private:
    HATCH r_;
    std::vector<LINE> lines_;
    std::vector<CIRL> arcs_;
    std::vector<std::pair<size_t, size_t>> loopEnds_;
};

// A fresh folder for one test's work files, removed with everything in it.
class WorkFolder {
public:
    WorkFolder() {
        std::string pattern = ::testing::TempDir() + "sxf-hatch-XXXXXX";
        const char* made = mkdtemp(pattern.data());
        path_ = made ? std::string(made) + "/" : std::string();
    }
    ~WorkFolder() {
        if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
    }
    const std::string& Path() const { return path_; }
    bool Exists(const char* name) const {
        FileStatus status;
        return GetFileStatus((path_ + name).c_str(), &status) != 0;
    }

private:
    std::string path_;
};

template <class Port>
class HatchTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.Path().empty());
        port_.workDir_ = folder_.Path();
        port_.dlg.goOn = 1;
    }
    WorkFolder folder_;
    HatchPort<Port> port_;
};

using HatchTest = HatchTestBase<CP21Port>;

// The pattern lines of a hatch after its expansion.
inline std::vector<LINE> PatternLines(const HATCH* r) {
    return r->lines ? std::vector<LINE>(r->lines, r->lines + r->line_count) : std::vector<LINE>();
}

// The lines of the line work file as they stand (its count, then the
// records).
inline std::vector<LINE> LineFile(const WorkFolder& folder) {
    std::ifstream in(folder.Path() + "HATCH_LINE.dat", std::ios::binary);
    int32_t count = 0;
    if (!in.read(reinterpret_cast<char*>(&count), 4)) return {};
    std::vector<LINE> lines(static_cast<size_t>(std::max(0, count)));
    if (!lines.empty()) in.read(reinterpret_cast<char*>(lines.data()), static_cast<std::streamsize>(lines.size() * sizeof(LINE)));
    return lines;
}

// The curve work file as the reader of composite curves writes it.
class CurveFile {
public:
    // A curve of id `id` with its display flag; its figures follow.
    CurveFile& Curve(int32_t id, int32_t flag = 1) {
        End();
        RecordBuffer buf(bytes_);
        buf.PutInt(id);
        const int32_t record[4] = {3, 1, 2, flag};
        buf.Put(record, sizeof record);
        open_ = true;
        ++curves_;
        return *this;
    }
    CurveFile& Polyline(const std::vector<DPT>& points, int32_t id = 0) {
        POLY p{};
        p.header.id = id;
        p.header.colour = 0x123456;
        p.header.line_kind = 2;
        p.count = static_cast<int32_t>(points.size());
        p.points = const_cast<DPT*>(points.data());
        RecordBuffer buf(bytes_);
        buf.Name("POLYLINE");
        buf.Poly(p);
        return *this;
    }
    CurveFile& ArcRecord(const CIRL& c) {
        RecordBuffer buf(bytes_);
        buf.Name("ARC");
        buf.Put(&c, sizeof c);
        return *this;
    }
    CurveFile& EllipseArc(const DAEN& e) {
        RecordBuffer buf(bytes_);
        buf.Name("ELLIPSE_ARC");
        buf.Put(&e, sizeof e);
        return *this;
    }
    // The file's bytes: the count, then every curve closed by "EOF".
    std::vector<char> Bytes() {
        End();
        std::vector<char> out(4);
        std::memcpy(out.data(), &curves_, 4);
        out.insert(out.end(), bytes_.begin(), bytes_.end());
        return out;
    }
    void WriteTo(const std::string& path) {
        const std::vector<char> b = Bytes();
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        f.Write(b.data(), static_cast<UINT>(b.size()));
        f.Close();
    }

private:
    using RecordBuffer = sxfwork::RecordBuffer;
    void End() {
        if (!open_) return;
        RecordBuffer buf(bytes_);
        buf.Name(sxfwork::kEof);
        open_ = false;
    }
    std::vector<char> bytes_;
    int32_t curves_ = 0;
    bool open_ = false;
};

}  // namespace sxfhatchtest
