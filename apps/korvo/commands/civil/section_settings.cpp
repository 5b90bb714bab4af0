/*
 * Ties the two section parameter blocks to the shared reader and writer of one-block settings
 * files. The named functions only choose the block type; the templates behind them do the call. A
 * read passes the Sound overload of that type along as the check on what the file holds, while a
 * write stores the block as given.
 */
#include "civil/section_settings.h"

#include <cmath>

#include "platform/home.h"

namespace section_settings {

namespace {

std::string Home(const char* name) {
    std::string path;
    HomePath(name, &path);
    return path;
}

// The line kind comes straight from the file as a signed number, so both ends are tested: 0 and 15
// pass, -1 and 16 fail. One bad pen refuses the whole block.
bool PensSound(const SECTION_PEN (&pens)[kSectionPens]) {
    for (const SECTION_PEN& pen : pens) {
        const int32_t kind = pen.line_kind;
        if (kind < 0 || kind >= kLineKinds) return false;
    }
    return true;
}

bool StyleSound(const SECTION_TEXT_STYLE& s) { return std::isfinite(s.char_width) && std::isfinite(s.char_height); }

bool Sound(const B_CROSS_SECTION& s) { return PensSound(s.pens) && StyleSound(s.text.style); }

// Only NaN and infinity are refused; a zero or negative step or size passes.
bool Sound(const B_SECTION& s) {
    const SEC_TICK& t = s.tick;
    return PensSound(s.pens) && StyleSound(s.text.style) && StyleSound(t.style) && StyleSound(s.scale.style) &&
           std::isfinite(t.major_step) && std::isfinite(t.minor_step) && std::isfinite(t.major_tick) &&
           std::isfinite(t.minor_tick) && std::isfinite(s.scale.dx) && std::isfinite(s.scale.dy);
}

// Block also fixes the length the file must have: 205 bytes or 317.
template <class Block>
SectionSettingsRead Read(const std::string& path, Block* settings) {
    return civil_settings_file::Read(path, settings, [](const Block& read) { return Sound(read); });
}

template <class Block>
bool Write(const std::string& path, const Block& settings, std::string* error) {
    return civil_settings_file::Write(path, &settings, sizeof settings, error);
}

}  // namespace

std::string CrossHomeFile() { return Home(kCrossFile); }
std::string LongHomeFile() { return Home(kLongFile); }

SectionSettingsRead ReadCross(const std::string& path, B_CROSS_SECTION* settings) { return Read(path, settings); }
SectionSettingsRead ReadLong(const std::string& path, B_SECTION* settings) { return Read(path, settings); }

bool WriteCross(const std::string& path, const B_CROSS_SECTION& settings, std::string* error) {
    return Write(path, settings, error);
}
bool WriteLong(const std::string& path, const B_SECTION& settings, std::string* error) {
    return Write(path, settings, error);
}

}  // namespace section_settings
