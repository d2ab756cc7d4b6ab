#include "AudioOutput.h"

#include <algorithm>
#ifndef __EMSCRIPTEN__
#include <chrono>
#include <future>
#endif

#include "AudioListener.h"
#include "AudioSource.h"
#include "NullAudioBackend.h"
#include "OpenAlAudioBackend.h"
#include "platform/engine/FrameTimers.h"
#include "platform/engine/Application.h"
#include "platform/engine/Frame.h"
#include "platform/engine/Log.h"

namespace overhill {
namespace {

struct OutputState {
  std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  bool audible = false;
  std::vector<AudioSource*> sources;
  bool hooksInstalled = false;
#ifndef __EMSCRIPTEN__
  // The device while it opens on a thread of its own; the output's first use takes it over.
  std::future<std::unique_ptr<OpenAlAudioBackend>> opening;
#endif
};

// Never destroyed: sources that outlive main() still unregister safely.
OutputState& S() {
  static auto* state = new OutputState();
  return *state;
}

void Replace(std::unique_ptr<AudioBackend> next, bool audible) {
  OutputState& s = S();
  // The old voices go with the old output; each source makes its voices again on the next
  // frame, where it stands in its clip.
  std::unique_ptr<AudioBackend> old = std::move(s.backend);
  s.backend = std::move(next);
  s.audible = audible;
  for (AudioSource* source : s.sources) source->ForgetVoices();
  old.reset();
}

void UseDevice(std::unique_ptr<OpenAlAudioBackend> device) {
  Log::Infof("Audio: OpenAL on '{}'", device->deviceName());
  Replace(std::move(device), true);
}

void UseSilence(const AudioDeviceError& e) {
  Log::Warningf("Audio: {}; using the silent output", e.what());
  Replace(std::make_unique<NullAudioBackend>(), false);
}

// The device being opened, put in place once it is open (waiting for it if need be).
void TakeOpened() {
#ifndef __EMSCRIPTEN__
  OutputState& s = S();
  if (!s.opening.valid()) return;
  try {
    UseDevice(s.opening.get());
  } catch (const AudioDeviceError& e) {
    UseSilence(e);
  }
#endif
}

// The same, only once the device is open: a frame goes on with the silent output meanwhile
// (on a busy machine the device takes longer to open than the start takes to its first
// frames), and the sources move their voices over when it comes, where they stand.
void TakeOpenedIfReady() {
#ifndef __EMSCRIPTEN__
  OutputState& s = S();
  if (!s.opening.valid() ||
      s.opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return;
  TakeOpened();
#endif
}

}  // namespace

void AudioOutput::Init(bool headless) {
  TakeOpened();  // a device still opening from an earlier start goes first
  if (headless || Application::isHeadless()) {
    Log::Info("Audio: headless run, using the silent output");
    Replace(std::make_unique<NullAudioBackend>(), false);
    return;
  }
#ifdef __EMSCRIPTEN__
  try {
    UseDevice(OpenAlAudioBackend::OpenDefault());
  } catch (const AudioDeviceError& e) {
    UseSilence(e);
  }
#else
  // Opening the device and its mixing context takes milliseconds (OpenAL Soft starts its mixer
  // thread and clears its buffers) that the start spends meanwhile on the scenes and the
  // window. Nothing is heard before the first frames, whose sounds move over when it is open.
  S().opening = std::async(std::launch::async, [] { return OpenAlAudioBackend::OpenDefault(); });
#endif
}

void AudioOutput::Use(std::unique_ptr<AudioBackend> backend) {
  TakeOpened();
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  const bool audible = dynamic_cast<NullAudioBackend*>(backend.get()) == nullptr;
  Replace(std::move(backend), audible);
}

void AudioOutput::Shutdown() {
  TakeOpened();
  Replace(std::make_unique<NullAudioBackend>(), false);
}

void AudioOutput::LeaveForExit() {
  TakeOpened();
  OutputState& s = S();
  for (AudioSource* source : s.sources) source->ForgetVoices();
  (void)s.backend.release();  // never destroyed: the process's end closes the device
  s.backend = std::make_unique<NullAudioBackend>();
  s.audible = false;
}

AudioBackend& AudioOutput::Backend() {
  TakeOpened();
  return *S().backend;
}
bool AudioOutput::isAudible() {
  TakeOpened();
  return S().audible;
}

void AudioOutput::Poll(float unscaledDt) {
  const FrameTimers::Scope timer("audio");
  TakeOpenedIfReady();
  S().backend->SetMasterGain(std::clamp(AudioListener::volume, 0.f, 1.f));
  // By index: a source's log line may reach listeners that add sources.
  auto& sources = S().sources;
  for (std::size_t i = 0; i < sources.size(); ++i) sources[i]->Advance(unscaledDt);
  S().backend->Refill();
}

void AudioOutput::StopAll() {
  auto& sources = S().sources;
  for (std::size_t i = 0; i < sources.size(); ++i) sources[i]->Stop();
}

void AudioOutput::InstallFrameHooks() {
  if (S().hooksInstalled) return;
  S().hooksInstalled = true;
  FrameHooks& hooks = Frame::Hooks();
  hooks.animate.push_back([](float, float unscaledDt) { Poll(unscaledDt); });
}

void AudioOutput::Add(AudioSource* source) { S().sources.push_back(source); }

void AudioOutput::Remove(AudioSource* source) {
  auto& sources = S().sources;
  sources.erase(std::remove(sources.begin(), sources.end(), source), sources.end());
}

const std::vector<AudioSource*>& AudioOutput::Sources() { return S().sources; }

}  // namespace overhill
