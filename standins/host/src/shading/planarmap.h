#pragma once

#include "standins/host/src/shading/blockshader.h"

#include <host/hold.h>
#include <host/uvgen.h>

namespace HostStandin {

/// A map that is a picture on the unit square, placed by a UV generator in parameter `COORDS`.
template <class Base, ParamID COORDS>
class PlanarMap : public BlockShader<Base>, protected MapSampler {
public:
    AColor EvalColor(ShadeContext& context) override {
        return coordinates && context.doMaps ? coordinates->EvalUVMap(context, this) : AColor();
    }

    float EvalMono(ShadeContext& context) override {
        return coordinates && context.doMaps ? coordinates->EvalUVMapMono(context, this) : 0.f;
    }

    Point3 EvalNormalPerturb(ShadeContext& context) override {
        // An environment has no surface to bump.
        if (!coordinates || !context.doMaps || isEnvironment) {
            return {};
        }
        Point3 dPdu;
        Point3 dPdv;
        coordinates->GetBumpDP(context, dPdu, dPdv);
        const Point2 fall = coordinates->EvalDeriv(context, this);
        return dPdu * fall.x + dPdv * fall.y;
    }

    StdUVGen* GetTheUVGen() override { return dynamic_cast<StdUVGen*>(this->block->GetReferenceTarget(COORDS)); }
    ULONG LocalRequirements(int) override { return MTLREQ_UV; }
    /// GetUVTransform stays the identity: the picture that the viewports get is already placed.
    int GetMapChannel() override { return GetTheUVGen() ? GetTheUVGen()->GetMapChannel() : 1; }

    void Reset() override {
        BlockShader<Base>::Reset();
        this->block->SetValue(COORDS, 0, GetNewDefaultUVGen());
    }

protected:
    explicit PlanarMap(ClassDesc2& descriptor) : BlockShader<Base>(descriptor) {
        const HoldSuspend suspend;
        this->block->SetValue(COORDS, 0, GetNewDefaultUVGen());
    }

    void readParameters(TimeValue) override {
        coordinates = GetTheUVGen();
        isEnvironment = coordinates && coordinates->GetSlotType() == MAPSLOT_ENVIRON;
    }

private:
    UVGen* coordinates = nullptr;
    bool isEnvironment = false;
};

} // namespace HostStandin
