#pragma once

/// Marks what TamrixCore exports.
#define TAMRIXCORE_API __attribute__((visibility("default")))
