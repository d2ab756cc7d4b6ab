#include "OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
// The loopback extension is OpenAL Soft's; the browser's OpenAL (over WebAudio) has none.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define OVERHILL_AL_LOOPBACK 1
#else
using LPALCRENDERSAMPLESSOFT = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
#endif

#include <map>

#include "AudioClip.h"
#include "platform/engine/Log.h"

namespace overhill {

struct OpenAlAudioBackend::Impl {
  struct Buffer {
    std::weak_ptr<AudioClip> clip;
    ALuint id = 0;
  };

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
        if (source) alDeleteSources(1, &source);
      for (auto& [id, buffer] : buffers) alDeleteBuffers(1, &buffer.id);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  // Tests may hold a loopback device beside the default one; each call works on its own.
  void MakeCurrent() const {
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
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
        alDeleteBuffers(1, &it->second.id);
        it = buffers.erase(it);
      } else {
        ++it;
      }
    }
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto& samples = clip->samples();
    alBufferData(id, format, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
      Log::Warningf("Audio: could not upload the clip '{}'", clip->name());
      if (id) alDeleteBuffers(1, &id);
      return 0;
    }
    buffers[clip->id()] = Buffer{clip, id};
    return id;
  }

  void SetUp() {
    MakeCurrent();
    // The game's sounds are not placed in space: no distance attenuation.
    alDistanceModel(AL_NONE);
  }
};

namespace {

std::string DeviceName(ALCdevice* device) {
  const ALCchar* name = nullptr;
  if (alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT"))
    name = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
  if (!name) name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  return name ? name : "default";
}

}  // namespace

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OpenAlAudioBackend::~OpenAlAudioBackend() = default;

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenDefault() {
  auto impl = std::make_unique<Impl>();
  impl->device = alcOpenDevice(nullptr);
  if (!impl->device) throw AudioDeviceError("no sound device could be opened");
  impl->context = alcCreateContext(impl->device, nullptr);
  if (!impl->context) throw AudioDeviceError("the sound device gave no mixing context");
  impl->name = DeviceName(impl->device);
  impl->SetUp();
  return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(impl)));
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenLoopback(int sampleRate) {
#ifndef OVERHILL_AL_LOOPBACK
  (void)sampleRate;
  throw AudioDeviceError("this OpenAL has no loopback devices");
#else
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
    throw AudioDeviceError("OpenAL has no loopback devices");
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !render) throw AudioDeviceError("OpenAL has no loopback devices");
  auto impl = std::make_unique<Impl>();
  impl->device = open(nullptr);
  if (!impl->device) throw AudioDeviceError("the loopback device could not be opened");
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                          ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
  impl->context = alcCreateContext(impl->device, attrs);
  if (!impl->context) throw AudioDeviceError("the loopback device gave no mixing context");
  impl->render = render;
  impl->name = "loopback";
  impl->SetUp();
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
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    source = 0;
    if (!impl_->warnedNoSources) Log::Warning("Audio: OpenAL has no more sources; some are silent");
    impl_->warnedNoSources = true;
  } else {
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
  }
  const int voice = impl_->nextVoice++;
  impl_->voices[voice] = source;
  return voice;
}

void OpenAlAudioBackend::DestroyVoice(int voice) {
  auto it = impl_->voices.find(voice);
  if (it == impl_->voices.end()) return;
  if (ALuint source = it->second) {
    impl_->MakeCurrent();
    alSourceStop(source);
    alDeleteSources(1, &source);
  }
  impl_->voices.erase(it);
}

void OpenAlAudioBackend::Start(int voice, const std::shared_ptr<AudioClip>& clip,
                               float offsetSeconds, bool loop, float pitch, float gain) {
  const ALuint source = impl_->SourceOf(voice);
  if (!source || !clip) return;
  impl_->MakeCurrent();
  alSourceStop(source);
  const ALuint buffer = impl_->BufferOf(clip);
  if (!buffer) return;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(source, AL_PITCH, pitch);
  alSourcef(source, AL_GAIN, gain);
  alSourcef(source, AL_SEC_OFFSET, offsetSeconds);
  alSourcePlay(source);
}

void OpenAlAudioBackend::Update(int voice, bool loop, float pitch, float gain) {
  const ALuint source = impl_->SourceOf(voice);
  if (!source) return;
  impl_->MakeCurrent();
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(source, AL_PITCH, pitch);
  alSourcef(source, AL_GAIN, gain);
}

void OpenAlAudioBackend::Pause(int voice, bool paused) {
  const ALuint source = impl_->SourceOf(voice);
  if (!source) return;
  impl_->MakeCurrent();
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  // Only a running voice pauses and only a paused one resumes: a voice that ran out stays out.
  if (paused && state == AL_PLAYING) alSourcePause(source);
  if (!paused && state == AL_PAUSED) alSourcePlay(source);
}

void OpenAlAudioBackend::Stop(int voice) {
  const ALuint source = impl_->SourceOf(voice);
  if (!source) return;
  impl_->MakeCurrent();
  alSourceStop(source);
  // Detached, so the clip's buffer can be freed once the clip goes.
  alSourcei(source, AL_BUFFER, 0);
}

void OpenAlAudioBackend::SetMasterGain(float gain) {
  impl_->MakeCurrent();
  alListenerf(AL_GAIN, gain);
}

}  // namespace overhill
