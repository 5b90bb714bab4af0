// The drawing-frame files of the new-drawing and paper dialogs: reading
// the defaults of "DATA\fig_frame.dat", filling in a confirmed record, and
// writing it to the hand-over file "TEMP\fig_frame.dat" (which the main
// frame reads and deletes) and, for a new drawing, to the defaults.
//
// A file must hold exactly one B_PFRAME whose texts end inside their fields
// and whose indices fit (frame_settings::Sound); a file that does not is
// damaged and the caller's record stays as it was, as it does for a missing
// file (the dialogs then start from their zero record). The reserved bytes
// and every field a dialog does not show go back as they were read. A
// record is written whole to a temporary file renamed into place.
#pragma once

#include <cstdint>
#include <string>

#include "records/frame_settings.h"

enum class FrameFileRead { kRead, kMissing, kDamaged };

namespace frame_settings {

// One of the two files of the home folder.
std::string HomeFile(const char* name);

// The record of the file at `path` into `frame` when the file is sound.
FrameFileRead Read(const std::string& path, B_PFRAME* frame);
// The defaults of DATA.
FrameFileRead ReadDefaults(B_PFRAME* frame);

// What a confirmation adds to the dialog's fields: the date text from the
// three date numbers (2024, 4, 1 give "2024/4/1") and the paper size of
// the drawing table.
void FillConfirmed(B_PFRAME* frame, int32_t paper_width, int32_t paper_height);

// Whether the margins leave a frame inside the paper: none negative, the
// two across less than the width and the two down less than the height.
bool MarginsFit(const B_PFRAME& frame, int32_t paper_width, int32_t paper_height);

// The record into the file at `path`; false when it cannot be written (the
// file is then as it was).
bool Write(const std::string& path, const B_PFRAME& frame);
bool WriteHandOver(const B_PFRAME& frame);
bool WriteDefaults(const B_PFRAME& frame);

}  // namespace frame_settings
