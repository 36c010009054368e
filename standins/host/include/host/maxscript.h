#pragma once

// How plug-ins run scripts. Each run has variables of its own.

#include <host/types.h>

class FPValue;

/// Runs a script text and answers whether it ran to its end. `result` gets the last value or, on failure, the error's
/// text. The error also goes to the log, unless `quietErrors` is on and `logQuietErrors` off.
HOST_API BOOL ExecuteMAXScriptScript(const MCHAR* text, BOOL quietErrors = FALSE, FPValue* result = nullptr,
                                     BOOL logQuietErrors = TRUE);

/// Runs a script file, taking relative file names from its folder. On failure `error` gets "file:line: what".
HOST_API bool filein_script_ex(const MCHAR* path, MSTR* error = nullptr);
