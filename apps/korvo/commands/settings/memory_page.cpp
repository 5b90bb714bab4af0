/*
 * Edits two groups of capacities, each kept in its own home file as consecutive little-endian
 * int32 values. LoadCapacities fills both arrays from the files or the defaults, OnEditUpdate
 * stores each edit's number as it is typed, and Apply checks and writes the groups independently.
 * Nothing is rejected while typing: text that is no number becomes 0, and the check at save time
 * refuses the group.
 */
#include "settings/memory_page.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/controls.h"
#include "platform/file.h"
#include "platform/home.h"
#include "settings/options_apply.h"
#include "singleset/sngmem.h"
#include "viewset/dspmem.h"

// LoadCapacities copies the defaults by the size of the page's arrays, so these counts have to
// agree with the stores'.
static_assert(CMemory::kSingleValues == sngmem::kValues, "the page's single-list group is the file's");
// The refusal messages spell out 3276700 as text and would mislead if either store's bound moved.
static_assert(sngmem::kMaxCapacity == 3276700 && dspmem::kMaxCapacity == 3276700, "the refusals name the bound");
static_assert(CMemory::kDisplayValues == dspmem::kValues, "the page's display-list group is the file's");

namespace {

// `count` int32 values from the home file `name`; false for a missing or
// short file, which the stores do not take either.
bool ReadValues(const char* name, int32_t* values, int count) {
    std::string path;
    if (!HomePath(name, &path)) return false;
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite)) return false;
    const UINT bytes = static_cast<UINT>(count) * 4;
    try {
        // Only a shorter file is turned away; bytes beyond the group are ignored.
        if (file.GetLength() < bytes) return false;
        // Room for eight values, exactly the display group (8 * 4 = 32); a larger count fails at
        // the next test.
        uint8_t raw[32] = {};
        if (bytes > sizeof raw || file.Read(raw, bytes) != bytes) return false;
        for (int i = 0; i < count; ++i) {
            // Assembled byte by byte, so the result does not depend on the machine's byte order:
            // 100 is stored as 64 00 00 00. The widening to uint32_t keeps the shift by 24 out of
            // a sign bit.
            const uint32_t v = static_cast<uint32_t>(raw[4 * i]) | static_cast<uint32_t>(raw[4 * i + 1]) << 8 |
                               static_cast<uint32_t>(raw[4 * i + 2]) << 16 | static_cast<uint32_t>(raw[4 * i + 3]) << 24;
            values[i] = static_cast<int32_t>(v);
        }
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

// `count` must not exceed 8, the number of values `raw` holds. The bytes mirror ReadValues, lowest
// first: 3276700 (0x31FF9C) becomes 9C FF 31 00.
bool WriteValues(const char* name, const int32_t* values, int count) {
    std::string path;
    if (!HomePath(name, &path)) return false;
    uint8_t raw[32] = {};
    for (int i = 0; i < count; ++i) {
        const uint32_t v = static_cast<uint32_t>(values[i]);
        for (int b = 0; b < 4; ++b) raw[4 * i + b] = static_cast<uint8_t>(v >> (8 * b));
    }
    CAtomicFile save;
    if (!save.Open(path.c_str())) return false;
    try {
        save.File().Write(raw, static_cast<UINT>(count) * 4);
    } catch (const CFileException&) {
        return false;
    }
    return save.Commit() != FALSE;
}

// The text of an edit as a count: a whole decimal number within int32,
// blanks around it allowed; 0 (no value) for anything else.
int32_t CountOfText(const char* text) {
    while (*text == ' ') ++text;
    if (*text == '\0') return 0;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an earlier error would otherwise
    // reject a good number. With the tests below, "300 " gives 300, while "12x" and "1 000" give
    // 0.
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    while (*end == ' ') ++end;
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return 0;
    return static_cast<int32_t>(value);
}

// The validity test is a template argument, so one loop serves both stores.
template <bool (*Valid)(int32_t)>
bool AllValid(const int32_t* values, int count) {
    for (int i = 0; i < count; ++i) {
        if (!Valid(values[i])) return false;
    }
    return true;
}

bool SingleValid(int32_t v) { return sngmem::IsValidCapacity(v); }
bool DisplayValid(int32_t v) { return dspmem::IsValidCapacity(v); }

}  // namespace

BEGIN_MESSAGE_MAP(CMemory, COptionsPage)
ON_CONTROL_RANGE(EN_UPDATE, 106, 119, OnEditUpdate)
END_MESSAGE_MAP()

CMemory::CMemory() : COptionsPage(kMemoryPageTemplate) { LoadCapacities(); }

// Each group starts from its defaults and is replaced as a whole or not at all; file values and
// defaults are never mixed within a group.
int CMemory::LoadCapacities() {
    std::memcpy(single_, sngmem::kDefaults, sizeof single_);
    int32_t single[kSingleValues];
    if (ReadValues(kSingleFile, single, kSingleValues)) {
        // The store takes the file only when every value it reads can be
        // paged; the curves are the page's own and shown as they are.
        bool taken = true;
        for (int i = 0; i < kSingleValues; ++i) {
            // The curve value is exempt here only. SaveSingleCapacities tests all six, so a curve
            // value outside the rule is shown but has to be corrected before the group can be
            // saved.
            if (i != sngmem::kCurveValue && !sngmem::IsValidCapacity(single[i])) taken = false;
        }
        if (taken) std::memcpy(single_, single, sizeof single_);
    }
    std::memcpy(display_, dspmem::kDefaults, sizeof display_);
    int32_t display[kDisplayValues];
    if (ReadValues(kDisplayFile, display, kDisplayValues) && AllValid<DisplayValid>(display, kDisplayValues)) {
        std::memcpy(display_, display, sizeof display_);
    }
    return 1;
}

BOOL CMemory::OnInitDialog() {
    COptionsPage::OnInitDialog();
    // Setting the text can raise EN_UPDATE and run OnEditUpdate, which parses the same number back
    // into the same slot.
    for (int i = 0; i < kDisplayValues; ++i) SetDlgItemText(kFirstDisplayEdit + i, std::to_string(display_[i]).c_str());
    for (int i = 0; i < kSingleValues; ++i) SetDlgItemText(kFirstSingleEdit + i, std::to_string(single_[i]).c_str());
    return TRUE;
}

void CMemory::OnEditUpdate(UINT id) {
    char text[64] = {};
    GetDlgItemText(static_cast<int>(id), text, sizeof text);
    const int32_t value = CountOfText(text);
    const int index = static_cast<int>(id);
    // The id gives the slot: 114 is single_[0], 113 is display_[7].
    if (index >= kFirstSingleEdit && index < kFirstSingleEdit + kSingleValues) {
        single_[index - kFirstSingleEdit] = value;
    } else if (index >= kFirstDisplayEdit && index < kFirstDisplayEdit + kDisplayValues) {
        display_[index - kFirstDisplayEdit] = value;
    }
}

int CMemory::SaveSingleCapacities() {
    COptionsApply* apply = COptionsApply::Current();
    // Checked before the file is touched. After a refusal the array still holds what was typed, so
    // it keeps matching the edits.
    if (!AllValid<SingleValid>(single_, kSingleValues)) {
        if (apply != nullptr) apply->Said(kSingleRefused);
        return -1;
    }
    if (!WriteValues(kSingleFile, single_, kSingleValues) && apply != nullptr) apply->Failed(kSingleFile);
    return 1;
}

int CMemory::SaveDisplayCapacities() {
    COptionsApply* apply = COptionsApply::Current();
    if (!AllValid<DisplayValid>(display_, kDisplayValues)) {
        if (apply != nullptr) apply->Said(kDisplayRefused);
        return -1;
    }
    if (!WriteValues(kDisplayFile, display_, kDisplayValues) && apply != nullptr) apply->Failed(kDisplayFile);
    return 1;
}

int CMemory::Apply(int) {
    // Both results are dropped on purpose of independence: a refused single group does not keep
    // the display group from being written, and the apply still returns 1.
    SaveSingleCapacities();
    SaveDisplayCapacities();
    return 1;
}
