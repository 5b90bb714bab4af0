// What the tests of the reader's passes share: a library of the tests' own
// making that hands out the assemblies and features a test scripts, the
// converter with the passes made public, its work files in a folder of
// the test home, and the native file read back by the program's reader.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SxfPort/SxfPortBase.h"
#include "ZemFile/ZemFile.h"
#include "listcommon/test_drawing.h"
#include "platform/file.h"
#include "zeminfo/zeminfo.h"

namespace sxf_read_test {

// The copy holds every byte of the object as it lies in memory, so a caller may pass a temporary.
// A pointer inside it is copied as a bare address; what it points to is not.
template <typename T>
std::vector<char> Bytes(const T& t) {
    const char* p = reinterpret_cast<const char*>(&t);
    return std::vector<char>(p, p + sizeof t);
}

// Empty xs and ys mark a record that ReadFeature hands out as it stands. Filled ones make it treat
// the record as a Polyline_StructDF and write the count and the two addresses into it.
struct FakeFeature {
    std::string name;
    std::vector<char> record;
    std::vector<double> xs, ys;  // a polyline's or spline's vertices
};

// Type 1 is a sheet, 2 a composite figure and 3 a composite curve, and the id reaches the reader
// for curves only. The builders below return the assembly itself, so a test can chain its features
// in the order in which they will be read.
struct FakeAssembly {
    int type = 0;
    int id = 0;
    std::vector<char> record;
    std::vector<FakeFeature> features;

    template <typename T>
    FakeAssembly& Feature(const char* name, const T& record) {
        features.push_back({name, Bytes(record), {}, {}});
        return *this;
    }
    FakeAssembly& Line(double x1, double y1, double x2, double y2) {
        Line_StructDF l{};
        l.start_x = x1;
        l.start_y = y1;
        l.end_x = x2;
        l.end_y = y2;
        return Feature("LINE", l);
    }
    // The count and the vertex addresses stay zero in the record here. ReadFeature sets them when
    // it hands the feature out, so they point at the vectors of the feature stored in the
    // assembly.
    FakeAssembly& Polyline(const std::vector<DPT>& points) {
        FakeFeature f{"POLYLINE", Bytes(Polyline_StructDF{}), {}, {}};
        for (const DPT& p : points) {
            f.xs.push_back(p.x);
            f.ys.push_back(p.y);
        }
        features.push_back(std::move(f));
        return *this;
    }
    FakeAssembly& Locate(const char* name, double x, double y, double angle = 0, double rx = 1, double ry = 1) {
        Sfigloc_StructDF p{};
        // The struct starts zeroed and the copy stops one byte short of the field, so the name
        // ends in a zero even when it has to be cut.
        std::strncpy(p.name, name, sizeof p.name - 1);
        p.x = x;
        p.y = y;
        p.angle = angle;
        p.ratio_x = rx;
        p.ratio_y = ry;
        return Feature("SFIG_LOCATE", p);
    }
};

// The scripted library: one file, its assemblies in file order.
struct FakeLibrary {
    // A deque, because adding at its end leaves references to the earlier elements valid. A test
    // may keep the assembly that Composite returned and add others, and `current` keeps pointing
    // at the right one.
    std::deque<FakeAssembly> assemblies;
    // How many assemblies of each type were already handed out, indexed by the type itself, so a
    // type passed to ReadAssembly must lie between 0 and 3. Each type advances on its own,
    // whatever the others have read.
    size_t next[4] = {};
    FakeAssembly* current = nullptr;
    size_t feature = 0;
    // Both counts survive Rewind, which Open calls, so a test can see how often a pass opened and
    // closed the library. Reset alone clears them.
    int opens = 0;
    int closes = 0;
    bool refuseOpen = false;

    void Reset() {
        assemblies.clear();
        // Clearing the list leaves `current` pointing at a destroyed assembly; Rewind sets it to
        // null.
        Rewind();
        opens = closes = 0;
        refuseOpen = false;
    }
    void Rewind() {
        for (size_t& n : next) n = 0;
        current = nullptr;
        feature = 0;
    }
    // The size in x and y is what a paper of type 9 takes its measures from in the tests; the A
    // sizes are scripted with both at 0 or left out.
    FakeAssembly& Sheet(const char* name, int paper, int orient, int x = 0, int y = 0) {
        Sheet_StructDF s{};
        std::strncpy(s.name, name, sizeof s.name - 1);
        s.type = paper;
        s.orient = orient;
        s.x = x;
        s.y = y;
        assemblies.push_back({1, 0, Bytes(s), {}});
        return assemblies.back();
    }
    // The kind goes into the record's flag. In the tests kinds 1 to 3 make a group, while kind 4
    // is a part that other composites place by name.
    FakeAssembly& Composite(const char* name, int kind) {
        Sfigorg_StructDF c{};
        std::strncpy(c.name, name, sizeof c.name - 1);
        c.flag = kind;
        assemblies.push_back({2, 0, Bytes(c), {}});
        return assemblies.back();
    }
    // The id is not part of the record: ReadAssembly gives it as its return value, and a hatch
    // names its frame by it.
    FakeAssembly& Curve(int id, int colour, int type, int width) {
        Ccurve_Org_StructDF c{};
        c.color = colour;
        c.type = type;
        c.line_width = width;
        c.flag = 1;
        assemblies.push_back({3, id, Bytes(c), {}});
        return assemblies.back();
    }
};

inline FakeLibrary& Fake() {
    // The edition takes plain function pointers, which carry no object with them, so the functions
    // below reach their script through this one instance. It outlives each test, which is why
    // SetUp has to reset it.
    static FakeLibrary library;
    return library;
}

namespace fake {

inline int Open(const char*, int, double, double, double, int, int, char*, char*, char*, char*) {
    // A refused open is answered before anything changes: it neither counts nor moves the reading
    // position. A granted one starts again at the first assembly.
    if (Fake().refuseOpen) return -1;
    Fake().Rewind();
    ++Fake().opens;
    return 0;
}
inline int Close() {
    ++Fake().closes;
    return 0;
}
inline int Abandon() { return 0; }
inline int ReadTable(int, void*, int* end) {
    *end = 1;
    // With the end mark set and -1 returned at the first call, the reader finds no table entries
    // in the scripted file.
    return -1;
}
inline int WriteTable(int, void*) { return -1; }
inline int ReadAssembly(int type, void** record, int* end) {
    FakeLibrary& f = Fake();
    size_t& at = f.next[type];
    size_t seen = 0;
    for (FakeAssembly& a : f.assemblies) {
        if (a.type != type) continue;
        // Skips those of this type already handed out. With types 1, 2, 2 in the list and next[2]
        // at 1, the first 2 has seen 0 and is passed over; the second has seen 1 and is taken.
        if (seen++ < at) continue;
        ++at;
        f.current = &a;
        f.feature = 0;
        *record = a.record.data();
        // This counts all assemblies of the type, not those still to come. The position has
        // already moved on, so the last of two gives 2 >= 2 and sets the end mark together with
        // its record.
        size_t left = 0;
        for (const FakeAssembly& b : f.assemblies) left += b.type == type ? 1 : 0;
        *end = at >= left ? 1 : 0;
        return type == 3 ? a.id : 0;
    }
    *end = 1;
    return -1;
}
inline int DeleteAssembly(int, void*) { return 0; }
inline int ReadFeature(char* name, void** record, int* end) {
    FakeLibrary& f = Fake();
    // Features belong to the assembly read last. Before the first one, or behind its last feature,
    // the answer is -1 with the end mark set, which is also how an assembly without features ends.
    if (!f.current || f.feature >= f.current->features.size()) {
        *end = 1;
        return -1;
    }
    FakeFeature& feature = f.current->features[f.feature++];
    std::strcpy(name, feature.name.c_str());
    if (!feature.xs.empty()) {
        // The record receives addresses into the feature's own vectors, so they hold until the
        // script is reset. DeleteFeature therefore has nothing to free.
        auto* p = reinterpret_cast<Polyline_StructDF*>(feature.record.data());
        p->number = static_cast<int32_t>(feature.xs.size());
        p->x = feature.xs.data();
        p->y = feature.ys.data();
    }
    *record = feature.record.data();
    *end = f.feature >= f.current->features.size() ? 1 : 0;
    return 0;
}
inline int DeleteFeature(char*, void*) { return 0; }
inline int WriteAssembly(int, void*) { return -1; }
inline int WriteFeature(char*, void*) { return -1; }
inline int Report(SxfReport* r) {
    *r = SxfReport{};
    return 0;
}

}  // namespace fake

// Both editions are statics, so the reference stays valid for as long as a converter uses it. They
// share all their functions and differ in the label and the number behind it.
inline const SxfEdition& FakeEdition(bool sfc = false) {
    static const SxfEdition p21 = {"P21", 1010, 2, "", "", fake::Open, fake::Close, fake::Abandon,
                                   fake::ReadTable, fake::WriteTable, fake::ReadAssembly,
                                   fake::DeleteAssembly, fake::ReadFeature, fake::DeleteFeature,
                                   fake::WriteAssembly, fake::WriteFeature, fake::Report};
    static const SxfEdition sfcEdition = {"SFC", 1000, 2, "", "", fake::Open, fake::Close, fake::Abandon,
                                          fake::ReadTable, fake::WriteTable, fake::ReadAssembly,
                                          fake::DeleteAssembly, fake::ReadFeature, fake::DeleteFeature,
                                          fake::WriteAssembly, fake::WriteFeature, fake::Report};
    return sfc ? sfcEdition : p21;
}

// An 8-bit image of 3 x 2 pixels.
inline void WriteBmp(const std::string& path) {
    // The palette is 256 entries of 4 bytes, 1024 in all. A row of 3 one-byte pixels is padded to
    // a multiple of 4, so two rows take 8 bytes.
    const uint32_t palette = 256 * 4, rows = 2 * 4;
    BITMAPFILEHEADER fh{};
    fh.bfType = 0x4D42;
    // The pixels begin at 14 + 40 + 1024 = 1078, and the whole file is 1086 bytes long.
    fh.bfOffBits = 14 + 40 + palette;
    fh.bfSize = fh.bfOffBits + rows;
    BITMAPINFOHEADER ih{};
    ih.biSize = 40;
    ih.biWidth = 3;
    ih.biHeight = 2;
    ih.biPlanes = 1;
    ih.biBitCount = 8;
    ih.biSizeImage = rows;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&fh), 14);
    out.write(reinterpret_cast<const char*>(&ih), 40);
    // One filler serves palette and pixels alike: each pixel is index 7, and the padding bytes
    // hold the same value.
    const std::vector<char> rest(palette + rows, 7);
    out.write(rest.data(), static_cast<std::streamsize>(rest.size()));
}

// The converter with its reading passes and second-phase writers public.
class ExposedPort : public CSxfPortBase {
public:
    explicit ExposedPort(const SxfEdition& edition) : CSxfPortBase(edition) {}
    using CSxfPortBase::AllocTable;
    using CSxfPortBase::bmp;
    using CSxfPortBase::dlg;
    using CSxfPortBase::GetBasept;
    using CSxfPortBase::GetBlockno;
    using CSxfPortBase::GetGroupName;
    using CSxfPortBase::GetGroupNo;
    using CSxfPortBase::GetRate;
    using CSxfPortBase::GetSheetNo;
    using CSxfPortBase::rasterNote_;
    using CSxfPortBase::rasterRead;
    using CSxfPortBase::ReadFrame;
    using CSxfPortBase::ReadObject;
    using CSxfPortBase::ReadSheet;
    using CSxfPortBase::reason_;
    using CSxfPortBase::skipped_;
    using CSxfPortBase::srcPath;
    using CSxfPortBase::tbl;
    using CSxfPortBase::workDir_;
    using CSxfPortBase::WriteObjectList;
    using CSxfPortBase::WriteSingleList;
    using CSxfPortBase::WriteSheetFrameList;

    // The 27 writers of the second phase, in the chain's order; 0 at the
    // first that answers 0.
    int WriteNative(CFile* out) {
        using Writer = int (CSxfPortBase::*)(CFile*);
        // The order is that of the output, since the writers all append to the same file. They are
        // named through ExposedPort because C++ lets a derived class take the address of a
        // protected member only through itself.
        static const Writer writers[] = {
            &ExposedPort::WriteTable,        &ExposedPort::WriteSingleList,   &ExposedPort::WriteStreetList,
            &ExposedPort::WritePillarList,   &ExposedPort::WriteWallList,     &ExposedPort::WriteOpenwallList,
            &ExposedPort::WriteSteelList,    &ExposedPort::WriteArcObjList,   &ExposedPort::WriteSignList,
            &ExposedPort::WriteHatchingList, &ExposedPort::WriteObjectList,   &ExposedPort::WriteStairList,
            &ExposedPort::WriteKutaiList,    &ExposedPort::WriteMtextList,    &ExposedPort::WriteMeasureList,
            &ExposedPort::WriteBitmapList,   &ExposedPort::WriteSplineList,   &ExposedPort::WritePolyList,
            &ExposedPort::WriteLabelList,    &ExposedPort::WriteBalloonList,  &ExposedPort::WriteIsoLineList,
            &ExposedPort::WriteSurveyPtList, &ExposedPort::WriteCrossList,    &ExposedPort::WriteSheetFrameList,
            &ExposedPort::WriteRcbList,      &ExposedPort::WriteRebarDimList, &ExposedPort::WriteRebarMarkList,
        };
        // Any answer other than 1 stops the chain, and what was written until then stays in the
        // file.
        for (Writer w : writers)
            if ((this->*w)(out) != 1) return 0;
        return 1;
    }
};

// A converter on the scripted library, its table made, its work folder in
// the test home and its SXF file named there.
class ReadPassTest : public ::testing::Test {
protected:
    explicit ReadPassTest(bool sfc = false) : port_(FakeEdition(sfc)) {}

    void SetUp() override {
        listcommon::testing::UsePlainDrawing(4);
        // The library is shared by all tests of the program, so the script and counts of the test
        // before must go first.
        Fake().Reset();
        folder_ = listcommon::testing::TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run may have left work files here; a test must not find those in place of its
        // own.
        std::filesystem::remove_all(folder_ + "/work");
        std::filesystem::create_directories(folder_ + "/work");
        port_.workDir_ = folder_ + "/work/";
        const std::string src = folder_ + "/in.p21";
        // The copy below brings no terminating zero; it comes from this clearing, so the path must
        // be shorter than the buffer. No file is made at the path, since the scripted Open ignores
        // it, but its folder is where the raster tests put their images.
        std::memset(port_.srcPath, 0, sizeof port_.srcPath);
        std::memcpy(port_.srcPath, src.data(), src.size());
        // A failed assertion leaves SetUp here, before the copy further down goes through the
        // table pointer.
        ASSERT_EQ(port_.AllocTable(false), 1);
        // The passes run only while this is 1; a pass that fails sets it to 0, and the passes
        // after it then answer 0.
        port_.dlg.goOn = 1;
        std::memcpy(port_.tbl->lkind, CZemInfo::_tbl->lkind, sizeof port_.tbl->lkind);
    }
    void TearDown() override {
        reader_.FreeMemory();
        // ReadsBack fills the live drawing, which other tests use too, so it is put back to the
        // plain one.
        listcommon::testing::UsePlainDrawing(4);
    }

    std::string Work(const char* name) const { return folder_ + "/work/" + name; }

    // The first phase over the scripted file: groups, sheet, curves and
    // composites into the three work files.
    void ReadPhase() {
        // An assertion that fails in a helper leaves the helper only. The calling test runs on,
        // with the work files unfinished.
        ASSERT_EQ(port_.GetGroupName(port_.srcPath), 1) << port_.reason_;
        // The group pass has read the composites to their end, and the passes below need them
        // again from the start. Rewinding by hand leaves the count of opens untouched.
        Fake().Rewind();
        const char* names[] = {"sheet.dat", "frm_hatch.dat", "object.dat"};
        CFile files[3];
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(files[i].Open(Work(names[i]).c_str(), CFile::modeCreate | CFile::modeReadWrite));
        // Each work file is closed after its pass, as the driver does: the
        // hatches of the composites read the curve file.
        EXPECT_EQ(port_.ReadSheet(&files[0]), 1) << port_.reason_;
        // The sheet pass must come before the composites: a refused placement removes its group
        // there, and the figures of ReadObject take the group numbers as they stand after that.
        files[0].Close();
        EXPECT_EQ(port_.ReadFrame(&files[1]), 1) << port_.reason_;
        files[1].Close();
        EXPECT_EQ(port_.ReadObject(&files[2]), 1) << port_.reason_;
        files[2].Close();
    }

    // The second phase into out.zem; true when every writer answered 1.
    bool NativePhase() {
        CFile out;
        if (!out.Open(Target().c_str(), CFile::modeCreate | CFile::modeReadWrite)) return false;
        const int done = port_.WriteNative(&out);
        // Closed whatever the answer was, so that the file can be opened again by TargetBytes or
        // ReadsBack.
        out.Close();
        return done == 1;
    }

    std::string Target() const { return folder_ + "/out.zem"; }

    std::vector<char> TargetBytes() const {
        std::ifstream in(Target(), std::ios::binary);
        // The empty braces make the end iterator. A file that cannot be opened gives an empty
        // vector, not an error.
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    }

    // The written file read by the program's own reader into the live
    // drawing.
    bool ReadsBack() {
        // Frees what an earlier call allocated, so a test may read back more than once.
        reader_.FreeMemory();
        if (reader_.AllocateMemory("SxfReadBack", 100, 100, 100, 100, 100) != 1) return false;
        if (reader_.ReadFile(Target().c_str(), CZemInfo::_tbl) != 1) {
            // Records the reader's own error text; the returned false alone would not tell why the
            // file was refused.
            ADD_FAILURE() << "the native reader refused it: " << CZemFile::LastFileError();
            return false;
        }
        return true;
    }

    ExposedPort port_;
    CZemFile reader_;
    std::string folder_;
};

}  // namespace sxf_read_test
