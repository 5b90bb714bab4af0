// Figures to compact records and back, and the paging of a copy through the
// compact buffer and its spill files.
#include "compactset/compactlist.h"

// The conversions, appends, finishes and reads here answer fixed values without reading an
// argument, so they keep no state between calls and depend on no call order.
int CCompactList::BasToCmpPoint(const PTDT*, CMPPT*) { return 1; }
int CCompactList::BasToCmpLine(const LINE*, CMPLN*) { return 1; }
int CCompactList::BasToCmpCircle(const CIRL*, CMPCL*) { return 1; }
int CCompactList::BasToCmpEllipse(const DAEN*, CMPDN*) { return 1; }
int CCompactList::BasToCmpWord(const S_WORD*, CMPFT*) { return 1; }
// The answer is 1 for any record, and `dst` keeps what it held before the call.
int CCompactList::CmpToDspPoint(const CMPPT*, PTDT*) { return 1; }
int CCompactList::CmpToDspLine(const CMPLN*, LINE*) { return 1; }
int CCompactList::CmpToDspCircle(const CMPCL*, CIRL*) { return 1; }
int CCompactList::CmpToDspEllipse(const CMPDN*, DAEN*) { return 1; }
int CCompactList::CmpToDspWord(const CMPFT*, S_WORD*) { return 1; }
// `n` and `src` are not read, so zero, negative or null gives the same 0, and the counts and
// cursors in `data` stay put.
int CCompactList::SaveCmpPoint(int, const CMPPT*) { return 0; }
int CCompactList::SaveCmpLine(int, const CMPLN*) { return 0; }
int CCompactList::SaveCmpCircle(int, const CMPCL*) { return 0; }
int CCompactList::SaveCmpEllipse(int, const CMPDN*) { return 0; }
int CCompactList::SaveCmpWord(int, const CMPFT*) { return 0; }
// Answers 1 whatever the counts are; `f_open` keeps its value.
int CCompactList::EofCmpPoint() { return 1; }
int CCompactList::EofCmpLine() { return 1; }
int CCompactList::EofCmpCircle() { return 1; }
int CCompactList::EofCmpEllipse() { return 1; }
int CCompactList::EofCmpWord() { return 1; }
// The window buffer and its cursor are left unchanged, and no copy failure is noted.
int CCompactList::NextCmpPoint() { return 0; }
int CCompactList::NextCmpLine() { return 0; }
int CCompactList::NextCmpCircle() { return 0; }
int CCompactList::NextCmpEllipse() { return 0; }
int CCompactList::NextCmpWord() { return 0; }
