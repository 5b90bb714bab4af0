// The SXF common library, AP202 edition: SXF drawings in P21 form.
//
// One file is open at a time in a process. Every call answers an int, a
// negative one on failure; SXFget_report_AP202 says why.
//
// Reading (SXFopen_AP202 mode 0) reads the whole file first, so tables can
// be asked before the assemblies although a file names its layers last.
// Each table type and each assembly type has its own cursor; a read with
// the end flag 1 hands out the last entry (or, answering negative, finds
// none). Features are read from the assembly read last, of whatever type.
//
// Writing (mode 1) goes to a temporary file beside the target that
// SXFclose_AP202 renames over it; SXFabandon_AP202 drops it, leaving any
// previous file in place.
#pragma once

#include "sxf_api_common.h"

extern "C" {

// `rw` 0 read, 1 write. The three tolerances and the level and mode are
// taken as given (the file is level 2 in the form's own mode whatever they
// say). Reading fills the four texts (at most 99 bytes and a NUL each) with
// the file's author, organisation, originating system and SXF version;
// writing puts the first three in the header (the version is ours).
int SXFopen_AP202(const char* file, int rw, double tolerance, double angle_tolerance,
                  double fuzz, int level, int mode, char* author, char* organisation,
                  char* originating_system, char* version);
int SXFclose_AP202();
int SXFabandon_AP202();

int SXFread_table_AP202(int type, void* record, int* end_flag);
int SXFwrite_table_AP202(int type, void* record);

int SXFread_assembly_name_AP202(int type, void** record, int* end_flag);
int SXFdelete_assembly_AP202(int type, void* record);
int SXFread_next_feature_AP202(char* name, void** record, int* end_flag);
int SXFdelete_feature_AP202(char* name, void* record);

int SXFwrite_assembly_name_AP202(int type, void* record);
int SXFwrite_next_feature_AP202(char* name, void* record);

int SXFget_report_AP202(SxfReport* report);
}
