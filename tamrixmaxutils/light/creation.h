#pragma once

class CreateMouseCallBack;
class IParamBlock2;

/// How the user drags out a new light of each shape. Each answers one static callback, which from then on sizes the
/// light of that block.
namespace Tamrix::LightCreation {

CreateMouseCallBack* forSphere(IParamBlock2& block);
CreateMouseCallBack* forRectangle(IParamBlock2& block);
CreateMouseCallBack* forDisk(IParamBlock2& block);
CreateMouseCallBack* forCylinder(IParamBlock2& block);

} // namespace Tamrix::LightCreation
