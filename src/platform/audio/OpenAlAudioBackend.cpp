#include "OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
// The loopback extension is OpenAL Soft's; the browser's OpenAL (over WebAudio) has none.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#include <AL/efx.h>
#define OVERHILL_AL_LOOPBACK 1
#else
using LPALCRENDERSAMPLESSOFT = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
#endif

#include <map>
#include <thread>

#include "AudioClip.h"
#include "AudioFileReader.h"
#include "DecoderThread.h"
#include "OpenAlLibrary.h"
#include "StreamDecoder.h"
#include "platform/engine/FrameTimers.h"
#include "platform/engine/Log.h"

namespace overhill {
namespace {

// The library every backend was opened with: a backend exists only once it was loaded.
const OpenAlLibrary& Al() { return *OpenAlLibrary::Get(nullptr); }

// Loads OpenAL before a device is opened; a library that cannot be loaded is no device.
void RequireLibrary() {
  std::string why;
  if (!OpenAlLibrary::Get(&why)) throw AudioDeviceError(why);
}

}  // namespace

struct OpenAlAudioBackend::Impl {
  struct Buffer {
    std::weak_ptr<AudioClip> clip;
    ALuint id = 0;
  };

  // A streamed clip on one voice: half a second of it queued in pieces, so a long frame (a
  // scene load) seldom runs the source dry, and as much again decoded ahead on the stream's
  // own thread (StreamDecoder): a refill only hands finished pieces to the AL. Where taking a
  // piece decodes it (the browser), a refill takes one a frame, or what keeps two queued, and a
  // start one, so that no frame decodes the whole queue.
  static constexpr int kStreamBuffers = 4;
  static constexpr float kPieceSeconds = 0.125f;
  static constexpr int kStartPieces = 1;
  static constexpr int kLowPieces = 2;
  struct Stream {
    std::shared_ptr<AudioClip> clip;
    std::unique_ptr<DecoderThread> thread;  // lent to the decoder, which goes first
    std::unique_ptr<StreamDecoder> decoder;
    std::vector<ALuint> buffers;  // all of them, queued or idle
    std::vector<ALuint> idle;     // played out, waiting for more to read
    StreamDecoder::Piece piece;
    bool loop = false;    // as the decoder was last told: it is told only of a change
    bool paused = false;  // asked to pause: a refill does not start it
  };
  // Stopped streams whose decoders are still finishing their last small read; their readers
  // go back to their clips once they have.
  struct Closing {
    std::shared_ptr<AudioClip> clip;
    std::unique_ptr<DecoderThread> thread;
    std::unique_ptr<StreamDecoder> decoder;
  };
  // Decoder threads no stream holds: the first made where the device opens (making one in a
  // frame can cost it milliseconds), the others given back by streams that ended.
  std::vector<std::unique_ptr<DecoderThread>> parked;
  std::map<int, Stream> streams;  // by voice
  std::vector<Closing> closing;

  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::string name;
  LPALCRENDERSAMPLESSOFT render = nullptr;  // loopback devices only
  std::map<int, ALuint> voices;             // 0: the AL ran out of sources
  std::map<std::uint64_t, Buffer> buffers;  // by clip id
  int nextVoice = 1;
  bool warnedNoSources = false;

  ~Impl() {
    if (context) {
      MakeCurrent();
      for (auto& [voice, source] : voices)
        if (source) Al().alDeleteSources(1, &source);
      for (auto& [id, buffer] : buffers) Al().alDeleteBuffers(1, &buffer.id);
      for (auto& [voice, stream] : streams)
        Al().alDeleteBuffers(static_cast<ALsizei>(stream.buffers.size()), stream.buffers.data());
      Al().alcMakeContextCurrent(nullptr);
      Al().alcDestroyContext(context);
    }
    if (device) Al().alcCloseDevice(device);
  }

  // Tests may hold a loopback device beside the default one; each call works on its own.
  void MakeCurrent() const {
    if (Al().alcGetCurrentContext() != context) Al().alcMakeContextCurrent(context);
  }

  ALuint SourceOf(int voice) const {
    auto it = voices.find(voice);
    return it == voices.end() ? 0 : it->second;
  }

  // An AL buffer per clip, made on first play. Buffers of clips no one holds any more go then.
  ALuint BufferOf(const std::shared_ptr<AudioClip>& clip) {
    if (auto it = buffers.find(clip->id()); it != buffers.end()) return it->second.id;
    for (auto it = buffers.begin(); it != buffers.end();) {
      if (it->second.clip.expired()) {
        Al().alDeleteBuffers(1, &it->second.id);
        it = buffers.erase(it);
      } else {
        ++it;
      }
    }
    Al().alGetError();
    ALuint id = 0;
    Al().alGenBuffers(1, &id);
    const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto& samples = clip->samples();
    Al().alBufferData(id, format, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip->frequency());
    if (Al().alGetError() != AL_NO_ERROR) {
      Log::Warningf("Audio: could not upload the clip '{}'", clip->name());
      if (id) Al().alDeleteBuffers(1, &id);
      return 0;
    }
    buffers[clip->id()] = Buffer{clip, id};
    return id;
  }

  static int PiecesPerRefill(ALint queued) {
#ifdef __EMSCRIPTEN__
    return queued < kLowPieces ? kLowPieces - queued : 1;
#else
    (void)queued;
    return kStreamBuffers;
#endif
  }

  // Hands up to pieces decoded pieces to idle buffers and queues them.
  void QueueReady(Stream& s, ALuint source, int pieces) {
    for (; pieces > 0 && !s.idle.empty() && s.decoder->Take(s.piece); --pieces) {
      const ALuint b = s.idle.back();
      s.idle.pop_back();
      const ALenum format = s.clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
      Al().alBufferData(b, format, s.piece.samples.data(),
                        static_cast<ALsizei>(s.piece.samples.size() * sizeof(std::int16_t)),
                        s.clip->frequency());
      Al().alSourceQueueBuffers(source, 1, &b);
    }
    if (const std::string why = s.decoder->TakeError(); !why.empty())
      Log::Warningf("Audio: {}", why);
  }

  // Plays a stream that is not playing or paused once it has something queued: at its start
  // (the first piece comes from the decoder a frame later), or after a frame long enough to
  // play out everything queued stopped it. Only where its queue holds no piece played.
  static void PlayIfQueued(const Stream& s, ALuint source) {
    if (s.paused) return;
    ALint state = AL_STOPPED, queued = 0;
    Al().alGetSourcei(source, AL_SOURCE_STATE, &state);
    Al().alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    if (state == AL_PLAYING || state == AL_PAUSED || queued == 0) return;
    // A stopped source counts every queued piece as played: rewound, it plays them all.
    if (state == AL_STOPPED) Al().alSourceRewind(source);
    Al().alSourcePlay(source);
  }

  void StartStream(int voice, ALuint source, const std::shared_ptr<AudioClip>& clip,
                   float offsetSeconds, bool loop) {
    ReapClosing();  // the same music played again takes its reader back, if it is ready
    auto frame = static_cast<std::size_t>(std::max(0.f, offsetSeconds) * clip->frequency());
    if (clip->samplesPerChannel() > 0) frame %= clip->samplesPerChannel();
    Stream s;
    s.clip = clip;
    s.loop = loop;
    FrameTimers::Scope t1("T_decoder");
    if (parked.empty()) {
      s.thread = std::make_unique<DecoderThread>();
    } else {
      s.thread = std::move(parked.back());
      parked.pop_back();
    }
    s.decoder = std::make_unique<StreamDecoder>(
        clip->TakeReader(), clip->file(), clip->channels(), frame,
        static_cast<std::size_t>(clip->frequency() * kPieceSeconds), loop, s.thread.get());
    t1.~Scope(); new (&t1) FrameTimers::Scope("T_unused");
    s.buffers.resize(kStreamBuffers);
    Al().alGenBuffers(kStreamBuffers, s.buffers.data());
    s.idle.assign(s.buffers.rbegin(), s.buffers.rend());
    Al().alSourcei(source, AL_LOOPING, AL_FALSE);
    QueueReady(s, source, kStartPieces);
    streams[voice] = std::move(s);
  }

  void EndStream(int voice, ALuint source) {
    auto it = streams.find(voice);
    if (it == streams.end()) return;
    if (source) {
      Al().alSourceStop(source);
      Al().alSourcei(source, AL_BUFFER, 0);  // unqueues every piece
    }
    Al().alDeleteBuffers(static_cast<ALsizei>(it->second.buffers.size()), it->second.buffers.data());
    Stream& s = it->second;
    s.decoder->Stop();
    closing.push_back({std::move(s.clip), std::move(s.thread), std::move(s.decoder)});
    streams.erase(it);
    ReapClosing();
  }

  // The music a page plays again starts from a stopped stream's reader, rewound on the
  // decoder's side, rather than a fresh one.
  void ReapClosing() {
    for (auto it = closing.begin(); it != closing.end();) {
      if (!it->decoder->finished()) {
        ++it;
        continue;
      }
      if (auto reader = it->decoder->TakeReader()) it->clip->KeepReader(std::move(reader));
      it->decoder.reset();
      parked.push_back(std::move(it->thread));
      it = closing.erase(it);
    }
  }

  void RefillStream(ALuint source, Stream& s) {
    ALint processed = 0;
    Al().alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
      ALuint b = 0;
      Al().alSourceUnqueueBuffers(source, 1, &b);
      s.idle.push_back(b);
    }
    ALint queued = 0;
    Al().alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    QueueReady(s, source, PiecesPerRefill(queued));
    PlayIfQueued(s, source);
  }

  void SetUp() {
    MakeCurrent();
    // The game's sounds are not placed in space: no distance attenuation.
    Al().alDistanceModel(AL_NONE);
  }
};

namespace {

std::string DeviceName(ALCdevice* device) {
  const ALCchar* name = nullptr;
  if (Al().alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT"))
    name = Al().alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
  if (!name) name = Al().alcGetString(device, ALC_DEVICE_SPECIFIER);
  return name ? name : "default";
}

constexpr ALCint kMonoSources = 60;
constexpr ALCint kStereoSources = 4;

}  // namespace

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OpenAlAudioBackend::~OpenAlAudioBackend() = default;

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenDefault() {
  RequireLibrary();
  auto impl = std::make_unique<Impl>();
  impl->device = Al().alcOpenDevice(nullptr);
  if (!impl->device) throw AudioDeviceError("no sound device could be opened");
  // The game never plays more than a few dozen sounds at once; one over the limit is left
  // silent with a warning. OpenAL Soft makes 256 mixing voices whatever the limit (8.5 MiB);
  // each voice also keeps the state of every effect send, and the game sends nothing to
  // effects: without sends its voices take 0.75 MiB less. (The browser's OpenAL refuses a
  // context asked for sends.)
  const ALCint attrs[] = {ALC_MONO_SOURCES, kMonoSources, ALC_STEREO_SOURCES, kStereoSources,
#ifdef OVERHILL_AL_LOOPBACK
                          ALC_MAX_AUXILIARY_SENDS, 0,
#endif
                          0};
  impl->context = Al().alcCreateContext(impl->device, attrs);
  if (!impl->context) throw AudioDeviceError("the sound device gave no mixing context");
  impl->name = DeviceName(impl->device);
  impl->SetUp();
  impl->parked.push_back(std::make_unique<DecoderThread>());
  return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(impl)));
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenLoopback(int sampleRate) {
#ifndef OVERHILL_AL_LOOPBACK
  (void)sampleRate;
  throw AudioDeviceError("this OpenAL has no loopback devices");
#else
  RequireLibrary();
  if (!Al().alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
    throw AudioDeviceError("OpenAL has no loopback devices");
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      Al().alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(Al().alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !render) throw AudioDeviceError("OpenAL has no loopback devices");
  auto impl = std::make_unique<Impl>();
  impl->device = open(nullptr);
  if (!impl->device) throw AudioDeviceError("the loopback device could not be opened");
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                          ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
  impl->context = Al().alcCreateContext(impl->device, attrs);
  if (!impl->context) throw AudioDeviceError("the loopback device gave no mixing context");
  impl->render = render;
  impl->name = "loopback";
  impl->SetUp();
  impl->parked.push_back(std::make_unique<DecoderThread>());
  return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(impl)));
#endif
}

const std::string& OpenAlAudioBackend::deviceName() const { return impl_->name; }

std::vector<float> OpenAlAudioBackend::Render(int frames) {
  if (!impl_->render || frames <= 0) return {};
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  impl_->MakeCurrent();
  impl_->render(impl_->device, out.data(), frames);
  return out;
}

std::size_t OpenAlAudioBackend::voiceCount() const { return impl_->voices.size(); }
std::size_t OpenAlAudioBackend::bufferCount() const { return impl_->buffers.size(); }

int OpenAlAudioBackend::CreateVoice() {
  impl_->MakeCurrent();
  Al().alGetError();
  ALuint source = 0;
  Al().alGenSources(1, &source);
  if (Al().alGetError() != AL_NO_ERROR) {
    source = 0;
    if (!impl_->warnedNoSources) Log::Warning("Audio: OpenAL has no more sources; some are silent");
    impl_->warnedNoSources = true;
  } else {
    Al().alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    Al().alSource3f(source, AL_POSITION, 0, 0, 0);
  }
  const int voice = impl_->nextVoice++;
  impl_->voices[voice] = source;
  return voice;
}

void OpenAlAudioBackend::DestroyVoice(int voice) {
  auto it = impl_->voices.find(voice);
  if (it == impl_->voices.end()) return;
  impl_->MakeCurrent();
  impl_->EndStream(voice, it->second);
  if (ALuint source = it->second) {
    Al().alSourceStop(source);
    Al().alDeleteSources(1, &source);
  }
  impl_->voices.erase(it);
}

void OpenAlAudioBackend::Start(int voice, const std::shared_ptr<AudioClip>& clip,
                               float offsetSeconds, bool loop, float pitch, float gain) {
  const ALuint source = impl_->SourceOf(voice);
  if (!source || !clip) return;
  impl_->MakeCurrent();
  Al().alSourceStop(source);
  impl_->EndStream(voice, source);
  if (clip->streamed()) {
    Al().alSourcei(source, AL_BUFFER, 0);
    Al().alSourceRewind(source);  // a stopped source would count its first pieces as played
    impl_->StartStream(voice, source, clip, offsetSeconds, loop);
    if (!impl_->streams.count(voice)) return;
  } else {
    const ALuint buffer = impl_->BufferOf(clip);
    if (!buffer) return;
    Al().alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    Al().alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    Al().alSourcef(source, AL_SEC_OFFSET, offsetSeconds);
  }
  Al().alSourcef(source, AL_PITCH, pitch);
  Al().alSourcef(source, AL_GAIN, gain);
  if (auto it = impl_->streams.find(voice); it != impl_->streams.end())
    Impl::PlayIfQueued(it->second, source);
  else
    Al().alSourcePlay(source);
}

void OpenAlAudioBackend::Update(int voice, bool loop, float pitch, float gain) {
  const ALuint source = impl_->SourceOf(voice);
  if (!source) return;
  impl_->MakeCurrent();
  if (auto it = impl_->streams.find(voice); it != impl_->streams.end()) {
    Impl::Stream& s = it->second;
    if (s.loop != loop) s.decoder->SetLoop(loop);
    s.loop = loop;
  } else {
    Al().alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }
  Al().alSourcef(source, AL_PITCH, pitch);
  Al().alSourcef(source, AL_GAIN, gain);
}

void OpenAlAudioBackend::Pause(int voice, bool paused) {
  const ALuint source = impl_->SourceOf(voice);
  if (!source) return;
  impl_->MakeCurrent();
  if (auto it = impl_->streams.find(voice); it != impl_->streams.end()) {
    // A stream still waiting for its first piece starts only once unpaused, at a refill.
    it->second.paused = paused;
  }
  ALint state = AL_STOPPED;
  Al().alGetSourcei(source, AL_SOURCE_STATE, &state);
  // Only a running voice pauses and only a paused one resumes: a voice that ran out stays out.
  if (paused && state == AL_PLAYING) Al().alSourcePause(source);
  if (!paused && state == AL_PAUSED) Al().alSourcePlay(source);
}

void OpenAlAudioBackend::Stop(int voice) {
  const ALuint source = impl_->SourceOf(voice);
  if (!source) return;
  impl_->MakeCurrent();
  impl_->EndStream(voice, source);
  Al().alSourceStop(source);
  // Detached, so the clip's buffer can be freed once the clip goes.
  Al().alSourcei(source, AL_BUFFER, 0);
}

void OpenAlAudioBackend::Refill() {
  const FrameTimers::Scope timer("stream refill");
  impl_->ReapClosing();
  if (impl_->streams.empty()) return;
  impl_->MakeCurrent();
  for (auto& [voice, stream] : impl_->streams)
    if (const ALuint source = impl_->SourceOf(voice)) impl_->RefillStream(source, stream);
}

void OpenAlAudioBackend::WaitForDecoding() {
  for (auto& [voice, stream] : impl_->streams) stream.decoder->WaitAhead();
  for (Impl::Closing& c : impl_->closing)
    while (!c.decoder->finished()) std::this_thread::yield();
}

std::size_t OpenAlAudioBackend::streamCount() const { return impl_->streams.size(); }

void OpenAlAudioBackend::SetMasterGain(float gain) {
  impl_->MakeCurrent();
  Al().alListenerf(AL_GAIN, gain);
}

}  // namespace overhill
