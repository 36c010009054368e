#pragma once

/// Marks a header-only interface that one plug-in implements and the other casts to: both must see one type.
#define TAMRIX_CONTRACT __attribute__((visibility("default")))
