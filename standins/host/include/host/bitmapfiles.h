#pragma once

// Saving a bitmap in one step, as the host's own windows and its render driver do.

#include <host/bitmap.h>

#include <functional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace HostStandin {

/// Whether some format has the extension of this name.
HOST_API bool canSaveImage(const MCHAR* fileName);
/// The extensions of the formats that save that can be typed (letters and digits), in lower case, sorted, each once.
HOST_API std::vector<std::string> savedExtensions();
/// Opens an output, writes and closes it. The reason for a failure is in the log.
HOST_API bool saveImage(Bitmap& bitmap, BitmapInfo info);
/// How a picture is saved when only its name is given: OpenEXR gets the alpha channel, and the formats for looking
/// at stay opaque, so that they show the background as the frame buffer does.
HOST_API BitmapInfo pictureFile(const MCHAR* fileName);

/// What a picture file holds beyond what its extension says.
struct PictureOptions {
    /// OpenEXR with 16-bit floats in the place of 32-bit ones.
    bool halfFloat = false;
    /// 8 or 16 bits a channel, for PNG and TIFF.
    int bits = 8;
    /// An alpha channel for PNG, TIFF and Targa. OpenEXR always has one.
    bool alpha = false;
};

/// Throws HostError, naming the option, when the file's format has no such option.
HOST_API BitmapInfo pictureFile(const MCHAR* fileName, const PictureOptions& options);

/// A picture that goes into another one's OpenEXR file, as the channels NAME.R, NAME.G, NAME.B and NAME.A.
struct ImageLayer {
    MSTR name;
    Bitmap* bitmap = nullptr;
};

/// Whether the format of this name takes layers: OpenEXR does.
HOST_API bool canHaveLayers(const MCHAR* fileName);
/// Like saveImage, with `layers` after the picture's own channels. Only OpenEXR takes layers.
HOST_API bool saveImage(Bitmap& bitmap, BitmapInfo info, std::span<const ImageLayer> layers);

/// A value that a picture file keeps beside its pixels.
struct PictureNote {
    std::string name;
    std::variant<std::string, int, float> value;
};

/// Hands notes to the saves that run on this thread while it lives. Each save asks for them as it writes, so that they
/// can tell how the picture came about. "Software" and "ImageDescription" are kept by PNG, JPEG, TIFF, Targa and
/// OpenEXR; other names by OpenEXR, and by PNG as texts. BMP and Radiance files keep none.
class HOST_API NoteScope {
public:
    explicit NoteScope(std::function<std::vector<PictureNote>()> notes);
    NoteScope(const NoteScope&) = delete;
    ~NoteScope();

private:
    const std::function<std::vector<PictureNote>()>* const outer;
    const std::function<std::vector<PictureNote>()> notes;
};

} // namespace HostStandin
