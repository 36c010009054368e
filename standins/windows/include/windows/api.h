#pragma once

/// Marks what the Windows layer exports.
#define WINDOWS_API __attribute__((visibility("default")))
