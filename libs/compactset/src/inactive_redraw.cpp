// Repaint of an inactive window from its compact copy.
#include "compactset/compactlist.h"

int CCompactList::Redraw(CDC*) { return 1; }
