#include "tamrixmax/imageformats/tamrixjpeg.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/io/wholefile.h"
#include "tamrixlib/utility/debugprint.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/imageformats/dummystorageio.h"
#include "tamrixmax/imageformats/exif.h"
#include "tamrixmax/imageformats/jpegencoder.h"

#include <engine/library.h>
#include <windows/commoncontrols.h>
#include <windows/dialogs.h>
#include <windows/dialogtemplate.h>
#include <windows/display.h>
#include <windows/messageids.h>
#include <windows/window.h>

#include <cmath>
#include <cstring>

namespace Tamrix {

namespace {

constexpr const char16_t* ZERO_WIDTH_SPACE = u"\u200B";
constexpr const MCHAR* EXTENSIONS[] = {u"jpg\u200B", u"jpe\u200B", u"jpeg\u200B", u"tjpg", u"tjp"};
constexpr float GAMMA = 0.45454544f;
constexpr int BYTE_MAX = 255;

// The settings dialog

constexpr int IDD_JPEG_CONTROL = 2507;
constexpr int IDC_QUALITY = 2416;
constexpr int IDC_QUALITY_VALUE = 2417;
constexpr int IDC_FILE_SIZE = 2418;
constexpr int IDC_SMOOTHING = 2419;
constexpr int IDC_SMOOTHING_VALUE = 2420;
constexpr int TIC_SPACING = 5;
constexpr int DIALOG_WIDTH = 260;
/// The trackbars' ranges: quality and file size from 1, smoothing from 0, all up to 100.
constexpr int LEAST_QUALITY = 1;
constexpr int LEAST_SMOOTHING = 0;
constexpr int MOST = 100;
/// Quality and file size move against each other.
constexpr int OPPOSITE = 101;

// clang-format off
const DialogResource JPEG_CONTROL_DIALOG(IDD_JPEG_CONTROL, u"Tamrix JPEG Image Control", {
    Dlg::group(u" Image Control ", {
        Dlg::row({Dlg::label(u"Quality:"), Dlg::label(IDC_QUALITY_VALUE, u"100")}),
        Dlg::row({Dlg::label(u"Worse"), Dlg::trackbar(IDC_QUALITY).fills(), Dlg::label(u"Best")}),
        Dlg::label(u"File Size"),
        Dlg::row({Dlg::label(u"Small"), Dlg::trackbar(IDC_FILE_SIZE).fills(), Dlg::label(u"Large")}),
        Dlg::row({Dlg::label(u"Smoothing:"), Dlg::label(IDC_SMOOTHING_VALUE, u"100")}),
        Dlg::row({Dlg::label(u"Normal"), Dlg::trackbar(IDC_SMOOTHING).fills(), Dlg::label(u"Max")}),
    }),
    Dlg::row({Dlg::space().fills(), Dlg::pushButton(IDOK, u"OK"), Dlg::pushButton(IDCANCEL, u"Cancel")}),
}, DIALOG_WIDTH);
// clang-format on

int getPosition(const HWND dialog, const int id) {
    return int(SendDlgItemMessageW(dialog, id, TBM_GETPOS, 0, 0));
}

void setTrackbar(const HWND dialog, const int id, const int low, const int high, const int position) {
    SendDlgItemMessageW(dialog, id, TBM_SETRANGE, TRUE, MAKELPARAM(low, high));
    SendDlgItemMessageW(dialog, id, TBM_SETTICFREQ, TIC_SPACING, 0);
    SendDlgItemMessageW(dialog, id, TBM_SETPOS, TRUE, position);
}

void showNumbers(const HWND dialog) {
    SetDlgItemTextW(dialog, IDC_QUALITY_VALUE, toStr(getPosition(dialog, IDC_QUALITY)).cStr());
    SetDlgItemTextW(dialog, IDC_SMOOTHING_VALUE, toStr(getPosition(dialog, IDC_SMOOTHING)).cStr());
}

void centreOverParent(const HWND dialog) {
    RECT own{};
    RECT parent{};
    if (GetParent(dialog) && GetWindowRect(dialog, &own) && GetWindowRect(GetParent(dialog), &parent)) {
        const int x = (parent.left + parent.right - (own.right - own.left)) / 2;
        const int y = (parent.top + parent.bottom - (own.bottom - own.top)) / 2;
        SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
}

} // namespace

class JpegControlDialog {
public:
    static INT_PTR CALLBACK procedure(const HWND dialog, const UINT message, const WPARAM wParam, const LPARAM lParam) {
        if (message == WM_INITDIALOG) {
            format = reinterpret_cast<TamrixJpeg*>(lParam);
        }
        return format ? handle(*format, dialog, message, wParam, lParam) : FALSE;
    }

private:
    static INT_PTR handle(TamrixJpeg& jpeg, const HWND dialog, const UINT message, const WPARAM wParam,
                          const LPARAM lParam) {
        switch (message) {
        case WM_INITDIALOG:
            centreOverParent(dialog);
            if (!jpeg.configured) {
                jpeg.ReadCfg();
            }
            setTrackbar(dialog, IDC_QUALITY, LEAST_QUALITY, MOST, jpeg.quality);
            setTrackbar(dialog, IDC_FILE_SIZE, LEAST_QUALITY, MOST, OPPOSITE - jpeg.quality);
            setTrackbar(dialog, IDC_SMOOTHING, LEAST_SMOOTHING, MOST, jpeg.smoothing);
            showNumbers(dialog);
            return TRUE;
        case WM_HSCROLL: {
            const auto sender = reinterpret_cast<HWND>(lParam);
            if (sender == GetDlgItem(dialog, IDC_QUALITY)) {
                SendDlgItemMessageW(dialog, IDC_FILE_SIZE, TBM_SETPOS, TRUE,
                                    OPPOSITE - getPosition(dialog, IDC_QUALITY));
            } else if (sender == GetDlgItem(dialog, IDC_FILE_SIZE)) {
                SendDlgItemMessageW(dialog, IDC_QUALITY, TBM_SETPOS, TRUE,
                                    OPPOSITE - getPosition(dialog, IDC_FILE_SIZE));
            } else if (sender != GetDlgItem(dialog, IDC_SMOOTHING)) {
                return FALSE;
            }
            showNumbers(dialog);
            return TRUE;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                jpeg.quality = std::uint8_t(getPosition(dialog, IDC_QUALITY));
                jpeg.smoothing = std::uint8_t(getPosition(dialog, IDC_SMOOTHING));
                jpeg.WriteCfg();
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, 0);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
        }
    }

    static inline TamrixJpeg* format = nullptr;
};

std::uint8_t toJpegByte(const float linear) {
    // A NaN fails both comparisons and ends up 0.
    const float clamped = std::max(0.f, std::min(1.f, linear));
    return std::uint8_t(std::pow(std::isnan(linear) ? 0.f : clamped, GAMMA) * float(BYTE_MAX));
}

TamrixJpeg::TamrixJpeg() {
    bi.SetDevice(JPEG_FORMAT_NAME);
}

int TamrixJpeg::ExtCount() {
    return int(std::size(EXTENSIONS));
}

const MCHAR* TamrixJpeg::Ext(const int index) {
    return index >= 0 && index < ExtCount() ? EXTENSIONS[index] : u"";
}

void TamrixJpeg::ShowAbout(HWND) {
    debugPrint("show about");
}

BOOL TamrixJpeg::ShowControl(const HWND parent, DWORD) {
    return DialogBoxParamW(MaxEnvironment::getModule(), MAKEINTRESOURCE(IDD_JPEG_CONTROL), parent,
                           JpegControlDialog::procedure, reinterpret_cast<LPARAM>(this)) > 0;
}

BOOL TamrixJpeg::LoadConfigure(void* const data, const DWORD size) {
    if (!data || size < CONFIGURATION_SIZE) {
        return FALSE;
    }
    const auto* const bytes = static_cast<const std::uint8_t*>(data);
    quality = bytes[0];
    smoothing = bytes[1];
    configured = bytes[2] != 0;
    return TRUE;
}

BOOL TamrixJpeg::SaveConfigure(void* const data) {
    if (!data) {
        return FALSE;
    }
    configured = true;
    auto* const bytes = static_cast<std::uint8_t*>(data);
    bytes[0] = quality;
    bytes[1] = smoothing;
    bytes[2] = 1;
    return TRUE;
}

BitmapStorage* TamrixJpeg::Load(BitmapInfo*, Bitmap*, BMMRES*) {
    TAMRIX_STOP();
}

Stack<std::uint8_t> TamrixJpeg::exifBlock() const {
    DummyStorageIo* const device = DummyStorageIo::find(map);
    if (!device) {
        return {};
    }
    const VrWarpData& warps = device->getWarpData();
    const String description = warps.toDescription(0.f);
    Exif::Writer writer;
    writer.main.setText(Exif::Tag::MAKE, u"Tamrix Renderer");
    writer.main.setText(Exif::Tag::MODEL, Library::getLibVersion());
    writer.exif.setText(Exif::Tag::MAKER_NOTE, description);
    writer.main.setText(Exif::Tag::IMAGE_DESCRIPTION, description);
    Stack<std::uint8_t> comment = Exif::toXpText(warps.toJson(0.f));
    const auto count = std::uint32_t(comment.size());
    writer.main.set(Exif::Tag::XP_COMMENT, Exif::Type::BYTE, count, std::move(comment));
    return writer.serialize();
}

BMMRES TamrixJpeg::Write(const int frame) {
    const std::variant<String, BMMRES> name = getFrameFileName(frame);
    if (const BMMRES* failure = std::get_if<BMMRES>(&name)) {
        return *failure;
    }
    String native = Io::Path(std::get<String>(name)).nativeStr();
    const int before = native.size();
    native.replaceAll(String(ZERO_WIDTH_SPACE), u"");
    // Only the names that the host's own JPEG format also offers are kept from replacing a file.
    const Io::Path target = native.size() < before ? Io::getUniqueFileName(Io::Path(native)) : Io::Path(native);

    const Stack<std::uint8_t> exif = exifBlock();
    JpegSettings settings{map ? map->Width() : 0, map ? map->Height() : 0, quality, smoothing, exif};
    Stack<BMM_Color_fl> linear(std::max(settings.width, 0));
    String failure;
    const Stack<std::uint8_t> file = encodeJpeg(
        settings,
        [&](const int y, const ArrayView<std::uint8_t> row) {
            std::fill(linear.begin(), linear.end(), BMM_Color_fl());
            map->GetLinearPixels(0, y, linear.size(), linear.data());
            for (int x = 0; x < linear.size(); ++x) {
                row[3 * x] = toJpegByte(linear[x].r);
                row[3 * x + 1] = toJpegByte(linear[x].g);
                row[3 * x + 2] = toJpegByte(linear[x].b);
            }
        },
        &failure);
    if (file.isEmpty()) {
        // The code stays the encoder's failure; the user learns the reason.
        ProcessImageIOError(&bi, (u"The JPEG encoder failed. " + failure).cStr());
        return BMMRES_INTERNALERROR;
    }
    try {
        Io::writeBinaryFile(target, file);
    } catch (const Exception&) {
        return BMMRES_INTERNALERROR;
    }
    return BMMRES_SUCCESS;
}

} // namespace Tamrix
