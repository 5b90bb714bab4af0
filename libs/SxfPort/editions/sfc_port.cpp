#include "SxfPort/SfcPort.h"

#include "common_lib.h"
#include "edition_entries.h"

const SxfEdition& CSfcPort::Edition() {
    // The SFC template's abort button is a push button of its own (1005);
    // it stops the conversion as "中止" does.
    static const SxfEdition edition = {
        "SFC",
        1000,
        1005,
        "ＳＦＣファイルを読み込み中 ．．．．．",
        "ＳＦＣファイルを作成中 ．．．．．",
        SXFopen_part21,
        SXFclose_part21,
        SXFabandon,
        SXFread_table,
        SXFwrite_table,
        SXFread_assembly_name,
        SXFdelete_assembly,
        SXFread_next_feature,
        SXFdelete_feature,
        SXFwrite_assembly_name,
        SXFwrite_next_feature,
        SXFget_report,
    };
    return edition;
}

CSfcPort::CSfcPort() : CSxfPortBase(Edition()) {}

extern "C" const SxfPortEntries* KorvoSfcPortEntries() { return &EditionEntries<CSfcPort>::kTable; }
