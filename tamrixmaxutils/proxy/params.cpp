#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/proxy/proxy.h"
#include "tamrixmaxutils/proxy/rollout.h"
#include "tamrixmaxutils/proxy/script.h"

namespace Tamrix {

namespace {

using Param = ProxyParam;
constexpr MapID MAIN = PROXY_MAIN_ROLLOUT, ANIMATION = PROXY_ANIMATION_ROLLOUT;
constexpr DWORD PROXY_VERSION = 548;
constexpr const MCHAR* FILE_TYPES = u"All formats (*.tproxy, *.obj, *.tmesh, *.tbin, *.tzmesh, "
                                    u"*.tgeo)|*.obj;*.tmesh;*.tbin;*.tzmesh;*.tproxy;*.tgeo|";

class ProxyPBAccessor final : public PBAccessor {
    void Set(PB2Value& value, ReferenceMaker* const owner, const ParamID id, int, TimeValue) override {
        Proxy& proxy = dynamic_cast<Proxy&>(*owner);
        IParamBlock2& block = *proxy.GetParamBlock(0);
        switch (id) {
        case Param::FILENAME:
            proxy.load(Io::Path(fromMstr(value.asset.GetFileName())));
            // The edit field shows the name as it was set.
            if (MSTR(block.GetStr(Param::FILENAME_EDIT_BOX, 0)) != value.asset.GetFileName()) {
                block.SetValue(Param::FILENAME_EDIT_BOX, 0, value.asset.GetFileName().data());
            }
            break;
        case Param::FILENAME_EDIT_BOX:
            // A name typed into the edit field opens that file.
            if (MSTR(block.GetStr(Param::FILENAME, 0)) != value.asset.GetFileName()) {
                block.SetValue(Param::FILENAME, 0, value.asset.GetFileName().data());
            }
            break;
        case Param::CACHE_IN_RAM:
            block.GetDesc()->InvalidateUI();
            proxy.clearCache();
            break;
        case Param::PREVIZ_TYPE: {
            if (value.i == ProxyPreviz::FULL_MESH) {
                block.SetValue(Param::CACHE_IN_RAM, 0, TRUE);
            } else if (proxy.isAnimated()) {
                block.SetValue(Param::CACHE_IN_RAM, 0, FALSE);
            }
            block.GetDesc()->InvalidateUI();
            // Switching between the two box previews keeps what is cached.
            if (const int last = proxy.swapLastPrevizType(value.i); last > 1 || value.i > 1) {
                proxy.clearCache();
            }
            break;
        }
        case Param::ANIMATION_ENABLED:
        case Param::ANIMATION_MODE:
        case Param::ANIMATION_OFFSET:
        case Param::ANIMATION_SPEED_MULTIPLIER:
            proxy.clearCache();
            break;
        default:
            break;
        }
    }

    void Get(PB2Value& value, ReferenceMaker* const owner, const ParamID id, int, const TimeValue t,
             Interval&) override {
        IParamBlock2& block = *dynamic_cast<Proxy&>(*owner).GetParamBlock(0);
        if (id == Param::CACHE_IN_RAM && block.GetInt(Param::PREVIZ_TYPE, t) == ProxyPreviz::FULL_MESH) {
            value.i = TRUE;
        }
    }
};

ProxyPBAccessor proxyAccessor;

// clang-format off
const ParamRow PROXY_PARAMS[] = {
    fileParam(Param::FILENAME, u"filename", MaxSDK::AssetManagement::kExternalLink).animatable()
        .accessor(&proxyAccessor).fileOpenButton(MAIN, 0, FILE_TYPES).caption(u"Load from file..."),
    boolParam(Param::CACHE_IN_RAM, u"cacheInRam", true).animatable().accessor(&proxyAccessor)
        .checkBox(MAIN).caption(u"Keep in memory"),
    intParam(Param::PREVIZ_TYPE, u"previzType", ProxyPreviz::WIRE_BOX).range(0, 3).animatable()
        .localName(u"viewportVisualizationMethod").accessor(&proxyAccessor)
        .comboBox(MAIN, {{u"Solid bounding box", ProxyPreviz::SOLID_BOX}, {u"Wire bounding box", ProxyPreviz::WIRE_BOX},
                    {u"Point cloud", ProxyPreviz::POINT_CLOUD}, {u"Full mesh", ProxyPreviz::FULL_MESH}}),
    percentParam(Param::POINTCLOUD_DENSITY, u"pointcloudDensity", 0.05f).range(0.f, 1.f).animatable()
        .localName(u"pointCloudDisplayed").accessor(&proxyAccessor).spinner(MAIN).caption(u"Point cloud [%]:"),
    floatParam(Param::VIEWPORT_ICON_SIZE, u"viewportIconSize", 1.f).range(0.001f, INFINITE_FLOAT).animatable(),
    boolParam(Param::ANIMATION_ENABLED, u"animationEnabled", true).animatable().accessor(&proxyAccessor)
        .checkBox(ANIMATION).caption(u"Enable animation"),
    intParam(Param::ANIMATION_MODE, u"animationMode", ProxyAnimation::REPEAT).range(0, 3).animatable()
        .accessor(&proxyAccessor)
        .comboBox(ANIMATION, {{u"Repeat", ProxyAnimation::REPEAT}, {u"Ping Pong", ProxyAnimation::PING_PONG},
                               {u"Freeze out of range", ProxyAnimation::FREEZE},
                               {u"Hide out of range", ProxyAnimation::HIDE}})
        .caption(u"Mode:"),
    floatParam(Param::ANIMATION_OFFSET, u"animationOffset", 0.f).range(-INFINITE_FLOAT, INFINITE_FLOAT).animatable()
        .accessor(&proxyAccessor).spinner(ANIMATION).caption(u"Frame offset:"),
    floatParam(Param::ANIMATION_SPEED_MULTIPLIER, u"animationSpeedMultiplier", 1.f)
        .range(-INFINITE_FLOAT, INFINITE_FLOAT).animatable().accessor(&proxyAccessor)
        .spinner(ANIMATION).caption(u"Speed multiplier:"),
    fileParam(Param::FILENAME_EDIT_BOX, u"filenameeditbox", MaxSDK::AssetManagement::kExternalLink).transient().readOnly()
        .localName(u"fileNameStr").accessor(&proxyAccessor).editBox(MAIN),
};
// clang-format on

RegisteredClassDesc<Proxy> proxyClass(PROXY_CLASS_ID, GEOMOBJECT_CLASS_ID, u"TProxy");

ParamBlockDesc2 proxyBlock({.name = u"TamrixProxyPb",
                            .localName = u"Proxy paramblock",
                            .classDesc = &proxyClass,
                            .version = PROXY_VERSION,
                            .rollouts = {describeProxyMainRollout(), describeProxyAnimationRollout()}},
                           PROXY_PARAMS);

ProxyFpImp proxyFp(&proxyClass);

} // namespace

} // namespace Tamrix
