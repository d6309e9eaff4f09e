#pragma once
// DOS-style files in one working directory, as the logger uses them: the
// names (dos_names.h), binary record files (record_file.h), files that are
// recreated whole or not at all (replacement_file.h), text files read line
// by line (text_reader.h) and the directory search with wildcards
// (dos_wildcards.h). Every failure is a run-time error that names the file
// and the system's reason. Files are written only inside TryFileOperation
// (file_writes.h), which gives such a failure back.
#include "platform/dos_names.h"
#include "platform/dos_wildcards.h"
#include "platform/file_writes.h"
#include "platform/record_file.h"
#include "platform/replacement_file.h"
#include "platform/text_reader.h"
