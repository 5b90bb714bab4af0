// The civil settings files: one fixed-size block each, read whole and
// checked, written atomically.
#pragma once

#include <cstddef>
#include <string>

enum class SettingsRead { kRead, kMissing, kDamaged };

namespace civil_settings_file {

// The file's bytes into `out` when it holds exactly `size` of them: kMissing
// when it cannot be opened or read, kDamaged when it has another length.
SettingsRead ReadExactly(const std::string& path, void* out, size_t size);

// `size` bytes as the whole file, atomically; false with the message that
// names the file and the reason in *error.
bool Write(const std::string& path, const void* bytes, size_t size, std::string* error);

// A block read whole: zeros in *settings unless kRead, kDamaged when
// `sound` refuses what the file holds.
template <class Block, class Sound>
SettingsRead Read(const std::string& path, Block* settings, Sound sound) {
    *settings = Block{};
    Block read{};
    const SettingsRead got = ReadExactly(path, &read, sizeof read);
    if (got != SettingsRead::kRead) return got;
    if (!sound(read)) return SettingsRead::kDamaged;
    *settings = read;
    return SettingsRead::kRead;
}

}  // namespace civil_settings_file
