#pragma once

// Small services of the library that belong to no larger subject.

#include "tamrixlib/io/path.h"
#include "tamrixlib/utility/optional.h"

namespace Tamrix::Utils {

TAMRIXLIB_API Io::Path getExecutableFilePath();

/// The file of the loaded module that contains the address; empty when none does.
TAMRIXLIB_API Io::Path getModuleFilePath(const void* address);

/// 1 for a screen of 96 pixels per logical inch. Measured once.
TAMRIXLIB_API float getFontScale();

TAMRIXLIB_API bool isDebuggerAttached();

/// Values of the product's key in the machine's registry.
TAMRIXLIB_API Optional<int> readConfigurationInt(const String& name);
TAMRIXLIB_API Optional<String> readConfigurationString(const String& name);

/// A fast hash, not a cryptographic one. Its values are stored, so it must never change.
TAMRIXLIB_API std::uint64_t hash(const void* data, std::uint64_t length);

/// A well-mixed state for a xorshift64* generator: never 0, and another one for each seed.
TAMRIXLIB_API std::uint64_t hashSeed(std::uint32_t seed);

/// Fills the buffer from the system's cryptographic source.
[[nodiscard]] TAMRIXLIB_API bool secureRandom(void* buffer, int count);

/// Breaks lines between words, and after a word that a line feed follows directly. Every line begins with the indent,
/// which does not count against the width. A word that is too long stands alone.
TAMRIXLIB_API String wrapText(const String& text, int width, const String& indent = {});

} // namespace Tamrix::Utils
