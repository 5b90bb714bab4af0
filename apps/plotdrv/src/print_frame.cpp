#include "print_frame.h"

CPrintFrame::CPrintFrame() : CCompanionFrame(companion::PrintManager()) {
    on_request = [this](const DDE_BUF& record) { TakePrintRequest(record, &request_); };
}
