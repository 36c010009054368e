#pragma once

#include "tests/support/host/writeonlyformat.h"

#include <host/subsystem.h>
#include <windows/paths.h>

#include <fstream>
#include <vector>

namespace Testing {

/// A format of another vendor's that opens the file itself and writes it row by row in place, as such formats do.
class RowsFormat : public WriteOnlyFormat {
public:
    RowsFormat() : WriteOnlyFormat(u"rows", u"Rows File") {}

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
