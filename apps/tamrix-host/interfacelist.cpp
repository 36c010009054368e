#include "interfacelist.h"

#include <host/classdesc.h>
#include <host/publishing.h>

#include <sstream>

namespace TamrixHost {

std::string interfaceListAsText() {
    std::ostringstream text;
    text << "\nScript interfaces of the plug-ins:\n";
    for (ClassDesc* descriptor : ClassDirectory::GetInstance().Classes()) {
        for (int i = 0; i < descriptor->NumInterfaces(); ++i) {
            const FPInterfaceDesc* const interface = descriptor->GetInterfaceAt(i)->GetDesc();
            const std::size_t count = interface->functions.size();
            text << "  " << MSTR(descriptor->ClassName()).ToUTF8() << '.' << interface->internal_name.ToUTF8() << " ("
                 << count << (count == 1 ? " function)\n" : " functions)\n");
        }
    }
    return text.str();
}

} // namespace TamrixHost
