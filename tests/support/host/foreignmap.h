#pragma once

#include <host/material.h>
#include <host/shadecontext.h>

#include <functional>

namespace Testing {

/// A map of any class that answers as the test says, and has one slot. Its mono value and its bump are its colour.
class ForeignMap : public Texmap {
public:
    static constexpr Class_ID UNKNOWN_CLASS{0x1dec5b86, 0x43383a51};

    std::function<AColor(ShadeContext&)> evaluate = [](ShadeContext&) { return AColor(); };

    explicit ForeignMap(const Class_ID classId = UNKNOWN_CLASS) : classId(classId) {}
    ~ForeignMap() override { DeleteAllRefsFromMe(); }

    Class_ID ClassID() override { return classId; }
    void GetClassName(MSTR& className) override { className = u"Foreign"; }
    void Update(TimeValue, Interval&) override {}
    void Reset() override {}
    Interval Validity(TimeValue) override { return FOREVER; }

    AColor EvalColor(ShadeContext& context) override { return evaluate(context); }
    Point3 EvalNormalPerturb(ShadeContext& context) override { return Color(evaluate(context)); }

    int NumSubTexmaps() override { return 1; }
    Texmap* GetSubTexmap(int) override { return input; }
    void SetSubTexmap(int, Texmap* map) override { ReplaceReference(0, map); }

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return input; }
    void SetReference(int, const RefTargetHandle target) override { input = static_cast<Texmap*>(target); }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }
    RefTargetHandle Clone(RemapDir& remap) override {
        auto* copy = new ForeignMap(classId);
        copy->evaluate = evaluate;
        copy->ReplaceReference(0, remap.CloneRef(input));
        BaseClone(this, copy, remap);
        return copy;
    }

private:
    const Class_ID classId;
    Texmap* input = nullptr;
};

} // namespace Testing
