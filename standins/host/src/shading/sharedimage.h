#pragma once

#include <host/bitmap.h>

namespace HostStandin {

/// An image file in memory, once for all the maps that use it and their clones.
class SharedImage {
public:
    /// Any thread may ask. The answer is never null, even for a file that cannot be read.
    static std::shared_ptr<SharedImage> open(const MSTR& fullPath);

    explicit SharedImage(const MSTR& fullPath);
    ~SharedImage();

    /// Null when the file could not be read.
    Bitmap* bitmap() const { return loaded.get(); }
    const std::shared_ptr<PBBitmap>& asParameter() const { return parameter; }
    /// Deletes the bitmap, which its outputs get to know, and reads the file again.
    void reload();

private:
    const MSTR path;
    const std::shared_ptr<PBBitmap> parameter = std::make_shared<PBBitmap>();
    OwnedBitmap loaded;
};

} // namespace HostStandin
