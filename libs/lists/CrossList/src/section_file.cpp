// The section file of the cross-section list: its two layouts, chosen by
// the file's service-pack mark, and the walk that finds where it ends.
//
// Layout 1 ("+ServicePack" files, read only) keeps per section a 379-byte
// head (no gradient row or dialog switches), 349-byte station rows with a
// 260-byte name and no value marks, and one group of lines and texts. Its
// sections are rebuilt: a text "追加距離" makes a longitudinal section, whose
// blocks 0 and 1 become the ground and plan line in use (so that the section
// keeps its profiles); any other is a cross-section with its ground line in
// block 0, moved so that the rebuilt section lies where the old one lay.
// The figures are built into arrays sized from what the build needs, and
// station names longer than the new field are cut to it.
#include <cstring>
#include <vector>

#include "CrossList/CrossList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "listcommon/attached_lists.h"
#include "listcommon/owned_store.h"
#include "listcommon/section_io.h"
#include "listcommon/service_pack.h"
#include "listcommon/staging.h"
#include "listcommon/walked_section.h"
#include "section_parts.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

using listcommon::SectionIn;
using namespace crosslist;

enum class CrossLayout { kNone, k1, k2 };

// "+ServicePack" files hold layout 1, those of the later packs layout 2;
// the first mark in the file decides.
CrossLayout LayoutOfMark(listcommon::ServicePack mark) {
    switch (mark) {
    case listcommon::ServicePack::kNone:
        return CrossLayout::kNone;
    case listcommon::ServicePack::k1:
        return CrossLayout::k1;
    default:
        return CrossLayout::k2;
    }
}

// The layout of an open file, which is left where it was.
CrossLayout LayoutOfFile(CFile* file) { return LayoutOfMark(listcommon::FileServicePackMark(file)); }

bool TagHasSection() { return std::strcmp(CZemInfo::version, kTag50) == 0; }

constexpr size_t kHead1Bytes = 379;
constexpr size_t kRow1Bytes = 349;
constexpr size_t kRow1NameBytes = 260;

// The sections a reader has taken apart, their arrays released unless the
// list takes them over.
using StagedSections = listcommon::StagedOwners<SECTION, ReleaseArrays>;

// `n` elements from the file into a new array; false for a count the file
// cannot hold or when memory cannot be had.
template <typename T>
bool ReadArray(SectionIn& in, int32_t n, T** out) {
    *out = nullptr;
    if (!in.CountFits(n, sizeof(T))) return false;
    if (n == 0) return true;
    *out = NewArray<T>(n);
    return *out != nullptr && in.Read(*out, sizeof(T) * static_cast<size_t>(n));
}

// Texts from a file end within their fields.
void EndTexts(S_WORD* texts, int32_t n) {
    for (int32_t k = 0; k < n; ++k) {
        listcommon::CopyFieldText(texts[k].text, sizeof texts[k].text, texts[k].text, sizeof texts[k].text);
    }
}

// One list's two counts and its lines and texts.
bool ReadFigureList(SectionIn& in, SECTION* s, int list) {
    int32_t lineCount = 0;
    int32_t textCount = 0;
    if (!in.ReadInt32(&lineCount) || !in.ReadInt32(&textCount)) return false;
    LINE* lines = nullptr;
    const bool linesRead = ReadArray(in, lineCount, &lines);
    SetLines(s, list, lines);
    if (!linesRead) return false;
    SetLineCount(s, list, lineCount);
    S_WORD* texts = nullptr;
    const bool textsRead = ReadArray(in, textCount, &texts);
    SetTexts(s, list, texts);
    if (!textsRead) return false;
    SetTextCount(s, list, textCount);
    EndTexts(texts, textCount);
    return true;
}

bool ReadRecord2(SectionIn& in, SECTION* s) {
    if (!in.ReadRecord(&s->head)) return false;
    STATION_ROW* rows = nullptr;
    const bool rowsRead = ReadArray(in, s->head.row_count, &rows);
    s->rows = rows;
    if (!rowsRead) return false;
    for (int32_t r = 0; r < s->head.row_count; ++r) {
        listcommon::CopyFieldText(s->rows[r].name, sizeof s->rows[r].name, s->rows[r].name, sizeof s->rows[r].name);
    }
    if (!ReadFigureList(in, s, kMainGroup) || !ReadFigureList(in, s, kTableGroup)) return false;
    for (int k = 0; k < kSectionBlocks; ++k) {
        PROFILE_BLOCK& block = s->blocks[k];
        if (!in.ReadRecord(&block.used) || !in.Read(block.name, sizeof block.name)) return false;
        listcommon::CopyFieldText(block.name, sizeof block.name, block.name, sizeof block.name);
        if (!ReadFigureList(in, s, ListOfBlock(k))) return false;
    }
    return true;
}

bool ReadSections2(SectionIn& in, StagedSections* staged) {
    int32_t count = 0;
    if (!in.ReadInt32(&count) || !in.CountFits(count, sizeof(SECTION_HEAD))) return false;
    for (int32_t i = 0; i < count; ++i) {
        SECTION s{};
        const bool read = ReadRecord2(in, &s);
        if (!read) {
            ReleaseArrays(&s);
            return false;
        }
        staged->Keep(s);
    }
    return true;
}

// A layout-1 section as it was read: its head and rows in the new form,
// the start of its first line, and whether a text named it longitudinal.
struct OldSection {
    SECTION_HEAD head{};
    std::vector<STATION_ROW> rows;
    bool hasLine = false;
    DPT firstLine{};
    bool longitudinal = false;
};

SECTION_HEAD HeadOfLayout1(const uint8_t* old) {
    SECTION_HEAD head{};
    uint8_t* to = reinterpret_cast<uint8_t*>(&head);
    std::memcpy(to, old, 279);
    std::memcpy(to + 282, old + 279, 48);
    std::memcpy(to + 330, old + 327, 8);
    std::memcpy(to + 338, old + 335, 40);
    std::memcpy(to + 378, old + 375, 4);
    return head;
}

STATION_ROW RowOfLayout1(const uint8_t* old) {
    STATION_ROW row{};
    listcommon::CopyFieldText(row.name, sizeof row.name, reinterpret_cast<const char*>(old), kRow1NameBytes);
    std::memcpy(&row.distance, old + 260, sizeof row.distance);
    std::memcpy(row.values, old + 268, sizeof row.values);
    std::memset(row.has_value, 1, sizeof row.has_value);
    row.row_kind = old[348];
    return row;
}

bool ReadOldSection(SectionIn& in, OldSection* old) {
    uint8_t head[kHead1Bytes];
    if (!in.Read(head, sizeof head)) return false;
    old->head = HeadOfLayout1(head);
    const int32_t rows = old->head.row_count;
    if (!in.CountFits(rows, kRow1Bytes)) return false;
    old->rows.reserve(static_cast<size_t>(rows));
    for (int32_t r = 0; r < rows; ++r) {
        uint8_t row[kRow1Bytes];
        if (!in.Read(row, sizeof row)) return false;
        old->rows.push_back(RowOfLayout1(row));
    }
    int32_t lineCount = 0;
    int32_t textCount = 0;
    if (!in.ReadInt32(&lineCount) || !in.ReadInt32(&textCount)) return false;
    if (!in.CountFits(lineCount, sizeof(LINE))) return false;
    if (lineCount > 0) {
        LINE first;
        if (!in.ReadRecord(&first) || !in.Skip(sizeof(LINE) * static_cast<uint64_t>(lineCount - 1))) return false;
        old->hasLine = true;
        old->firstLine = DPT{first.x1, first.y1};
    }
    if (!in.CountFits(textCount, sizeof(S_WORD))) return false;
    static const char kAddedDistance[] = "追加距離";
    for (int32_t k = 0; k < textCount; ++k) {
        S_WORD text;
        if (!in.ReadRecord(&text)) return false;
        if (strncmp(text.text, kAddedDistance, sizeof text.text) == 0) old->longitudinal = true;
    }
    return true;
}

void NameBlock(SECTION* s, int k, const char* name) {
    s->blocks[k].used = 1;
    listcommon::CopyFieldText(s->blocks[k].name, sizeof s->blocks[k].name, name, std::strlen(name) + 1);
}

// Gives `s` arrays with room for what `room` says.
bool GiveRoom(SECTION* s, const SectionRoom& room) {
    const auto lines = [&](int list) {
        if (list == kMainGroup) return room.lines;
        return list == kTableGroup ? room.table_lines : room.block_lines[list - kFirstBlock];
    };
    const auto texts = [&](int list) {
        if (list == kMainGroup) return room.texts;
        return list == kTableGroup ? room.table_texts : room.block_texts[list - kFirstBlock];
    };
    bool ok = true;
    for (int list = 0; list < kFigureLists; ++list) {
        SetLines(s, list, NewArray<LINE>(lines(list)));
        SetTexts(s, list, NewArray<S_WORD>(texts(list)));
        ok = ok && (lines(list) <= 0 || Lines(*s, list) != nullptr) && (texts(list) <= 0 || Texts(*s, list) != nullptr);
    }
    return ok;
}

// Moves every figure in use of `s` by (dx, dy).
void MoveFigures(SECTION* s, double dx, double dy) {
    for (int list = 0; list < kFigureLists; ++list) {
        if (!IsInUse(*s, list)) continue;
        LINE* lines = Lines(*s, list);
        for (int32_t k = 0; k < LineCount(*s, list); ++k) {
            lines[k].x1 += dx;
            lines[k].y1 += dy;
            lines[k].x2 += dx;
            lines[k].y2 += dy;
        }
        S_WORD* texts = Texts(*s, list);
        for (int32_t k = 0; k < TextCount(*s, list); ++k) {
            for (DPT* p : {&texts[k].c1, &texts[k].c2, &texts[k].c3, &texts[k].c4}) {
                p->x += dx;
                p->y += dy;
            }
        }
    }
}

// Rebuilds an old section in the new form; false when it cannot be built.
bool Rebuild(const OldSection& old, SECTION* s) {
    CCrossList builder;
    s->head = old.head;
    const uint8_t unit = old.head.section_type & 0xF0;
    s->head.section_type = static_cast<uint8_t>(unit | (old.longitudinal ? 1 : 0));
    const int32_t rows = static_cast<int32_t>(old.rows.size());
    s->rows = NewArray<STATION_ROW>(rows);
    if (rows > 0 && s->rows == nullptr) return false;
    if (rows > 0) std::memcpy(s->rows, old.rows.data(), sizeof(STATION_ROW) * old.rows.size());
    NameBlock(s, 0, "地盤高");
    if (old.longitudinal) NameBlock(s, 1, "計画高");
    const SectionRoom room = CCrossList::RoomNeeded(s);
    if (!GiveRoom(s, room) || !builder.Extend(s, room)) return false;
    if (!old.longitudinal && old.hasLine && s->blocks[0].line_count > 0) {
        const LINE& first = s->blocks[0].lines[0];
        MoveFigures(s, old.firstLine.x - first.x1, old.firstLine.y - first.y1);
    }
    return true;
}

bool ReadSections1(SectionIn& in, StagedSections* staged) {
    int32_t count = 0;
    if (!in.ReadInt32(&count) || !in.CountFits(count, kHead1Bytes)) return false;
    for (int32_t i = 0; i < count; ++i) {
        OldSection old;
        if (!ReadOldSection(in, &old)) return false;
        SECTION s{};
        if (!Rebuild(old, &s)) {
            ReleaseArrays(&s);
            return false;
        }
        staged->Keep(s);
    }
    return true;
}

void WriteFigureList(listcommon::SectionOut& out, const SECTION& s, int list) {
    const int32_t lineCount = LineCount(s, list);
    const int32_t textCount = TextCount(s, list);
    out.WriteInt32(lineCount);
    out.WriteInt32(textCount);
    if (lineCount > 0) out.Write(Lines(s, list), sizeof(LINE) * static_cast<size_t>(lineCount));
    if (textCount > 0) out.Write(Texts(s, list), sizeof(S_WORD) * static_cast<size_t>(textCount));
}

void WriteSections2(CFile* f, const SECTION* records, long count) {
    listcommon::SectionOut out(f);
    out.WriteInt32(static_cast<int32_t>(count));
    for (long i = 0; i < count; ++i) {
        const SECTION& s = records[i];
        out.WriteRecord(s.head);
        if (s.head.row_count > 0) out.Write(s.rows, sizeof(STATION_ROW) * static_cast<size_t>(s.head.row_count));
        WriteFigureList(out, s, kMainGroup);
        WriteFigureList(out, s, kTableGroup);
        for (int k = 0; k < kSectionBlocks; ++k) {
            out.WriteRecord(s.blocks[k].used);
            out.Write(s.blocks[k].name, sizeof s.blocks[k].name);
            WriteFigureList(out, s, ListOfBlock(k));
        }
    }
    out.Flush();
}

// Steps over a list's two counts and its figures.
bool SkipFigureList(SectionIn& in) {
    int32_t lineCount = 0;
    int32_t textCount = 0;
    if (!in.ReadInt32(&lineCount) || !in.ReadInt32(&textCount)) return false;
    if (!in.CountFits(lineCount, sizeof(LINE))) return false;
    if (!in.Skip(sizeof(LINE) * static_cast<uint64_t>(lineCount))) return false;
    return in.CountFits(textCount, sizeof(S_WORD)) && in.Skip(sizeof(S_WORD) * static_cast<uint64_t>(textCount));
}

// Steps over a section's sections of the layout; false when a count is
// negative or the walk would pass the end of the file.
bool WalkSections(SectionIn& in, CrossLayout layout) {
    const uint64_t headBytes = layout == CrossLayout::k1 ? kHead1Bytes : sizeof(SECTION_HEAD);
    const uint64_t rowBytes = layout == CrossLayout::k1 ? kRow1Bytes : sizeof(STATION_ROW);
    int32_t count = 0;
    if (!in.ReadInt32(&count) || !in.CountFits(count, headBytes)) return false;
    for (int32_t i = 0; i < count; ++i) {
        int32_t rows = 0;
        if (!in.Skip(headBytes - sizeof rows) || !in.ReadInt32(&rows)) return false;
        if (!in.CountFits(rows, rowBytes) || !in.Skip(rowBytes * static_cast<uint64_t>(rows))) return false;
        if (!SkipFigureList(in)) return false;
        if (layout == CrossLayout::k1) continue;
        if (!SkipFigureList(in)) return false;
        for (int k = 0; k < kSectionBlocks; ++k) {
            if (!in.Skip(1 + sizeof(PROFILE_BLOCK::name)) || !SkipFigureList(in)) return false;
        }
    }
    return true;
}

}  // namespace

ULONGLONG CCrossList::SeekToTop(const char* path) {
    CSurveyPtList surveys;
    return surveys.SeekToEnd(path);
}

ULONGLONG CCrossList::SeekToEnd(const char* path) {
    if (!TagHasSection()) return 0;
    return SectionEnd(path, SeekToTop(path));
}

ULONGLONG CCrossList::SectionEnd(const char* path, ULONGLONG start) {
    if (start == 0 || path == nullptr) return 0;
    const CrossLayout layout = LayoutOfMark(listcommon::PathServicePackMark(path));
    if (layout == CrossLayout::kNone) return 0;
    return listcommon::WalkedSectionEnd(path, start, [layout](SectionIn& in) { return WalkSections(in, layout); });
}

int CCrossList::ReadZemformat(CFile* f) {
    if (f == nullptr) return 0;
    if (!TagHasSection()) return FreeMemory();
    return listcommon::ReadRestoringPosition(f, [&] {
        const CrossLayout layout = LayoutOfFile(f);
        // Files without a mark have no section: the next one starts here.
        if (layout == CrossLayout::kNone) return FreeMemory();
        StagedSections staged;
        SectionIn in(f);
        if (!(layout == CrossLayout::k1 ? ReadSections1(in, &staged) : ReadSections2(in, &staged))) return 0;
        in.Finish();
        if (!Install(staged.Records(), staged.Size())) return 0;
        staged.HandOver();
        return 1;
    });
}

int CCrossList::WriteZemformat(CFile* f) {
    if (f == nullptr) return 0;
    if (!TagHasSection()) return 1;
    const long count = Count();
    if (No < 0) return 0;
    for (long i = 0; i < count; ++i) {
        if (!IsSound(data[i])) return 0;
    }
    try {
        WriteSections2(f, data, count);
    } catch (const CFileException&) {
        return 0;
    }
    return 1;
}
