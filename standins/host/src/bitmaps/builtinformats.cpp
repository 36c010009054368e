#include "standins/host/src/bitmaps/channellayout.h"
#include "standins/host/src/bitmaps/encoding.h"
#include "standins/host/src/bitmaps/filename.h"
#include "standins/host/src/bitmaps/formats.h"
#include "standins/host/src/files/wholefile.h"

#include <windows/memory.h>
#include <windows/paths.h>

#include <OpenImageIO/filesystem.h>
#include <OpenImageIO/imageio.h>
#include <host/lifecycle.h>

#include <array>
#include <cerrno>

namespace HostStandin {
namespace {

struct FormatRow {
    const MCHAR* description;
    const char* library;
    std::array<const MCHAR*, 3> extensions;
    bool hasAlpha;
    /// What a file holds, unless it can and should be deeper.
    OIIO::TypeDesc::BASETYPE type;
    bool has16Bits = false;
    /// Half floats, and more layers than the picture's own.
    bool takesLayers = false;
};

constexpr FormatRow FORMATS[] = {
    {u"PNG Image File", "png", {u"png"}, true, OIIO::TypeDesc::UINT8, true},
    {u"JPEG File", "jpeg", {u"jpg", u"jpeg", u"jpe"}, false, OIIO::TypeDesc::UINT8},
    {u"OpenEXR Image File", "openexr", {u"exr"}, true, OIIO::TypeDesc::FLOAT, false, true},
    {u"Radiance Image File (HDRI)", "hdr", {u"hdr"}, false, OIIO::TypeDesc::FLOAT},
    {u"TIF Image File", "tiff", {u"tif", u"tiff"}, true, OIIO::TypeDesc::UINT8, true},
    {u"Targa Image File", "targa", {u"tga"}, true, OIIO::TypeDesc::UINT8},
    {u"BMP Image File", "bmp", {u"bmp"}, false, OIIO::TypeDesc::UINT8},
};

/// Colours are read and written as they stand, whatever the format thinks of alpha.
constexpr const char* LEAVE_ALPHA_ALONE = "oiio:UnassociatedAlpha";

float fileGamma(const BitmapInfo& info, const bool isFloat, const float setting) {
    if (info.TestCustomFlags(BMM_CUSTOM_GAMMA) && info.GetCustomGamma() > 0.f) {
        return info.GetCustomGamma();
    }
    return isFloat || !gammaMgr.IsEnabled() ? 1.f : setting;
}

std::uint64_t physicalMemory() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof(status);
    return GlobalMemoryStatusEx(&status) ? status.ullTotalPhys : std::numeric_limits<std::uint64_t>::max();
}

/// What the reader may allocate besides the pixels that it is asked for: it converts from a copy in the file's own
/// format, of the whole image or of as many rows as it converts at once, however few the image has.
std::uint64_t conversionBytes(const OIIO::ImageSpec& spec) {
    constexpr std::uint64_t ROWS_CONVERTED_AT_ONCE = 256;
    return std::max<std::uint64_t>(spec.image_bytes(true), ROWS_CONVERTED_AT_ONCE * spec.scanline_bytes(true));
}

AColor expanded(const float* channels, const int count) {
    return count >= 3 ? AColor(channels[0], channels[1], channels[2], count >= 4 ? channels[3] : 1.f)
                      : AColor(channels[0], channels[0], channels[0], count == 2 ? channels[1] : 1.f);
}

class BuiltInFormat : public BitmapIO {
public:
    explicit BuiltInFormat(const FormatRow& row) : row(row) {}

    int ExtCount() override { return int(row.extensions.size() - std::ranges::count(row.extensions, nullptr)); }
    const MCHAR* Ext(const int index) override { return row.extensions.at(index); }
    const MCHAR* LongDesc() override { return row.description; }
    const MCHAR* ShortDesc() override { return Ext(0); }
    const MCHAR* AuthorName() override { return u"OpenImageIO"; }
    const MCHAR* CopyrightMessage() override { return u""; }
    unsigned Version() override { return OIIO_VERSION; }
    int Capability() override { return BMMIO_READER | BMMIO_WRITER | BMMIO_EXTENSION; }

    // These formats have neither settings nor anything to say about themselves.
    void ShowAbout(HWND) override {}
    DWORD EvaluateConfigure() override { return 0; }
    BOOL LoadConfigure(void*, DWORD) override { return TRUE; }
    BOOL SaveConfigure(void*) override { return TRUE; }

    BMMRES GetImageInfo(BitmapInfo* info) override { return open(*info) ? BMMRES_SUCCESS : BMMRES_INVALIDFORMAT; }

    BitmapStorage* Load(BitmapInfo* info, Bitmap* bitmap, BMMRES* status) override {
        const std::unique_ptr<OIIO::ImageInput> input = open(*info);
        if (!input) {
            *status = ProcessImageIOError(info, BMMRES_INVALIDFORMAT);
            return nullptr;
        }
        // A header may claim more pixels than memory holds: that fails this load only. Asked of the allocator, it
        // might end the process instead of failing.
        if (const std::uint64_t pixels = std::uint64_t(info->Width()) * std::uint64_t(info->Height());
            pixels * (sizeof(AColor) + sizeof(float) * usedChannels(input->spec())) + conversionBytes(input->spec()) >
            physicalMemory()) {
            *status = ProcessImageIOError(info, BMMRES_MEMORYERROR);
            return nullptr;
        }
        try {
            auto storage = std::make_unique<BitmapStorage>(info->Type());
            if (!storage->Allocate(info, bitmap->Manager(), BMM_OPEN_R)) {
                *status = ProcessImageIOError(info, BMMRES_MEMORYERROR);
                return nullptr;
            }
            if (const std::string error = readPixels(*input, *storage); !error.empty()) {
                *status = ProcessImageIOError(info, MSTR::FromUTF8(error));
                return nullptr;
            }
            *status = BMMRES_SUCCESS;
            return storage.release();
        } catch (const std::bad_alloc&) {
            *status = ProcessImageIOError(info, BMMRES_MEMORYERROR);
            return nullptr;
        } catch (const std::length_error&) {
            *status = ProcessImageIOError(info, BMMRES_MEMORYERROR);
            return nullptr;
        }
    }

    /// The picture takes the place of the file only when it is whole and on the disk; a failure leaves the file as it
    /// was. The library loses the errors of a full disk, and its JPEG writer crashes on one, so the writers that can
    /// write into memory do, and what the others wrote into the temporary file is read back before it counts.
    BMMRES Write(const int frame) override {
        // Outlives the writer, which may still write while it is destroyed.
        OIIO::Filesystem::IOVecOutput encoded;
        const std::unique_ptr<OIIO::ImageOutput> output = OIIO::ImageOutput::create(row.library);
        if (!output) {
            return ProcessImageIOError(&bi, MSTR::FromUTF8(OIIO::geterror()));
        }
        try {
            PartialFile file(numberedFileName(bi.Name(), frame));
            const bool inMemory = output->supports("ioproxy") && output->set_ioproxy(&encoded);
            if (!writePixels(*output, file.path())) {
                return ProcessImageIOError(&bi, MSTR::FromUTF8(output->geterror()));
            }
            if (inMemory) {
                file.write(std::span<const BYTE>(encoded.buffer()));
            } else if (!readsBack(file.path())) {
                return ProcessImageIOError(&bi, u"The written picture cannot be read back.");
            }
            file.commit();
            return BMMRES_SUCCESS;
        } catch (const HostError& error) {
            return ProcessImageIOError(&bi, MSTR::FromUTF8(error.what()));
        }
    }

private:
    /// Goes by what is in the file, should the extension be wrong, and describes it in `info`.
    static std::unique_ptr<OIIO::ImageInput> open(BitmapInfo& info) {
        OIIO::ImageSpec options;
        options.attribute(LEAVE_ALPHA_ALONE, 1);
        std::unique_ptr<OIIO::ImageInput> input =
            OIIO::ImageInput::open(WindowsStandin::realPath(info.Name()), &options);
        if (!input || input->spec().nchannels < 1 || input->spec().depth != 1) {
            OIIO::geterror();
            return nullptr;
        }
        const OIIO::ImageSpec& spec = input->spec();
        const bool isFloat = spec.format.is_floating_point();
        info.SetWidth(spec.width);
        info.SetHeight(spec.height);
        info.SetType(isFloat ? BMM_FLOAT_RGBA_32 : spec.format.size() == 1 ? BMM_TRUE_32 : BMM_TRUE_64);
        info.SetGamma(fileGamma(info, isFloat, gammaMgr.GetFileInGamma()));
        info.ResetFlags(MAP_HAS_ALPHA);
        info.SetFlags(usedChannels(spec) % 2 == 0 ? MAP_HAS_ALPHA : 0);
        return input;
    }

    /// Grey or colour, and alpha when it comes next.
    static int usedChannels(const OIIO::ImageSpec& spec) {
        const int colors = spec.nchannels >= 3 ? 3 : 1;
        return spec.alpha_channel == colors ? colors + 1 : colors;
    }

    /// What the reader and the library said went wrong, both being cleared. Some readers answer that they read a file
    /// that was cut short and do not count their own error: only its text tells.
    static std::string takeErrors(const OIIO::ImageInput& input) {
        std::string error = input.geterror();
        const std::string library = OIIO::geterror();
        if (!library.empty() && error.find(library) == std::string::npos) {
            error += (error.empty() ? "" : "; ") + library;
        }
        return error;
    }

    /// Empty when the pixels were read, else why not.
    static std::string readPixels(OIIO::ImageInput& input, BitmapStorage& storage) {
        const int channels = usedChannels(input.spec());
        std::vector<float> values(std::size_t(storage.Width()) * storage.Height() * channels);
        takeErrors(input);
        const bool wasRead = input.read_image(0, 0, 0, channels, OIIO::TypeDesc::FLOAT, values.data());
        if (std::string error = takeErrors(input); !wasRead || !error.empty()) {
            return error.empty() ? "the pixels cannot be read" : error;
        }
        const float* next = values.data();
        std::vector<AColor> line(storage.Width());
        for (int y = 0; y < storage.Height(); ++y) {
            for (AColor& pixel : line) {
                pixel = expanded(std::exchange(next, next + channels), channels);
            }
            storage.PutPixels(0, y, storage.Width(), line.data());
        }
        return {};
    }

    static bool readsBack(const std::string& path) {
        const std::unique_ptr<OIIO::ImageInput> input = OIIO::ImageInput::open(path);
        std::vector<float> values;
        if (input) {
            const OIIO::ImageSpec& spec = input->spec();
            values.resize(std::size_t(spec.width) * spec.height * spec.nchannels);
        }
        if (input) {
            takeErrors(*input);
        }
        const bool whole =
            input && input->read_image(0, 0, 0, -1, OIIO::TypeDesc::FLOAT, values.data()) && takeErrors(*input).empty();
        OIIO::geterror();
        return whole;
    }

    bool writePixels(OIIO::ImageOutput& output, const std::string& path) const {
        const bool isFloat = row.type == OIIO::TypeDesc::FLOAT;
        const FileLayout layout(bi, *map, {row.type, row.hasAlpha, row.has16Bits, row.takesLayers});
        OIIO::ImageSpec spec = layout.spec();
        spec.attribute(LEAVE_ALPHA_ALONE, 1);
        errno = 0;
        if (!output.open(path, spec)) {
            return failedWithSystemReason(output);
        }
        const float gamma = fileGamma(bi, isFloat, gammaMgr.GetFileOutGamma());
        std::vector<float> line;
        for (int y = 0; y < map->Height(); ++y) {
            layout.fill(y, gamma, line);
            if (!output.write_scanline(y, 0, OIIO::TypeDesc::FLOAT, line.data())) {
                return failedWithSystemReason(output);
            }
        }
        return output.close() || failedWithSystemReason(output);
    }

    const FormatRow& row;
};

} // namespace

bool commitsWholeFiles(const BitmapIO& format) {
    return dynamic_cast<const BuiltInFormat*>(&format) != nullptr;
}

std::vector<Format> builtInFormats() {
    std::vector<Format> formats;
    for (const FormatRow& row : FORMATS) {
        formats.push_back(std::make_unique<BuiltInFormat>(row));
    }
    return formats;
}

} // namespace HostStandin
