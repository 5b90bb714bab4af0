// The records and files exchanged with the parts-library manager: what the
// main program sends, and which records from the manager are refused.
#include "partexchange/library_records.h"
#include "partexchange/request_checks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using library_records::Check;
using library_records::OpenRequest;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Packed fields are compared by value, never bound by reference.
template <typename T>
T Value(T value) {
    return value;
}

// ---------------------------------------------------------------- symbols

SYMBOL_PARAM SoundSymbol() {
    // Starting from zero makes the bytes behind each text the same in every result, so two of
    // these can be compared with memcmp. The source is the file, so a test can see HandOverParams
    // change it to the drawing.
    SYMBOL_PARAM params{};
    params.source = kSymbolFromFile;
    std::strcpy(params.name, "ドア");
    std::strcpy(params.file_path, "/home/u/sym/door.zem");
    std::strcpy(params.exchange_path, "/home/u/.korvo/TEMP/obj_str.zem");
    std::strcpy(params.register_path, "/home/u/sym/door.zem");
    params.number = 123456;
    params.angle = 0.5;
    return params;
}

TEST(LibraryRecords, SymbolRecordCarriesTheParametersWholeAtTheirOffsets) {
    // The expected values are written as plain numbers, so a changed constant or field size fails
    // here instead of moving both sides of the comparison together.
    const DDE_BUF record = library_records::SymbolRecord(kCmdSymbolRegister, SoundSymbol());
    EXPECT_EQ(Value(record.length), 1162);
    EXPECT_EQ(Value(record.command), 704);
    EXPECT_EQ(Value(record.code), 0);
    EXPECT_EQ(Value(record.kind), 6);
    // The parameters lie without gaps: name at 4 with 50 bytes, then file, exchange and register
    // path at 54, 414 and 774 with 360 each, the number at 1134 and the angle at 1138. They end at
    // 1146, which with the 16 bytes of head makes 1162.
    EXPECT_STREQ(record.payload + 4, "ドア");
    EXPECT_STREQ(record.payload + 54, "/home/u/sym/door.zem");
    EXPECT_STREQ(record.payload + 414, "/home/u/.korvo/TEMP/obj_str.zem");
    int32_t number = 0;
    double angle = 0.0;
    // Neither offset is a multiple of its type's size, so the values are copied out instead of
    // being read through a cast pointer.
    std::memcpy(&number, record.payload + 1134, 4);
    std::memcpy(&angle, record.payload + 1138, 8);
    EXPECT_EQ(number, 123456);
    EXPECT_EQ(angle, 0.5);
    // The reply reader takes back what the sender put in.
    SYMBOL_PARAM back{};
    ASSERT_EQ(library_records::ReadSymbolReply(record, &back), Check::kSound);
    // Comparing the whole structure also covers the fields not looked at one by one above.
    EXPECT_EQ(std::memcmp(&back, record.payload, sizeof back), 0);
}

TEST(LibraryRecords, HandedOverPathsFitTheirFieldOrNothingChanges) {
    // 359 bytes and the NUL fill a path field of 360 exactly; one byte more has no room for the
    // NUL.
    const std::string longest(359, 'a');
    const std::string tooLong(360, 'a');

    SYMBOL_PARAM call{};
    // A value other than 0, so that the test can tell zeroed parameters from ones left alone.
    call.number = 7;
    ASSERT_TRUE(library_records::CallParams(longest, &call));
    EXPECT_EQ(Value(call.number), 0) << "the call starts from zeroed parameters";
    EXPECT_EQ(Value(call.source), kSymbolFromDrawing);
    EXPECT_EQ(std::string(call.exchange_path), longest);
    EXPECT_EQ(std::string(call.file_path), longest);
    SYMBOL_PARAM kept = SoundSymbol();
    EXPECT_FALSE(library_records::CallParams(tooLong, &kept));
    EXPECT_STREQ(kept.file_path, "/home/u/sym/door.zem");

    SYMBOL_PARAM reg = SoundSymbol();
    // A registration changes the source and two paths; the name has to survive, since the same
    // parameters travel back to the manager.
    ASSERT_TRUE(library_records::HandOverParams(kCmdSymbolRegister, "/t/obj_str.zem", &reg));
    EXPECT_EQ(Value(reg.source), kSymbolFromDrawing);
    EXPECT_STREQ(reg.register_path, "/t/obj_str.zem");
    EXPECT_STREQ(reg.file_path, "/t/obj_str.zem");
    EXPECT_STREQ(reg.name, "ドア");

    SYMBOL_PARAM refer = SoundSymbol();
    ASSERT_TRUE(library_records::HandOverParams(kCmdSymbolRefer, "/t/obj_str.zem", &refer));
    EXPECT_EQ(Value(refer.source), kSymbolFromFile) << "a reference changes only the file path";
    EXPECT_STREQ(refer.register_path, "/home/u/sym/door.zem");
    EXPECT_STREQ(refer.file_path, "/t/obj_str.zem");

    // Register and reference are refused for the path's length. The call gets a path that would
    // fit, so only its command can be the cause.
    for (const int32_t command : {kCmdSymbolRegister, kCmdSymbolRefer, kCmdSymbolCall}) {
        SYMBOL_PARAM before = SoundSymbol();
        const std::string path = command == kCmdSymbolCall ? std::string("/t/x.zem") : tooLong;
        EXPECT_FALSE(library_records::HandOverParams(command, path, &before)) << command;
        const SYMBOL_PARAM sound = SoundSymbol();
        // The comparison covers every byte, so a field changed before the refusal would show up.
        EXPECT_EQ(std::memcmp(&before, &sound, sizeof before), 0) << command;
    }
}

TEST(LibraryRecords, DamagedSymbolRepliesAreRefusedAndReadNothing) {
    struct Case {
        const char* what;
        std::function<void(DDE_BUF&)> damage;
        Check expected;
    };
    // Fills a field to its last byte. The field behind it still holds a NUL, so a search that ran
    // past the field's end would wrongly find one.
    const auto field = [](int offset, int size) {
        return [offset, size](DDE_BUF& r) { std::memset(r.payload + offset, 'x', static_cast<size_t>(size)); };
    };
    const auto angle = [](double value) {
        return [value](DDE_BUF& r) { std::memcpy(r.payload + 1138, &value, 8); };
    };
    // The values sit next to the limits: length 1161 is one byte short, and commands 702 and 706
    // are the neighbours of the range 703 to 705. A name of 49 bytes with its NUL in the fiftieth
    // is the longest that passes. kSymbolNoAngle has to pass as well, so it must stay a finite
    // number.
    const Case cases[] = {
        {"sound", [](DDE_BUF&) {}, Check::kSound},
        {"no angle", angle(kSymbolNoAngle), Check::kSound},
        {"cancel length", [](DDE_BUF& r) { r.length = 16; }, Check::kWrongLength},
        {"one byte short", [](DDE_BUF& r) { r.length = 1161; }, Check::kWrongLength},
        {"whole buffer", [](DDE_BUF& r) { r.length = 2066; }, Check::kWrongLength},
        {"library command", [](DDE_BUF& r) { r.command = 702; }, Check::kWrongCommand},
        {"past the symbols", [](DDE_BUF& r) { r.command = 706; }, Check::kWrongCommand},
        {"name without NUL", field(4, 50), Check::kUnterminated},
        {"file path without NUL", field(54, 360), Check::kUnterminated},
        {"exchange path without NUL", field(414, 360), Check::kUnterminated},
        {"register path without NUL", field(774, 360), Check::kUnterminated},
        {"name ends on its last byte", [](DDE_BUF& r) { std::memset(r.payload + 4, 'x', 49); r.payload[53] = 0; },
         Check::kSound},
        {"NaN angle", angle(kNaN), Check::kNotFinite},
        {"infinite angle", angle(-kInf), Check::kNotFinite},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh sound record with one thing changed, so the expected
        // answer can only come from that change.
        DDE_BUF record = library_records::SymbolRecord(kCmdSymbolCall, SoundSymbol());
        record.code = kDdeCodeDecide;
        c.damage(record);
        SYMBOL_PARAM out{};
        // A marker that the sound record does not hold; it is still there only if the reader wrote
        // nothing.
        out.number = -5;
        EXPECT_EQ(library_records::ReadSymbolReply(record, &out), c.expected) << c.what;
        if (c.expected != Check::kSound) {
            EXPECT_EQ(Value(out.number), -5) << c.what << ": nothing is read";
        }
    }
}

TEST(LibraryRecords, OnlyTheExactRequestNameAsksForTheDrawing) {
    struct Case {
        const char* name;
        bool asks;
    };
    // One name is longer than the request and one is its beginning, so a comparison of prefixes in
    // either direction would fail.
    const Case cases[] = {{"データ要求", true}, {"データ要求2", false}, {"データ", false}, {"", false}, {"シンボル", false}};
    for (const Case& c : cases) {
        SYMBOL_PARAM params{};
        std::strcpy(params.name, c.name);
        EXPECT_EQ(library_records::AsksForDrawing(params), c.asks) << c.name;
    }
    SYMBOL_PARAM unterminated{};
    // With no NUL in the field the answer has to be false, without comparing past its end.
    std::memset(unterminated.name, 'x', sizeof unterminated.name);
    EXPECT_FALSE(library_records::AsksForDrawing(unterminated));
}

// ---------------------------------------------------------------- parts library

TEST(LibraryRecords, LibraryRequestsPairEachCommandWithItsMode) {
    struct Case {
        const char* what;
        DDE_BUF record;
        int32_t command, code, kind;
    };
    // Commands, codes and kinds are plain numbers here, because they are what the other program
    // sees. Start and switch differ only in the kind, 5 against 7.
    const Case cases[] = {
        {"start call", library_records::StartRequest(700), 700, 947, 5},
        {"start register", library_records::StartRequest(701), 701, 946, 5},
        {"start edit", library_records::StartRequest(702), 702, 40, 5},
        {"switch to call", library_records::SwitchRequest(700), 700, 947, 7},
        {"switch to edit", library_records::SwitchRequest(702), 702, 40, 7},
        {"show window", library_records::ShowWindowRequest(700), 700, 340, 17},
        {"selection ready", library_records::SelectionReady(701), 701, 0, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Value(c.record.length), 16) << c.what;
        EXPECT_EQ(Value(c.record.command), c.command) << c.what;
        EXPECT_EQ(Value(c.record.code), c.code) << c.what;
        EXPECT_EQ(Value(c.record.kind), c.kind) << c.what;
    }
    // Going there and back shows that the two mappings are inverses for all three commands.
    for (const int32_t command : {700, 701, 702})
        EXPECT_EQ(library_records::CommandOfMode(library_records::ModeOfCommand(command)), command);
    // 703 is the first command after the library family, and 35 is the code of an open-drawing
    // record, which is no mode. Both have to give 0.
    EXPECT_EQ(library_records::ModeOfCommand(703), 0);
    EXPECT_EQ(library_records::CommandOfMode(35), 0);
}

B_LIBRARY SoundPart() {
    B_LIBRARY part{};
    std::strcpy(part.folder, "/home/u/parts/キッチン/");
    std::strcpy(part.name, "sink.zem");
    // Group 2 and layer 1 lie inside the counts of 5 that the damage test passes. Negative
    // coordinates and a negative scale belong to the sound part, so a check that wrongly refused
    // them would fail the plain case.
    part.point_set = 1;
    part.point = DPT{12.5, -3.0};
    part.group = 2;
    part.layer = 1;
    part.cell = 960;
    part.angle = 1.5707963267949;
    part.scale_x = 2.0;
    part.scale_y = -0.5;  // mirrored: a sound placement
    part.offset_x = 10.0;
    part.offset_y = -20.0;
    return part;
}

DDE_BUF DeliveryOf(const B_LIBRARY& part) {
    DDE_BUF record{};
    // ReadPartDelivery looks at the length and the command only; code and kind are filled in to
    // make the record complete.
    record.length = kPartDeliveryLength;
    record.command = kCmdLibraryCall;
    record.code = kLibraryModeCall;
    record.kind = kDdeKindLibraryValues;
    std::memcpy(record.payload, &part, sizeof part);
    return record;
}

TEST(LibraryRecords, DamagedPartDeliveriesAreRefusedAndReadNothing) {
    struct Case {
        const char* what;
        std::function<void(B_LIBRARY&, DDE_BUF&)> damage;
        Check expected;
    };
    // The record is already built when a case runs, so changing the part alone would have no
    // effect. This wrapper changes the part and builds the record again; cases about the head
    // change the record directly.
    const auto part = [](std::function<void(B_LIBRARY&)> change) {
        return [change](B_LIBRARY& p, DDE_BUF& r) {
            change(p);
            r = DeliveryOf(p);
        };
    };
    // Lengths 16 and 479 lie on either side of the exact 478. A scale of -0.0 must be refused like
    // 0.0, and a scale that is NaN or infinite expects kZeroScale, whereas the same values in
    // point, angle or offset expect kNotFinite.
    const Case cases[] = {
        {"sound", part([](B_LIBRARY&) {}), Check::kSound},
        {"bare record", [](B_LIBRARY&, DDE_BUF& r) { r.length = 16; }, Check::kWrongLength},
        {"one byte more", [](B_LIBRARY&, DDE_BUF& r) { r.length = 479; }, Check::kWrongLength},
        {"register command", [](B_LIBRARY&, DDE_BUF& r) { r.command = 701; }, Check::kWrongCommand},
        {"folder without NUL", part([](B_LIBRARY& p) { std::memset(p.folder, 'f', 100); }), Check::kUnterminated},
        {"name without NUL", part([](B_LIBRARY& p) { std::memset(p.name, 'n', 260); }), Check::kUnterminated},
        {"point x NaN", part([](B_LIBRARY& p) { p.point = DPT{kNaN, 0.0}; }), Check::kNotFinite},
        {"point y infinite", part([](B_LIBRARY& p) { p.point = DPT{0.0, kInf}; }), Check::kNotFinite},
        {"angle NaN", part([](B_LIBRARY& p) { p.angle = kNaN; }), Check::kNotFinite},
        {"offset x infinite", part([](B_LIBRARY& p) { p.offset_x = -kInf; }), Check::kNotFinite},
        {"offset y NaN", part([](B_LIBRARY& p) { p.offset_y = kNaN; }), Check::kNotFinite},
        {"scale x 0", part([](B_LIBRARY& p) { p.scale_x = 0.0; }), Check::kZeroScale},
        {"scale y -0", part([](B_LIBRARY& p) { p.scale_y = -0.0; }), Check::kZeroScale},
        {"scale x infinite", part([](B_LIBRARY& p) { p.scale_x = kInf; }), Check::kZeroScale},
        {"scale y NaN", part([](B_LIBRARY& p) { p.scale_y = kNaN; }), Check::kZeroScale},
        // Fields the main program does not read may hold anything.
        {"size NaN", part([](B_LIBRARY& p) { p.size_x = kNaN; }), Check::kSound},
    };
    for (const Case& c : cases) {
        B_LIBRARY p = SoundPart();
        DDE_BUF record = DeliveryOf(p);
        c.damage(p, record);
        B_LIBRARY out{};
        // A marker in a field the sound part fills with 960, so a write before the refusal would
        // be seen.
        out.cell = -77;
        EXPECT_EQ(library_records::ReadPartDelivery(record, 5, 5, &out), c.expected) << c.what;
        // For a sound delivery the name proves that `out` was really filled.
        if (c.expected == Check::kSound) {
            EXPECT_STREQ(out.name, "sink.zem") << c.what;
        } else {
            EXPECT_EQ(Value(out.cell), -77) << c.what << ": nothing is read";
        }
    }
}

TEST(LibraryRecords, GroupAndLayerOutsideTheTableKeepTheFiguresOwn) {
    struct Case {
        int32_t index;
        int count;
        int32_t expected;
    };
    // The cases cover the last valid index, the first one past it, the lowest possible number and
    // an empty table, where even 0 is outside.
    const Case cases[] = {
        {0, 3, 0},   {2, 3, 2},  {3, 3, -1},  {-1, 3, -1}, {-2, 3, -1}, {1000, 3, -1},
        {std::numeric_limits<int32_t>::min(), 3, -1},     {0, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(library_records::IndexOrKeep(c.index, c.count), c.expected) << c.index << " of " << c.count;
        B_LIBRARY p = SoundPart();
        p.group = c.index;
        p.layer = c.index;
        B_LIBRARY out{};
        // The same index goes through a whole delivery as well, which shows that group and layer
        // both pass through IndexOrKeep and that a bad index never refuses the part.
        ASSERT_EQ(library_records::ReadPartDelivery(DeliveryOf(p), c.count, c.count, &out), Check::kSound);
        const int32_t group = out.group;
        const int32_t layer = out.layer;
        EXPECT_EQ(group, c.expected) << c.index << " of " << c.count;
        EXPECT_EQ(layer, c.expected) << c.index << " of " << c.count;
    }
    // Each index is held against its own table.
    B_LIBRARY p = SoundPart();
    p.group = 4;
    p.layer = 4;
    B_LIBRARY out{};
    // With 5 groups and 4 layers, index 4 is valid for the group only. If the reader mixed up the
    // two counts, the results would be -1 and 4.
    ASSERT_EQ(library_records::ReadPartDelivery(DeliveryOf(p), 5, 4, &out), Check::kSound);
    const int32_t group = out.group;
    const int32_t layer = out.layer;
    EXPECT_EQ(group, 4);
    EXPECT_EQ(layer, -1);
}

// ---------------------------------------------------------------- open drawing

DDE_BUF OpenRecord(const std::string& path) {
    DDE_BUF record{};
    // The + 1 is the NUL, which the zeroed payload already holds. "/home/u/plan.zem" has 16 bytes,
    // so its record is 16 + 16 + 1 = 33 long.
    record.length = kDdeHeadSize + static_cast<int32_t>(path.size()) + 1;
    record.command = kCmdLibraryCall;
    record.code = kDdeCodeOpenLibraryFile;
    record.kind = kDdeKindEvent;
    std::memcpy(record.payload, path.data(), path.size());
    return record;
}

TEST(LibraryRecords, SentPathsSplitIntoFolderAndNameWithoutCutting) {
    // 1 + 97 + 1 = 99 bytes, the longest folder that fits its field of 100 with the NUL.
    const std::string folder99 = "/" + std::string(97, 'd') + "/";
    // The longest name that fits, 259 bytes and the NUL in a field of 260.
    const std::string name259(259, 'n');
    struct Case {
        std::string path;
        OpenRequest expected;
        std::string folder;
        std::string name;
    };
    // Dots in folder names have to stay, and only the last dot of the name is cut, so
    // "plan.old.zem" gives "plan.old". The folder with 98 letters has 100 bytes and is refused.
    // The last case is 362 bytes long and still opens, because the limits hold for folder and name
    // separately and the extension does not count.
    const Case cases[] = {
        {"/home/u/図面/plan.zem", OpenRequest::kOpen, "/home/u/図面/", "plan"},
        {"/home/u/v1.2/plan.zem", OpenRequest::kOpen, "/home/u/v1.2/", "plan"},
        {"/home/u/v1.2/plan", OpenRequest::kOpen, "/home/u/v1.2/", "plan"},
        {"/home/u/plan.old.zem", OpenRequest::kOpen, "/home/u/", "plan.old"},
        {"plan.zem", OpenRequest::kOpen, "", "plan"},
        {"plan", OpenRequest::kOpen, "", "plan"},
        // Shift-JIS second bytes 0x5C stay inside their characters.
        {"/部品/表ソ.zem", OpenRequest::kOpen, "/部品/", "表ソ"},
        {"", OpenRequest::kEmpty, "", ""},
        {"/home/u/", OpenRequest::kInvalid, "", ""},
        {"/home/u/.zem", OpenRequest::kInvalid, "", ""},
        {folder99 + "plan.zem", OpenRequest::kOpen, folder99, "plan"},
        {"/" + std::string(98, 'd') + "/plan.zem", OpenRequest::kInvalid, "", ""},
        {"/p/" + name259 + ".zem", OpenRequest::kOpen, "/p/", name259},
        {"/p/" + name259 + "n.zem", OpenRequest::kInvalid, "", ""},
        {folder99 + name259 + ".zem", OpenRequest::kOpen, folder99, name259},
    };
    for (const Case& c : cases) {
        // Both fields start with a marker, so a refusal that had already stored the folder would
        // be noticed.
        library_records::SentPath out{"unchanged", "unchanged"};
        EXPECT_EQ(library_records::SplitSentPath(OpenRecord(c.path), &out), c.expected) << c.path;
        if (c.expected == OpenRequest::kOpen) {
            EXPECT_EQ(out.folder, c.folder) << c.path;
            EXPECT_EQ(out.name, c.name) << c.path;
        } else {
            EXPECT_EQ(out.folder, "unchanged") << c.path;
            EXPECT_EQ(out.name, "unchanged") << c.path;
        }
    }
    EXPECT_STREQ(library_records::kInvalidPathMessage, "指定したパス名は無効です。再度入力してください");
}

TEST(LibraryRecords, OpenRequestWhosePathDoesNotEndInsideTheRecordIsDamaged) {
    struct Case {
        const char* what;
        std::function<void(DDE_BUF&)> damage;
        OpenRequest expected;
    };
    // Length 20 covers just the first four bytes of the path, so its NUL lies outside. The
    // negative and the oversized length have to be refused before the payload is searched. A
    // length larger than needed is fine, because the first NUL ends the path.
    const Case cases[] = {
        {"sound", [](DDE_BUF&) {}, OpenRequest::kOpen},
        {"no NUL in the whole payload",
         [](DDE_BUF& r) {
             // Every payload byte is filled and the length covers them all, so the search has to
             // stop at the record's end without finding a NUL.
             std::memset(r.payload, 'a', sizeof r.payload);
             r.length = kDdeBufSize;
         },
         OpenRequest::kDamaged},
        {"NUL behind the length", [](DDE_BUF& r) { r.length = 20; }, OpenRequest::kDamaged},
        {"no data", [](DDE_BUF& r) { r.length = 16; }, OpenRequest::kDamaged},
        {"negative length", [](DDE_BUF& r) { r.length = -1; }, OpenRequest::kDamaged},
        {"length past the record", [](DDE_BUF& r) { r.length = kDdeBufSize + 1; }, OpenRequest::kDamaged},
        {"longer length than the path", [](DDE_BUF& r) { r.length = kDdeBufSize; }, OpenRequest::kOpen},
    };
    for (const Case& c : cases) {
        DDE_BUF record = OpenRecord("/home/u/plan.zem");
        c.damage(record);
        library_records::SentPath out;
        EXPECT_EQ(library_records::SplitSentPath(record, &out), c.expected) << c.what;
    }
}

// ---------------------------------------------------------------- hand-over files

class TableFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so `pattern` holds the real name afterwards. Each
        // test gets a folder of its own and cannot meet another test's file.
        std::string pattern = ::testing::TempDir() + "korvo_table_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern + "/";
        path_ = folder_ + "_table.dat";
        table_ = std::make_unique<_TABLE>();
        // Starts from zero bytes, which also fills the line-kind area; Resize then sets the
        // counts, the pointers and two line widths.
        std::memset(table_.get(), 0, sizeof(_TABLE));
        Resize(3, 2, 0, 0);
    }
    // The file goes first because rmdir removes only an empty folder.
    void TearDown() override {
        ::unlink(path_.c_str());
        ::rmdir(folder_.c_str());
    }

    // Rebuilds the table's arrays for the given counts. Assigning can move a vector's data, so the
    // table's pointers are set again on every call. It also discards what an earlier case changed
    // in the records.
    void Resize(int groups, int layers, int fonts, int pens) {
        groups_.assign(static_cast<size_t>(groups), GROUP_REC{});
        layers_.assign(static_cast<size_t>(layers), LAYER_REC{});
        fonts_.assign(static_cast<size_t>(fonts), FONT_REC{});
        pens_.assign(static_cast<size_t>(pens), SXFPEN_REC{});
        for (int g = 0; g < groups; ++g) std::snprintf(groups_[static_cast<size_t>(g)].name, 257, "グループ%d", g);
        for (int l = 0; l < layers; ++l) {
            // The numbered names and states make each record different, so a test can tell which
            // one it found at an offset.
            std::snprintf(layers_[static_cast<size_t>(l)].name, 256, "レイヤ%d", l);
            layers_[static_cast<size_t>(l)].state = static_cast<uint8_t>(l + 1);
        }
        for (int f = 0; f < fonts; ++f) std::snprintf(fonts_[static_cast<size_t>(f)].name, 256, "ＭＳ 明朝%d", f);
        // Pen 2 gets 0x10205, the value the layout test looks for at the very end of the file.
        for (int p = 0; p < pens; ++p) pens_[static_cast<size_t>(p)].colour = 0x10203 + p;
        table_->head.groups = static_cast<int16_t>(groups);
        table_->head.layers = static_cast<int16_t>(layers);
        table_->head.fonts = static_cast<int16_t>(fonts);
        table_->head.pens = static_cast<int16_t>(pens);
        table_->group = groups_.data();
        table_->layer = layers_.data();
        table_->font = fonts_.data();
        table_->pen = pens_.data();
        // The first and last width are set; the first marks where the width area begins in the
        // file.
        table_->line_width[0] = 0.13;
        table_->line_width[kLineWidthCount - 1] = 2.0;
    }

    // Plain streams are used for reading and writing here, so the expected bytes do not depend on
    // the code under test.
    std::vector<char> FileBytes() const {
        std::ifstream in(path_, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void WriteBytes(const std::vector<char>& bytes) const {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::string folder_;
    std::string path_;
    // Holds bare pointers into the four vectors below, which own the records; they are good until
    // the next Resize.
    std::unique_ptr<_TABLE> table_;
    std::vector<GROUP_REC> groups_;
    std::vector<LAYER_REC> layers_;
    std::vector<FONT_REC> fonts_;
    std::vector<SXFPEN_REC> pens_;
};

TEST_F(TableFileTest, LengthFollowsTheCountsAndTheTablesLieInOrder) {
    // A header of 290 bytes, 298 for a group, 257 for a layer, then the line-kind and line-width
    // areas of 11220 and 136: 13054 bytes in all.
    EXPECT_EQ(library_records::TableFileLength(3, 2, 0, 0), 290u + 3 * 298 + 2 * 257 + 11220 + 136);
    std::string message;
    ASSERT_TRUE(library_records::WriteTableFile(path_, *table_, &message)) << message;
    std::vector<char> bytes = FileBytes();
    ASSERT_EQ(bytes.size(), 290u + 3 * 298 + 2 * 257 + 11220 + 136);
    // The third group starts at 290 + 2 * 298 = 886, and its name is its first field.
    EXPECT_STREQ(bytes.data() + 290 + 2 * 298, "グループ2");
    // The second layer starts at 290 + 894 + 257 = 1441; its name begins one byte later.
    EXPECT_STREQ(bytes.data() + 290 + 3 * 298 + 257 + 1, "レイヤ1");
    double width = 0.0;
    // The width area begins at 290 + 894 + 514 + 11220 = 12918, and its first 8 bytes are
    // line_width[0].
    std::memcpy(&width, bytes.data() + 290 + 3 * 298 + 2 * 257 + 11220, 8);
    EXPECT_EQ(width, 0.13);

    Resize(1, 1, 2, 3);
    ASSERT_TRUE(library_records::WriteTableFile(path_, *table_, &message)) << message;
    bytes = FileBytes();
    // Where the fonts begin for one group and one layer: byte 12201. Two fonts and three pens add
    // 598 and 2346, which gives 15145.
    const size_t fonts = 290 + 298 + 257 + 11220 + 136;
    ASSERT_EQ(bytes.size(), fonts + 2 * 299 + 3 * 782) << "a second write replaces the file whole";
    EXPECT_STREQ(bytes.data() + fonts + 299, "ＭＳ 明朝1");
    int32_t colour = 0;
    // The colour takes the last four bytes of a pen record, 778 to 781. For the third pen that is
    // byte 15141, so this reads the end of the file.
    std::memcpy(&colour, bytes.data() + fonts + 2 * 299 + 2 * 782 + 778, 4);
    EXPECT_EQ(colour, 0x10205);
}

TEST_F(TableFileTest, ReaderTakesBackGroupsAndLayersAndTheWindowIsNotHandedOver) {
    // Any id other than kNoWindow will do; it has to be gone from the file, as it means nothing to
    // the reader's program.
    table_->head.drawing.window = HWND{0x1234};
    std::strcpy(table_->head.drawing.paper, "A3");
    // Passing no message pointer is allowed: every place that stores a reason checks for null
    // first.
    ASSERT_TRUE(library_records::WriteTableFile(path_, *table_, nullptr));
    library_records::TableFile read;
    ASSERT_TRUE(library_records::ReadTableFile(path_, &read));
    EXPECT_EQ(Value(read.head.groups), 3);
    EXPECT_EQ(Value(read.head.layers), 2);
    EXPECT_STREQ(read.head.drawing.paper, "A3");
    EXPECT_EQ(Value(read.head.drawing.window), kNoWindow);
    ASSERT_EQ(read.groups.size(), 3u);
    ASSERT_EQ(read.layers.size(), 2u);
    EXPECT_STREQ(read.groups[1].name, "グループ1");
    EXPECT_STREQ(read.layers[1].name, "レイヤ1");
    // Resize gave layer 1 the state 2, so the byte in front of the name is read back too.
    EXPECT_EQ(read.layers[1].state, 2);
}

TEST_F(TableFileTest, ReaderRefusesAFileWhoseLengthBreaksTheRule) {
    ASSERT_TRUE(library_records::WriteTableFile(path_, *table_, nullptr));
    const std::vector<char> sound = FileBytes();
    struct Case {
        const char* what;
        std::function<void(std::vector<char>&)> damage;
    };
    // The counts stand at the start of the file in two bytes each, lowest byte first: groups,
    // layers, fonts, pens. Setting b[0] to 4 promises 298 bytes that are not there, and b[4] to 1
    // promises 299, which must be noticed although the reader never reads fonts. Two bytes of 0xFF
    // make a count of -1.
    const Case cases[] = {
        {"one byte short", [](std::vector<char>& b) { b.pop_back(); }},
        {"one byte more", [](std::vector<char>& b) { b.push_back(0); }},
        {"counts only", [](std::vector<char>& b) { b.resize(8); }},
        {"empty", [](std::vector<char>& b) { b.clear(); }},
        {"a group more than it holds", [](std::vector<char>& b) { b[0] = 4; }},
        {"negative layer count", [](std::vector<char>& b) { b[2] = static_cast<char>(0xFF); b[3] = static_cast<char>(0xFF); }},
        {"a font it does not hold", [](std::vector<char>& b) { b[4] = 1; }},
    };
    for (const Case& c : cases) {
        // Each case damages its own copy of the sound bytes, so faults do not add up.
        std::vector<char> bytes = sound;
        c.damage(bytes);
        WriteBytes(bytes);
        library_records::TableFile read;
        // Nine groups match no count used here, so the size shows whether the reader replaced
        // anything.
        read.groups.resize(9);
        EXPECT_FALSE(library_records::ReadTableFile(path_, &read)) << c.what;
        EXPECT_EQ(read.groups.size(), 9u) << c.what << ": nothing is read";
    }
    ::unlink(path_.c_str());
    library_records::TableFile read;
    EXPECT_FALSE(library_records::ReadTableFile(path_, &read)) << "missing file";
}

// The manager offers the groups and layers of the table in its placement
// dialog: a table it could not show as written is refused whole, with the
// reason, and nothing of it is taken.
TEST_F(TableFileTest, ManagerRefusesATableWhoseGroupsOrLayersItCannotOffer) {
    struct Case {
        const char* what;
        std::function<void(GROUP_REC*, LAYER_REC*)> damage;
        Check expected;
    };
    // Names are filled to their last byte. The damaged records are spread over groups 0, 1 and 2,
    // so a reader that checked only the first group would fail.
    const Case cases[] = {
        {"group name without its NUL", [](GROUP_REC* g, LAYER_REC*) { std::memset(g[2].name, 'g', 257); },
         Check::kUnterminated},
        {"layer name without its NUL", [](GROUP_REC*, LAYER_REC* l) { std::memset(l[0].name, 'l', 256); },
         Check::kUnterminated},
        {"NaN group scale", [](GROUP_REC* g, LAYER_REC*) { g[1].scale_x = kNaN; }, Check::kNotFinite},
        {"infinite group scale", [](GROUP_REC* g, LAYER_REC*) { g[0].scale_y = kInf; }, Check::kNotFinite},
        {"NaN group angle", [](GROUP_REC* g, LAYER_REC*) { g[0].angle = kNaN; }, Check::kNotFinite},
        {"infinite group origin", [](GROUP_REC* g, LAYER_REC*) { g[2].origin_y = -kInf; }, Check::kNotFinite},
    };
    for (const Case& c : cases) {
        // Restores sound records after the damage of the case before.
        Resize(3, 2, 0, 0);
        for (GROUP_REC& g : groups_) g.scale_x = g.scale_y = 0.01;
        c.damage(groups_.data(), layers_.data());
        // The writer does not judge names or numbers, so it has to succeed. The file's length is
        // right, and the refusal below can only come from the contents.
        ASSERT_TRUE(library_records::WriteTableFile(path_, *table_, nullptr)) << c.what;
        library_records::TableFile read;
        read.groups.resize(9);
        EXPECT_EQ(library_records::ReadDrawingTable(path_, &read), c.expected) << c.what;
        EXPECT_EQ(read.groups.size(), 9u) << c.what << ": nothing is read";
        EXPECT_FALSE(library_records::ReadTableFile(path_, &read)) << c.what;
    }

    // The table still carries the infinite origin of the last case. The negative count must be
    // reported all the same, because counts are checked before any group is read.
    ASSERT_TRUE(library_records::WriteTableFile(path_, *table_, nullptr));
    std::vector<char> bytes = FileBytes();
    // Both bytes of the group count become 0xFF, which is -1.
    bytes[0] = static_cast<char>(0xFF);
    bytes[1] = static_cast<char>(0xFF);
    WriteBytes(bytes);
    library_records::TableFile read;
    EXPECT_EQ(library_records::ReadDrawingTable(path_, &read), Check::kOutsideTable) << "negative group count";
    ::unlink(path_.c_str());
    EXPECT_EQ(library_records::ReadDrawingTable(path_, &read), Check::kUnreadable) << "missing file";
}

TEST_F(TableFileTest, AFailedWriteLeavesTheFileTheManagerMayBeReading) {
    ASSERT_TRUE(library_records::WriteTableFile(path_, *table_, nullptr));
    const std::vector<char> before = FileBytes();
    // On POSIX, renaming over a file needs write permission for the folder and not for the file,
    // so this step depends on CAtomicFile itself refusing a read-only target.
    ASSERT_EQ(::chmod(path_.c_str(), 0444), 0);
    // Other counts give other bytes, so finding the old bytes afterwards proves that the file was
    // not replaced.
    Resize(5, 5, 0, 0);
    std::string message;
    EXPECT_FALSE(library_records::WriteTableFile(path_, *table_, &message));
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(FileBytes(), before);
    ::chmod(path_.c_str(), 0644);

    // A table that does not hold the records its counts promise writes
    // nothing at all.
    table_->group = nullptr;
    // The failure above left its text here; without clearing it the next check for a message would
    // prove nothing.
    message.clear();
    // The file can be written again by now, so the refusal comes from the table: it promises five
    // groups and has no array for them.
    EXPECT_FALSE(library_records::WriteTableFile(path_, *table_, &message));
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(FileBytes(), before);

    // With the array back in place the table is sound, and the missing folder is the only cause
    // left for a failure.
    table_->group = groups_.data();
    EXPECT_FALSE(library_records::WriteTableFile(folder_ + "missing/_table.dat", *table_, &message));
}

}  // namespace
