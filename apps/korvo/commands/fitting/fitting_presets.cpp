#include "fitting/fitting_presets.h"

#include <cmath>
#include <cstring>

#include "platform/file.h"
#include "platform/home.h"

namespace fitting_presets {

namespace {

const char* const kStems[kPresetKinds] = {
    "door1",  "door2",  "swing",  "rotate", "orito1",  "orito2",  "gateway", "slide0",
    "slide1", "slide2", "slide3", "slide4", "window0", "window1", "window2", "window3",
};

// The kinds from the first sliding one on stand on a sill.
constexpr int kFirstSillKind = 7;

}  // namespace

const char* StemOfKind(int kind) { return kind >= 0 && kind < kPresetKinds ? kStems[kind] : nullptr; }

int KindOfStem(const char* stem) {
    if (stem == nullptr) return -1;
    for (int k = 0; k < kPresetKinds; ++k) {
        if (std::strcmp(stem, kStems[k]) == 0) return k;
    }
    return -1;
}

bool KindWordOfStem(const char* stem, uint32_t* kind_word) {
    const int kind = KindOfStem(stem);
    if (kind < 0) return false;
    *kind_word = static_cast<uint32_t>(kind) | (kind >= kFirstSillKind ? 0x10000u : 0u);
    return true;
}

bool ShippedSizes(int kind, B_ARCOBJ* param) {
    if (kind < 0 || kind >= kPresetKinds) return false;
    // frame F1-F5, leaf T1-T5, reveal D1 (depth) and D2 (width), shift.
    // The reveal of 45 centres the 100-deep frame in the wall the wall
    // dialog offers first (150 thick with 20 of finish each side): the
    // placement lays the frame D1 inside the finish face.
    double sizes[kPresetValues] = {30, 100, 0, 0, 0, 800, 0, 0, 0, 0, 45, 30, 0};
    if (kind <= 1) {
        // The hinged doors: a jamb 30 wide with a stop 15 by 15; the frame's
        // 100 stands 60 on the swing side, 15 for the stop and 25 behind it.
        const double hinged[5] = {30, 15, 60, 15, 25};
        std::memcpy(sizes, hinged, sizeof hinged);
        if (kind == 1) sizes[6] = 800;
    } else if (kind >= kFirstSillKind + 1) {
        sizes[5] = 1600;  // the sliding pairs and the windows
        // The sliding pairs stand on two rails of F2 each: 50 keeps the
        // pair as deep as the other frames, and a reveal of 70 centres it.
        if (kind <= 12) {
            sizes[1] = 50;
            sizes[10] = 70;
        }
    }
    std::memcpy(reinterpret_cast<uint8_t*>(param) + kPresetOffset, sizes, sizeof sizes);
    return true;
}

void Encode(const B_ARCOBJ& param, uint8_t bytes[kPresetBytes]) {
    std::memcpy(bytes, reinterpret_cast<const uint8_t*>(&param) + kPresetOffset, kPresetBytes);
}

int Decode(const uint8_t* bytes, size_t count, B_ARCOBJ* param) {
    if (count > kPresetBytes) count = kPresetBytes;
    uint8_t* tail = reinterpret_cast<uint8_t*>(param) + kPresetOffset;
    int taken = 0;
    for (size_t i = 0; (i + 1) * sizeof(double) <= count; ++i) {
        double value;
        std::memcpy(&value, bytes + i * sizeof(double), sizeof value);
        if (!std::isfinite(value)) continue;
        std::memcpy(tail + i * sizeof(double), &value, sizeof value);
        ++taken;
    }
    return taken;
}

PresetRead Read(const std::string& path, B_ARCOBJ* param) {
    CFile file;
    if (path.empty() || !file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite)) {
        return PresetRead::kMissing;
    }
    uint8_t bytes[kPresetBytes];
    size_t count = 0;
    try {
        // Read until the preset is whole or the file ends; never past 104.
        while (count < kPresetBytes) {
            const UINT got = file.Read(bytes + count, static_cast<UINT>(kPresetBytes - count));
            if (got == 0) break;
            count += got;
        }
        file.Close();
    } catch (const CFileException&) {
        // What was read before the fault still counts, as a short file does.
    }
    const int taken = Decode(bytes, count, param);
    return taken == static_cast<int>(kPresetValues) ? PresetRead::kRead : PresetRead::kPartial;
}

bool Write(const std::string& path, const B_ARCOBJ& param) {
    uint8_t bytes[kPresetBytes];
    Encode(param, bytes);
    CAtomicFile save;
    if (path.empty() || !save.Open(path.c_str())) return false;
    try {
        save.File().Write(bytes, static_cast<UINT>(kPresetBytes));
    } catch (const CFileException&) {
        return false;
    }
    return save.Commit() != FALSE;
}

std::string HomeFile(const std::string& stem) {
    std::string path;
    if (stem.empty() || !HomePath(("DATA\\" + stem + ".dat").c_str(), &path)) return std::string();
    return path;
}

}  // namespace fitting_presets
