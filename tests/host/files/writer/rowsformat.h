#pragma once

#include <host/bitmapio.h>
#include <host/subsystem.h>
#include <windows/paths.h>

#include <fstream>
#include <vector>

namespace Testing {

/// A format of another vendor's that opens the file itself and writes it row by row in place, as such formats do.
class RowsFormat : public BitmapIO {
public:
    int ExtCount() override { return 1; }
    const MCHAR* Ext(int) override { return u"rows"; }
    const MCHAR* LongDesc() override { return u"Rows File"; }
    const MCHAR* ShortDesc() override { return LongDesc(); }
    const MCHAR* AuthorName() override { return u""; }
    const MCHAR* CopyrightMessage() override { return u""; }
    unsigned Version() override { return 1; }
    int Capability() override { return BMMIO_WRITER | BMMIO_EXTENSION; }
    void ShowAbout(HWND) override {}
    DWORD EvaluateConfigure() override { return 0; }
    BOOL LoadConfigure(void*, DWORD) override { return TRUE; }
    BOOL SaveConfigure(void*) override { return TRUE; }
    BMMRES GetImageInfo(BitmapInfo*) override { return BMMRES_SUCCESS; }
    BitmapStorage* Load(BitmapInfo*, Bitmap*, BMMRES*) override { return nullptr; }

    BMMRES Write(int) override {
        std::ofstream file(WindowsStandin::realPath(bi.Name()), std::ios::binary | std::ios::trunc);
        std::vector<BMM_Color_64> row(map->Width());
        for (int y = 0; y < map->Height() && file; ++y) {
            map->GetPixels(0, y, map->Width(), row.data());
            file.write(reinterpret_cast<const char*>(row.data()), std::streamsize(row.size() * sizeof(row[0])));
            file.flush();
        }
        return file ? BMMRES_SUCCESS : ProcessImageIOError(&bi, BMMRES_IOERROR);
    }
};

inline HostStandin::BuiltInClass<RowsFormat> rowsFormatClass(BMM_IO_CLASS_ID, Class_ID(0x526f7773, 0x46696c65),
                                                             u"RowsFile");

} // namespace Testing
