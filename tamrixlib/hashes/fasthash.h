#pragma once

// A fast hash of bytes, for keys and caches rather than for security.

#include "tamrixlib/api.h"

#include <cstdint>

namespace Tamrix::Utils {

/// A fast hash, not a cryptographic one. Its values are stored, so it must never change.
TAMRIXLIB_API std::uint64_t hash(const void* data, std::uint64_t length);
/// The hash of bytes that follow others whose hash is `before`: the hash of `a` and then `b` is
/// `hash(b, size of b, hash(a, size of a))`. So a caller that hashes many texts with a common beginning can hash that
/// once.
TAMRIXLIB_API std::uint64_t hash(const void* data, std::uint64_t length, std::uint64_t before);

} // namespace Tamrix::Utils
