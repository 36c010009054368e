#include "standins/host/src/bitmaps/filebackup.h"
#include "standins/host/src/bitmaps/filename.h"
#include "standins/host/src/bitmaps/formats.h"
#include "standins/host/src/bitmaps/window.h"

#include <host/bitmap.h>

using namespace HostStandin;

Bitmap::Bitmap() = default;
Bitmap::~Bitmap() = default;

void Bitmap::DeleteThis() {
    DeleteOutputs();
    UnDisplay();
    delete this;
}

BitmapManager* Bitmap::Manager() const {
    return TheManager;
}

void Bitmap::SetStorage(BitmapStorage* newStorage) {
    if (newStorage != storage.get()) {
        storage.reset(newStorage);
        if (notify) {
            notify->Changed(0);
        }
    }
}

BMMRES Bitmap::OpenOutput(BitmapInfo* info) {
    Format format = findFormat(*info, BMMIO_WRITER);
    if (!format) {
        return BitmapIO::ProcessImageIOError(info, BMMRES_NODRIVER);
    }
    if (!storage) {
        return BitmapIO::ProcessImageIOError(info, BMMRES_CANTSTORAGE);
    }
    info->SetDevice(format->LongDesc());
    format->ReadCfg();
    const BMMRES result = format->OpenOutput(info, this);
    if (result == BMMRES_SUCCESS) {
        outputs.push_back(std::move(format));
    }
    return result;
}

BMMRES Bitmap::Write(BitmapInfo* info, const int frame) {
    BitmapIO* output = FindOutput(info);
    if (!output || output->OpenMode() != BMM_OPEN_W) {
        return BMMRES_NODRIVER;
    }
    if (commitsWholeFiles(*output)) {
        return output->Write(frame);
    }
    FileBackup backup(numberedFileName(info->Name(), frame).str());
    if (!backup.isReady()) {
        return BitmapIO::ProcessImageIOError(info, u"The existing file cannot be replaced");
    }
    const BMMRES result = output->Write(frame);
    if (result == BMMRES_SUCCESS) {
        backup.keepChanges();
    }
    return result;
}

int Bitmap::Close(BitmapInfo* info, const int flag) {
    BitmapIO* output = FindOutput(info);
    if (!output) {
        return FALSE;
    }
    const int result = output->Close(flag);
    RemoveOutput(output);
    return result;
}

BOOL Bitmap::AddOutput(BitmapIO* output) {
    if (!output || std::ranges::count(outputs, output, &Format::get)) {
        return FALSE;
    }
    outputs.emplace_back(output);
    return TRUE;
}

BitmapIO* Bitmap::FindOutput(BitmapInfo* info) const {
    const auto found = std::ranges::find_if(outputs, [info](const Format& output) {
        return MSTR(output->bi.Name()) == info->Name() && MSTR(output->bi.Device()) == info->Device();
    });
    return found == outputs.end() ? nullptr : found->get();
}

BOOL Bitmap::RemoveOutput(BitmapIO* output, const BOOL deleteIt) {
    const auto found = std::ranges::find(outputs, output, &Format::get);
    if (found == outputs.end()) {
        return FALSE;
    }
    // Out of the list first: an output's destructor may come back to this bitmap.
    found->release();
    outputs.erase(found);
    if (deleteIt) {
        delete output;
    }
    return TRUE;
}

void Bitmap::DeleteOutputs() {
    while (!outputs.empty()) {
        RemoveOutput(outputs.front().get());
    }
}

int Bitmap::Display(const MCHAR* title, const int position, const BOOL autonomous, const BOOL saveButton,
                    CropCallback* crop) {
    if (!storage) {
        return 0;
    }
    DisplayRecord request{title, position, autonomous != FALSE, saveButton != FALSE, crop};
    if (window && window->shows(request)) {
        window->refresh();
    } else {
        UnDisplay();
        window = std::make_unique<BitmapWindow>(*this, std::move(request));
    }
    return 1;
}

int Bitmap::UnDisplay() {
    window.reset();
    return 1;
}

void Bitmap::RefreshWindow(const RECT*) {
    if (window) {
        window->refresh();
    }
}
