/*
 * Reads and writes a whole drawing by passing one open file through the table header, the figure
 * store and then each list of Chain in section order. Reading checks the tag and walks the chain
 * of sections before it touches the drawing, and empties the drawing if a later step fails.
 * Writing sends the same sequence to a temporary file that is committed only when complete.
 * CZemInfo::version tells the readers and writers which layout applies, so it has to be set before
 * they run. The causes of a failure are kept in two variables shared by all objects.
 */
#include "ZemFile/ZemFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "listcommon/service_pack.h"
#include "platform/ui.h"
#include "records/text_item.h"
#include "zem_chain.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

using zemfile::Chain;
using zemfile::SectionOf;

const char* const CZemFile::kSaveFailedMessage = "ＫＯＲＶＯはファイルの保存に失敗しました。";
const char* const CZemFile::kVersionMessage = "バージョンが異なるか、その他の原因でファイルを読めません。";

namespace {

// Both values belong to the process, not to an object. Read, Write and KnowsVersion clear them at
// their start, so they describe the last such call and must be fetched before the next one.
CZemFile::FileError g_error = CZemFile::kFileOk;
int g_system_error = 0;

// Answers 0 so that a caller can record the cause and fail in one statement. A later call replaces
// the cause, which is why Read sets its general one only if none is there yet.
int Refuse(CZemFile::FileError error) {
    g_error = error;
    return 0;
}

// A failure of the file itself: what the save saw, and the system's cause.
int Refuse(const CFileException& failure) {
    g_system_error = failure.m_lOsError;
    return Refuse(failure.m_cause == CFileException::readOnly ? CZemFile::kFileReadOnly : CZemFile::kFileIo);
}

// The cause of a failed save in the user's words; empty when the system
// gave none.
std::string SaveFailureCause(CZemFile::FileError error, int systemError) {
    // The read-only mark has a sentence of its own and does not depend on the system's number;
    // every other failure is explained by that number alone.
    if (error == CZemFile::kFileReadOnly) return "ファイルが読み取り専用に設定されています。";
    return FileErrorCause(systemError);
}

// The font every drawing has when its table names none.
constexpr char kDefaultFont[] = "ＭＳ ゴシック";

// 3.56 files leave stray bytes behind the text of their text figures (byte
// 315 of S_WORD) and in the last byte of their text items; the reader clears
// them.
constexpr size_t kWordStrayByte = 315 - offsetof(S_WORD, text);
// The index, counted from the start of text, of the record's last byte. If text began at byte 40
// of a 100-byte record, this would be 100 - 1 - 40 = 59.
constexpr size_t kItemStrayByte = sizeof(TEXT) - 1 - offsetof(TEXT, text);

// Fewer versions than can be read: 3.53 to 3.55, for example, are walked by ChainEnd but are
// refused here as a target.
bool IsWritable(ZemVersion version) {
    return version == ZemVersion::k50 || version == ZemVersion::k40 || version == ZemVersion::k356 ||
           version == ZemVersion::k20;
}

// The field is cleared first, so a shorter tag leaves no tail of a longer one. At most size - 1
// bytes are copied, which keeps the closing zero even for a tag that is too long.
void SetVersion(const char* tag) {
    std::memset(CZemInfo::version, 0, sizeof CZemInfo::version);
    std::memcpy(CZemInfo::version, tag, strnlen(tag, sizeof CZemInfo::version - 1));
}

// CZemInfo::version for the span of a step; kept when the step commits.
class VersionGuard {
public:
    // Saves every byte of the field, and the destructor puts them back on any way out, including
    // an exception thrown by a writer. Copying is forbidden because two guards would both restore.
    VersionGuard() { std::memcpy(saved_, CZemInfo::version, sizeof saved_); }
    ~VersionGuard() {
        if (!kept_) std::memcpy(CZemInfo::version, saved_, sizeof saved_);
    }
    VersionGuard(const VersionGuard&) = delete;
    VersionGuard& operator=(const VersionGuard&) = delete;
    void Keep() { kept_ = true; }

private:
    char saved_[sizeof CZemInfo::version];
    bool kept_ = false;
};

// Where the sections of a file of `version` end, found by walking them from
// the header (each list finds its section behind the one before it); 0 when
// the chain breaks. Files older than 3.53 hold no element sections: 1.
// Call with CZemInfo::version set to the file's tag.
ULONGLONG ChainEnd(const char* path, ZemVersion version) {
    switch (version) {
        case ZemVersion::k353:
        case ZemVersion::k354:
        case ZemVersion::k355:
        case ZemVersion::k356:
            // Asking one list for the end of its section walks all sections before it, so the list
            // named in each case is the last one checked for that version.
            return CObjectList().SeekToEnd(path);
        case ZemVersion::k40:
            return CIsoLineList().SeekToEnd(path);
        case ZemVersion::k50:
            // The later sections can be walked only where their service
            // pack's mark says they are there.
            if (listcommon::PathServicePackMark(path, listcommon::ServicePack::k3) != listcommon::ServicePack::kNone)
                return CRouteList().SeekToEnd(path);
            // Reached only without the k3 mark, so a file that has it is walked as far as the
            // roads and not just to the clothoids. A 5.0 file with neither mark ends its walk at
            // the contour lines.
            if (listcommon::PathServicePackMark(path) != listcommon::ServicePack::kNone)
                return CClosoidList().SeekToEnd(path);
            return CIsoLineList().SeekToEnd(path);
        default:
            // Not a position: the caller compares with 0 only, so any other value means that there
            // is no broken chain.
            return 1;
    }
}

bool EndsWithZem(const char* path) {
    // At least one character must stand before the ending, so "a.zem" is the shortest match and
    // ".zem" alone is none. The comparison is exact, including upper and lower case.
    const size_t length = std::strlen(path);
    return length >= 5 && std::strcmp(path + length - 4, ".zem") == 0;
}

void CleanText(S_WORD& word, bool fontsRead) {
    word.text[kWordStrayByte] = 0;
    // Without a font list the font numbers have nothing to refer to, so the text falls back to
    // font 0 and spacing 0. With a list, only the stray byte is cleared.
    if (!fontsRead) {
        word.header.font = 0;
        word.spacing = 0;
    }
}

void CleanText(TEXT& item, bool fontsRead) {
    item.text[kItemStrayByte] = 0;
    if (!fontsRead) {
        item.header.font = 0;
        item.spacing = 0;
    }
}

template <typename Text>
void CleanTexts(Text* texts, int32_t count, int32_t slots, bool fontsRead) {
    if (texts == nullptr) return;
    // The count comes from the file and is held between 0 and the slots of the array: -3 gives 0,
    // and 40 with 10 slots gives 10.
    const int32_t n = std::min(std::max(count, 0), slots);
    for (int32_t i = 0; i < n; ++i) CleanText(texts[i], fontsRead);
}

// Gives a table the least a drawing needs: a paper name, a group, a layer
// and a font.
void ApplyTableDefaults(_TABLE* table) {
    CZemInfo zem;
    // Only the live table has its arrays allocated through CZemInfo. Any other table must bring
    // its own arrays; where one is null, the count is still set and the record is skipped.
    const bool live = table == CZemInfo::_tbl;
    DRAW_HEADER& drawing = table->head.drawing;
    if (drawing.paper[0] == 0) std::memcpy(drawing.paper, "FREE", sizeof "FREE");
    // The count is raised before the allocation, because AllocLocalMemory1 is given no count of
    // its own. Layers and fonts below follow the same order.
    if (table->head.groups < 1) {
        table->head.groups = 1;
        if ((!live || zem.AllocLocalMemory1() == 1) && table->group != nullptr) {
            GROUP_REC& group = table->group[0];
            std::memset(&group, 0, sizeof group);
            group.flags = 0x01;
            group.scale_x = 1;
            group.scale_y = 1;
        }
    }
    if (table->head.layers < 1) {
        table->head.layers = 1;
        if ((!live || zem.AllocLocalMemory2() == 1) && table->layer != nullptr) {
            std::memset(&table->layer[0], 0, sizeof(LAYER_REC));
            table->layer[0].state = 1;
        }
    }
    // A first font without a name counts as no font at all: the list is cut to one entry, even if
    // the header gave more, and that entry is overwritten with the default.
    if (table->head.fonts < 1 || table->font == nullptr || table->font[0].name[0] == 0) {
        table->head.fonts = 1;
        if ((!live || zem.AllocLocalMemory3() == 1) && table->font != nullptr) {
            FONT_REC& font = table->font[0];
            std::memset(&font, 0, sizeof font);
            std::memcpy(font.name, kDefaultFont, sizeof kDefaultFont);
            std::memcpy(font.face_name, kDefaultFont, sizeof kDefaultFont);
        }
    }
}

}  // namespace

CZemFile::CZemFile() = default;

CZemFile::~CZemFile() = default;

CZemFile::FileError CZemFile::LastFileError() { return g_error; }

int CZemFile::LastSystemError() { return g_system_error; }

std::string CZemFile::SaveFailureText(const char* path) {
    const std::string file = path != nullptr ? path : "";
    const std::string cause = SaveFailureCause(g_error, g_system_error);
    std::string text = kSaveFailedMessage;
    if (!file.empty() || !cause.empty()) text += "\n" + file + (!file.empty() && !cause.empty() ? "：" : "") + cause;
    return text;
}

// ---------------------------------------------------------------- reading

int CZemFile::ReadFile(const char* path) { return Read(path, nullptr); }

int CZemFile::ReadFile(const char* path, _TABLE* table) {
    if (table == nullptr) return Refuse(kFileHeader);
    // The window handle belongs to the running program and not to the file, so it is kept across
    // the read and put back whether or not the read succeeded.
    const HWND window = table->head.drawing.window;
    const int result = Read(path, table);
    table->head.drawing.window = window;
    ApplyTableDefaults(table);
    return result;
}

// Every refusal before replacing is set leaves the store and the lists alone; every failure after
// it ends in EmptyDrawing. A new check that can refuse a file therefore belongs before that point.
int CZemFile::Read(const char* path, _TABLE* table) {
    CZemInfo zem;
    g_error = kFileOk;
    g_system_error = 0;
    CFile file;
    if (path == nullptr || !file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return Refuse(kFileCannotOpen);
    bool replacing = false;
    try {
        char tag[sizeof CZemInfo::version] = {};
        if (zem.GetVersion(tag, &file) != 1) return Refuse(kFileIo);
        const ZemVersion version = ZemVersionOfTag(tag);
        if (version == ZemVersion::kUnknown) return Refuse(kFileUnknownVersion);
        {
            // The lists need the file's tag in CZemInfo::version to find their sections. The block
            // ends before the header is read, so a broken chain leaves the former version in
            // place.
            VersionGuard guard;
            SetVersion(tag);
            if (ChainEnd(path, version) == 0) return Refuse(kFileBrokenChain);
        }
        const int header = table != nullptr ? zem.ReadZemformat(&file, table) : zem.ReadZemformat(&file);
        if (header != 1) return Refuse(kFileHeader);

        // From here on the drawing is being replaced.
        replacing = true;
        // The walls are read into the array the list holds (their section is
        // the largest after the figures'); a refusal empties the drawing.
        CWallList().EmptyForRead();
        // The readers share one file, and the && stops at the first that does not answer 1. The
        // store comes first, then the lists in the order of Chain.
        bool read = CSingleList::ReadZemformat(&file) == 1 &&
                    Chain::Each([&](auto& list) { return list.ReadZemformat(&file) == 1; });
        if (read && version == ZemVersion::k356) read = ReadFontList(&file, table) == 1;
        if (read) return 1;
        // ReadFontList may already have named a more exact cause, which must not be overwritten by
        // the general one.
        if (g_error == kFileOk) g_error = kFileSection;
    } catch (const CFileException&) {
        g_error = kFileIo;
    }
    if (replacing) EmptyDrawing();
    return 0;
}

void CZemFile::EmptyDrawing() {
    // The comma drops what FreeMemory answers and returns true, because Each stops at the first
    // false and would leave the remaining lists filled.
    Chain::Each([](auto& list) { return list.FreeMemory(), true; });
    // The store keeps its section; it only forgets its records.
    std::memset(&data.pos, 0, sizeof data.pos);
}

int CZemFile::ReadFontList(CFile* file, _TABLE* table) {
    CZemInfo zem;
    if (ZemVersionOfTag(CZemInfo::version) != ZemVersion::k356) return 0;
    _TABLE* target = table != nullptr ? table : CZemInfo::_tbl;
    const ULONGLONG position = file->GetPosition();
    const ULONGLONG length = file->GetLength();
    bool fontsRead = false;
    // A file that ends before a full block is not refused: it is taken as one without a font list,
    // and its texts get their font and spacing reset. The block is 256 × 299 = 76,544 bytes.
    if (length >= position + kFontListBytes) {
        std::vector<FONT_REC> fonts(kFontListRecords);
        if (file->Read(fonts.data(), static_cast<UINT>(kFontListBytes)) != kFontListBytes)
            return Refuse(kFileIo);
        // The records in use are those before the first empty name, so the count runs from 0 to
        // 256. Names behind a gap are ignored.
        int16_t count = 0;
        while (count < kFontListRecords && fonts[count].name[0] != 0) ++count;
        // The new count must be in the header before the live table's font array is allocated. The
        // old one is kept to be put back if there is no array to copy into.
        const int16_t before = target->head.fonts;
        target->head.fonts = count;
        if (target == CZemInfo::_tbl && zem.AllocLocalMemory3() != 1) {
            target->head.fonts = before;
            return Refuse(kFileFontList);
        }
        if (count > 0 && target->font == nullptr) {
            target->head.fonts = before;
            return Refuse(kFileFontList);
        }
        std::copy(fonts.begin(), fonts.begin() + count, target->font);
        fontsRead = true;
    }
    return CleanOldTexts(fontsRead);
}

int CZemFile::CleanOldTexts(bool fontsRead) {
    // A failure flagged before cannot be told from one of this walk: only
    // a clear flag is watched.
    const bool watched = PagingFailed() == 0;
    const int32_t count = data.pos.count[kSingleTexts];
    if (count > 0) {
        TopSingleList();
        SetZeroPointer(&data.pos);
        // The store shows its texts one page at a time in data.words. ReadWriteWord ends each
        // page's turn, so it must follow the cleaning of that page. With pages of 100 records, for
        // example, 250 texts are cleaned as 100, 100 and 50.
        for (int32_t done = 0; done < count; done += kPageRecords) {
            const int32_t page = std::min<int32_t>(kPageRecords, count - done);
            for (int32_t k = 0; k < page; ++k) CleanText(data.words[k], fontsRead);
            ReadWriteWord();
        }
        EofWord();
    }
    if (watched && PagingFailed() != 0) return Refuse(kFileFontList);

    // Grids, signs and objects carry texts in arrays of their own, which the walk through the
    // store does not reach. Grids and signs are limited by their fixed number of slots, objects by
    // their own count.
    for (int32_t i = 0; i < CStreetList::No; ++i) {
        STREET& grid = CStreetList::data[i];
        CleanTexts(grid.texts, grid.text_count, kStreetFigures, fontsRead);
    }
    for (int32_t i = 0; i < CSignList::No; ++i) {
        SIGN& sign = CSignList::data[i];
        CleanTexts(sign.texts, sign.counts.text_count, kSignTexts, fontsRead);
    }
    for (int32_t i = 0; i < CObjectList::No; ++i) {
        OBJECT& object = CObjectList::data[i];
        CleanTexts(object.texts, object.counts.text_count, object.counts.text_count, fontsRead);
    }
    return 1;
}

// ---------------------------------------------------------------- writing

int CZemFile::WriteFile(const char* path) { return Write(path, kTag50, nullptr, false); }

// A missing table is passed on as a missing tag, so that Write refuses it, touches no file and
// still shows the failure message.
int CZemFile::WriteFile(const char* path, _TABLE* table) {
    if (table == nullptr) return Write(path, nullptr, nullptr, false);
    return Write(path, kTag50, table, true);
}

int CZemFile::WriteFile(const char* path, const char* tag, _TABLE* table) {
    if (table == nullptr) return Write(path, nullptr, nullptr, false);
    return Write(path, tag, table, true);
}

int CZemFile::Write(const char* path, const char* tag, _TABLE* table, bool backup) {
    CZemInfo zem;
    g_error = kFileOk;
    g_system_error = 0;
    int result = 0;
    if (tag == nullptr || !IsWritable(ZemVersionOfTag(tag))) {
        Refuse(kFileUnknownVersion);
    } else if (path == nullptr || path[0] == 0) {
        Refuse(kFileCannotOpen);
    } else {
        // The writers choose their layout by CZemInfo::version, so the tag is set before the first
        // of them runs. The guard lives until the end of this branch, past the commit and any
        // failure.
        VersionGuard version;
        SetVersion(tag);
        // The backup is the file as it was before this save.
        std::string backupPath;
        if (backup && CZemInfo::b_mode.backup == 1 && EndsWithZem(path))
            backupPath = std::string(path, std::strlen(path) - 3) + "bak";
        CAtomicFile save;
        CFileException refused;
        if (!save.Open(path, backupPath.empty() ? nullptr : backupPath.c_str(), &refused)) {
            Refuse(refused);
            // A general file error at this point means that the temporary file could not be
            // opened, so it gets the more exact cause. The read-only cause is left as it is.
            if (g_error == kFileIo) g_error = kFileCannotOpen;
        } else {
            try {
                result = WriteFile(&save.File(), table);
                if (result == 1) {
                    // Both blocks follow the last section, so they are written only once every
                    // list has succeeded. The answer of WriteFontList is not used: its 0 only says
                    // that the version has no font list.
                    WriteFontList(&save.File());
                    WriteDummy(&save.File());
                    // Only Commit puts the new file in place of the old one. It comes last, and
                    // its failure turns a complete write into a failed save.
                    if (!save.Commit()) result = Refuse(save.LastError());
                } else if (save.LastError().m_cause != CFileException::none) {
                    // A writer that met a failed write and said only that it
                    // refused: the failure is the file's.
                    Refuse(save.LastError());
                }
            } catch (const CFileException& failure) {
                result = Refuse(failure);
            }
        }
    }
    // The one place where a failed save is reported. All branches above only record their cause,
    // so the user sees a single message.
    if (result != 1) AfxMessageBox(SaveFailureText(path).c_str(), MB_OK);
    return result;
}

int CZemFile::WriteFile(CFile* file, _TABLE* table) {
    const int store = table != nullptr ? CSingleList::WriteZemformat(file, table) : CSingleList::WriteZemformat(file);
    // Any answer but 0 counts as success here, whereas the readers have to answer exactly 1.
    if (store == 0 || !Chain::Each([&](auto& list) { return list.WriteZemformat(file) != 0; }))
        return Refuse(kFileSection);
    return 1;
}

int CZemFile::WriteFontList(CFile* file) {
    CZemInfo zem;
    if (ZemVersionOfTag(CZemInfo::version) != ZemVersion::k356) return 0;
    std::vector<FONT_REC> fonts(kFontListRecords);
    const _TABLE& live = *CZemInfo::_tbl;
    // Without a font array nothing is copied, and a count outside 0 to 256 is brought back into
    // that range.
    const int count = live.font != nullptr ? std::clamp<int>(live.head.fonts, 0, kFontListRecords) : 0;
    std::copy(live.font, live.font + count, fonts.begin());
    // The block has its full size whatever the count. The unused records are all zero, and their
    // empty names are what ends the count in ReadFontList.
    file->Write(fonts.data(), static_cast<UINT>(kFontListBytes));
    return 1;
}

int CZemFile::WriteDummy(CFile* file) {
    // 20 integers of 4 bytes make the 80 closing bytes.
    const int32_t zeros[kClosingInts] = {};
    file->Write(zeros, sizeof zeros);
    return 1;
}

// ---------------------------------------------------------------- left out

namespace {

// The kinds whose writers write nothing before a version, neither a
// section of their own nor the figures of the elements into the store:
// images from 4.0 on, the civil and rebar kinds in 5.0 only.
struct KindSince {
    const char* name;
    ZemVersion since;
    // A function and not a number, because the table is built once while the lists change: the
    // count is taken when LeftOut asks.
    long (*count)();
};

template <typename List>
long CountOf() {
    return SectionOf<List>::Count();
}

const KindSince kKindsSince[] = {
    {"画像", ZemVersion::k40, CountOf<CBitmapList>},
    {"測量点", ZemVersion::k50, CountOf<CSurveyPtList>},
    {"横断図/縦断図", ZemVersion::k50, CountOf<CCrossList>},
    {"図枠", ZemVersion::k50, CountOf<CSheetFrameList>},
    {"配筋", ZemVersion::k50, CountOf<CRebarList>},
    {"配筋寸法", ZemVersion::k50, CountOf<CRebarDimList>},
    {"配筋記号", ZemVersion::k50, CountOf<CRebarMarkList>},
    {"クロソイド", ZemVersion::k50, CountOf<CClosoidList>},
    {"道路（目盛り）", ZemVersion::k50, CountOf<CRouteList>},
};

}  // namespace

// A tag that cannot be written gives an empty list as well, so an empty answer does not prove that
// the save will work. For 4.0 the images are passed over, because they exist since 4.0, and the
// kinds since 5.0 are counted; for 3.56 the images are counted too.
std::vector<CZemFile::LeftOutKind> CZemFile::LeftOut(const char* tag) {
    std::vector<LeftOutKind> kinds;
    const ZemVersion version = ZemVersionOfTag(tag);
    if (!IsWritable(version)) return kinds;
    for (const KindSince& k : kKindsSince) {
        // The versions are in the order of their age.
        if (version >= k.since) continue;
        const long count = k.count();
        if (count > 0) kinds.push_back(LeftOutKind{k.name, count});
    }
    return kinds;
}

std::string CZemFile::LeftOutQuestion(const char* tag, const std::vector<LeftOutKind>& kinds) {
    const std::string whole = tag != nullptr ? tag : "";
    // The number is what follows the last "Vr": "Korvo-2D-Vr3.56" becomes "Ver3.56". A tag without
    // "Vr" is shown whole, and a null tag leaves just "Ver".
    const size_t at = whole.rfind("Vr");
    const std::string version = "Ver" + (at == std::string::npos ? whole : whole.substr(at + 2));
    std::string text = version + "のファイルには次の要素を保存できません。";
    for (const LeftOutKind& k : kinds) text += "\n　" + std::string(k.name) + " " + std::to_string(k.count) + " 個";
    return text + "\nこれらを除いて保存しますか。";
}

// ---------------------------------------------------------------- version

int CZemFile::KnowsVersion(const char* path) {
    CZemInfo zem;
    g_error = kFileOk;
    g_system_error = 0;
    CFile file;
    char tag[sizeof CZemInfo::version] = {};
    bool known = false;
    if (path != nullptr && file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
        try {
            known = zem.GetVersion(tag, &file) == 1 && ZemVersionOfTag(tag) != ZemVersion::kUnknown;
            g_error = known ? kFileOk : kFileUnknownVersion;
        } catch (const CFileException&) {
            g_error = kFileIo;
        }
    } else {
        g_error = kFileCannotOpen;
    }
    return known ? 1 : 0;
}

int CZemFile::CheckVersion(const char* path) {
    if (KnowsVersion(path) == 1) return 1;
    AfxMessageBox(kVersionMessage, MB_OK);
    return 0;
}

// ---------------------------------------------------------------- extent

int CZemFile::GetOutsideRect(DPT* lower, DPT* upper) {
    // The lists bind the fields of the points they are given: points of our
    // own, aligned, go to them and the result is copied out.
    bool any = false;
    alignas(8) DPT lo{0, 0};
    alignas(8) DPT hi{0, 0};
    // The first extent is taken as it is. Widening from the initial (0, 0) instead would pull the
    // origin into the result: a drawing from (10, 10) to (20, 20) would seem to start at (0, 0).
    auto widen = [&](const DPT& a, const DPT& b) {
        if (!any) {
            lo = a;
            hi = b;
            any = true;
            return;
        }
        lo.x = std::min(lo.x, a.x);
        lo.y = std::min(lo.y, a.y);
        hi.x = std::max(hi.x, b.x);
        hi.y = std::max(hi.y, b.y);
    };
    alignas(8) DPT a{0, 0};
    alignas(8) DPT b{0, 0};
    if (CSingleList::GetOutsideRect(&a, &b) == 1) widen(a, b);
    Chain::Each([&](auto& list) {
        alignas(8) DPT from{0, 0};
        alignas(8) DPT to{0, 0};
        // Lists without records are left out before they are asked, so their untouched (0, 0)
        // points cannot widen the extent. The step answers true in any case, so one list without
        // an extent does not end the walk.
        if (list.Count() > 0 && list.GetOutsideRect(&from, &to) != 0) widen(from, to);
        return true;
    });
    if (lower != nullptr) *lower = lo;
    if (upper != nullptr) *upper = hi;
    return 1;
}

int CZemFile::GetCenter(DPT* centre) {
    alignas(8) DPT lo{0, 0};
    alignas(8) DPT hi{0, 0};
    GetOutsideRect(&lo, &hi);
    // For an extent from (10, 0) to (30, 8) this gives (20, 4). An empty drawing gives (0, 0),
    // since both corners are zero.
    if (centre != nullptr) *centre = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    return 1;
}

// Goes further than EmptyDrawing, which clears only the record positions of the store: here the
// store itself is released before the lists are emptied.
int CZemFile::FreeMemory() {
    CSingleList::FreeMemory();
    Chain::Each([](auto& list) { return list.FreeMemory(), true; });
    return 1;
}
