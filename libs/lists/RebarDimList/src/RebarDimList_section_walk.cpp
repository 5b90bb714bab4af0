// The section walk of the bar dimensions: where their 5.0 section starts
// (behind the reinforcing bars') and where it ends; a dimension's file record
// is its 1615-byte memory record.
#include "RebarDimList/RebarDimList.h"
#include "RebarList/RebarList.h"
#include "listcommon/civil_list.h"
#include "listcommon/section_io.h"

ULONGLONG CRebarDimList::SeekToTop(const char* path) {
    CRebarList bars;
    return bars.SeekToEnd(path);
}

ULONGLONG CRebarDimList::SeekToEnd(const char* path) {
    return listcommon::TagHasCivilSections() ? SeekToEnd_50(path) : 0;
}

ULONGLONG CRebarDimList::SeekToEnd_50(const char* path) { return SectionEnd(path, SeekToTop(path)); }

// Only a file with a mark holds the section, as for the reader.
ULONGLONG CRebarDimList::SectionEnd(const char* path, ULONGLONG start) {
    if (!listcommon::TagHasCivilSections() || !listcommon::HasRebarSections(path)) return 0;
    return listcommon::FixedSectionEnd(path, start, sizeof(RCBMSR));
}
