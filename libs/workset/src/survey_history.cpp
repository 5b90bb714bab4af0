// The survey's kept form: the head with its point count field written as
// -1 - n, the n entries, a uint32 count k of blocks kept as they are, then
// k times an int32 entry index (rising) and its SRV_FIG. Every other block
// is what building it from zero gives, its figures in use numbered on
// from the survey's id, entry by entry, as the list numbers a survey it
// takes in; a kept block moves the numbering on by its own figures.
#include "survey_history.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "SurveyPtList/SurveyPtList.h"
#include "platform/thread_pool.h"
#include "work_internal.h"

namespace workset_internal {

namespace {

constexpr size_t kCountAt = offsetof(SURVEY_HEAD, point_count);

// The list's own figure building, reached for one entry at a time.
struct Builder : CSurveyPtList {
    using CSurveyPtList::GetPtstyle;
};

int32_t InUse(uint8_t count, int32_t slots) { return count < slots ? count : slots; }

int32_t Next(int32_t id) { return static_cast<int32_t>(static_cast<uint32_t>(id) + 1u); }

template <typename Figure>
void NumberSlots(Figure* figures, uint8_t count, int32_t slots, int32_t* next) {
    for (int32_t k = 0; k < InUse(count, slots); ++k) {
        figures[k].header.id = *next;
        *next = Next(*next);
    }
}

// The numbering moved on past the figures of `block` without writing.
void Skip(const SRV_FIG& block, int32_t* next) {
    const int32_t n = InUse(block.point_count, kSurveyPoints) + InUse(block.line_count, kSurveyLines) +
                      InUse(block.circle_count, kSurveyCircles) + InUse(block.text_count, kSurveyTexts);
    *next = static_cast<int32_t>(static_cast<uint32_t>(*next) + static_cast<uint32_t>(n));
}

// Builds `block` (zeroed) from `entry` and `head` and numbers it.
void Build(Builder& builder, const SURVEY_HEAD& head, const PT_SRV& entry, SRV_FIG* block, int32_t* next) {
    SURVEY one{};
    one.head = head;
    one.head.point_count = 1;
    one.points = const_cast<PT_SRV*>(&entry);
    one.figures = block;
    builder.GetPtstyle(0, &one);
    NumberSlots(block->points, block->point_count, kSurveyPoints, next);
    NumberSlots(block->lines, block->line_count, kSurveyLines, next);
    NumberSlots(block->circles, block->circle_count, kSurveyCircles, next);
    NumberSlots(block->texts, block->text_count, kSurveyTexts, next);
}

void Put(std::vector<char>* out, const void* bytes, size_t n) {
    const char* b = static_cast<const char*>(bytes);
    out->insert(out->end(), b, b + n);
}

}  // namespace

bool SurveyKeptBytes(const SURVEY& s, std::vector<char>* out) {
    const int32_t n = s.head.point_count;
    if (n <= 0 || s.points == nullptr || s.figures == nullptr) return false;
    // Every block moves the numbering on by its own figures, whether it
    // builds back equal (then it holds as many) or is kept: where each piece
    // of entries starts numbering follows from the stored blocks alone, and
    // the pieces are built and compared side by side.
    constexpr int32_t kPiece = 4096;
    const size_t pieces = static_cast<size_t>((n + kPiece - 1) / kPiece);
    std::vector<int32_t> starts(pieces);
    std::vector<std::vector<int32_t>> differing(pieces);
    korvo_threads::ParallelFor(pieces, [&](size_t p) {
        int32_t figures = 0;
        const int32_t end = std::min<int32_t>(n, static_cast<int32_t>(p + 1) * kPiece);
        for (int32_t i = static_cast<int32_t>(p) * kPiece; i < end; ++i) Skip(s.figures[i], &figures);
        starts[p] = figures;
    });
    int32_t next = s.head.id;
    for (int32_t& start : starts) {
        const int32_t figures = start;
        start = next;
        next = static_cast<int32_t>(static_cast<uint32_t>(next) + static_cast<uint32_t>(figures));
    }
    korvo_threads::ParallelFor(pieces, [&](size_t p) {
        Builder builder;
        SRV_FIG built;
        int32_t at = starts[p];
        const int32_t end = std::min<int32_t>(n, static_cast<int32_t>(p + 1) * kPiece);
        for (int32_t i = static_cast<int32_t>(p) * kPiece; i < end; ++i) {
            std::memset(static_cast<void*>(&built), 0, sizeof built);
            const int32_t first = at;
            Build(builder, s.head, s.points[i], &built, &at);
            if (std::memcmp(&built, &s.figures[i], sizeof built) == 0) continue;
            // Not what building it gives: kept as it is, numbered past its own.
            at = first;
            Skip(s.figures[i], &at);
            differing[p].push_back(i);
        }
    });
    uint32_t kept = 0;
    for (const std::vector<int32_t>& d : differing) kept += static_cast<uint32_t>(d.size());
    std::vector<char> bytes;
    bytes.reserve(sizeof(SURVEY_HEAD) + sizeof(PT_SRV) * static_cast<size_t>(n) + sizeof kept +
                  (sizeof(int32_t) + sizeof(SRV_FIG)) * kept);
    SURVEY_HEAD head = s.head;
    head.point_count = -1 - n;
    Put(&bytes, &head, sizeof head);
    Put(&bytes, s.points, sizeof(PT_SRV) * static_cast<size_t>(n));
    Put(&bytes, &kept, sizeof kept);
    for (const std::vector<int32_t>& d : differing) {
        for (const int32_t i : d) {
            Put(&bytes, &i, sizeof i);
            Put(&bytes, &s.figures[i], sizeof(SRV_FIG));
        }
    }
    *out = std::move(bytes);
    return true;
}

bool IsSurveyKeptForm(const std::vector<char>& bytes) {
    int32_t count = 0;
    if (bytes.size() < sizeof(SURVEY_HEAD)) return false;
    std::memcpy(&count, bytes.data() + kCountAt, sizeof count);
    return count < 0;
}

bool SurveyFromKeptBytes(const std::vector<char>& bytes, SURVEY* s) {
    if (!IsSurveyKeptForm(bytes)) return false;
    const char* at = bytes.data();
    size_t left = bytes.size();
    SURVEY_HEAD head;
    std::memcpy(&head, at, sizeof head);
    at += sizeof head;
    left -= sizeof head;
    const int64_t n = -1 - static_cast<int64_t>(head.point_count);
    if (n < 1 || static_cast<uint64_t>(n) * sizeof(PT_SRV) + sizeof(uint32_t) > left) return false;
    const size_t entries = sizeof(PT_SRV) * static_cast<size_t>(n);
    uint32_t kept = 0;
    std::memcpy(&kept, at + entries, sizeof kept);
    const size_t rest = left - entries - sizeof kept;
    constexpr size_t kKeptBlock = sizeof(int32_t) + sizeof(SRV_FIG);
    if (kept > n || static_cast<uint64_t>(kept) * kKeptBlock != rest) return false;
    const char* blocks = at + entries + sizeof kept;
    // The kept blocks' indices rise within the survey.
    int64_t last = -1;
    for (uint32_t k = 0; k < kept; ++k) {
        int32_t index;
        std::memcpy(&index, blocks + k * kKeptBlock, sizeof index);
        if (index <= last || index >= n) return false;
        last = index;
    }
    head.point_count = static_cast<int32_t>(n);
    s->head = head;
    s->points = static_cast<PT_SRV*>(AllocateSlots(static_cast<long>(n), sizeof(PT_SRV)));
    s->figures = static_cast<SRV_FIG*>(AllocateSlots(static_cast<long>(n), sizeof(SRV_FIG)));
    if (s->points == nullptr || s->figures == nullptr) return false;
    std::memcpy(static_cast<void*>(s->points), at, entries);
    Builder builder;
    int32_t next = head.id;
    uint32_t k = 0;
    for (int32_t i = 0; i < n; ++i) {
        SRV_FIG& block = s->figures[i];
        int32_t index = -1;
        if (k < kept) std::memcpy(&index, blocks + k * kKeptBlock, sizeof index);
        if (index == i) {
            std::memcpy(static_cast<void*>(&block), blocks + k * kKeptBlock + sizeof index, sizeof block);
            ++k;
            Skip(block, &next);
            continue;
        }
        Build(builder, head, s->points[i], &block, &next);
    }
    return true;
}

}  // namespace workset_internal
