#include "tamrixmaxutils/hairmtl/hairmtl.h"

namespace Tamrix {

namespace {

using Param = HairMtlParam;

// Older blocks than this are converted as the oldest, and so are newer ones than the last that was saved.
constexpr DWORD FIRST_KNOWN_VERSION = 20170511;
constexpr DWORD LAST_KNOWN_VERSION = 20170613;
/// The first version that stores the colourless glossiness rather than its roughness.
constexpr DWORD FIRST_GLOSSINESS_VERSION = 20170513;

} // namespace

void convertOldHairMtl(IParamBlock2& block, DWORD savedVersion) {
    if (savedVersion < FIRST_KNOWN_VERSION || savedVersion > LAST_KNOWN_VERSION) {
        savedVersion = FIRST_KNOWN_VERSION;
    }
    if (savedVersion < FIRST_GLOSSINESS_VERSION) {
        block.SetValue(Param::COLORLESS_GLOSSINESS, 0, 1.f - block.GetFloat(Param::COLORLESS_GLOSSINESS, 0));
    }
}

} // namespace Tamrix
