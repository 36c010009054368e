#pragma once

/// Marks what TamrixLibWx exports.
#define TAMRIXLIBWX_API __attribute__((visibility("default")))
