// SPDX-License-Identifier: Apache-2.0
#include "platform/media/media_reader.h"

#include "platform/media/ffmpeg_util.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cmath>

namespace quorin {

using namespace media_detail;

// Decodes a clip into RGBA frames and float audio chunks, both timed from the first video frame.
// open sets up the input and decoders; read then pulls decoded frames, feeding one packet whenever
// the decoders run dry, and passes them through take_video or take_audio. seek only moves the
// input and sets the skip limits, leaving read to discard what comes before the target. One
// AVFrame serves both decoders, so each result is converted and released before the next is
// received.
struct MediaReader::Impl {
    std::string error;
    VideoInfo info;
    AudioFormat out;

    InputPtr input;
    CodecPtr video_codec;
    CodecPtr audio_codec;
    int video_index = -1;
    int audio_index = -1;
    AVRational video_tb{1, 1};
    AVRational audio_tb{1, 1};
    double origin = 0;  // seconds of the video track's first frame: clip time 0
    double fps = 0;

    FramePtr frame{av_frame_alloc()};
    PacketPtr packet{av_packet_alloc()};
    SwsPtr sws;
    SwrPtr swr;

    bool audio_on = true;
    // The end is reached in stages: the input runs out, the decoders are drained, and last the
    // resampler gives up its tail.
    bool input_eof = false;
    bool video_eof = false;
    bool audio_eof = false;
    bool audio_flush_sent = false;
    bool resampler_flushed = false;

    int64_t skip_video_before = 0;   // frames before this index are dropped (after a seek)
    double skip_audio_before = 0;    // audio before this time is dropped
    double audio_end = 0;            // time just after the last audio sample handed out
    bool check_seek_landing = false; // the first frame after a seek tells if it landed too late
    int64_t next_index_guess = 0;    // for frames without any time stamp

    // Needs both an opened decoder and the caller's switch; a clip without sound stays inactive
    // whatever the switch says.
    bool audio_active() const { return audio_codec && audio_on; }

    void reset_positions() {
        input_eof = video_eof = audio_eof = false;
        audio_flush_sent = resampler_flushed = false;
        // Decoders hold reference and delayed frames from the old position, which would otherwise
        // come out after the jump. Flushing also lets a drained decoder accept packets again.
        if (video_codec) avcodec_flush_buffers(video_codec.get());
        if (audio_codec) avcodec_flush_buffers(audio_codec.get());
        swr.reset();  // drops samples held for resampling; rebuilt on the next audio frame
    }

    bool seek_to_time(int64_t target_frame, int64_t back_frames);
    bool take_video(VideoFrame& v);
    bool take_audio(AudioChunk& a);
    bool flush_resampler(AudioChunk& a);
    bool convert_audio(AudioChunk& a, const uint8_t** in, int in_count, double time);
};

namespace {

// These pixel formats imply full-range colour by themselves, so the range must be recognised even
// when the frame's color_range does not state it.
bool is_full_range_format(int format) {
    switch (format) {
        case AV_PIX_FMT_YUVJ420P:
        case AV_PIX_FMT_YUVJ422P:
        case AV_PIX_FMT_YUVJ444P:
        case AV_PIX_FMT_YUVJ440P:
        case AV_PIX_FMT_YUVJ411P:
            return true;
        default:
            return false;
    }
}

AVRational frame_rate_of(AVFormatContext* input, AVStream* stream) {
    AVRational rate = av_guess_frame_rate(input, stream, nullptr);
    // Falls back until both parts are positive, because the rate is later used as a divisor for
    // frame times and seek positions.
    if (rate.num <= 0 || rate.den <= 0) rate = stream->r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) rate = AVRational{25, 1};  // single pictures have none
    return rate;
}

}  // namespace

MediaReader::MediaReader() : impl_(std::make_unique<Impl>()) { quiet_ffmpeg_log(); }
MediaReader::~MediaReader() = default;

bool MediaReader::is_open() const { return impl_->input != nullptr; }
const std::string& MediaReader::error() const { return impl_->error; }
const VideoInfo& MediaReader::info() const { return impl_->info; }
bool MediaReader::audio_enabled() const { return impl_->audio_on; }

// Also serves as the cleanup for a half-finished open. It leaves error alone, so the reason for a
// failure survives, and audio_on, so the caller's choice carries over to the next clip. The frame
// and packet are kept for reuse.
void MediaReader::close() {
    Impl& m = *impl_;
    m.sws.reset();
    m.swr.reset();
    m.video_codec.reset();
    m.audio_codec.reset();
    m.input.reset();
    m.video_index = m.audio_index = -1;
    m.info = VideoInfo{};
    m.input_eof = m.video_eof = m.audio_eof = false;
    m.audio_flush_sent = m.resampler_flushed = false;
    m.skip_video_before = 0;
    m.skip_audio_before = 0;
    m.check_seek_landing = false;
    m.next_index_guess = 0;
}

bool MediaReader::open(const std::string& path, const AudioFormat& audio) {
    close();
    Impl& m = *impl_;
    m.error.clear();
    auto fail = [&](const std::string& why) {
        m.error = "cannot open video " + path + ": " + why;
        close();
        return false;
    };
    // Checked before anything is opened, since the rate and channel count later size buffers and
    // act as divisors.
    if (audio.sample_rate < 8000 || audio.sample_rate > 384000 || audio.channels < 1 ||
        audio.channels > 8)
        return fail("unsupported audio output format");
    m.out = audio;

    AVDictionary* options = nullptr;
    // Limits FFmpeg to the file protocol for this input.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    AVFormatContext* raw = nullptr;
    int r = avformat_open_input(&raw, file_url(path).c_str(), nullptr, &options);
    // FFmpeg leaves unused options in the dictionary, so it is freed before the result is checked,
    // on success and failure alike.
    av_dict_free(&options);
    if (r < 0) return fail(av_error_text(r));
    // Owned from here on, so each later failure can return through fail and have the input closed.
    m.input.reset(raw);
    if ((r = avformat_find_stream_info(raw, nullptr)) < 0) return fail(av_error_text(r));

    const AVCodec* video_decoder = nullptr;
    m.video_index = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, &video_decoder, 0);
    if (m.video_index < 0 || !video_decoder) return fail("no playable video track");
    AVStream* vs = raw->streams[m.video_index];
    m.video_codec.reset(avcodec_alloc_context3(video_decoder));
    avcodec_parameters_to_context(m.video_codec.get(), vs->codecpar);
    m.video_codec->thread_count = 0;  // as many as the machine has
    if ((r = avcodec_open2(m.video_codec.get(), video_decoder, nullptr)) < 0)
        return fail(av_error_text(r));
    m.video_tb = vs->time_base;
    // Taken off video and audio times alike, which keeps the two in step. A start_time of 9000 in
    // units of 1/90000 s gives an origin of 0.1 s.
    m.origin = vs->start_time != AV_NOPTS_VALUE ? vs->start_time * av_q2d(vs->time_base) : 0.0;

    // Audio track 0 is the file's first audio stream.
    for (unsigned i = 0; i < raw->nb_streams; ++i) {
        AVStream* as = raw->streams[i];
        if (as->codecpar->codec_type != AVMEDIA_TYPE_AUDIO) continue;
        const AVCodec* decoder = avcodec_find_decoder(as->codecpar->codec_id);
        // Later audio streams are not tried: if the first one has no decoder, the clip plays
        // without sound.
        if (!decoder) break;
        m.audio_codec.reset(avcodec_alloc_context3(decoder));
        avcodec_parameters_to_context(m.audio_codec.get(), as->codecpar);
        if (avcodec_open2(m.audio_codec.get(), decoder, nullptr) < 0) {
            m.audio_codec.reset();  // the video still plays, silently
            break;
        }
        // Set only once the decoder is open. Until then it stays -1, which matches no packet's
        // stream.
        m.audio_index = int(i);
        m.audio_tb = as->time_base;
        break;
    }

    AVRational rate = frame_rate_of(raw, vs);
    m.fps = av_q2d(rate);
    VideoInfo& info = m.info;
    info.width = vs->codecpar->width;
    info.height = vs->codecpar->height;
    info.frame_rate_num = rate.num;
    info.frame_rate_den = rate.den;
    // The video track's own duration is preferred, as the container's may include a longer audio
    // track.
    if (vs->duration != AV_NOPTS_VALUE && vs->duration > 0)
        info.duration = vs->duration * av_q2d(vs->time_base);
    else if (raw->duration != AV_NOPTS_VALUE && raw->duration > 0)
        info.duration = double(raw->duration) / AV_TIME_BASE;
    // Containers that do not store a count report 0, so it is estimated: 10 s at 29.97 fps is
    // 299.7, rounded to 300. With no known duration either, the count is 0.
    info.frame_count = vs->nb_frames > 0 ? vs->nb_frames : std::llround(info.duration * m.fps);
    if (m.audio_codec) {
        info.has_audio = true;
        info.audio_sample_rate = m.audio_codec->sample_rate;
        info.audio_channels = m.audio_codec->ch_layout.nb_channels;
    }
    return true;
}

void MediaReader::set_audio_enabled(bool on) {
    Impl& m = *impl_;
    if (on == m.audio_on) return;
    m.audio_on = on;
    if (on && m.audio_codec) {
        // Start afresh from the next packet; what was held from before is stale.
        avcodec_flush_buffers(m.audio_codec.get());
        m.swr.reset();
        // After the end of the input no more packets will come, so the audio is marked as
        // finished. Otherwise all three flags are cleared and decoding picks up with the next
        // packet.
        m.audio_eof = m.input_eof;
        m.audio_flush_sent = m.input_eof;
        m.resampler_flushed = m.input_eof;
    }
}

bool MediaReader::Impl::seek_to_time(int64_t target_frame, int64_t back_frames) {
    int64_t from = std::max<int64_t>(0, target_frame - back_frames);
    // Turns a frame number into the stream's time units. At 30 fps with units of 1/90000 s and an
    // origin of 0.1 s, target 33 less 3 frames is frame 30, or 90000, plus 9000 for the origin:
    // 99000.
    int64_t ts = av_rescale_q(from, AVRational{info.frame_rate_den, info.frame_rate_num}, video_tb) +
                 std::llround(origin / av_q2d(video_tb));
    int r = av_seek_frame(input.get(), video_index, ts, AVSEEK_FLAG_BACKWARD);
    // Second try through the range interface, which accepts any position up to ts.
    if (r < 0) r = avformat_seek_file(input.get(), video_index, INT64_MIN, ts, ts, 0);
    if (r < 0) {
        error = "seek failed: " + av_error_text(r);
        return false;
    }
    // Only after a successful seek; a failed one leaves the decoders and their end flags as they
    // were.
    reset_positions();
    return true;
}

bool MediaReader::seek(int64_t frame) {
    Impl& m = *impl_;
    if (!m.input) return false;
    int64_t last = std::max<int64_t>(0, m.info.frame_count - 1);
    // Out-of-range requests go to the nearest end: with 300 frames, 500 becomes 299 and -1 becomes
    // 0. An unknown count of 0 allows only frame 0.
    int64_t target = std::clamp<int64_t>(frame, 0, last);
    // A few frames of margin: with reordered frames a key frame's decode time is earlier than
    // its show time, and landing on it could skip the frames just before it.
    if (!m.seek_to_time(target, 3)) return false;
    // The input usually lands on an earlier key frame. Decoding has to start there, so read drops
    // frames until this index, and audio until the matching time: frame 45 at 30 fps is 1.5 s.
    m.skip_video_before = target;
    m.skip_audio_before = target / m.fps;
    // Nothing comes before frame 0, so landing late on it could not be improved by reading from
    // the start.
    m.check_seek_landing = target > 0;
    return true;
}

bool MediaReader::Impl::take_video(VideoFrame& v) {
    AVFrame* f = frame.get();
    int64_t pts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
    // With units of 1/90000 s, an origin of 0.1 s and 30 fps, time stamp 99000 is 1.1 s, less 0.1
    // s is 1.0 s, so index 30. Rounding absorbs small time stamp errors.
    int64_t index = pts != AV_NOPTS_VALUE
                        ? std::llround((pts * av_q2d(video_tb) - origin) * fps)
                        : next_index_guess;
    next_index_guess = index + 1;
    if (check_seek_landing) {
        // Cleared before the retry, so there is at most one. If that seek fails, the late frame is
        // used after all.
        check_seek_landing = false;
        if (index > skip_video_before) {
            // Landed after the target: read again from the very start, which always works.
            if (seek_to_time(0, 0)) return false;
        }
    }
    if (index < skip_video_before) return false;

    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(AVPixelFormat(f->format));
    if (!desc || f->width <= 0 || f->height <= 0) return false;
    // FFmpeg either returns the old context or frees it and makes a new one, so ownership is
    // released first; keeping it in sws would free it twice.
    SwsContext* s = sws_getCachedContext(sws.release(), f->width, f->height,
                                         AVPixelFormat(f->format), f->width, f->height,
                                         AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    sws.reset(s);
    if (!s) return false;
    // RGB sources need no conversion matrix. For the others the matrix and range must be set, or
    // colours and contrast come out shifted.
    if (!(desc->flags & AV_PIX_FMT_FLAG_RGB)) {
        int full = f->color_range == AVCOL_RANGE_JPEG || is_full_range_format(f->format);
        // Only frames tagged BT.709 get that matrix; other tags, and untagged frames, use the
        // default one.
        int space = f->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT;
        // The output is full range with brightness unchanged; contrast and saturation are 16.16
        // fixed point, so 1 << 16 means 1.0.
        sws_setColorspaceDetails(s, sws_getCoefficients(space), full,
                                 sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
    }
    v.width = f->width;
    v.height = f->height;
    // Rows are packed without padding: 1920x1080 takes 7680 bytes a row and 8294400 in all. The
    // cast makes the multiplication run in size_t rather than int.
    v.rgba.resize(size_t(f->width) * f->height * 4);
    uint8_t* dst[4] = {v.rgba.data(), nullptr, nullptr, nullptr};
    int dst_stride[4] = {f->width * 4, 0, 0, 0};
    sws_scale(s, f->data, f->linesize, 0, f->height, dst, dst_stride);
    v.index = index;
    // Taken from the index rather than the time stamp, so times lie on an even grid.
    v.time = index / fps;
    return true;
}

// Resamples one block into interleaved floats and trims what comes before the skip time. Null
// input with a count of 0 draws out the samples the resampler still holds. False means there is
// nothing to hand out, which is not an error.
bool MediaReader::Impl::convert_audio(AudioChunk& a, const uint8_t** in, int in_count,
                                      double time) {
    // An upper bound that counts samples already held in the resampler; the buffer is cut to the
    // real count after the conversion.
    int capacity = swr_get_out_samples(swr.get(), in_count);
    if (capacity <= 0) return false;
    a.samples.resize(size_t(capacity) * out.channels);
    uint8_t* dst = reinterpret_cast<uint8_t*>(a.samples.data());
    int got = swr_convert(swr.get(), &dst, capacity, in, in_count);
    if (got <= 0) return false;
    a.samples.resize(size_t(got) * out.channels);
    a.time = time;
    // Drop what lies before the seek target (and the encoder's priming before time 0).
    if (a.time < skip_audio_before) {
        // For a target of 1.5 s, a chunk at 1.49 s with 1024 sample frames at 48000 Hz loses 480.
        // The remaining 544 start exactly at 1.5 s. A chunk wholly before the target is dropped.
        auto drop = size_t(std::llround((skip_audio_before - a.time) * out.sample_rate));
        if (drop >= size_t(got)) return false;
        a.samples.erase(a.samples.begin(), a.samples.begin() + drop * out.channels);
        a.time = skip_audio_before;
    }
    audio_end = a.time + double(a.samples.size() / out.channels) / out.sample_rate;
    return true;
}

bool MediaReader::Impl::take_audio(AudioChunk& a) {
    AVFrame* f = frame.get();
    // Built from the first frame's format, and again after a seek or after audio is switched back
    // on, since both discard it.
    if (!swr) {
        AVChannelLayout out_layout;
        av_channel_layout_default(&out_layout, out.channels);
        AVChannelLayout in_layout;
        // Some streams give only a channel count without saying which speaker is which; the usual
        // layout for that count is assumed, with at least one channel.
        if (f->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || f->ch_layout.nb_channels <= 0)
            av_channel_layout_default(&in_layout, std::max(1, f->ch_layout.nb_channels));
        else
            av_channel_layout_copy(&in_layout, &f->ch_layout);
        SwrContext* s = nullptr;
        int r = swr_alloc_set_opts2(&s, &out_layout, AV_SAMPLE_FMT_FLT, out.sample_rate,
                                    &in_layout, AVSampleFormat(f->format), f->sample_rate, 0,
                                    nullptr);
        // The resampler has its own copies, so the layouts are released whether or not setup
        // succeeded.
        av_channel_layout_uninit(&in_layout);
        av_channel_layout_uninit(&out_layout);
        if (r < 0 || swr_init(s) < 0) {
            swr_free(&s);
            return false;
        }
        swr.reset(s);
    }
    int64_t pts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
    double time = pts != AV_NOPTS_VALUE ? pts * av_q2d(audio_tb) - origin : skip_audio_before;
    return convert_audio(a, const_cast<const uint8_t**>(f->extended_data), f->nb_samples, time);
}

bool MediaReader::Impl::flush_resampler(AudioChunk& a) {
    if (!swr) return false;
    int64_t delay = swr_get_delay(swr.get(), out.sample_rate);
    if (delay <= 0) return false;
    // The held samples have no time stamp of their own, so they continue where the last chunk
    // ended.
    return convert_audio(a, nullptr, 0, audio_end);
}

MediaReader::Item MediaReader::read(VideoFrame& video, AudioChunk& audio) {
    Impl& m = *impl_;
    if (!m.input) return Item::End;
    AVFrame* f = m.frame.get();
    for (;;) {
        // Starts as ended, so a decoder that is not asked below is not mistaken for one waiting
        // for input.
        int video_state = AVERROR_EOF;
        if (!m.video_eof) {
            video_state = avcodec_receive_frame(m.video_codec.get(), f);
            if (video_state == 0) {
                bool keep = m.take_video(video);
                // The pixels have been converted into the caller's buffer by now, so the shared
                // frame can be released.
                av_frame_unref(f);
                if (keep) return Item::Video;
                // The frame was skipped or unusable; the decoder may hold more, so it is asked
                // again before a packet is read.
                continue;
            }
            if (video_state != AVERROR(EAGAIN)) m.video_eof = true;  // end, or a broken decoder
        }
        int audio_state = AVERROR_EOF;
        if (m.audio_active() && !m.audio_eof) {
            audio_state = avcodec_receive_frame(m.audio_codec.get(), f);
            if (audio_state == 0) {
                bool keep = m.take_audio(audio);
                av_frame_unref(f);
                if (keep) return Item::Audio;
                continue;
            }
            if (audio_state != AVERROR(EAGAIN)) m.audio_eof = true;
        }
        if (m.input_eof) {
            if (m.audio_active() && !m.audio_flush_sent) {
                avcodec_send_packet(m.audio_codec.get(), nullptr);
                m.audio_flush_sent = true;
                continue;
            }
            // Drained decoders answer EOF; one that still says "again" has nothing more to give.
            if (video_state == AVERROR(EAGAIN)) m.video_eof = true;
            if (audio_state == AVERROR(EAGAIN)) m.audio_eof = true;
            if (!m.video_eof || (m.audio_active() && !m.audio_eof)) continue;
            if (m.audio_active() && !m.resampler_flushed) {
                // Set before flushing so the tail is asked for only once; the next call goes on to
                // End.
                m.resampler_flushed = true;
                if (m.flush_resampler(audio)) return Item::Audio;
            }
            // The flags stay set, so further calls return End until a seek or a new open clears
            // them.
            return Item::End;
        }
        // Reached only when no decoder has a frame ready, so they have room for the packet.
        // Feeding one at a time keeps little decoded data waiting.
        int r = av_read_frame(m.input.get(), m.packet.get());
        if (r < 0) {
            // End of file, or a damaged tail: either way show what could be decoded.
            m.input_eof = true;
            // A null packet tells the decoder that the input is over, which makes it release the
            // frames it was holding back for reordering.
            avcodec_send_packet(m.video_codec.get(), nullptr);
            if (m.audio_active()) {
                avcodec_send_packet(m.audio_codec.get(), nullptr);
                m.audio_flush_sent = true;
            }
            continue;
        }
        // A packet the decoder refuses is damaged data; it is skipped.
        if (m.packet->stream_index == m.video_index)
            avcodec_send_packet(m.video_codec.get(), m.packet.get());
        else if (m.packet->stream_index == m.audio_index && m.audio_active())
            avcodec_send_packet(m.audio_codec.get(), m.packet.get());
        // Runs for packets of other streams too; the packet is reused, and its data would leak if
        // it were not released.
        av_packet_unref(m.packet.get());
    }
}

}  // namespace quorin
