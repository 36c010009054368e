#include <windows/resources.h>

namespace {

constexpr StringResource STRINGS[] = {{7, u"Seven"}};
const StringTable STRING_TABLE(STRINGS);

} // namespace

extern "C" [[gnu::visibility("default")]] int Answer() {
    return 42;
}
