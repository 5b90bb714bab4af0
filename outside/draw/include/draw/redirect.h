// Where the painters that open the drawing window themselves (the lists'
// filled arrowheads) draw while a repaint goes to another device context
// (a memory or printer context): that context, or null for the drawing
// window. One per process, set and read on the window thread.
#pragma once

class CDC;

CDC* DrawingRedirectTarget();
void SetDrawingRedirectTarget(CDC* dc);
