// SPDX-License-Identifier: Apache-2.0
#include "platform/media/media_writer.h"

#include "platform/media/ffmpeg_util.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <algorithm>
#include <vector>

namespace quorin {

using namespace media_detail;

// Turns RGBA pictures and interleaved float samples into one encoded file through FFmpeg. A
// successful open builds the encoders and streams and writes the header, and the write calls
// depend on that header. Pictures are scaled to YUV and encoded at once, while samples wait in a
// FIFO until a whole encoder frame is there. Both paths end in the same encode step, which hands
// packets to the muxer for interleaving. Finishing drains both encoders before the trailer, then
// releases everything, as a failed open or an abort also does.
struct MediaWriter::Impl {
    std::string error;
    RecorderSettings settings;
    AVFormatContext* output = nullptr;
    bool header_written = false;

    CodecPtr video_codec;
    // Owned by `output` and freed with it, so release() just clears this pointer and the audio
    // one.
    AVStream* video_stream = nullptr;
    FramePtr video_frame;
    SwsPtr sws;
    // Source size that `sws` was built for; a picture of another size makes write_video() rebuild
    // the scaler.
    int sws_width = 0, sws_height = 0;
    // Slot of the newest picture. The start value of -1 lets slot 0 pass the ordering test and
    // rejects negative slots.
    int64_t last_video_pts = -1;

    CodecPtr audio_codec;
    AVStream* audio_stream = nullptr;
    FramePtr audio_frame;
    SwrPtr swr;
    FifoPtr fifo;  // interleaved floats waiting for a whole encoder frame
    // Samples per channel in one encoder frame. add_audio() replaces it with the codec's own size
    // and keeps 1024 for codecs that report none.
    int audio_frame_size = 1024;
    int64_t audio_pts = 0;       // samples sent to the encoder
    // Runs ahead of audio_pts by whatever still waits in the FIFO. Both count samples per channel,
    // not single floats.
    int64_t audio_accepted = 0;  // samples taken by write_audio / write_silence

    // Shared by both encoders, which works because encode() hands each packet on before it asks
    // for the next.
    PacketPtr packet{av_packet_alloc()};

    bool fail(const std::string& what, int code) {
        error = what + ": " + av_error_text(code);
        return false;
    }
    bool fail(const std::string& what) {
        error = what;
        return false;
    }

    bool add_video();
    bool add_audio();
    bool encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame);
    bool encode_audio_frames(bool flush_partial);
    void release();
};

MediaWriter::MediaWriter() : impl_(std::make_unique<Impl>()) { quiet_ffmpeg_log(); }
MediaWriter::~MediaWriter() { abort(); }

const std::string& MediaWriter::error() const { return impl_->error; }
// Goes back to 0 once finish() or abort() has released the state, so read it before either.
int64_t MediaWriter::audio_frames_written() const { return impl_->audio_accepted; }

std::string MediaWriter::video_codec_name() const {
    if (!impl_->video_codec) return {};
    return avcodec_get_name(impl_->video_codec->codec_id);
}

// Returns to the unopened state and can be repeated. The I/O handle is closed first because
// avformat_free_context() does not close it. `error` is left alone, so the reason for a failure
// can still be read after the cleanup.
void MediaWriter::Impl::release() {
    if (output) {
        if (output->pb) avio_closep(&output->pb);
        avformat_free_context(output);
        output = nullptr;
    }
    header_written = false;
    video_stream = audio_stream = nullptr;
    video_codec.reset();
    audio_codec.reset();
    video_frame.reset();
    audio_frame.reset();
    sws.reset();
    swr.reset();
    fifo.reset();
    sws_width = sws_height = 0;
    last_video_pts = -1;
    audio_pts = audio_accepted = 0;
}

void MediaWriter::abort() { impl_->release(); }

bool MediaWriter::Impl::add_video() {
    const RecorderSettings& s = settings;
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    bool x264 = codec != nullptr;
    if (!codec) codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) return fail("no video encoder available");
    video_codec.reset(avcodec_alloc_context3(codec));
    AVCodecContext* c = video_codec.get();
    c->width = s.width;
    c->height = s.height;
    // One tick is one frame, which lets write_video() use slot numbers directly as timestamps.
    c->time_base = AVRational{1, s.frame_rate};
    c->framerate = AVRational{s.frame_rate, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->bit_rate = s.video_bit_rate;
    // The interval is multiplied by the rate to give frames: at 30 frames per second an interval
    // of 2 gives a key frame every 60.
    c->gop_size = s.frame_rate * s.key_frame_interval;
    c->keyint_min = c->gop_size;
    c->thread_count = s.encoder_threads;
    // These four tags tell players how to turn YUV back into RGB. They have to agree with the
    // limited-range BT.709 conversion set up in write_video(), or colours shift on playback.
    c->color_range = AVCOL_RANGE_MPEG;
    c->colorspace = AVCOL_SPC_BT709;
    c->color_primaries = AVCOL_PRI_BT709;
    c->color_trc = AVCOL_TRC_BT709;
    // MP4 keeps codec parameters in the file header instead of the stream. The flag has to be set
    // before avcodec_open2(), which produces them.
    if (output->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    if (x264) {
        av_dict_set(&options, "preset", s.x264_preset.c_str(), 0);
        // Key frames exactly on the interval, none added at scene cuts.
        av_dict_set(&options, "x264-params", "scenecut=0", 0);
    }
    int r = avcodec_open2(c, codec, &options);
    av_dict_free(&options);
    if (r < 0) return fail("cannot start the video encoder", r);

    video_stream = avformat_new_stream(output, nullptr);
    if (!video_stream) return fail("out of memory");
    // Copied after the encoder is opened, since its extradata does not exist earlier.
    avcodec_parameters_from_context(video_stream->codecpar, c);
    video_stream->time_base = c->time_base;
    video_stream->avg_frame_rate = c->framerate;

    video_frame.reset(av_frame_alloc());
    video_frame->format = c->pix_fmt;
    video_frame->width = c->width;
    video_frame->height = c->height;
    if ((r = av_frame_get_buffer(video_frame.get(), 0)) < 0) return fail("out of memory", r);
    return true;
}

bool MediaWriter::Impl::add_audio() {
    const RecorderSettings& s = settings;
    bool wav = s.container == RecorderSettings::Container::Wav;
    const AVCodec* codec = avcodec_find_encoder(wav ? AV_CODEC_ID_PCM_S16LE : AV_CODEC_ID_AAC);
    if (!codec) return fail("no audio encoder available");
    // The list ends with a zero entry; a null list means the encoder states no restriction.
    if (codec->supported_samplerates) {
        bool supported = false;
        for (const int* rate = codec->supported_samplerates; *rate; ++rate)
            supported = supported || *rate == s.sample_rate;
        if (!supported)
            return fail("AAC cannot store a sample rate of " + std::to_string(s.sample_rate));
    }
    audio_codec.reset(avcodec_alloc_context3(codec));
    AVCodecContext* c = audio_codec.get();
    // Takes the encoder's first listed format, and the resampler below converts the caller's
    // floats to it.
    c->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    c->sample_rate = s.sample_rate;
    av_channel_layout_default(&c->ch_layout, s.channels);
    c->time_base = AVRational{1, s.sample_rate};
    if (!wav) c->bit_rate = s.audio_bit_rate;
    if (output->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int r = avcodec_open2(c, codec, nullptr);
    if (r < 0) return fail("cannot start the audio encoder", r);
    audio_frame_size = c->frame_size > 0 ? c->frame_size : 1024;

    audio_stream = avformat_new_stream(output, nullptr);
    if (!audio_stream) return fail("out of memory");
    avcodec_parameters_from_context(audio_stream->codecpar, c);
    audio_stream->time_base = c->time_base;

    SwrContext* raw = nullptr;
    // Layout and rate are the same on both sides, so just the sample format changes and each input
    // sample gives one output sample.
    r = swr_alloc_set_opts2(&raw, &c->ch_layout, c->sample_fmt, c->sample_rate, &c->ch_layout,
                            AV_SAMPLE_FMT_FLT, c->sample_rate, 0, nullptr);
    // Ownership is taken before the result is checked, so a context that fails to initialise is
    // still freed.
    swr.reset(raw);
    if (r < 0 || (r = swr_init(raw)) < 0) return fail("cannot convert audio", r);
    // Four encoder frames is a starting capacity; the FIFO grows when a write needs more.
    fifo.reset(av_audio_fifo_alloc(AV_SAMPLE_FMT_FLT, s.channels, audio_frame_size * 4));
    audio_frame.reset(av_frame_alloc());
    if (!fifo || !audio_frame) return fail("out of memory");
    return true;
}

// open_file() may return at any step with encoders half built, so the cleanup for all its failures
// is kept here. An earlier file still open is dropped unfinished.
bool MediaWriter::open(const std::string& path, const RecorderSettings& settings) {
    abort();
    if (open_file(path, settings)) return true;
    impl_->release();
    return false;
}

// Settings are checked and encoders opened before the path is touched, so a bad setting or missing
// encoder leaves an existing file as it was. Streams must also exist before the header is written,
// because the header describes them.
bool MediaWriter::open_file(const std::string& path, const RecorderSettings& settings) {
    Impl& m = *impl_;
    m.error.clear();
    m.settings = settings;
    const RecorderSettings& s = settings;
    bool wav = s.container == RecorderSettings::Container::Wav;
    if (wav && s.has_video()) return m.fail("a WAV file holds no video");
    if (!s.has_video() && !s.has_audio()) return m.fail("a recording needs video or audio");
    // YUV420P stores one chroma sample for each 2x2 block of pixels, hence the even sizes.
    if (s.has_video() && (s.width % 2 || s.height % 2 || s.width > 8192 || s.height > 8192))
        return m.fail("video size must be even and at most 8192");
    if (s.has_video() && (s.frame_rate <= 0 || s.frame_rate > 240 || s.key_frame_interval <= 0 ||
                          s.video_bit_rate <= 0))
        return m.fail("bad video settings");
    if (s.has_audio() && (s.sample_rate < 8000 || s.sample_rate > 192000 || s.channels > 8))
        return m.fail("bad audio settings");

    std::string url = file_url(path);
    int r = avformat_alloc_output_context2(&m.output, nullptr, wav ? "wav" : "mp4", url.c_str());
    if (r < 0 || !m.output) return m.fail("cannot start the file", r);
    if (s.has_video() && !m.add_video()) return false;
    if (s.has_audio() && !m.add_audio()) return false;

    AVDictionary* io_options = nullptr;
    // Limits FFmpeg to its file protocol when it opens the URL.
    av_dict_set(&io_options, "protocol_whitelist", "file", 0);
    r = avio_open2(&m.output->pb, url.c_str(), AVIO_FLAG_WRITE, nullptr, &io_options);
    av_dict_free(&io_options);
    if (r < 0) return m.fail("cannot write " + path, r);

    AVDictionary* header_options = nullptr;
    // The index goes first so the file plays while it is still being received.
    if (!wav) av_dict_set(&header_options, "movflags", "+faststart", 0);
    r = avformat_write_header(m.output, &header_options);
    av_dict_free(&header_options);
    if (r < 0) return m.fail("cannot write " + path, r);
    m.header_written = true;
    return true;
}

// Sends one frame, then collects packets until the encoder wants more input, so the next send
// finds room. A null frame starts draining: the encoder gives up its delayed packets and ends with
// EOF. After that it takes no more frames.
bool MediaWriter::Impl::encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
    int r = avcodec_send_frame(codec, frame);
    if (r < 0 && r != AVERROR_EOF) return fail("encoding failed", r);
    for (;;) {
        r = avcodec_receive_packet(codec, packet.get());
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
        if (r < 0) return fail("encoding failed", r);
        // The muxer may have changed the stream's time base while writing the header. With 1/30 in
        // the encoder and 1/15360 in the stream, timestamp 1 becomes 512.
        av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // Takes over the packet's data and leaves the packet blank for the next round, on failure
        // too.
        r = av_interleaved_write_frame(output, packet.get());
        if (r < 0) return fail("writing failed", r);
    }
}

bool MediaWriter::write_video(const uint8_t* rgba, int width, int height, int stride,
                              int64_t pts) {
    Impl& m = *impl_;
    if (!m.header_written || !m.video_codec) return m.fail("no video track open");
    if (!rgba || width <= 0 || height <= 0 || stride < width * 4) return m.fail("bad picture");
    if (pts <= m.last_video_pts) return m.fail("pictures out of order");
    AVFrame* f = m.video_frame.get();
    // Slots without a picture repeat the previous one: the file keeps a constant frame rate.
    // A longer gap (the app was stopped, the clock jumped) stays a gap, so that catching up
    // never costs more than a second of encoding.
    if (m.last_video_pts >= 0 && pts - m.last_video_pts <= m.settings.frame_rate) {
        FramePtr repeat(av_frame_alloc());
        for (int64_t slot = m.last_video_pts + 1; slot < pts; ++slot) {
            // Shares the pixel buffers instead of copying them, while the timestamp stays separate
            // from that of `f`.
            if (av_frame_ref(repeat.get(), f) < 0) return m.fail("out of memory");
            repeat->pts = slot;
            bool ok = m.encode(m.video_codec.get(), m.video_stream, repeat.get());
            av_frame_unref(repeat.get());
            if (!ok) return false;
        }
    }
    m.last_video_pts = pts;
    // The encoder may still hold references to the previous picture's buffers. This gives `f` its
    // own buffers in that case, so scaling does not overwrite pixels waiting to be encoded.
    int r = av_frame_make_writable(f);
    if (r < 0) return m.fail("out of memory", r);
    if (!m.sws || width != m.sws_width || height != m.sws_height) {
        m.sws.reset(sws_getContext(width, height, AV_PIX_FMT_RGBA, f->width, f->height,
                                   AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!m.sws) return m.fail("cannot convert the picture");
        // Full-range RGB goes in and limited-range BT.709 comes out, matching the encoder's tags.
        // Brightness stays at 0, and 1 << 16 is 1.0 in 16.16 fixed point for contrast and
        // saturation.
        sws_setColorspaceDetails(m.sws.get(), sws_getCoefficients(SWS_CS_DEFAULT), 1,
                                 sws_getCoefficients(SWS_CS_ITU709), 0, 0, 1 << 16, 1 << 16);
        m.sws_width = width;
        m.sws_height = height;
    }
    const uint8_t* src[4] = {rgba, nullptr, nullptr, nullptr};
    int src_stride[4] = {stride, 0, 0, 0};
    sws_scale(m.sws.get(), src, src_stride, 0, height, f->data, f->linesize);
    f->pts = pts;
    return m.encode(m.video_codec.get(), m.video_stream, f);
}

// Moves samples from the FIFO to the encoder one frame at a time. With a frame size of 1024, 1500
// waiting samples send 1024 and leave 476; adding 600 makes 1076, which sends 1024 and leaves 52.
// `flush_partial` sends that short rest too, and is meant for the end of the track, as later
// samples would follow a short frame.
bool MediaWriter::Impl::encode_audio_frames(bool flush_partial) {
    AVCodecContext* c = audio_codec.get();
    std::vector<float> chunk;
    for (;;) {
        int available = av_audio_fifo_size(fifo.get());
        if (available == 0 || (available < audio_frame_size && !flush_partial)) return true;
        int count = std::min(available, audio_frame_size);
        chunk.resize(size_t(count) * settings.channels);
        void* data[1] = {chunk.data()};
        av_audio_fifo_read(fifo.get(), data, count);

        AVFrame* f = audio_frame.get();
        // Drops the previous buffer, which the encoder may still reference, and clears the fields,
        // so they are all set again below.
        av_frame_unref(f);
        f->format = c->sample_fmt;
        f->sample_rate = c->sample_rate;
        av_channel_layout_copy(&f->ch_layout, &c->ch_layout);
        f->nb_samples = count;
        int r = av_frame_get_buffer(f, 0);
        if (r < 0) return fail("out of memory", r);
        const uint8_t* in[1] = {reinterpret_cast<const uint8_t*>(chunk.data())};
        r = swr_convert(swr.get(), f->data, count, in, count);
        if (r < 0) return fail("cannot convert audio", r);
        // The audio time base is one sample, so the running sample count is the timestamp.
        f->pts = audio_pts;
        audio_pts += count;
        if (!encode(c, audio_stream, f)) return false;
    }
}

bool MediaWriter::write_audio(const float* samples, int64_t frames) {
    Impl& m = *impl_;
    if (!m.header_written || !m.audio_codec) return m.fail("no audio track open");
    if (frames <= 0) return true;
    if (!samples) return m.fail("bad audio buffer");
    while (frames > 0) {
        // FFmpeg counts samples in an int, so a large 64-bit request is split. Encoding after each
        // block of at most 65536 also keeps the FIFO from growing with the request.
        int count = int(std::min<int64_t>(frames, 1 << 16));
        void* data[1] = {const_cast<float*>(samples)};
        if (av_audio_fifo_write(m.fifo.get(), data, count) < count) return m.fail("out of memory");
        // Counted once the FIFO holds the samples, before they are encoded.
        m.audio_accepted += count;
        samples += size_t(count) * m.settings.channels;
        frames -= count;
        if (!m.encode_audio_frames(false)) return false;
    }
    return true;
}

bool MediaWriter::write_silence(int64_t frames) {
    // One zeroed block serves every round: 10000 frames go out as 4096, 4096 and 1808. A negative
    // count gives an empty block and skips the loop.
    std::vector<float> zeros(size_t(std::min<int64_t>(std::max<int64_t>(frames, 0), 4096)) *
                             std::max(1, impl_->settings.channels));
    while (frames > 0) {
        int64_t count = std::min<int64_t>(frames, 4096);
        if (!write_audio(zeros.data(), count)) return false;
        frames -= count;
    }
    return true;
}

// Each step runs only if the ones before it succeeded, and the first error is the one kept. The
// state is released either way, so a second call reports that there is nothing to finish.
bool MediaWriter::finish() {
    Impl& m = *impl_;
    if (!m.header_written) return m.fail("nothing to finish");
    bool ok = true;
    if (m.video_codec) ok = m.encode(m.video_codec.get(), m.video_stream, nullptr);
    if (ok && m.audio_codec) {
        // The short last frame must go in before the null frame, because a draining encoder
        // accepts no more samples.
        ok = m.encode_audio_frames(true) && m.encode(m.audio_codec.get(), m.audio_stream, nullptr);
    }
    if (ok) {
        int r = av_write_trailer(m.output);
        if (r < 0) ok = m.fail("writing failed", r);
    }
    if (ok) {
        // avio_close drops a late write error, so ask for it before closing.
        avio_flush(m.output->pb);
        if (m.output->pb->error < 0) ok = m.fail("writing failed", m.output->pb->error);
    }
    if (ok) {
        // Sets the handle to null, so release() does not close it again.
        int r = avio_closep(&m.output->pb);
        if (r < 0) ok = m.fail("writing failed", r);
    }
    m.release();
    return ok;
}

}  // namespace quorin
