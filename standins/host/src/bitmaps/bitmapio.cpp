#include <host/bitmapio.h>
#include <host/interface.h>
#include <host/log.h>
#include <windows/paths.h>

#include <fstream>
#include <iterator>

namespace {

const MCHAR* describe(const int code) {
    switch (code) {
    case BMMRES_FILENOTFOUND:
        return u"The file was not found";
    case BMMRES_MEMORYERROR:
        return u"There is not enough memory for the image";
    case BMMRES_NODRIVER:
        return u"No image format has this file extension";
    case BMMRES_INVALIDFORMAT:
    case BMMRES_BADFILEHEADER:
        return u"The file is not an image of this format";
    case BMMRES_NUMBEREDFILENAMEERROR:
        return u"The frame number cannot be put into the file name";
    case BMMRES_CANTSTORAGE:
        return u"The image cannot be stored";
    default:
        return u"The file cannot be read or written";
    }
}

std::string configurationPath(BitmapIO& format) {
    const MSTR folder = GetCOREInterface()->GetDir(APP_PLUGCFG_DIR);
    return WindowsStandin::realPath((folder + u"\\" + format.LongDesc() + u".cfg").str());
}

} // namespace

BOOL BitmapIO::ReadCfg() {
    std::ifstream file(configurationPath(*this), std::ios::binary);
    std::vector<char> data(std::istreambuf_iterator<char>(file), {});
    // Formats trust the size, so a file of another size must not reach them.
    return !data.empty() && data.size() == EvaluateConfigure() && LoadConfigure(data.data(), DWORD(data.size()));
}

void BitmapIO::WriteCfg() {
    std::vector<char> data(EvaluateConfigure());
    if (!data.empty() && SaveConfigure(data.data())) {
        std::ofstream(configurationPath(*this), std::ios::binary).write(data.data(), std::ssize(data));
    }
}

BMMRES BitmapIO::OpenOutput(BitmapInfo* info, Bitmap* bitmap) {
    bi = *info;
    map = bitmap;
    openMode = BMM_OPEN_W;
    return BMMRES_SUCCESS;
}

BMMRES BitmapIO::Write(int) {
    return ProcessImageIOError(&bi, u"This format cannot be written");
}

BMMRES BitmapIO::ProcessImageIOError(BitmapInfo* info, const int code) {
    ProcessImageIOError(info, describe(code));
    return BMMRES(code);
}

BMMRES BitmapIO::ProcessImageIOError(BitmapInfo* info, const MCHAR* text) {
    GetCOREInterface()->Log()->LogEntry(SYSLOG_ERROR, DISPLAY_DIALOG, u"Image I/O Error",
                                        MSTR(info->Name()) + u": " + text);
    return BMMRES_ERRORTAKENCARE;
}
