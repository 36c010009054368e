#pragma once

// What the material library does to a material that it brings into the scene: a name that no scene material has,
// lengths in scene units, and the identity that its scene copies keep.

#include "tamrixlib/containers/string.h"

#include <vector>

class INode;
class IParamBlock2;
class Mtl;

namespace Tamrix::MaterialLibrary {

/// The name itself when no name in `names` equals it. Otherwise its trailing digits are dropped, and the first of the
/// bare base, base + "0", base + "1", ... that is not in `names` is the answer. The base may end in a space.
String uniqueName(const String& name, const std::vector<String>& names);

/// Renames the material so that no material or sub-material of a scene node, its hair material included, has its name.
void makeUniqueMaterialName(Mtl* material);

/// Multiplies each length parameter of the block at time 0 by the factor.
void scaleWorldParameters(IParamBlock2* block, float factor);

/// Library lengths are millimetres: converts every length of the material, its sub-materials and maps to system units.
/// A bitmap map that uses real-world scale gets its UVW scale converted too.
void rescaleToSceneUnits(Mtl* material);

/// The material that the node's first Hair and Fur modifier uses for its hair, when it uses one. Null otherwise.
Mtl* getHairMaterial(INode* node);

/// The "materialLibraryId" of the material's first parameter block; empty when it is unset.
String getMaterialLibraryId(Mtl* material);

/// False for no material and for one whose first block has no "materialLibraryId".
bool hasMaterialLibraryId(Mtl* material, const String& id);

} // namespace Tamrix::MaterialLibrary
