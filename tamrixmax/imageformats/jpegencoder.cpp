#include "tamrixmax/imageformats/jpegencoder.h"

#include "tamrixlib/utility/debugprint.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace Tamrix {
namespace {

constexpr int COMPONENTS = 3;

/// An encoder failure ends the job through this jump, instead of the process.
struct TrappingErrors {
    jpeg_error_mgr manager;
    std::jmp_buf failed;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onFatalError(j_common_ptr encoder) {
    auto* const errors = reinterpret_cast<TrappingErrors*>(encoder->err);
    errors->manager.format_message(encoder, errors->message);
    std::longjmp(errors->failed, 1);
}

/// The encoder's warnings concern only what it reads, and it reads nothing but our rows.
void onMessage(j_common_ptr) {}

/// Holds only what a jump may leave behind: C data that the caller frees.
struct Job {
    jpeg_compress_struct encoder{};
    TrappingErrors errors{};
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
};

/// Between the jump's target and its end only C calls and our callback, which throws nothing, run.
bool compress(Job& job, const JpegSettings& settings, const Function<void(int, ArrayView<std::uint8_t>)>& fillRow,
              std::uint8_t* row) {
    if (setjmp(job.errors.failed)) {
        return false;
    }
    jpeg_compress_struct& encoder = job.encoder;
    jpeg_mem_dest(&encoder, &job.output, &job.outputSize);
    encoder.image_width = JDIMENSION(settings.width);
    encoder.image_height = JDIMENSION(settings.height);
    encoder.input_components = COMPONENTS;
    encoder.in_color_space = JCS_RGB;
    jpeg_set_defaults(&encoder);
    jpeg_default_colorspace(&encoder);
    encoder.optimize_coding = TRUE;
    encoder.arith_code = FALSE;
    encoder.CCIR601_sampling = FALSE;
    encoder.smoothing_factor = settings.smoothing;
    jpeg_set_quality(&encoder, settings.quality, TRUE);
    jpeg_start_compress(&encoder, TRUE);
    if (!settings.exif.isEmpty()) {
        jpeg_write_marker(&encoder, JPEG_APP0 + 1, settings.exif.data(), unsigned(settings.exif.size()));
    }
    while (encoder.next_scanline < encoder.image_height) {
        fillRow(int(encoder.next_scanline), {row, std::int64_t(settings.width) * COMPONENTS});
        JSAMPROW rows[] = {row};
        jpeg_write_scanlines(&encoder, rows, 1);
        debugPrint("Writing scanline", encoder.next_scanline);
    }
    jpeg_finish_compress(&encoder);
    return true;
}

} // namespace

Stack<std::uint8_t> encodeJpeg(const JpegSettings& settings,
                               const Function<void(int, ArrayView<std::uint8_t>)>& fillRow, String* const failure) {
    /// The length field of a segment counts itself.
    constexpr std::int64_t MAX_SEGMENT_DATA = 65533;
    if (settings.exif.size() > MAX_SEGMENT_DATA) {
        if (failure) {
            *failure = u"Its metadata take " + toStr(settings.exif.size()) + u" bytes, more than the " +
                       toStr(MAX_SEGMENT_DATA) + u" that one segment holds.";
        }
        return {};
    }
    std::vector<std::uint8_t> row(std::size_t(std::max(settings.width, 0)) * COMPONENTS + 1);
    Job job;
    job.encoder.err = jpeg_std_error(&job.errors.manager);
    job.errors.manager.error_exit = onFatalError;
    job.errors.manager.output_message = onMessage;
    jpeg_create_compress(&job.encoder);
    const bool written = compress(job, settings, fillRow, row.data());
    jpeg_destroy_compress(&job.encoder);

    if (!written && failure) {
        *failure = String::fromUtf8(job.errors.message);
    }
    Stack<std::uint8_t> bytes;
    if (written && job.output) {
        bytes.pushAll(ArrayView<const std::uint8_t>(job.output, std::int64_t(job.outputSize)));
    }
    std::free(job.output);
    return bytes;
}

} // namespace Tamrix
