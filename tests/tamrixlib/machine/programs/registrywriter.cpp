#include "tamrixlib/platform/registry.h"

int main() {
    auto key = Tamrix::WinApi::Registry::createKey("HKEY_LOCAL_MACHINE/Software/TamrixRenderer");
    return key && key->setValue("Seats", -5) && key->setValue("Owner\t%", u"Věra\n") ? 0 : 1;
}
