#pragma once

// Geometry, materials and maps for scenes that are built through the engine's own interface.

#include "tamrixlib/utility/function.h"

#include <engine/geometry.h>
#include <engine/material.h>
#include <engine/shadecontext.h>

namespace Testing {

/// From -1 to 1 in X and Y, facing +Z, with UVs from 0 to 1 in channel 1. Displaced when the entry has a map.
void addSquare(Tamrix::IGeometryGroup& group, const Tamrix::DisplacementEntry& displacement = {});

/// From -1 to 1 on every axis, with hard edges.
void addCube(Tamrix::IGeometryGroup& group, const Tamrix::DisplacementEntry& displacement = {});

/// A ball of radius 1 at the origin, of so many rings of facets, with the normals of a true ball at its corners.
void addFacetedBall(Tamrix::IGeometryGroup& group, int rings, int segments);

/// Scales and then moves.
Tamrix::AffineTm placed(const Tamrix::Pos& centre, float scale = 1.f);

/// From the world to a camera.
Tamrix::AffineTm lookAt(const Tamrix::Pos& eye, const Tamrix::Pos& target, const Tamrix::Dir& up);

Tamrix::NativeMtlData diffuseMtl(const Tamrix::ColorOrMap& albedo);
Tamrix::NativeMtlData lightMtl(const Tamrix::ColorOrMap& radiance);
Tamrix::NativeMtlData mirrorMtl();
Tamrix::NativeMtlData glassMtl(Tamrix::RefractionMode mode = Tamrix::RefractionMode::NO_CAUSTICS);

/// A map of full weight. Its mono value is the mean of its colour, and its bump is the colour as a vector.
Tamrix::SharedPtr<Tamrix::Abstract::Map> functionMap(Tamrix::Function<Tamrix::Rgb(Tamrix::IShadeContext&)> function);

/// An address for the engine to tell nodes apart by, from 0 to 15.
INode* fakeNode(int number);

} // namespace Testing
