#pragma once

// What the host looks up by name when it loads the plug-in.

#include <host/types.h>

class ClassDesc;

#pragma GCC visibility push(default)
extern "C" {

const MCHAR* LibDescription();
int LibNumberClasses();
/// Null for an index that no class has.
ClassDesc* LibClassDesc(int index);
ULONG LibVersion();
int LibInitialize();
int LibShutdown();
ULONG CanAutoDefer();
}
#pragma GCC visibility pop
