#include <windows/modules.h>

const ModuleInitializer REFUSAL([] { return false; });
