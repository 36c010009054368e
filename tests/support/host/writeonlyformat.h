#pragma once

#include <host/bitmapio.h>

namespace Testing {

/// An image format of another vendor's that only writes, of one extension: what is left is its `Write`.
class WriteOnlyFormat : public BitmapIO {
public:
    WriteOnlyFormat(const MCHAR* extension, const MCHAR* description)
        : extension(extension), description(description) {}

    int ExtCount() override { return 1; }
    const MCHAR* Ext(int) override { return extension; }
    const MCHAR* LongDesc() override { return description; }
    const MCHAR* ShortDesc() override { return description; }
    const MCHAR* AuthorName() override { return u""; }
    const MCHAR* CopyrightMessage() override { return u""; }
    unsigned Version() override { return 0; }
    int Capability() override { return BMMIO_WRITER | BMMIO_EXTENSION; }
    void ShowAbout(HWND) override {}
    DWORD EvaluateConfigure() override { return 0; }
    BOOL LoadConfigure(void*, DWORD) override { return TRUE; }
    BOOL SaveConfigure(void*) override { return TRUE; }
    BMMRES GetImageInfo(BitmapInfo*) override { return BMMRES_SUCCESS; }
    BitmapStorage* Load(BitmapInfo*, Bitmap*, BMMRES*) override { return nullptr; }

private:
    const MCHAR* const extension;
    const MCHAR* const description;
};

} // namespace Testing
