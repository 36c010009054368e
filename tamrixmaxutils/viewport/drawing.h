#pragma once

// Small services for an object's Display and Snap, and for a material's viewport textures.

#include <host/color.h>
#include <host/math.h>
#include <host/types.h>

class GraphicsWindow;
class INode;
class ViewExp;
struct BITMAPINFO;
struct SnapInfo;

namespace Tamrix::Utils {

/// Whether the viewports draw render items. If not, they call Display.
bool isRetainedModeEnabled();

/// The twelve edges, in the window's current transform and line colour.
void drawBoxWire(GraphicsWindow* gw, const Box3& box);

/// The Snap of an object that offers only its origin.
void snapToPivot(TimeValue t, const INode* node, SnapInfo* snap, const IPoint2* mouse, ViewExp* view);

/// Turns each colour of a 32-bit bitmap into `colour * scale + offset`, where 1 is white. Alpha stays.
void tintDib(const Color& offset, const Point3& scale, BITMAPINFO* dib);

} // namespace Tamrix::Utils
