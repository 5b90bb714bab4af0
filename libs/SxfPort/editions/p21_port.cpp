/*
 * Binds the shared SXF converter to the AP202 library's calls and exports its entry points through
 * one C-linkage function.
 */
#include "SxfPort/P21Port.h"

#include "common_lib_AP202.h"
#include "edition_entries.h"

const SxfEdition& CP21Port::Edition() {
    // Filled by position in SxfEdition's field order; close and abandon share a signature, so
    // swapping them would still compile.
    static const SxfEdition edition = {
        "P21",
        1010,
        2,
        "Ｐ２１ファイルを読み込み中 ．．．．．",
        "Ｐ２１ファイルを作成中 ．．．．．",
        SXFopen_AP202,
        SXFclose_AP202,
        SXFabandon_AP202,
        SXFread_table_AP202,
        SXFwrite_table_AP202,
        SXFread_assembly_name_AP202,
        SXFdelete_assembly_AP202,
        SXFread_next_feature_AP202,
        SXFdelete_feature_AP202,
        SXFwrite_assembly_name_AP202,
        SXFwrite_next_feature_AP202,
        SXFget_report_AP202,
    };
    return edition;
}

// The base holds this by reference, hence the static record.
CP21Port::CP21Port() : CSxfPortBase(Edition()) {}

extern "C" const SxfPortEntries* KorvoP21PortEntries() { return &EditionEntries<CP21Port>::kTable; }
