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

} // namespace Tamrix::Catalogue
