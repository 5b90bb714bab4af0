// The section walk of the bar marks: where their 5.0 section starts (behind
// the bar dimensions') and where it ends; a mark's file record is its
// 6952-byte memory record.
#include "RebarDimList/RebarDimList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "listcommon/civil_list.h"
#include "listcommon/section_io.h"

ULONGLONG CRebarMarkList::SeekToTop(const char* path) {
    CRebarDimList dimensions;
    return dimensions.SeekToEnd(path);
}

ULONGLONG CRebarMarkList::SeekToEnd(const char* path) {
    return listcommon::TagHasCivilSections() ? SeekToEnd_50(path) : 0;
}

ULONGLONG CRebarMarkList::SeekToEnd_50(const char* path) { return SectionEnd(path, SeekToTop(path)); }

// Only a file with a mark holds the section, as for the reader.
ULONGLONG CRebarMarkList::SectionEnd(const char* path, ULONGLONG start) {
    if (!listcommon::TagHasCivilSections() || !listcommon::HasRebarSections(path)) return 0;
    return listcommon::FixedSectionEnd(path, start, sizeof(RCBSIGN));
}
