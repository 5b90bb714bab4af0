// The message record that carries everything between the programs of an
// instance and between a modeless dialog and its command module that is
// neither a mouse event nor a menu command, with its kinds, the codes every
// dialog shares and the message codes under which records travel between
// the programs.
#pragma once

#include <cstdint>

constexpr int kDdeBufSize = 2066;
constexpr int kDdeHeadSize = 16;       // length, command, code, kind
constexpr int kDdePayloadSize = 2050;

#pragma pack(push, 1)

struct DDE_BUF {
    int32_t length;    // bytes in use: 16 plus the payload's length
    int32_t command;   // the command id (module, or a companion's task id); -999 the window-position notice
    int32_t code;      // the control id of the button, or the request or answer code
    int32_t kind;      // kDde* below
    char payload[kDdePayloadSize];
};

#pragma pack(pop)

static_assert(sizeof(DDE_BUF) == 2066, "DDE_BUF is filed and sent whole");

// Kinds (DDE_BUF::kind).
constexpr int32_t kDdeKindRequest = 5;         // serve a command (either direction)
constexpr int32_t kDdeKindEvent = 6;           // a button, an answer or a notice
constexpr int32_t kDdeKindValues = 7;          // a dialog's parameter record for its module
constexpr int32_t kDdeKindPen = 12;            // the pen palette's new pen
constexpr int32_t kDdeKindRun = 14;            // start the record's command id
constexpr int32_t kDdeKindRelease = 16;        // the constraint bar's release button
constexpr int32_t kDdeKindShowWindow = 17;     // show (340) or hide (341) a companion's window
constexpr int32_t kDdeKindLibraryValues = 22;  // values from the parts-library manager's dialogs
constexpr int32_t kDdeKindForwarded = 23;      // a main-window button forwarded to a companion

// Codes (DDE_BUF::code) shared by every dialog and companion.
constexpr int32_t kDdeCodeAlternative = 901;   // the second button, F4, Shift+Enter
constexpr int32_t kDdeCodeDecide = 902;        // decide, OK, F5, Enter
constexpr int32_t kDdeCodeContinue = 904;      // "連続", F6
constexpr int32_t kDdeCodeCancel = 323;        // cancel, end
constexpr int32_t kDdeCodeReleaseBar = 10;     // with kind 16
constexpr int32_t kDdeCodeNewPen = 946;        // payload: the 15-byte pen header
constexpr int32_t kDdeCodeRefreshPen = 947;
constexpr int32_t kDdeCodeShow = 340;          // with kind 17
constexpr int32_t kDdeCodeHide = 341;          // with kind 17
constexpr int32_t kDdeCodeReady = 5;           // a companion's answer to the acknowledgement
constexpr int32_t kDdeCodeOpenLibraryFile = 35;
constexpr int32_t kDdePositionNoticeCommand = -999;
constexpr int32_t kDdePositionNoticeTag = 956;  // first payload int of the position notice

// Message codes between the programs (the window messages a receiving
// window sees).
constexpr unsigned kMsgDdeInitiate = 992;   // hello: a companion registered its window
constexpr unsigned kMsgDdeTerminate = 993;  // end of the conversation
constexpr unsigned kMsgDdeAck = 996;        // acknowledgement of the hello
constexpr unsigned kMsgDdeData = 997;       // a record from the main program
constexpr unsigned kMsgDdePoke = 999;       // a record to the main program
constexpr unsigned kMsgDdeExecute = 1000;   // a second start's open command

// Task ids of the companions.
constexpr int32_t kTaskPlotDrv = 352;
constexpr int32_t kTaskMailAttach = 386;
constexpr int32_t kTaskMail = 387;
constexpr int32_t kTaskMailReceive = 388;
constexpr int32_t kTaskLibrary = 700;       // 700-705 the parts-library manager
constexpr int32_t kTaskLibraryLast = 705;

// Payload fields of the records that carry paths.
constexpr int kDdePrintPathSize = 360;      // the print job's path, then the paper name
constexpr int kDdePrintPaperSize = 5;
constexpr int kDdePrintPayload = 720;
constexpr int kDdeMailPathSize = 256;
