#pragma once

#include <host/references.h>

/// Our own reference messages, which tell an interactive render how much it has to translate again.
namespace Tamrix::RefMsg {

inline constexpr RefMessage ReparseScene = REFMSG_USER + 0x290;
/// The environment, or another setting that holds for the whole scene.
inline constexpr RefMessage GlobalsChanged = REFMSG_USER + 0x291;
/// From a material: the geometry of its nodes is out of date.
inline constexpr RefMessage DisplacementChanged = REFMSG_USER + 0x293;
inline constexpr RefMessage CameraChanged = REFMSG_USER + 0x294;
/// From a camera: its shutter, or what it lets be seen.
inline constexpr RefMessage CameraSceneChanged = REFMSG_USER + 0x295;
/// From a camera: the exposure or post-processing that it imposes.
inline constexpr RefMessage CameraOverridesChanged = REFMSG_USER + 0x296;

} // namespace Tamrix::RefMsg
