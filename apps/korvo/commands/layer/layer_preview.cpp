#include "layer/layer_preview.h"

CLayerPreview::~CLayerPreview() = default;

int CLayerPreview::DrawLayerPage(CDC*, const RECT (&)[6], int) { return 1; }
int CLayerPreview::DrawLayerPreview(CDC*, RECT*, int) { return 1; }
int CLayerPreview::DrawLayerFigures(CDC*, int) { return 1; }
int CLayerPreview::DrawGroupPreview(CDC*, RECT*, int) { return 1; }
int CLayerPreview::ClearPanel(CDC*, const RECT&) { return 1; }
double CLayerPreview::FitRate(const RECT&, int, int) { return 0.0; }
int CLayerPreview::BasToPrvPoint(const PTDT*, PTDT*) { return 0; }
int CLayerPreview::BasToPrvLine(const LINE*, LINE*) { return 0; }
int CLayerPreview::BasToPrvCircle(const CIRL*, CIRL*) { return 0; }
int CLayerPreview::BasToPrvEllipse(const DAEN*, DAEN*) { return 0; }
int CLayerPreview::BasToPrvWord(const S_WORD*, S_WORD*) { return 0; }
int CLayerPreview::BasToPrvWord(const TEXT*, S_WORD*) { return 0; }
int CLayerPreview::BasToPrvBitmap(const BMPDATA*, BMPDATA*) { return 0; }
int CLayerPreview::BasToPrvSpline(const SPLN*, SPLN*) { return 0; }
int CLayerPreview::BasToPrvPoint(RECT*, double*, double*, const PTDT*, PTDT*) { return 0; }
int CLayerPreview::BasToPrvLine(RECT*, double*, double*, const LINE*, LINE*) { return 0; }
int CLayerPreview::BasToPrvCircle(RECT*, double*, double*, const CIRL*, CIRL*) { return 0; }
int CLayerPreview::BasToPrvEllipse(RECT*, double*, double*, const DAEN*, DAEN*) { return 0; }
int CLayerPreview::BasToPrvWord(RECT*, double*, double*, const S_WORD*, S_WORD*) { return 0; }
int CLayerPreview::BasToPrvWord(RECT*, double*, double*, const TEXT*, S_WORD*) { return 0; }
int CLayerPreview::BasToPrvBitmap(RECT*, double*, double*, const BMPDATA*, BMPDATA*) { return 0; }
long CLayerPreview::PaletteBytes(const BMPDATA&) { return -1; }
long CLayerPreview::PixelBytes(const BMPDATA&) { return -1; }
int CLayerPreview::DrawPrvPoint(CDC*, const PreviewFilter&) { return 1; }
int CLayerPreview::DrawPrvLine(CDC*, const PreviewFilter&) { return 1; }
int CLayerPreview::DrawPrvCircle(CDC*, const PreviewFilter&) { return 1; }
int CLayerPreview::DrawPrvEllipse(CDC*, const PreviewFilter&) { return 1; }
int CLayerPreview::DrawPrvSpline(CDC*, const PreviewFilter&) { return 1; }
int CLayerPreview::DrawPrvWord(CDC*, const PreviewFilter&) { return 1; }
int CLayerPreview::DrawPrvBitmap(CDC*, const PreviewFilter&) { return 1; }
int CLayerPreview::DrawPrvPolygon(CDC*, const PreviewFilter&) { return 1; }
int CLayerPreview::DrawPasses(CDC*, const PreviewFilter&) { return 1; }
bool CLayerPreview::FitRates() { return false; }
void CLayerPreview::FreeRates() {}
