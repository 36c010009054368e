#pragma once

// The smallest maps that use all that the templates offer.

#include "tamrixlib/utility/function.h"
#include "tamrixmaxutils/framework/displayabletexmap.h"
#include "tamrixmaxutils/framework/uvgentexmaptemplate.h"

namespace Testing {

struct ProbeParam {
    enum : ParamID { LEVEL = 1, FIRST_MAP, FIRST_ON, SECOND_MAP };
};

class ProbeMap;
struct ProbeMapTraits : Tamrix::TexmapTraits<ProbeMap> {
    static Tamrix::Array<Tamrix::TexmapSlot> getSubTexmapSlots() {
        return {{u"First", ProbeParam::FIRST_MAP, ProbeParam::FIRST_ON}, {{}, ProbeParam::SECOND_MAP}};
    }
};

/// Shows U as red and V as green, with its level as blue. It counts what is done to it.
class ProbeMap final : public Tamrix::Utils::DisplayableTexmapMixin<Tamrix::TexmapTemplate<ProbeMapTraits>> {
public:
    using DisplayableTexmapMixin::DisplayableTexmapMixin;

    int updates = 0;
    int loads = 0;
    float level = -1.f;
    float levelAtReset = -1.f;
    Tamrix::Function<void(Interval&)> onUpdate;

    void cloneDataFrom(const ProbeMap& source) { level = source.level; }

    AColor EvalColor(ShadeContext& context) override { return {context.UVW(1).x, context.UVW(1).y, level}; }

    int LoadMapFiles(const TimeValue t) override {
        ++loads;
        return DisplayableTexmapMixin::LoadMapFiles(t);
    }

private:
    void updateImpl(const TimeValue t, Interval& valid) override {
        ++updates;
        level = pblock->GetFloat(ProbeParam::LEVEL, t);
        updateSubTexmaps(t, valid);
        if (onUpdate) {
            onUpdate(valid);
        }
    }

    void resetImpl() override { levelAtReset = pblock->GetFloat(ProbeParam::LEVEL); }
};

class TiledMap;
struct TiledMapTraits : Tamrix::TexmapTraits<TiledMap> {};

struct RampSampler : MapSampler {
    explicit RampSampler(TiledMap* const map) : map(map) {}

    AColor Sample(ShadeContext&, const float u, const float v) override { return {u, v, 0.f}; }
    AColor SampleFilter(ShadeContext& context, const float u, const float v, float, float) override {
        return Sample(context, u, v);
    }

    TiledMap* map;
};

/// Shows its coordinates.
class TiledMap final : public Tamrix::UvGenTexmapTemplate<TiledMapTraits, RampSampler> {
public:
    using UvGenTexmapTemplate::UvGenTexmapTemplate;

    AColor EvalColor(ShadeContext& context) override { return uvGen->EvalUVMap(context, &sampler); }
    ParamDlg* CreateParamDlg(const HWND editor, IMtlParams* const params) override {
        return createParamDlgWithCoordinates(editor, params);
    }
    StdUVGen& coordinates() { return static_cast<StdUVGen&>(*uvGen); }
    bool samplerPointsBack() const { return sampler.map == this; }

private:
    void updateImpl(const TimeValue t, Interval& valid) override { uvGen->Update(t, valid); }
};

} // namespace Testing
