// The preview of a received drawing: the drawing file read into this
// process's own stores (another format converted first to a native file
// beside it) and painted to fit a window.
#pragma once

#include <string>

class CDisplayList;
class CWnd;

// Reads the drawing at `path` (a system path) into the stores by its
// extension in any case: "zem" directly, "dxf", "jwc", "p21" and "sfc"
// through their converter into a new "<stem>.zem" (or "<stem>(2).zem"...)
// in the same folder, which nothing replaces. Answers the native file read,
// or empty when the file was refused. The main program's work files that
// the readers rewrite in TEMP are as they were afterwards.
std::string LoadPreviewDrawing(const std::string& path);

// Paints the drawing in the stores into `frame`, fitted to its client area,
// on the drawing's own background colour. False without a window.
bool PaintPreviewDrawing(CWnd* frame, CDisplayList* display);
