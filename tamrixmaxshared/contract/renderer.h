#pragma once

#include "tamrixmaxshared/api.h"

#include <engine/settings.h>
#include <host/interface.h>
#include <host/paramtype.h>
#include <host/render.h>

class Mtl;
class Texmap;

namespace Tamrix {

class ICore;

inline constexpr Class_ID TAMRIX_RENDERER_CLASS_ID(0x62a85dcc, 0x523c3604);

/// The parameters of the renderer's scene block that hold references. All others have the ids of their settings.
struct RendererParam {
    enum : ParamID {
        MTL_OVERRIDE = 1000,
        BG_TEXMAP = 1001,
        BG_TEXMAP_DIRECT = 1002,
        BG_TEXMAP_REFLECT = 1003,
        DOF_BOKEH_TEXMAP = 1008,
        MTL_OVERRIDE_EXCLUDE = 1011,
        BG_TEXMAP_REFRACT = 1012,
        GLOBAL_VOLUME_MTL = 1044,
        RENDER_SELECTED_LIST = 1084,
    };
};

/// The values of Prop::RENDER_SELECTED_MODE.
enum class RenderSelectedMode { DISABLED = 0, VIEWPORT_SELECTION = 1, OBJECT_ID = 2, LIST = 3 };

/// The values of Prop::BG_SOURCE.
enum class BackgroundSource { HOST = 0, RENDERER = 1 };

/// The renderer's settings. Any thread may read them and set overrides; only the main thread writes.
class TAMRIX_CONTRACT IMaxSettings : public Abstract::Settings {
public:
    // Without a time, animated values are those of the frame being rendered, or else of the time slider.
    using Abstract::Settings::get;

    virtual Property get(PropertyId id, TimeValue t, Interval& valid) const = 0;
    Property get(const PropertyId id, const TimeValue t) const {
        Interval valid = FOREVER;
        return get(id, t, valid);
    }

    /// Imposes a value, as a camera does, until the overrides are cleared. The stored value stays as it is.
    virtual void setOverride(PropertyId id, const Property& value) = 0;
    virtual bool isOverridden(PropertyId id) const = 0;
    /// Takes back what cameras have imposed. What the render itself imposes, such as its string options, stays.
    virtual void clearCameraOverrides() = 0;

    /// The scene block; null in the store of material previews.
    virtual IParamBlock2* getPblock() const = 0;

    // These take a RendererParam.
    virtual Texmap* getTexmap(ParamID id) const = 0;
    virtual void setTexmap(ParamID id, Texmap* map) = 0;
    virtual ::Mtl* getMtl(ParamID id) const = 0;
    virtual void setMtl(ParamID id, ::Mtl* material) = 0;
};

class TAMRIX_CONTRACT ITamrixRenderer {
public:
    virtual IMaxSettings& getSettings() const = 0;
    /// The engine instance that renders the scene.
    virtual ICore& getCore() const = 0;

    /// The host's production renderer; null when that is another one.
    static ITamrixRenderer* getActive() {
        return dynamic_cast<ITamrixRenderer*>(GetCOREInterface()->GetProductionRenderer());
    }

protected:
    virtual ~ITamrixRenderer() = default;
};

} // namespace Tamrix
