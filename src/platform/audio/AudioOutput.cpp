#include "AudioOutput.h"

#include <algorithm>

#include "AudioListener.h"
#include "AudioSource.h"
#include "NullAudioBackend.h"
#include "OpenAlAudioBackend.h"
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

}  // namespace

bool AudioOutput::Init(bool headless) {
  if (headless || Application::isHeadless()) {
    Log::Info("Audio: headless run, using the silent output");
    Replace(std::make_unique<NullAudioBackend>(), false);
    return false;
  }
  try {
    auto device = OpenAlAudioBackend::OpenDefault();
    Log::Infof("Audio: OpenAL on '{}'", device->deviceName());
    Replace(std::move(device), true);
    return true;
  } catch (const AudioDeviceError& e) {
    Log::Warningf("Audio: {}; using the silent output", e.what());
    Replace(std::make_unique<NullAudioBackend>(), false);
    return false;
  }
}

void AudioOutput::Use(std::unique_ptr<AudioBackend> backend) {
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  const bool audible = dynamic_cast<NullAudioBackend*>(backend.get()) == nullptr;
  Replace(std::move(backend), audible);
}

void AudioOutput::Shutdown() { Replace(std::make_unique<NullAudioBackend>(), false); }

AudioBackend& AudioOutput::Backend() { return *S().backend; }
bool AudioOutput::isAudible() { return S().audible; }

void AudioOutput::Poll(float unscaledDt) {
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
