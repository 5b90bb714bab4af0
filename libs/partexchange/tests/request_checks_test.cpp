// What the parts-library manager accepts of korvo's records: every record
// korvo's own writers make is taken, and each damaged one is refused with
// its reason before any field of it is used.
#include "partexchange/request_checks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "PeerLink/dde_records.h"
#include "partexchange/library_records.h"

namespace request_checks_test {

using library_records::Check;

// The quiet NaN and the infinity stand for angles that no real record holds. The symbol test
// writes them into the payload and expects kNotFinite for both.
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// EXPECT_EQ takes its arguments by const reference. Passing a field through this function gives
// the macro a temporary copy, so no reference binds to a member inside a record struct, which C++
// does not allow for packed fields.
template <typename T>
T Val(T value) {
    return value;
}

// The symbol parameters korvo sends for each symbol command, as its
// symbol commands build them.
SYMBOL_PARAM KorvoSymbolParams(int32_t command) {
    const std::string path = "/home/u/.korvo/TEMP/obj_str.zem";
    SYMBOL_PARAM params{};
    // EXPECT_TRUE is used in both branches because the ASSERT macros return without a value and so
    // cannot stand in a function that returns one. A failing builder is reported, but the
    // parameters still go back to the caller.
    if (command == kCmdSymbolCall) {
        EXPECT_TRUE(library_records::CallParams(path, &params));
    } else {
        // Only the hand-over branch sets the angle here, before the builder runs. For
        // kCmdSymbolCall it stays at the zero from the initialiser unless CallParams writes it.
        params.angle = kSymbolNoAngle;
        EXPECT_TRUE(library_records::HandOverParams(command, path, &params));
    }
    return params;
}

TEST(RequestChecks, EveryRecordKorvoWritesIsAccepted) {
    for (int32_t command : {kCmdLibraryCall, kCmdLibraryRegister, kCmdLibraryEdit}) {
        const DDE_BUF records[] = {
            library_records::StartRequest(command),
            library_records::SwitchRequest(command),
            library_records::ShowWindowRequest(command),
            library_records::SelectionReady(command),
            DdeRecord(command, kDdeCodeHide, kDdeKindShowWindow),
            DdeRecord(command, kDdeCodeDecide, kDdeKindForwarded),
        };
        for (const DDE_BUF& r : records)
            EXPECT_EQ(library_records::ReadLibraryRequest(r), Check::kSound)
                << command << " kind " << r.kind << " code " << r.code;
    }
    for (int32_t command : {kCmdSymbolCall, kCmdSymbolRegister, kCmdSymbolRefer}) {
        // These four go out with nothing behind the head, so the reader has to take them as
        // complete without looking for parameters.
        const DDE_BUF bare[] = {
            DdeRecord(command, 0, kDdeKindRequest),
            DdeRecord(command, kDdeCodeShow, kDdeKindShowWindow),
            DdeRecord(command, kDdeCodeHide, kDdeKindShowWindow),
            DdeRecord(command, kDdeCodeDecide, kDdeKindForwarded),
        };
        for (const DDE_BUF& r : bare) {
            SYMBOL_PARAM out{};
            // A nonzero marker is needed because the struct starts zeroed: a reader that cleared
            // or filled it would leave 0 or another value, and the check for 7 would show it.
            out.number = 7;
            EXPECT_EQ(library_records::ReadSymbolRequest(r, &out), Check::kSound) << command << " kind " << r.kind;
            EXPECT_EQ(Val(out.number), 7) << "a bare record carries no parameters";
        }
        const SYMBOL_PARAM sent = KorvoSymbolParams(command);
        SYMBOL_PARAM out{};
        // ASSERT stops the whole test here, since comparing the bytes after a refused read would
        // say nothing.
        ASSERT_EQ(library_records::ReadSymbolRequest(library_records::SymbolRecord(command, sent), &out),
                  Check::kSound)
            << command;
        // The comparison covers the whole struct, including the bytes after each string's NUL, so
        // the reader must hand over the parameters byte for byte and not just equal strings.
        EXPECT_EQ(std::memcmp(&out, &sent, sizeof out), 0) << command;
    }

    WND_POS pos{};
    // A client area on a monitor left of the primary one has negative coordinates: left is -1920
    // and right is 0. Both must pass, so the range check may not demand positive values.
    ASSERT_EQ(library_records::ReadPositionNotice(DdePositionNotice(CRect(-1920, 0, 0, 1080)), &pos), Check::kSound);
    EXPECT_EQ(Val(pos.corner), kCornerTopLeft);
    EXPECT_EQ(Val(pos.left), -1920);
    EXPECT_EQ(Val(pos.right), 0);
    EXPECT_EQ(Val(pos.bottom), 1080);
}

TEST(RequestChecks, DamagedLibraryRequestsAreRefusedWithTheirReason) {
    struct Case {
        const char* what;
        DDE_BUF record;
        Check expected;
    };
    // The record comes in by value, so each change works on its own copy and `start` stays sound
    // for the next case.
    auto with = [](DDE_BUF r, const std::function<void(DDE_BUF&)>& change) {
        change(r);
        return r;
    };
    const DDE_BUF start = library_records::StartRequest(kCmdLibraryCall);
    // A code is judged together with its kind: kDdeCodeDecide is accepted with kDdeKindForwarded
    // in the test above but refused here with kDdeKindShowWindow. The oversized length is only a
    // claim in the head; the record itself does not grow.
    const Case cases[] = {
        {"a symbol command", DdeRecord(kCmdSymbolCall, kLibraryModeCall, kDdeKindRequest), Check::kWrongCommand},
        {"command 699", DdeRecord(699, kLibraryModeCall, kDdeKindRequest), Check::kWrongCommand},
        {"a payload behind the head", with(start, [](DDE_BUF& r) { r.length = 17; }), Check::kWrongLength},
        {"a length past the buffer", with(start, [](DDE_BUF& r) { r.length = kDdeBufSize + 1; }),
         Check::kWrongLength},
        {"call started in the edit mode", DdeRecord(kCmdLibraryCall, kLibraryModeEdit, kDdeKindRequest),
         Check::kWrongCode},
        {"a switch to no mode", DdeRecord(kCmdLibraryEdit, 0, kDdeKindValues), Check::kWrongCode},
        {"show with the decide code", DdeRecord(kCmdLibraryCall, kDdeCodeDecide, kDdeKindShowWindow),
         Check::kWrongCode},
        {"a run request", DdeRecord(kCmdLibraryCall, 0, kDdeKindRun), Check::kWrongKind},
        {"a part delivery sent back", DdeRecord(kCmdLibraryCall, kLibraryModeCall, kDdeKindLibraryValues),
         Check::kWrongKind},
    };
    for (const Case& c : cases) {
        const Check got = library_records::ReadLibraryRequest(c.record);
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_STRNE(library_records::Reason(got), "") << c.what;
    }
}

TEST(RequestChecks, DamagedSymbolRequestsAreRefusedBeforeAnyFieldIsUsed) {
    struct Case {
        const char* what;
        std::function<void(DDE_BUF&)> damage;
        Check expected;
    };
    // Offsets of the parameters inside the payload.
    auto put_double = [](DDE_BUF& r, double v) { std::memcpy(r.payload + 1138, &v, sizeof v); };
    // The offsets follow the layout of SYMBOL_PARAM: name at 4, the three paths at 54, 414 and
    // 774, angle at 1138. If that layout changes, these numbers must change too, or the damage
    // lands in another field. Each memset fills its field completely, so no NUL is left inside it.
    // Four 0xFF bytes read as the int32 -1.
    const Case cases[] = {
        {"name without its NUL", [](DDE_BUF& r) { std::memset(r.payload + 4, 'n', kSymbolNameSize); },
         Check::kUnterminated},
        {"file path without its NUL", [](DDE_BUF& r) { std::memset(r.payload + 54, 'f', kSymbolPathSize); },
         Check::kUnterminated},
        {"exchange path without its NUL", [](DDE_BUF& r) { std::memset(r.payload + 414, 'e', kSymbolPathSize); },
         Check::kUnterminated},
        {"register path without its NUL", [](DDE_BUF& r) { std::memset(r.payload + 774, 'r', kSymbolPathSize); },
         Check::kUnterminated},
        {"NaN angle", [&](DDE_BUF& r) { put_double(r, kNotANumber); }, Check::kNotFinite},
        {"infinite angle", [&](DDE_BUF& r) { put_double(r, -kInfinity); }, Check::kNotFinite},
        {"source 2", [](DDE_BUF& r) { r.payload[0] = 2; }, Check::kWrongSource},
        {"source -1", [](DDE_BUF& r) { std::memset(r.payload, 0xFF, 4); }, Check::kWrongSource},
        {"one byte short", [](DDE_BUF& r) { r.length = kSymbolRecordLength - 1; }, Check::kWrongLength},
        {"head only", [](DDE_BUF& r) { r.length = kDdeHeadSize; }, Check::kWrongLength},
        {"a library command", [](DDE_BUF& r) { r.command = kCmdLibraryEdit; }, Check::kWrongCommand},
        {"the run kind", [](DDE_BUF& r) { r.kind = kDdeKindRun; }, Check::kWrongKind},
    };
    const SYMBOL_PARAM sound = KorvoSymbolParams(kCmdSymbolCall);
    for (const Case& c : cases) {
        // A fresh record is written for each case, so damage never adds up and the expected reason
        // comes from one change alone.
        DDE_BUF record = library_records::SymbolRecord(kCmdSymbolCall, sound);
        c.damage(record);
        SYMBOL_PARAM out{};
        out.number = 7;
        const Check got = library_records::ReadSymbolRequest(record, &out);
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_STRNE(library_records::Reason(got), "") << c.what;
        EXPECT_EQ(Val(out.number), 7) << c.what << ": nothing is taken";
    }

    // The bare kinds carry nothing behind their head, and show or hide only.
    DDE_BUF request = DdeRecord(kCmdSymbolRefer, 0, kDdeKindRequest);
    // The first test accepts this same command, code and kind with a bare head. Only the length
    // differs here, so the refusal must come from the length.
    request.length = kSymbolRecordLength;
    SYMBOL_PARAM out{};
    EXPECT_EQ(library_records::ReadSymbolRequest(request, &out), Check::kWrongLength);
    EXPECT_EQ(library_records::ReadSymbolRequest(DdeRecord(kCmdSymbolCall, 902, kDdeKindShowWindow), &out),
              Check::kWrongCode);
}

TEST(RequestChecks, PositionNoticeIsTakenOnlyWithASoundCornerAndRectangle) {
    struct Case {
        const char* what;
        std::function<void(DDE_BUF&)> damage;
        Check expected;
    };
    // The payload is treated as a row of 4-byte integers: index 0 is the corner, then left, top,
    // right and bottom. Index 3, for example, writes bytes 12 to 15.
    auto put = [](DDE_BUF& r, int index, int32_t v) { std::memcpy(r.payload + 4 * index, &v, sizeof v); };
    // The undamaged rectangle is left 100, top 50, right 1124, bottom 818. Right 100 with bottom
    // 50 gives zero width and height and is still sound, while 99 or 49 is one too small and
    // refused. With left at the int32 minimum, right minus left would be 2147484772, which does
    // not fit an int32.
    const Case cases[] = {
        {"bottom right corner", [&](DDE_BUF& r) { put(r, 0, kCornerBottomRight); }, Check::kSound},
        {"bottom left corner", [&](DDE_BUF& r) { put(r, 0, kCornerBottomLeft); }, Check::kSound},
        {"an empty client area", [&](DDE_BUF& r) { put(r, 3, 100); put(r, 4, 50); }, Check::kSound},
        {"corner 955", [&](DDE_BUF& r) { put(r, 0, 955); }, Check::kWrongCode},
        {"corner 960", [&](DDE_BUF& r) { put(r, 0, 960); }, Check::kWrongCode},
        {"right before left", [&](DDE_BUF& r) { put(r, 3, 99); }, Check::kBadRectangle},
        {"bottom before top", [&](DDE_BUF& r) { put(r, 4, 49); }, Check::kBadRectangle},
        {"left at the int limit",
         [&](DDE_BUF& r) { put(r, 1, std::numeric_limits<int32_t>::min()); }, Check::kBadRectangle},
        {"right off any screen", [&](DDE_BUF& r) { put(r, 3, library_records::kScreenLimit + 1); },
         Check::kBadRectangle},
        {"one byte more", [](DDE_BUF& r) { r.length = kPositionNoticeLength + 1; }, Check::kWrongLength},
        {"head only", [](DDE_BUF& r) { r.length = kDdeHeadSize; }, Check::kWrongLength},
        {"a request kind", [](DDE_BUF& r) { r.kind = kDdeKindRequest; }, Check::kWrongKind},
        {"another command", [](DDE_BUF& r) { r.command = kCmdLibraryCall; }, Check::kWrongCommand},
    };
    for (const Case& c : cases) {
        DDE_BUF record = DdePositionNotice(CRect(100, 50, 1124, 818));
        c.damage(record);
        WND_POS out{};
        // The marker 7 differs from the record's left of 100, so the check below can tell an
        // untouched output from a filled one.
        out.left = 7;
        const Check got = library_records::ReadPositionNotice(record, &out);
        EXPECT_EQ(got, c.expected) << c.what;
        // None of the sound cases changes left, so an accepted notice must deliver the original
        // 100.
        if (got != Check::kSound) EXPECT_EQ(Val(out.left), 7) << c.what << ": nothing is taken";
        else EXPECT_EQ(Val(out.left), 100) << c.what;
    }
}

}  // namespace request_checks_test
