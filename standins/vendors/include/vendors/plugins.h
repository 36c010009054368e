#pragma once

// What a host calls to have the stand-ins of this library known, once it has loaded it by name. The simulator and the
// scatter plug-in are libraries of their own, with install functions of their own.

#include <vendors/api.h>

extern "C" VENDORS_API void InstallVendorPlugins();
