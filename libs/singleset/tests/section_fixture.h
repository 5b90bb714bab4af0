// Test support for the single-figure section: a store on a small section of
// its own (so a few hundred figures already spill), a drawing table of ten
// plain groups on a landscape A3 sheet, the layer-set file the writers read,
// and a builder of file bytes field by field.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "IsoLineList/IsoLineList.h"
#include "platform/file.h"
#include "platform/home.h"
#include "singleset/singleset.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace section_test {

// ---------------------------------------------------------------- bytes

// A file's bytes, appended field by field as the layout tables give them.
class Bytes {
public:
    // Integers and reals are copied as they lie in memory, without padding between fields: an Int
    // followed by a Short takes 6 bytes.
    Bytes& Int(int32_t v) { return Raw(&v, sizeof v); }
    Bytes& Short(int16_t v) { return Raw(&v, sizeof v); }
    Bytes& Byte(uint8_t v) { return Raw(&v, sizeof v); }
    Bytes& Double(double v) { return Raw(&v, sizeof v); }
    Bytes& Float(float v) { return Raw(&v, sizeof v); }
    Bytes& Doubles(std::initializer_list<double> values) {
        for (double v : values) Double(v);
        return *this;
    }
    // A text field of `field` bytes: the text, then zeros.
    Bytes& Text(const std::string& text, size_t field) {
        // Text longer than the field is cut, and a text that fills it gets no closing zero:
        // "ABCDEF" in a field of 4 gives ABCD, "AB" gives A, B and two zeros.
        std::string padded = text.substr(0, field);
        padded.resize(field, '\0');
        return Raw(padded.data(), field);
    }
    Bytes& Zeros(size_t n) {
        bytes_.insert(bytes_.end(), n, 0);
        return *this;
    }
    // The source must not be this object's own bytes, because the insert may move them while they
    // are being copied; the same holds for Append.
    Bytes& Raw(const void* data, size_t n) {
        const auto* from = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), from, from + n);
        return *this;
    }
    Bytes& Append(const Bytes& other) { return Raw(other.bytes_.data(), other.bytes_.size()); }
    // A size beyond the present one lengthens the bytes with zeros instead of cutting them.
    Bytes& Cut(size_t size) {
        bytes_.resize(size);
        return *this;
    }
    size_t Size() const { return bytes_.size(); }
    const std::vector<uint8_t>& Data() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// A file that can't be opened gives an empty vector, just as an empty file does; a later At or
// TextAt on it shows the difference from what was expected.
inline std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone)) return bytes;
    bytes.resize(static_cast<size_t>(file.GetLength()));
    if (!bytes.empty()) file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// modeCreate empties a file that already exists, so a shorter content leaves no tail of an earlier
// one behind it.
inline void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    if (!bytes.empty()) file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

// Fields may start at odd offsets such as 19, hence the memcpy instead of a cast. A read past the
// end fails the test but goes on with a zero value; EXPECT is needed here, since a fatal assertion
// can't stand in a function that returns a value.
template <typename T>
T At(const std::vector<uint8_t>& bytes, size_t offset) {
    T value{};
    EXPECT_LE(offset + sizeof(T), bytes.size()) << "offset " << offset;
    if (offset + sizeof(T) <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// The text ends at its first zero byte or at the end of the field, so a field filled to the last
// byte needs no zero. A field reaching past the end gives a marker text, which then shows up in
// the failed comparison.
inline std::string TextAt(const std::vector<uint8_t>& bytes, size_t offset, size_t field) {
    if (offset + field > bytes.size()) return "<outside the file>";
    const char* text = reinterpret_cast<const char*>(bytes.data() + offset);
    return std::string(text, strnlen(text, field));
}

// ---------------------------------------------------------------- the store

class SectionStore : public CSingleList {
public:
    using CSingleList::EofCircle;
    using CSingleList::EofEllipse;
    using CSingleList::EofLine;
    using CSingleList::EofPoint;
    using CSingleList::EofWord;
    using CSingleList::NextCircle;
    using CSingleList::NextEllipse;
    using CSingleList::NextLine;
    using CSingleList::NextPoint;
    using CSingleList::NextWord;
    using CSingleList::ReadRuns;
    using CSingleList::ReadZemformat;
    using CSingleList::SaveCircle;
    using CSingleList::SaveEllipse;
    using CSingleList::SaveLine;
    using CSingleList::SavePoint;
    using CSingleList::SaveWord;
    using CSingleList::TopSingleList;
    using CSingleList::WriteZemformat;
};

// Declared without a body, so that Fill or All on a record type without an entry below fails to
// compile.
template <typename R>
struct StoreOf;

// Ties a record type to its index in the count, page and window arrays, to its page buffer and to
// the store's calls for it. Buffer() looks the pointer up at each call, so it follows a new
// allocation.
#define KORVO_SECTION_KIND(R, KIND, MEMBER, BUFFER)                                        \
    template <>                                                                          \
    struct StoreOf<R> {                                                                  \
        static constexpr int kind = KIND;                                                \
        static R* Buffer() { return CSingleList::data.BUFFER; }                          \
        static void Next(SectionStore& s) { s.Next##MEMBER(); }                          \
        static void Save(SectionStore& s, int32_t n, R* r) { s.Save##MEMBER(n, r); }     \
        static void Eof(SectionStore& s) { s.Eof##MEMBER(); }                            \
    }

KORVO_SECTION_KIND(PTDT, kSinglePoints, Point, points);
KORVO_SECTION_KIND(LINE, kSingleLines, Line, lines);
KORVO_SECTION_KIND(CIRL, kSingleCircles, Circle, circles);
KORVO_SECTION_KIND(DAEN, kSingleEllipses, Ellipse, ellipses);
KORVO_SECTION_KIND(S_WORD, kSingleTexts, Word, words);

#undef KORVO_SECTION_KIND

// Puts the records into an empty kind, page by page, as a loader does.
template <typename R>
void Fill(SectionStore& store, const std::vector<R>& records) {
    POS& pos = CSingleList::data.pos;
    const int kind = StoreOf<R>::kind;
    // Count, page and window all start at zero, so nothing of an earlier filling decides where the
    // first page goes.
    pos.count[kind] = 0;
    pos.page[kind] = 0;
    pos.window[kind] = 0;
    // With kPageRecords + 1 records this runs twice: a full page, then a page with n = 1. With no
    // records it doesn't run at all, and only the count and the closing Eof remain.
    for (size_t from = 0; from < records.size(); from += kPageRecords) {
        size_t n = std::min<size_t>(kPageRecords, records.size() - from);
        std::copy(records.begin() + from, records.begin() + from + n, StoreOf<R>::Buffer());
        // A whole page is saved even when the last one is partly filled. The slots after n then
        // hold whatever the buffer held before, and only the count set below tells which records
        // are valid.
        StoreOf<R>::Save(store, kPageRecords, StoreOf<R>::Buffer());
        ++pos.page[kind];
    }
    // The full count is set once the pages are saved and before Eof is called, so Eof already
    // finds the final number.
    pos.count[kind] = static_cast<int32_t>(records.size());
    StoreOf<R>::Eof(store);
}

// Every record of the kind, by a reading walk.
template <typename R>
std::vector<R> All(SectionStore& store) {
    const int kind = StoreOf<R>::kind;
    // The walk starts from the top, wherever an earlier reader or Fill left the page.
    store.TopSingleList();
    std::vector<R> records;
    for (int32_t j = 0, slot = 0; j < CSingleList::data.pos.count[kind]; ++j, ++slot) {
        // The page is turned only when a further record is wanted. With 2 * kPageRecords records
        // Next is called once, and never past the last page.
        if (slot == kPageRecords) {
            StoreOf<R>::Next(store);
            slot = 0;
        }
        records.push_back(StoreOf<R>::Buffer()[slot]);
    }
    return records;
}

inline int32_t StoreCount(int kind) { return CSingleList::data.pos.count[kind]; }

// ---------------------------------------------------------------- records

inline H_FIG Header(int32_t id, int group = 0, int layer = 0, int32_t colour = 0,
                    uint8_t kind = 0, uint8_t width = 0) {
    // Zeroed first, so the fields not set here have the same bytes in each run. Group and layer
    // are cut to 16 bits.
    H_FIG h{};
    h.id = id;
    h.group = static_cast<int16_t>(group);
    h.layer = static_cast<int16_t>(layer);
    h.colour = colour;
    h.line_kind = kind;
    h.line_width = width;
    return h;
}

// The angle is a fixed value other than zero, so a writer or reader that drops it can be noticed.
inline PTDT Point(int32_t id, double x, double y, double size = 1, int group = 0) {
    PTDT p{};
    p.header = Header(id, group, 0, 0, kPointCircle);
    p.x = x;
    p.y = y;
    p.size = size;
    p.angle = 0.25;
    return p;
}

// Length and angle are derived from the end points: (0, 0) to (3, 4) gives 5 and about 0.927.
// Equal end points give zero for both.
inline LINE Line(int32_t id, double x1, double y1, double x2, double y2, int group = 0) {
    LINE l{};
    l.header = Header(id, group);
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.length = std::hypot(x2 - x1, y2 - y1);
    l.angle = std::atan2(y2 - y1, x2 - x1);
    return l;
}

// Start and end differ from each other and from zero, so that an exchange of the two would show.
inline CIRL Circle(int32_t id, double x, double y, double r, int group = 0) {
    CIRL c{};
    c.header = Header(id, group);
    c.x = x;
    c.y = y;
    c.radius = r;
    c.start = 0.5;
    c.end = 2.5;
    return c;
}

// The angles, axes and tilt are five different values, so a field read from a neighbour's place
// can't pass for the right one.
inline DAEN Ellipse(int32_t id, double x, double y, int group = 0) {
    DAEN e{};
    e.header = Header(id, group);
    e.x = x;
    e.y = y;
    e.start = 0.1;
    e.end = 3.0;
    e.axis_x = 20;
    e.axis_y = 10;
    e.tilt = 0.3;
    return e;
}

// The corners run from the upper left by the upper right and lower right to the lower left, which
// is (x, y). The box is 20 by 5 whatever the length of the text. In the header only id and group
// are set.
inline S_WORD Word(int32_t id, const std::string& text, double x = 10, double y = 10, int group = 0) {
    S_WORD w{};
    w.header.id = id;
    w.header.group = static_cast<int16_t>(group);
    w.c1 = {x, y + 5};
    w.c2 = {x + 20, y + 5};
    w.c3 = {x + 20, y};
    w.c4 = {x, y};
    w.height = 5;
    w.width = 3;
    w.spacing = 1;
    w.angle = 0;
    // The last byte of the zeroed field is left alone, so a text that is too long is cut and still
    // ends in a zero.
    std::strncpy(w.text, text.c_str(), sizeof w.text - 1);
    return w;
}

// ---------------------------------------------------------------- the fixture

constexpr int32_t kCapacity = 200;  // records per kind before the store spills

// A drawing of ten groups of scale 1 on a landscape A3 sheet (420 x 297),
// an empty store and an empty layer-set file; every element list empty.
class SectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(CZemInfo::_tbl, nullptr);
        // The store's data is static and outlives the object, so it is released before the new
        // allocation too, not only in TearDown.
        store.FreeMemory();
        CSingleList::ClearPagingFailed();
        // The process id keeps test programs running side by side apart, the counter the tests
        // within one: the third test of process 4711 gets "Sect4711.3".
        std::string name = "Sect" + std::to_string(getpid()) + "." + std::to_string(++sections_);
        ASSERT_EQ(store.AllocateMemory(name.c_str(), kCapacity, kCapacity, kCapacity, kCapacity,
                                       kCapacity),
                  1);
        // The table is sized before the groups are set, because SetGroup writes straight into
        // group[0] to group[9].
        SetTable(10, 0, 0, 0);
        DRAW_HEADER& d = CZemInfo::_tbl->head.drawing;
        // Three bytes, so the closing zero is copied with the two letters.
        std::memcpy(d.paper, "A3", 3);
        d.orientation = kLandscape;
        d.paper_width = 420;
        d.paper_height = 297;
        for (int g = 0; g < 10; ++g) SetGroup(g, 1, 1);
        WriteLayerSets({});
        ClearElementLists();
        UseVersion(kTag50);
    }

    void TearDown() override {
        // The lists point at objects of the test body, which are gone by now; the pointers are
        // dropped before anything can follow them.
        ClearElementLists();
        store.FreeMemory();
    }

    static void UseVersion(const char* tag) {
        // The whole field is cleared first, so a shorter tag leaves no characters of a longer one
        // behind its zero.
        std::memset(CZemInfo::version, 0, sizeof CZemInfo::version);
        std::strcpy(CZemInfo::version, tag);
    }

    void SetTable(int groups, int layers, int fonts, int pens) {
        // The Alloc calls take no arguments, so the counts must stand in the table's head before
        // them. A failed ASSERT leaves only this helper, not the test that called it.
        TABLE_HEAD& h = CZemInfo::_tbl->head;
        h.groups = static_cast<int16_t>(groups);
        h.layers = static_cast<int16_t>(layers);
        h.fonts = static_cast<int16_t>(fonts);
        h.pens = static_cast<int16_t>(pens);
        ASSERT_EQ(zem.AllocLocalMemory1(), 1);
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        ASSERT_EQ(zem.AllocLocalMemory3(), 1);
        ASSERT_EQ(zem.AllocLocalMemory4(), 1);
    }

    // The record is reset before its fields are set, so nothing of an earlier group stays. The
    // index isn't checked: it must be below the group count given to SetTable.
    static void SetGroup(int g, double sx, double sy, double ox = 0, double oy = 0) {
        GROUP_REC& group = CZemInfo::_tbl->group[g];
        group = GROUP_REC{};
        group.flags = 1;
        group.origin_x = ox;
        group.origin_y = oy;
        group.scale_x = sx;
        group.scale_y = sy;
    }

    // TEMP\LAY_PAGE.DAT with the named sets.
    static void WriteLayerSets(const std::vector<std::string>& names) {
        // The head takes 4 + 100 bytes and each set 100 + 256 + 768 = 1124, so two sets make 2352
        // bytes. The flags alternate and start with 0 in the first set and 1 in the second, so
        // neighbouring sets differ at every layer.
        Bytes file;
        file.Int(static_cast<int32_t>(names.size())).Text("current", 100);
        for (size_t i = 0; i < names.size(); ++i) {
            file.Text(names[i], 100);
            for (int l = 0; l < 256; ++l) file.Byte(static_cast<uint8_t>((l + i) % 2));
            file.Zeros(768);
        }
        WriteFileBytes(LayerSetPath(), file.Data());
    }
    static std::string LayerSetPath() {
        std::string path;
        EXPECT_TRUE(HomePath(kLayerSetFile, &path));
        return path;
    }

    static std::string FilePath(const std::string& name) { return HomeDir() + name; }

    // Writes header and section into a new file; the result of the writer.
    int Save(const std::string& path, _TABLE* table = nullptr) {
        // The file is closed when this function returns, so the caller can read it back by its
        // path straight away.
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
        return table ? store.WriteZemformat(&file, table) : store.WriteZemformat(&file);
    }

    // Reads header and section of a file back into the table and the store,
    // as opening a drawing does. The section ends the files of this system's
    // writers, except in 2.0, whose header follows it.
    int Load(const std::string& path) {
        CFile file(path.c_str(), CFile::modeRead);
        // The header comes first, since the version compared below is the one in force after it
        // was read. A header that fails gives -1 and leaves the store alone.
        if (zem.ReadZemformat(&file, CZemInfo::_tbl) != 1) return -1;
        const bool headerBehind = std::strcmp(CZemInfo::version, kTag20) == 0;
        int result = store.ReadZemformat(&file);
        if (!headerBehind) {
            EXPECT_EQ(file.GetPosition(), file.GetLength());
        }
        return result;
    }

    // Reads a section that starts at `offset` of the file, in `tag`.
    int LoadSection(const std::vector<uint8_t>& bytes, const char* tag, uint64_t offset = 0) {
        const std::string path = FilePath("section.zem");
        WriteFileBytes(path, bytes);
        // No header is read here that could name the version, so it is set by hand before the
        // section is read.
        UseVersion(tag);
        CFile file(path.c_str(), CFile::modeRead);
        file.Seek(static_cast<LONGLONG>(offset), CFile::begin);
        return store.ReadZemformat(&file);
    }

    static void ClearElementLists();

    CZemInfo zem;
    SectionStore store;
    // Shared by all tests of the process, so that each SetUp gets a new number.
    static inline int sections_ = 0;
};

inline void SectionTest::ClearElementLists() {
    // Only the count is reset here. The street list's data pointer stays, because tests write into
    // its first record directly.
    CStreetList::No = 0;
    // Nothing is freed: the lists only borrow what a test puts into them. The auto parameter lets
    // one lambda serve each list's own element type.
    auto clear = [](auto*& data, int32_t& no) {
        data = nullptr;
        no = 0;
    };
    clear(CObjectList::data, CObjectList::No);
    clear(CHatchingList::data, CHatchingList::No);
    clear(CWallList::data, CWallList::No);
    clear(CPillarList::data, CPillarList::No);
    clear(CArcObjList::data, CArcObjList::No);
    clear(COpenwallList::data, COpenwallList::No);
    clear(CSteelList::data, CSteelList::No);
    clear(CSignList::data, CSignList::No);
    clear(CStairList::data, CStairList::No);
    clear(CKutaiList::data, CKutaiList::No);
    clear(CMtextList::data, CMtextList::No);
    clear(CMeasureList::data, CMeasureList::No);
    clear(CSplineList::data, CSplineList::No);
    clear(CPolyList::data, CPolyList::No);
    clear(CLabelList::data, CLabelList::No);
    clear(CBalloonList::data, CBalloonList::No);
    clear(CIsoLineList::data, CIsoLineList::No);
}

}  // namespace section_test
