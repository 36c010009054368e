#include "tamrixmax/imageformats/tamrixexr.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/image/bitmapiterator.h"
#include "tamrixlib/image/imageio.h"
#include "tamrixlib/io/path.h"
#include "tamrixmax/imageformats/dummystorageio.h"
#include "tamrixmaxshared/bitmaps.h"

#include <engine/renderstate.h>

namespace Tamrix {

BMMRES TamrixExr::Write(const int frame) {
    const std::variant<String, BMMRES> name = getFrameFileName(frame);
    if (const BMMRES* failure = std::get_if<BMMRES>(&name)) {
        return *failure;
    }
    const Io::Path path(std::get<String>(name));
    if (const DummyStorageIo* device = DummyStorageIo::find(map); device && device->getOwner()) {
        return saveRenderState(*device->getOwner(), path) ? BMMRES_SUCCESS
                                                          : ProcessImageIOError(&bi, BMMRES_CANTSTORAGE);
    }
    try {
        const BitmapImpl<Rgb> pixels = Utils::bitmapToImage(map, {}, Utils::BitmapCopy::PARALLEL);
        saveImage(path, RgbBitmapIterator(pixels), true, ImageFormat::EXR, {SavePixelFormat::DEFAULT, true});
        return BMMRES_SUCCESS;
    } catch (const Exception& error) {
        return ProcessImageIOError(&bi, String::fromUtf8(error.what()).cStr());
    }
}

BitmapStorage* TamrixExr::Load(BitmapInfo* const info, Bitmap* const bitmap, BMMRES* const status) {
    *status = BMMRES_SUCCESS;
    BitmapImpl<Rgb, COLUMN_ORDER> color;
    BitmapImpl<float, COLUMN_ORDER> alpha;
    try {
        loadImage(Io::Path(String(info->Name())), color, &alpha, ImageFormat::EXR);
    } catch (const Exception&) {
        *status = ProcessImageIOError(info, BMMRES_INVALIDFORMAT);
        return nullptr;
    }
    const Pixel size = color.size();
    BitmapImpl<Rgb> rows(size);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            rows(x, y) = color(x, y).withAlpha(alpha.isEmpty() ? 1.f : alpha(x, y));
        }
    }
    info->SetWidth(size.x);
    info->SetHeight(size.y);
    info->SetType(BMM_FLOAT_RGBA_32);
    info->SetGamma(1.f);
    BitmapStorage* const storage = BMMCreateStorage(bitmap->Manager(), BMM_FLOAT_RGBA_32);
    if (!storage) {
        *status = ProcessImageIOError(info, BMMRES_CANTSTORAGE);
        return nullptr;
    }
    if (!storage->Allocate(info, bitmap->Manager(), BMM_OPEN_R)) {
        delete storage;
        *status = ProcessImageIOError(info, BMMRES_MEMORYERROR);
        return nullptr;
    }
    bitmap->SetStorage(storage);
    Utils::imageToBitmap(rows, bitmap, Utils::BitmapCopy::PARALLEL);
    openMode = BMM_OPEN_R;
    return storage;
}

} // namespace Tamrix
