#pragma once

class Bitmap;
class BitmapInfo;

namespace Tamrix {

class IFrameBuffer;

/// Saves the beauty under the name of `output`, and each render element beside it with "_" and its name, as the user
/// sees them. Only the beauty takes along the render state that `source` carries. Tries every channel, and answers
/// whether all were written.
bool saveAllVfbElements(const IFrameBuffer& frameBuffer, Bitmap* source, const BitmapInfo& output);

} // namespace Tamrix
