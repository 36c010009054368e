// Choosing and opening the bitmap map's file, and telling the host's asset tracking about it.

#include "tamrixlib/ui/shell.h"
#include "tamrixlib/utility/debugprint.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxutils/bitmaptex/bitmaptex.h"
#include "tamrixmaxutils/framework/fileparam.h"

#include <host/interface.h>

namespace Tamrix {

namespace {

using Param = BitmapTexParam;

/// Where the dialog opens for a map that has no file yet.
String lastBrowsedFile;

String firstNonEmpty(const std::initializer_list<String> texts) {
    const auto found = std::ranges::find_if_not(texts, &String::isEmpty);
    return found == texts.end() ? String() : *found;
}

} // namespace

BOOL BitmapTex::SupportTexDisplay() {
    if (browseOnFirstDisplay) {
        browseForFile();
    }
    return TRUE;
}

void BitmapTex::browseForFile() {
    browseOnFirstDisplay = false;
    Interface& host = *GetCOREInterface();
    if (host.GetQuietMode()) {
        return;
    }
    const String imageFolder = String(host.GetDir(APP_IMAGE_DIR)) + Io::Path::NATIVE_SEPARATOR;
    BitmapInfo info(firstNonEmpty({getFilePath(0), getFilename(0), lastBrowsedFile, imageFolder}).cStr());
    if (const float gamma = pblock->GetFloat(Param::GAMMA); gamma != AUTOMATIC_GAMMA) {
        info.SetCustomGamma(gamma);
        info.SetCustomFlag(BMM_CUSTOM_GAMMA);
    }
    if (!TheManager->SelectFileInputEx(&info, host.GetMAXHWnd())) {
        return;
    }
    pblock->SetValue(Param::FILENAME, 0, info.GetAsset());
    pblock->SetValue(Param::GAMMA, 0,
                     info.TestCustomFlags(BMM_CUSTOM_GAMMA) ? info.GetEffectiveGamma() : AUTOMATIC_GAMMA);
    lastBrowsedFile = fromMstr(info.GetAsset().GetFullFilePath());
}

void BitmapTex::openFile() {
    if (const String path = getFilePath(0); !path.isEmpty()) {
        Utils::openFileUi(Io::Path(path));
    }
}

void BitmapTex::revealFile() {
    if (const String path = getFilePath(0); !path.isEmpty()) {
        Utils::openFileInFolder(Io::Path(path));
    }
}

int BitmapTex::LoadMapFiles(const TimeValue t) {
    if (reloadRequested) {
        Interval valid = FOREVER;
        Update(t, valid);
    }
    return TexmapTemplate::LoadMapFiles(t);
}

String BitmapTex::getLoadProblem() const {
    return image && !reloadRequested && !image->isLoaded() ? image->getError() : String();
}

void BitmapTex::EnumAuxFiles(AssetEnumCallback& callback, const DWORD flags) {
    const Detail::FunctionElapsedTime timing("Tamrix::BitmapTex::EnumAuxFiles");
    if ((flags & FILE_ENUM_CHECK_AWORK1) && TestAFlag(A_WORK1)) {
        return;
    }
    if (getFilename(0).isEmpty()) {
    } else if (const String problem = getLoadProblem(); !problem.isEmpty()) {
        reportUnreadableFileParam(*pblock, Param::FILENAME, MaxSDK::AssetManagement::kBitmapAsset, callback, flags,
                                  problem);
    } else {
        reportFileParam(*pblock, Param::FILENAME, MaxSDK::AssetManagement::kBitmapAsset, callback, flags);
    }
    TexmapTemplate::EnumAuxFiles(callback, flags);
}

} // namespace Tamrix
