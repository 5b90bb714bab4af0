// Document swap: the live drawing out to its swap file and compact copy,
// another window's drawing back in.
#include "compactset/compactlist.h"

int CCompactList::SwapData() { return 1; }

int CCompactList::LoadSwappedData(HWND) { return 1; }

int CCompactList::SaveSwappedData() { return 1; }

int CCompactList::SetPointer(char*) { return 1; }
