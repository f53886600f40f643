/*
 * Opens a video through FFmpeg and turns it into RGBA pictures on a thread of its own, which the
 * player takes from a short queue. Run opens the video stream, decodes the whole sound through a
 * second Input, then stays in DecodeVideo until stop_ is set. mutex_ covers the queue, the seek
 * request, the end flag and the stop flag, and wake_ tells the thread that one of them has
 * changed. SeekTo raises generation_, so a picture in the making for an older position never
 * enters the queue. ProbeContainer works apart from this and only reads a file's kind, size and
 * length.
 */
#include "engine/video/detail/VideoDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace engine::video_detail {
namespace {

// Bounds the memory: a 1920 x 1080 picture takes 1920 * 1080 * 4 bytes, about 8.3 MB, so a full
// queue holds about 33 MB.
constexpr size_t kQueueFrames = 4;     // decoded ahead of play-back
constexpr int kIoBufferBytes = 64 * 1024;
// Sound is decoded whole for the mixer; longer tracks are cut here rather than filling memory.
constexpr double kMaxAudioSeconds = 10 * 60;

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// Reads a clip held in memory, for FFmpeg's custom input.
struct MemoryReader {
  const std::string* bytes = nullptr;
  int64_t position = 0;

  static int Read(void* opaque, uint8_t* buffer, int size) {
    auto* r = static_cast<MemoryReader*>(opaque);
    int64_t left = static_cast<int64_t>(r->bytes->size()) - r->position;
    if (left <= 0) return AVERROR_EOF;
    // A short read is fine: with 50 bytes left and 64 asked for, 50 are copied and the next call
    // reports the end.
    int n = static_cast<int>(std::min<int64_t>(left, size));
    std::memcpy(buffer, r->bytes->data() + r->position, static_cast<size_t>(n));
    r->position += n;
    return n;
  }
  static int64_t Seek(void* opaque, int64_t offset, int whence) {
    auto* r = static_cast<MemoryReader*>(opaque);
    const auto size = static_cast<int64_t>(r->bytes->size());
    // FFmpeg asks for the total size this way; the position must not move.
    if (whence & AVSEEK_SIZE) return size;
    int64_t to = offset;
    // AVSEEK_FORCE can be mixed into whence and is masked off to leave the plain origin.
    switch (whence & ~AVSEEK_FORCE) {
      case SEEK_SET: break;
      case SEEK_CUR: to = r->position + offset; break;
      case SEEK_END: to = size + offset; break;
      default: return -1;
    }
    // A position equal to the size is allowed; the next Read then reports the end.
    if (to < 0 || to > size) return -1;
    r->position = to;
    return to;
  }
};

// One opened source: its container and, for a clip in memory, the custom input.
struct Input {
  AVFormatContext* format = nullptr;
  AVIOContext* io = nullptr;
  // io keeps a pointer to this member, so an opened Input must stay where it is in memory.
  MemoryReader reader;

  // The container goes first, as it still refers to io. The buffer is freed through io because
  // FFmpeg may have replaced the one allocated in Open.
  ~Input() {
    if (format) avformat_close_input(&format);
    if (io) {
      av_freep(&io->buffer);
      avio_context_free(&io);
    }
  }

  bool Open(const std::shared_ptr<const std::string>& bytes, const std::string& url, std::string& why) {
    format = avformat_alloc_context();
    AVDictionary* options = nullptr;
    if (bytes) {
      // A plain pointer: the caller's bytes have to outlive this Input.
      reader.bytes = bytes.get();
      auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferBytes));
      io = avio_alloc_context(buffer, kIoBufferBytes, 0, &reader, &MemoryReader::Read, nullptr, &MemoryReader::Seek);
      format->pb = io;
      // Tells FFmpeg that io belongs to us, so closing the container leaves it for the destructor.
      format->flags |= AVFMT_FLAG_CUSTOM_IO;
    } else {
      // A source names a file or a web address; nothing else FFmpeg could open (pipes, devices).
      av_dict_set(&options, "protocol_whitelist", "file,http,https,tcp,tls,crypto", 0);
    }
    int r = avformat_open_input(&format, bytes ? nullptr : url.c_str(), nullptr, &options);
    // Entries FFmpeg did not use stay in the dictionary, so it is freed whether or not the open
    // succeeded.
    av_dict_free(&options);
    if (r < 0) {
      format = nullptr;  // freed by the failed open
      why = "cannot open the video: " + AvError(r);
      return false;
    }
    if ((r = avformat_find_stream_info(format, nullptr)) < 0) {
      why = "cannot read the video's streams: " + AvError(r);
      return false;
    }
    return true;
  }
};

struct Codec {
  AVCodecContext* context = nullptr;
  ~Codec() { avcodec_free_context(&context); }

  bool Open(const AVStream* stream, std::string& why) {
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) {
      why = std::string("no decoder for ") + avcodec_get_name(stream->codecpar->codec_id);
      return false;
    }
    context = avcodec_alloc_context3(codec);
    if (avcodec_parameters_to_context(context, stream->codecpar) < 0) {
      why = "bad codec parameters";
      return false;
    }
    context->thread_count = 0;  // as many as the decoder finds useful
    int r = avcodec_open2(context, codec, nullptr);
    if (r < 0) {
      why = "cannot open the decoder: " + AvError(r);
      return false;
    }
    return true;
  }
};

// Reads packets of one stream into a decoder and hands out its frames, draining it at the end.
struct FrameReader {
  // The container and the codec are borrowed; only the packet is owned. Callers fill the first
  // three members in this order.
  AVFormatContext* format;
  int stream;
  AVCodecContext* codec;
  AVPacket* packet = av_packet_alloc();
  bool draining = false;

  ~FrameReader() { av_packet_free(&packet); }

  // False at the end of the stream (or on a read error, which ends it too).
  bool Next(AVFrame* frame) {
    for (;;) {
      // Frames are asked for before packets, since one packet can yield several frames or none.
      // EAGAIN means the decoder needs more input.
      int r = avcodec_receive_frame(codec, frame);
      if (r == 0) return true;
      if (r == AVERROR_EOF) return false;
      if (r != AVERROR(EAGAIN)) return false;
      if (draining) return false;
      r = av_read_frame(format, packet);
      if (r < 0) {
        draining = true;
        // The empty packet makes the decoder give out the frames it still holds back; after those
        // it answers AVERROR_EOF.
        avcodec_send_packet(codec, nullptr);
        continue;
      }
      // Packets of other streams are dropped, but each packet read has to be released below all
      // the same.
      if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
      av_packet_unref(packet);
    }
  }
  void Restart() {
    // Needed after a seek, as old reference frames no longer fit, and after draining, as the
    // decoder would otherwise keep reporting the end.
    avcodec_flush_buffers(codec);
    draining = false;
  }
};

}  // namespace

bool ProbeContainer(const std::shared_ptr<const std::string>& bytes, ContainerInfo& info, std::string& why) {
  Input input;
  if (!input.Open(bytes, {}, why)) return false;
  const std::string name = input.format->iformat->name;
  // FFmpeg names a demuxer by a list, such as "matroska,webm", so the name is searched rather than
  // compared.
  if (name.find("mp4") != std::string::npos || name.find("mov") != std::string::npos) info.container = "mp4";
  else if (name.find("webm") != std::string::npos || name.find("matroska") != std::string::npos) info.container = "webm";
  else {
    why = "a " + name + " file";
    return false;
  }
  const int stream = av_find_best_stream(input.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (stream < 0) {
    why = "the file has no video stream";
    return false;
  }
  const AVStream* st = input.format->streams[stream];
  info.width = st->codecpar->width;
  info.height = st->codecpar->height;
  // The container counts in AV_TIME_BASE units, so 2500000 is 2.5 seconds; a stream's duration
  // uses that stream's own time base.
  if (input.format->duration != AV_NOPTS_VALUE && input.format->duration > 0)
    info.length = static_cast<double>(input.format->duration) / AV_TIME_BASE;
  else if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
    info.length = static_cast<double>(st->duration) * av_q2d(st->time_base);
  if (!std::isfinite(info.length) || info.length < 0) info.length = 0;
  return true;
}

// Members are destroyed in reverse order after the scaler is freed, so the codec goes before the
// container it was opened from.
struct VideoDecoder::Av {
  Input input;
  Codec codec;
  int stream = -1;
  double timeBase = 0;
  int64_t startPts = 0;
  SwsContext* scaler = nullptr;
  ~Av() { sws_freeContext(scaler); }
};

VideoDecoder::VideoDecoder(std::shared_ptr<const std::string> bytes, std::string url, int outWidth, int outHeight)
    : bytes_(std::move(bytes)), url_(std::move(url)), outWidth_(outWidth), outHeight_(outHeight),
      av_(std::make_unique<Av>()) {
  // Started in the body, when every member is initialised, because Run uses them right away.
  thread_ = std::thread([this] { Run(); });
}

// stop_ is set under the lock so the waiting thread cannot miss it. The join lasts until the step
// in progress is done.
VideoDecoder::~VideoDecoder() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

std::optional<std::string> VideoDecoder::failure() const {
  std::lock_guard lock(mutex_);
  return failure_;
}

std::vector<DecodedFrame> VideoDecoder::TakeFramesUpTo(double time) {
  std::vector<DecodedFrame> due;
  {
    std::lock_guard lock(mutex_);
    // The small margin lets a frame at 0.04 count as due when rounding has left the clock a hair
    // below it.
    while (!queue_.empty() && queue_.front().time <= time + 1e-6) {
      due.push_back(std::move(queue_.front()));
      queue_.pop_front();
    }
  }
  if (!due.empty()) wake_.notify_all();
  return due;
}

std::optional<DecodedFrame> VideoDecoder::TakeNext() {
  std::optional<DecodedFrame> next;
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return next;
    next = std::move(queue_.front());
    queue_.pop_front();
  }
  wake_.notify_all();
  return next;
}

bool VideoDecoder::hasQueued() const {
  std::lock_guard lock(mutex_);
  return !queue_.empty();
}

bool VideoDecoder::finished() const {
  std::lock_guard lock(mutex_);
  // A pending seek will bring new pictures, so the end does not count while one waits. A failure
  // counts as finished, so nobody waits for pictures that will not come.
  return (eof_ && !seek_ && queue_.empty()) || failure_.has_value();
}

uint64_t VideoDecoder::SeekTo(int64_t frame) {
  uint64_t g;
  {
    std::lock_guard lock(mutex_);
    // Replaces a seek the thread has not picked up yet; only the latest request is carried out.
    seek_ = std::max<int64_t>(0, frame);
    queue_.clear();
    // Wakes decoding again even when the stream had already run to its end.
    eof_ = false;
    g = ++generation_;
  }
  wake_.notify_all();
  return g;
}

bool VideoDecoder::Open(std::string& why) {
  if (!av_->input.Open(bytes_, url_, why)) return false;
  AVFormatContext* format = av_->input.format;
  av_->stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (av_->stream < 0) {
    why = "the file has no video stream";
    return false;
  }
  AVStream* st = format->streams[av_->stream];
  if (!av_->codec.Open(st, why)) return false;
  AVCodecContext* c = av_->codec.context;
  if (c->width <= 0 || c->height <= 0 || c->width > 8192 || c->height > 8192) {
    why = "the video's picture size is not usable";
    return false;
  }
  av_->timeBase = av_q2d(st->time_base);
  // Streams may begin at a timestamp other than 0; taking it off puts the first picture at the
  // start of the clock.
  av_->startPts = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
  info_.width = c->width;
  info_.height = c->height;
  AVRational rate = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
  info_.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 25.0;
  if (st->duration != AV_NOPTS_VALUE && st->duration > 0) info_.length = static_cast<double>(st->duration) * av_->timeBase;
  else if (format->duration != AV_NOPTS_VALUE && format->duration > 0) info_.length = static_cast<double>(format->duration) / AV_TIME_BASE;
  // Without a stored count it is estimated: 10 seconds at 29.97 frames a second give 299.7,
  // rounded to 300.
  info_.frameCount = st->nb_frames > 0 ? st->nb_frames : std::llround(info_.length * info_.frameRate);
  if (info_.length <= 0 && info_.frameCount > 0) info_.length = static_cast<double>(info_.frameCount) / info_.frameRate;
  if (outWidth_ <= 0 || outHeight_ <= 0) {
    outWidth_ = info_.width;
    outHeight_ = info_.height;
  }
  av_->scaler = sws_getContext(c->width, c->height, c->pix_fmt, outWidth_, outHeight_, AV_PIX_FMT_RGBA, SWS_BILINEAR,
                               nullptr, nullptr, nullptr);
  if (!av_->scaler) {
    why = "cannot convert the video's pictures";
    return false;
  }
  return true;
}

void VideoDecoder::DecodeAudio() {
  // Opened a second time, because reading all the sound through the video's Input would move its
  // read position. A failure here just leaves the video silent.
  Input input;
  std::string why;
  if (!input.Open(bytes_, url_, why)) return;
  int stream = av_find_best_stream(input.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (stream < 0) return;
  Codec codec;
  if (!codec.Open(input.format->streams[stream], why)) return;
  AVCodecContext* c = codec.context;
  // Mono stays mono; anything with more than two channels is mixed down to stereo.
  const int channels = std::clamp(c->ch_layout.nb_channels, 1, 2);
  AVChannelLayout out;
  av_channel_layout_default(&out, channels);
  SwrContext* swr = nullptr;
  if (swr_alloc_set_opts2(&swr, &out, AV_SAMPLE_FMT_FLT, c->sample_rate, &c->ch_layout, c->sample_fmt, c->sample_rate,
                          0, nullptr) < 0 ||
      swr_init(swr) < 0) {
    swr_free(&swr);
    return;
  }
  const auto maxFrames = static_cast<size_t>(kMaxAudioSeconds * c->sample_rate);
  std::vector<float> samples;
  FrameReader reader{input.format, stream, c};
  AVFrame* frame = av_frame_alloc();
  auto convert = [&](const uint8_t** in, int inCount) {
    // This is an upper bound, so samples grows by it and is cut back to what the conversion really
    // gave. An error counts as 0 samples.
    int room = swr_get_out_samples(swr, inCount);
    if (room <= 0) return 0;
    size_t at = samples.size();
    samples.resize(at + static_cast<size_t>(room) * channels);
    auto* dst = reinterpret_cast<uint8_t*>(samples.data() + at);
    int got = swr_convert(swr, &dst, room, in, inCount);
    samples.resize(at + static_cast<size_t>(std::max(got, 0)) * channels);
    return got;
  };
  while (reader.Next(frame)) {
    convert(const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    av_frame_unref(frame);
    if (samples.size() / channels >= maxFrames) break;
    std::lock_guard lock(mutex_);
    if (stop_) break;
  }
  // Empty input draws out what the converter still holds.
  while (convert(nullptr, 0) > 0) {
  }
  av_frame_free(&frame);
  swr_free(&swr);
  // The loop stops after a whole frame, which can overshoot the limit. At 48000 Hz that is 600 *
  // 48000 = 28800000 samples per channel.
  if (samples.size() / channels > maxFrames) samples.resize(maxFrames * channels);
  info_.audio = std::move(samples);
  info_.audioChannels = channels;
  info_.audioFrequency = c->sample_rate;
}

void VideoDecoder::Run() {
  std::string why;
  if (!Open(why)) {
    std::lock_guard lock(mutex_);
    failure_ = why;
    return;
  }
  DecodeAudio();
  // Set once Open and DecodeAudio have filled info_; after a failed Open it stays unset and
  // failure_ tells why.
  ready_ = true;
  DecodeVideo();
}

void VideoDecoder::DecodeVideo() {
  AVFormatContext* format = av_->input.format;
  FrameReader reader{format, av_->stream, av_->codec.context};
  AVFrame* frame = av_frame_alloc();
  AVFrame* last = av_frame_alloc();  // the latest frame passed over while seeking
  int64_t skipBelow = 0;
  bool deliveredSinceSeek = false;
  uint64_t generation = 0;

  auto convert = [&](AVFrame* f, int64_t index, double time) {
    DecodedFrame out;
    out.index = index;
    out.time = time;
    out.generation = generation;
    out.pixels.resize(static_cast<size_t>(outWidth_) * outHeight_);
    // Written from the last row up, so the picture comes out bottom row first.
    const int stride = outWidth_ * 4;
    // For a 4 x 3 picture the stride is 16 bytes: the first row goes to byte 32, the next to 16,
    // the last to 0.
    uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(out.pixels.data()) + static_cast<size_t>(outHeight_ - 1) * stride};
    int dstStride[4] = {-stride};
    sws_scale(av_->scaler, f->data, f->linesize, 0, f->height, dst, dstStride);
    return out;
  };
  auto timing = [&](const AVFrame* f, int64_t& index, double& time) {
    int64_t pts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
    time = pts != AV_NOPTS_VALUE ? static_cast<double>(pts - av_->startPts) * av_->timeBase : 0.0;
    time = std::max(0.0, time);
    // Rounded because timestamps are seldom exact: 0.033 seconds at 30 frames a second is 0.99,
    // frame 1.
    index = std::llround(time * info_.frameRate);
  };

  for (;;) {
    std::optional<int64_t> seek;
    {
      std::unique_lock lock(mutex_);
      // After the end the thread sleeps here until a seek or a stop; otherwise it sleeps while the
      // queue is full.
      wake_.wait(lock, [&] { return stop_ || seek_ || (!eof_ && queue_.size() < kQueueFrames); });
      if (stop_) break;
      if (seek_) {
        seek = seek_;
        seek_.reset();
        // Copied under the same lock that takes the request, so the pictures that follow carry
        // this seek's number.
        generation = generation_;
      }
    }
    if (seek) {
      const double seconds = static_cast<double>(*seek) / info_.frameRate;
      // Frame 50 at 25 frames a second is 2 seconds, or 180000 ticks past startPts with a time
      // base of 1/90000.
      const auto ts = av_->startPts + static_cast<int64_t>(seconds / av_->timeBase);
      // Lands on a key frame at or before the target, so the frames up to the target have to be
      // decoded and passed over below.
      av_seek_frame(format, av_->stream, ts, AVSEEK_FLAG_BACKWARD);
      reader.Restart();
      skipBelow = *seek;
      deliveredSinceSeek = false;
      av_frame_unref(last);
    }
    if (!reader.Next(frame)) {
      std::optional<DecodedFrame> tail;
      if (!deliveredSinceSeek && last->data[0]) {
        // Asked for a frame past the end: the last one stands for it.
        int64_t index;
        double time;
        timing(last, index, time);
        tail = convert(last, index, time);
        av_frame_unref(last);
      }
      std::lock_guard lock(mutex_);
      // A seek that arrived meanwhile makes this end out of date; setting eof_ now would put the
      // thread to sleep at the new position.
      if (generation == generation_ && !seek_) {
        if (tail) queue_.push_back(std::move(*tail));
        eof_ = true;
      }
      continue;
    }
    int64_t index;
    double time;
    timing(frame, index, time);
    if (index < skipBelow) {
      // Moving a frame needs an empty destination, so the one held before is released first.
      av_frame_unref(last);
      av_frame_move_ref(last, frame);
      continue;
    }
    // Converted outside the lock, so the player is not held up while a picture is scaled.
    DecodedFrame out = convert(frame, index, time);
    av_frame_unref(frame);
    deliveredSinceSeek = true;
    std::lock_guard lock(mutex_);
    if (generation == generation_ && !seek_) queue_.push_back(std::move(out));
  }
  av_frame_free(&frame);
  av_frame_free(&last);
}

}  // namespace engine::video_detail
