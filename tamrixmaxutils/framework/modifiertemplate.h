#pragma once

#include "tamrixmaxutils/framework/plugintemplate.h"

#include <host/interface.h>
#include <host/modifier.h>

namespace Tamrix {

/// The base of our modifiers. They are settings of a node, which the renderer looks for on its stack.
template <class TTraits>
class ModifierTemplate : public PluginTemplate<TTraits> {
public:
    using PluginTemplate<TTraits>::PluginTemplate;

    const MCHAR* GetObjectName() override { return this->classDesc->InternalName(); }

    /// The object passes through as it is.
    void ModifyObject(TimeValue, ModContext&, ObjectState*, INode*) override {}

    void BeginEditParams(IObjParam* const ip, const ULONG flags, Animatable* const prev = nullptr) override {
        notifyNow(REFMSG_BEGIN_EDIT);
        PluginTemplate<TTraits>::BeginEditParams(ip, flags, prev);
    }

    void EndEditParams(IObjParam* const ip, const ULONG flags, Animatable* const next = nullptr) override {
        notifyNow(REFMSG_END_EDIT);
        notifyNow(REFMSG_END_EDIT);
        PluginTemplate<TTraits>::EndEditParams(ip, flags, next);
    }

private:
    void notifyNow(const RefMessage message) {
        const TimeValue now = GetCOREInterface()->GetTime();
        this->NotifyDependents(Interval(now, now), PART_ALL, message);
    }
};

} // namespace Tamrix
