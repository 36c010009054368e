#pragma once

#include <host/classdesc.h>

namespace Tamrix {

/// The renderer's class descriptor.
class TamrixClassDesc final : public ClassDesc2 {
public:
    static TamrixClassDesc& get();

    int IsPublic() override { return TRUE; }
    void* Create(BOOL loading) override;
    const MCHAR* ClassName() override { return u"TamrixRenderer"; }
    const MCHAR* InternalName() override { return ClassName(); }
    SClass_ID SuperClassID() override { return RENDERER_CLASS_ID; }
    Class_ID ClassID() override;
    const MCHAR* Category() override { return u"Tamrix"; }
    HINSTANCE HInstance() override;
};

} // namespace Tamrix
