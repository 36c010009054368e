#pragma once

// A scatter object of the tests' own, with the scatter's block and its generation, so that generation and rendering
// can be tried without the object's viewport and rollouts.

#include "tamrixmaxutils/scatter/generation.h"
#include "tamrixmaxutils/scatter/script.h"
#include "tests/support/host/foreignclass.h"

#include <host/object.h>

namespace Testing {

class TestScatter final : public ForeignObject<GeomObject>, public Tamrix::ScatterGeneration {
public:
    static constexpr SClass_ID SUPER_CLASS = GEOMOBJECT_CLASS_ID;

    using ForeignObject::ForeignObject;

    BaseInterface* GetInterface(const Interface_ID id) override {
        if (id == Tamrix::SCATTER_FP_INTERFACE_ID || id == FPINTERFACE_ID) {
            return getScatterInterface(id);
        }
        return ForeignObject::GetInterface(id);
    }
    void* GetInterface(const ULONG id) override { return ForeignObject::GetInterface(id); }

    /// Not offered by this object.
    int convertInstancesToGeometry(TimeValue) override { return 1; }

    IParamBlock2& getBlock() const { return *block; }

    /// What the object answers for its validity at a time.
    Interval shownValidity = FOREVER;

protected:
    IParamBlock2* getScatterBlock() const override { return block; }
    Interval getScatterValidity(TimeValue) override { return shownValidity; }
};

/// The scatter's block with its usual defaults, under the scatter's class id. It is never installed, so it takes the
/// place of no class of a plug-in.
ForeignClass<TestScatter>& testScatterClass();

/// A new scatter in a node of the scene, its script interface described.
TestScatter& createTestScatter(const MCHAR* name = u"Scatter");

} // namespace Testing
