#pragma once

#include "standins/host/src/shading/blockshader.h"

#include <host/subsystem.h>

namespace Testing {

/// Registers a map class that is nothing but a parameter block, whose map parameters are its slots. For code that
/// knows a class by its id and its parameters alone. It must be a static, and each needs a `Tag` of its own.
template <class Tag>
class StandinMapClass {
    class Map : public HostStandin::BlockShader<Texmap> {
    public:
        Map() : BlockShader(instance->descriptor) {}

        AColor EvalColor(ShadeContext&) override { return {}; }
        Point3 EvalNormalPerturb(ShadeContext&) override { return {}; }
        int NumSubTexmaps() override { return int(instance->slots.size()); }
        Texmap* GetSubTexmap(const int slot) override { return block->GetTexmap(instance->slots.at(slot)); }
        void SetSubTexmap(const int slot, Texmap* map) override { block->SetValue(instance->slots.at(slot), 0, map); }
    };

public:
    StandinMapClass(const Class_ID classId, const MCHAR* name, const std::vector<ParamRow>& rows,
                    std::vector<ParamID> slots = {})
        : descriptor(TEXMAP_CLASS_ID, classId, name),
          blockDesc({.name = name, .classDesc = &descriptor}, rows),
          slots(std::move(slots)) {
        instance = this;
    }

private:
    static inline StandinMapClass* instance = nullptr;

    HostStandin::BuiltInClass<Map> descriptor;
    ParamBlockDesc2 blockDesc;
    const std::vector<ParamID> slots;
};

} // namespace Testing
