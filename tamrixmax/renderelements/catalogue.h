#pragma once

// The descriptors of the render elements, by the file that defines them.

class ClassDesc;

namespace Tamrix::Catalogue {

// lightingelements.cpp: shares of the light
extern ClassDesc& direct;
extern ClassDesc& indirect;
extern ClassDesc& reflect;
extern ClassDesc& refract;
extern ClassDesc& translucency;
extern ClassDesc& volumetrics;
extern ClassDesc& emission;
extern ClassDesc& shadows;
extern ClassDesc& components;
extern ClassDesc& rawComponent;

// surfaceelements.cpp: what is seen in a pixel
extern ClassDesc& alpha;
extern ClassDesc& id;
extern ClassDesc& sourceColor;
extern ClassDesc& albedo;

// pictureelements.cpp: the picture as a whole
extern ClassDesc& beauty;
extern ClassDesc& bloomGlare;
extern ClassDesc& samplingFocus;
extern ClassDesc& renderStamp;

// geometryelements.cpp: the visible surfaces themselves
extern ClassDesc& normalsShading;
extern ClassDesc& normalsGeometry;
extern ClassDesc& normalsDotProduct;
extern ClassDesc& worldPosition;
extern ClassDesc& zDepth;
extern ClassDesc& uvwCoords;
extern ClassDesc& velocity;
extern ClassDesc& primitiveCoords;
extern ClassDesc& normalsDiscrepancy;

// A map of their own: wirecolorelement.cpp, maskelement.cpp, texmapelement.cpp and drdebugelement.cpp
extern ClassDesc& wireColor;
extern ClassDesc& mask;
extern ClassDesc& texmap;
extern ClassDesc& drDebug;

// lightselect.cpp: groups of lights, and their mix
extern ClassDesc& lightSelect;
extern ClassDesc& lightMix;

} // namespace Tamrix::Catalogue
