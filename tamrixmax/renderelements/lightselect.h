#pragma once

// Groups of emitters for the LightMix, and what the mix writes back into them.

#include "tamrixlib/containers/stack.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixmaxshared/selection.h"

#include <host/animatable.h>
#include <host/paramtype.h>
#include <host/types.h>

class INode;
class Mtl;

namespace Tamrix {

class IMaxSettings;

inline constexpr Class_ID LIGHT_SELECT_ELEMENT_CLASS_ID(0x065c845c, 0x06868416);
inline constexpr Class_ID LIGHT_MIX_ELEMENT_CLASS_ID(0x8543197c, 0x6176e24d);

struct LightSelectParam {
    enum : ParamID { INCLUDED_NODES = 750, USE_DENOISE = 751, ADD_ENVIRONMENT = 752 };
};

bool isEmittingLightMtl(::Mtl* material, TimeValue t);

/// A light of any plug-in, or a node with an emitting light material somewhere in its material.
bool isLightEmitter(INode* node, TimeValue t);

/// Multiplies the group's emitters by the colour and the intensity, at the current time. Emitters that share their
/// object with a node outside the group are made independent first; a material that several nodes share changes once.
/// Nodes that were deleted meanwhile are passed over. Main thread only.
bool applyLightMixToGroup(const Stack<AnimHandle>& handles, bool includesEnvironment, IMaxSettings* settings,
                          const Rgb& color, float multiplier);

/// Changes the host's selection by the group's nodes that still exist, in one undo step.
void selectGroup(const Stack<AnimHandle>& handles, Utils::SelectionAction action);

} // namespace Tamrix
