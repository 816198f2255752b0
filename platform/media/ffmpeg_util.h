// SPDX-License-Identifier: Apache-2.0
#pragma once
// Internal helpers of the media library: FFmpeg owners and error text. Not for use outside
// platform/media (the public headers keep FFmpeg out of their users' sight).

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <string>

namespace quorin::media_detail {

// Keeps FFmpeg's own chatter (encoder statistics, warnings about damaged input that we handle)
// off the console: only its errors are printed. Called by every entry point; runs once.
void quiet_ffmpeg_log();

// FFmpeg's text for an AVERROR code ("No space left on device", "Invalid data found ...").
std::string av_error_text(int code);

// FFmpeg reads "proto:rest" as a protocol; our paths are always local files.
std::string file_url(const std::string& path);

struct InputCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecFree {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwsFree {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct SwrFree {
    void operator()(SwrContext* s) const { swr_free(&s); }
};
struct FifoFree {
    void operator()(AVAudioFifo* f) const { av_audio_fifo_free(f); }
};

using InputPtr = std::unique_ptr<AVFormatContext, InputCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFree>;
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;
using SwsPtr = std::unique_ptr<SwsContext, SwsFree>;
using SwrPtr = std::unique_ptr<SwrContext, SwrFree>;
using FifoPtr = std::unique_ptr<AVAudioFifo, FifoFree>;

}  // namespace quorin::media_detail
