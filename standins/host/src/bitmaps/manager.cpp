#include "standins/host/src/bitmaps/filename.h"
#include "standins/host/src/bitmaps/formats.h"

#include <host/bitmap.h>
#include <host/bitmapfiles.h>
#include <host/interface.h>
#include <windows/filedialogs.h>
#include <windows/toolkit.h>

#include <algorithm>
#include <cctype>
#include <set>

using namespace HostStandin;

namespace {

BitmapManager manager;

std::u16string patternsOf(BitmapIO& format) {
    std::u16string patterns;
    for (int i = 0; i < format.ExtCount(); ++i) {
        patterns.append(i == 0 ? u"*." : u";*.").append(format.Ext(i));
    }
    return patterns;
}

std::u16string filterFor(const int capability) {
    std::u16string all;
    std::u16string each;
    for (const Format& format : allFormats()) {
        if (format->Capability() & capability) {
            all.append(all.empty() ? u"" : u";").append(patternsOf(*format));
            each.append(u"|").append(format->LongDesc()).append(u"|").append(patternsOf(*format));
        }
    }
    return u"All Formats|" + all + each;
}

/// Sets the name of `info` and clears its device.
bool askForFile(BitmapInfo& info, const HWND parent, FileDialogRequest request) {
    const std::u16string_view current = info.Name();
    const std::size_t nameStart = namePosition(current);
    request.directory = nameStart > 0 ? current.substr(0, nameStart) : GetCOREInterface()->GetDir(APP_IMAGE_DIR);
    request.fileName = current.substr(nameStart);
    const std::vector<std::u16string> chosen = ShowFileDialog(wxFindWinFromHandle(parent), request);
    if (chosen.empty()) {
        return false;
    }
    info.SetName(chosen.front().c_str());
    info.SetDevice(nullptr);
    return true;
}

} // namespace

BitmapManager* const TheManager = &manager;

Bitmap* BitmapManager::Create(BitmapInfo* info) {
    std::unique_ptr<BitmapStorage> storage(BMMCreateStorage(this, info->Type()));
    if (!storage || !storage->Allocate(info, this, BMM_OPEN_W)) {
        return nullptr;
    }
    auto* bitmap = new Bitmap;
    bitmap->SetStorage(storage.release());
    return bitmap;
}

Bitmap* BitmapManager::Load(BitmapInfo* info, BMMRES* status) {
    BMMRES unwanted = BMMRES_SUCCESS;
    BMMRES& result = status ? *status : unwanted;
    // A file that is there but no image gets its own status below.
    const MSTR path = info->GetAsset().GetFullFilePath();
    if (path.isNull()) {
        result = BMMRES_FILENOTFOUND;
        return nullptr;
    }
    info->SetName(path);

    Format format = findFormat(*info, BMMIO_READER);
    if (!format) {
        // Any of the host's own formats reads whatever OpenImageIO recognises.
        format = std::move(builtInFormats().front());
    }
    OwnedBitmap bitmap(new Bitmap);
    result = BMMRES_SUCCESS;
    BitmapStorage* storage = format->Load(info, bitmap.get(), &result);
    if (!storage) {
        return nullptr;
    }
    bitmap->SetStorage(storage);
    return bitmap.release();
}

BOOL BitmapManager::SelectFileInputEx(BitmapInfo* info, const HWND parent, const MCHAR* title) {
    return askForFile(*info, parent,
                      {.title = title ? title : u"Select Bitmap Image File", .filter = filterFor(BMMIO_READER)});
}

BOOL BitmapManager::SelectFileOutput(BitmapInfo* info, const HWND parent, const MCHAR* title) {
    BitmapInfo chosen = *info;
    if (!askForFile(chosen, parent,
                    {.kind = FileDialogRequest::Kind::SAVE,
                     .title = title ? title : u"Save Image",
                     .filter = filterFor(BMMIO_WRITER),
                     .askBeforeOverwriting = true})) {
        return FALSE;
    }
    if (const Format format = findFormat(chosen, BMMIO_WRITER)) {
        chosen.SetDevice(format->LongDesc());
        const bool asksForSettings = (format->Capability() & BMMIO_CONTROLWRITE) && !GetCOREInterface()->GetQuietMode();
        if (asksForSettings && !format->ShowControl(parent, BMMIO_CONTROLWRITE)) {
            return FALSE;
        }
    }
    *info = chosen;
    return TRUE;
}

namespace HostStandin {

bool canSaveImage(const MCHAR* fileName) {
    return findFormat(BitmapInfo(fileName), BMMIO_WRITER) != nullptr;
}

std::vector<std::string> savedExtensions() {
    std::set<std::string> extensions;
    for (const Format& format : allFormats()) {
        for (int i = 0; (format->Capability() & BMMIO_WRITER) && i < format->ExtCount(); ++i) {
            std::string extension = MSTR(format->Ext(i)).ToUTF8();
            // A format may also claim a name that nobody types, with an invisible character, so as to leave the
            // plain one to another format.
            if (!std::ranges::all_of(extension, [](const unsigned char c) { return std::isalnum(c) != 0; })) {
                continue;
            }
            std::ranges::transform(extension, extension.begin(), [](const unsigned char c) { return std::tolower(c); });
            extensions.insert(std::move(extension));
        }
    }
    return {extensions.begin(), extensions.end()};
}

bool saveImage(Bitmap& bitmap, BitmapInfo info) {
    if (bitmap.OpenOutput(&info) != BMMRES_SUCCESS) {
        return false;
    }
    BMMRES result = BMMRES_INTERNALERROR;
    try {
        result = bitmap.Write(&info);
    } catch (const std::exception& error) {
        BitmapIO::ProcessImageIOError(&info, MSTR::FromUTF8(error.what()));
    }
    bitmap.Close(&info, result == BMMRES_SUCCESS ? BMM_CLOSE_COMPLETE : BMM_CLOSE_ABANDON);
    return result == BMMRES_SUCCESS;
}

BitmapInfo pictureFile(const MCHAR* fileName) {
    BitmapInfo info(fileName);
    if (extensionOf(fileName).EqualsNoCase(u"exr")) {
        info.SetFlags(MAP_HAS_ALPHA);
    }
    return info;
}

} // namespace HostStandin
