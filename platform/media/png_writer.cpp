// SPDX-License-Identifier: Apache-2.0
#include "platform/media/png_writer.h"

#include "platform/media/ffmpeg_util.h"
#include "platform/media/temp_file.h"

namespace quorin {

using namespace media_detail;

// Turns raw RGBA rows into PNG bytes in memory with FFmpeg's encoder, then saves them through a
// temporary file. Encoding comes first, so a picture that cannot be encoded never reaches the
// disk. An empty byte vector is the one failure signal between the two steps, and the saving step
// turns it into a message for the caller.
std::vector<uint8_t> encode_png(const uint8_t* rgba, int width, int height, int stride) {
    quiet_ffmpeg_log();
    if (stride == 0) stride = width * 4;
    if (!rgba || width <= 0 || height <= 0 || width > 16384 || height > 16384 ||
        stride < width * 4)
        return {};
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_PNG);
    if (!codec) return {};
    CodecPtr c(avcodec_alloc_context3(codec));
    c->width = width;
    c->height = height;
    c->pix_fmt = AV_PIX_FMT_RGBA;
    c->time_base = AVRational{1, 1};
    if (avcodec_open2(c.get(), codec, nullptr) < 0) return {};

    FramePtr frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_RGBA;
    frame->width = width;
    frame->height = height;
    // Not reference counted: the encoder takes its own copy.
    frame->data[0] = const_cast<uint8_t*>(rgba);
    frame->linesize[0] = stride;
    PacketPtr packet(av_packet_alloc());
    if (avcodec_send_frame(c.get(), frame.get()) < 0) return {};
    // A null frame tells the encoder that no more input follows, so the loop below can drain what
    // it still holds until a nonzero code ends it.
    avcodec_send_frame(c.get(), nullptr);
    std::vector<uint8_t> out;
    while (avcodec_receive_packet(c.get(), packet.get()) == 0) {
        out.insert(out.end(), packet->data, packet->data + packet->size);
        av_packet_unref(packet.get());
    }
    return out;
}

bool write_png(const std::string& path, const uint8_t* rgba, int width, int height,
               std::string* error, int stride) {
    std::string why;
    auto fail = [&](std::string text) {
        if (error) *error = std::move(text);
        return false;
    };
    std::vector<uint8_t> png = encode_png(rgba, width, height, stride);
    if (png.empty()) return fail("cannot encode a " + std::to_string(width) + "x" +
                                 std::to_string(height) + " picture as PNG");
    TempFile temp;
    // The chain stops at the first step that fails, so `why` holds that step's message; an
    // uncommitted `temp` removes its file when it goes out of scope.
    if (!temp.create(path, why) || !temp.write(png.data(), png.size(), why) ||
        !temp.commit(why))
        return fail(why);
    return true;
}

}  // namespace quorin
