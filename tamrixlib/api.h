#pragma once

/// Marks what TamrixLib exports.
#define TAMRIXLIB_API __attribute__((visibility("default")))
