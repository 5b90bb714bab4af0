// The multi-line text section of the drawing file: an int32 count, then per
// text its 116-byte head (the text length last) and that many bytes of text.
// 4.0 files hold it in the same layout as 5.0 files; older ones have none.

#include <cstring>
#include <new>
#include <vector>

#include "bodyset/bodyset.h"
#include "listcommon/section_io.h"
#include "listcommon/store.h"
#include "mtextset/mtextset.h"
#include "platform/clock.h"
#include "platform/ids.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr uint64_t kHeadBytes = sizeof(MTEXT_HEAD);

bool TagHasSection() {
    const ZemVersion version = ZemVersionOfTag(CZemInfo::version);
    return version == ZemVersion::k40 || version == ZemVersion::k50;
}

void ReleaseTexts(std::vector<MTEXT>& texts) {
    for (MTEXT& text : texts) delete[] text.text;
    texts.clear();
}

// One text: its head, then its bytes into a zeroed buffer one byte longer.
bool ReadText(listcommon::SectionIn& in, MTEXT* text) {
    if (!in.ReadRecord(&text->head)) return false;
    const int32_t bytes = text->head.text_bytes;
    if (!in.CountFits(bytes, 1)) return false;
    text->text = new (std::nothrow) char[static_cast<size_t>(bytes) + 1]();
    if (text->text == nullptr) return false;
    return in.Read(text->text, static_cast<size_t>(bytes));
}

bool ReadTexts(listcommon::SectionIn& in, std::vector<MTEXT>* texts) {
    int32_t count = 0;
    if (!in.ReadInt32(&count) || !in.CountFits(count, kHeadBytes)) return false;
    texts->reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        texts->push_back(MTEXT{});
        if (!ReadText(in, &texts->back())) return false;
    }
    return true;
}

void ReturnTo(CFile* file, ULONGLONG position) {
    try {
        file->Seek(static_cast<LONGLONG>(position), CFile::begin);
    } catch (const CFileException&) {
        // The file is failing already; the refusal says so.
    }
}

}  // namespace

bool CMtextList::Install(MTEXT* texts, long count) {
    MTEXT* fresh = nullptr;
    long freshCapacity = 0;
    if (count > 0 && !listcommon::ReserveStore(fresh, 0, freshCapacity, count)) return false;
    FreeMemory();
    if (count > 0) std::memcpy(fresh, texts, sizeof(MTEXT) * static_cast<size_t>(count));
    block = fresh;
    capacity = freshCapacity;
    data = fresh;
    const int32_t first = ReserveIds(static_cast<int32_t>(GetTickCount()), static_cast<int32_t>(count));
    for (long i = 0; i < count; ++i) {
        data[i].head.header.id = listcommon::WrapAdd(first, static_cast<int32_t>(i));
    }
    No = static_cast<int32_t>(count);
    return true;
}

int CMtextList::ReadZemformat(CFile* file) {
    if (file == nullptr) return 0;
    if (!TagHasSection()) return FreeMemory();
    std::vector<MTEXT> texts;
    ULONGLONG start = 0;
    bool read = false;
    try {
        start = file->GetPosition();
        listcommon::SectionIn in(file);
        read = ReadTexts(in, &texts);
        if (read) in.Finish();
    } catch (const CFileException&) {
        read = false;
    }
    if (!read || !Install(texts.data(), static_cast<long>(texts.size()))) {
        ReleaseTexts(texts);
        ReturnTo(file, start);
        return 0;
    }
    return 1;
}

int CMtextList::WriteZemformat(CFile* file) {
    if (file == nullptr) return 0;
    if (!TagHasSection()) return 1;
    const long count = Count();
    for (long i = 0; i < count; ++i) {
        const int32_t bytes = data[i].head.text_bytes;
        if (bytes < 0 || (bytes > 0 && data[i].text == nullptr)) return 0;
    }
    try {
        listcommon::SectionOut out(file);
        out.WriteInt32(static_cast<int32_t>(count));
        for (long i = 0; i < count; ++i) {
            out.WriteRecord(data[i].head);
            out.Write(data[i].text, static_cast<size_t>(data[i].head.text_bytes));
        }
        out.Flush();
    } catch (const CFileException&) {
        return 0;
    }
    return 1;
}

ULONGLONG CMtextList::SeekToTop(const char* path) {
    CKutaiList bodies;
    return bodies.SeekToEnd(path);
}

ULONGLONG CMtextList::SeekToEnd(const char* path) {
    if (!TagHasSection()) return 0;
    return SectionEnd(path, SeekToTop(path));
}

ULONGLONG CMtextList::SectionEnd(const char* path, ULONGLONG start) {
    if (start == 0 || path == nullptr) return 0;
    try {
        listcommon::SectionWalk walk(path);
        if (!walk.StartAt(start)) return 0;
        listcommon::SectionIn& in = walk.In();
        int32_t count = 0;
        if (!in.ReadInt32(&count) || !in.CountFits(count, kHeadBytes)) return 0;
        uint64_t end = start + sizeof count;
        for (int32_t i = 0; i < count; ++i) {
            MTEXT_HEAD head;
            if (!in.ReadRecord(&head)) return 0;
            const int32_t bytes = head.text_bytes;
            if (bytes < 0 || !in.Skip(static_cast<uint64_t>(bytes))) return 0;
            end += kHeadBytes + static_cast<uint64_t>(bytes);
        }
        return end;
    } catch (const CFileException&) {
        return 0;
    }
}
