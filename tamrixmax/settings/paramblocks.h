#pragma once

// The two parameter blocks that hold the settings, built from the engine's property table. A setting's parameter has
// the setting's id.

#include <engine/property.h>
#include <engine/propertyids.h>
#include <host/paramdesc.h>

namespace Tamrix {

/// "TamrixPb", which is saved with the scene, and "TamrixSystemPb", which belongs to the machine.
ParamBlockDesc2& getSceneBlockDesc();
ParamBlockDesc2& getSystemBlockDesc();

/// From whichever block holds the id. Throws when neither does.
const ParamDef& getParamDef(ParamID id);

/// The block must hold the setting.
Property readSetting(const IParamBlock2& block, PropertyId id, TimeValue t, Interval& valid);
/// Leaves the block alone, and so its dependents and the undo stack, when it has that value already.
void writeSetting(IParamBlock2& block, PropertyId id, TimeValue t, const Property& value);

} // namespace Tamrix
