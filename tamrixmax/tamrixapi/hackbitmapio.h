#pragma once

#include "tamrixlib/containers/string.h"
#include "tamrixmax/imageformats/outputonlyio.h"

namespace Tamrix {

/// Tells its owner that a bitmap is about to go. The host has no notification for that, but a bitmap deletes its
/// outputs first, so this poses as one: hand it to Bitmap::AddOutput, which takes it over.
///
/// The owner gets `notifyMapChanged(HackBitmapIo*, const String& fileName)`. One that goes first must `detach`.
template <typename TOwner>
class HackBitmapIo final : public OutputOnlyIo {
public:
    explicit HackBitmapIo(TOwner* owner, String fileName = {}) : owner(owner), fileName(std::move(fileName)) {}

    ~HackBitmapIo() override {
        if (owner) {
            owner->notifyMapChanged(this, fileName);
        }
    }

    void detach() { owner = nullptr; }

private:
    TOwner* owner;
    const String fileName;
};

} // namespace Tamrix
