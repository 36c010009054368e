#include "tamrixmax/imageformats/imageformats.h"

#include "tamrixlib/common/check.h"
#include "tamrixmax/imageformats/tamrixexr.h"
#include "tamrixmax/imageformats/tamrixjpeg.h"

namespace Tamrix {

namespace {

ImageFormatClassDesc<TamrixExr> exrClass(EXR_FORMAT);
ImageFormatClassDesc<TamrixJpeg> jpegClass(JPEG_FORMAT);

} // namespace

int getImageFormatClassDescCount() {
    return 2;
}

ClassDesc* getImageFormatClassDesc(const int index) {
    TAMRIX_CHECK(index == 0 || index == 1);
    return index == 0 ? static_cast<ClassDesc*>(&exrClass) : &jpegClass;
}

} // namespace Tamrix
