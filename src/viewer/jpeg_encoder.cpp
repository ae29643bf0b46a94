/*
 * Compresses a picture to JPEG in memory, one RGB row at a time. libjpeg's error_exit must not
 * return, so onError stores the message and jumps back into encodeJpeg, which releases the
 * compressor and throws. On success the bytes are copied into the result before libjpeg's buffer
 * is freed.
 */
#include "viewer/jpeg_encoder.h"

#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

namespace viewer {

namespace {

// base must stay the first member: onError casts libjpeg's jpeg_error_mgr pointer back to the
// whole struct.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info)
{
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    info->err->format_message(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Owns the libjpeg memory destination's buffer (malloc'ed by libjpeg).
struct OutputBuffer {
    unsigned char* data = nullptr;
    unsigned long size = 0;
    ~OutputBuffer() { std::free(data); }
};

} // namespace

QByteArray encodeJpeg(const QImage& image, int quality)
{
    if (image.isNull())
        throw std::runtime_error("no picture to encode");
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);

    jpeg_compress_struct info{};
    ErrorManager errors{};
    OutputBuffer output;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    // The jump point must be set before the first libjpeg call that can fail, since onError jumps
    // here.
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        throw std::runtime_error(std::string("JPEG encoding failed: ") + errors.message);
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &output.data, &output.size);
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE); // baseline tables; progressive stays off
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return QByteArray(reinterpret_cast<const char*>(output.data), qsizetype(output.size));
}

} // namespace viewer
