#pragma once
// The process's sound output: OpenAL Soft on the default device, or the silent output when
// running headless or when no device opens (one log line says which, when the output is first
// used). Until Init runs, the silent output serves, so tests and tools need no set-up. Every frame the output advances all
// sources by the frame's unscaled time (Frame hooks: animate); a world reset stops them all.
#include <memory>
#include <vector>

namespace overhill {

class AudioBackend;
class AudioSource;

class AudioOutput {
 public:
  // Opens the device unless headless, on a thread of its own on the desktop: the first use of
  // the output (Backend, isAudible ...) waits for it, while a frame's Poll takes it over only
  // once it is open. Falls back to the silent output.
  static void Init(bool headless);
  // Puts a given output in place (tests: an OpenAL loopback device).
  static void Use(std::unique_ptr<AudioBackend> backend);
  // Closes the device; the silent output takes over.
  static void Shutdown();
  // For a process about to end: the silent output takes over and the device is left open for
  // the system to close with the process. Closing it here would wait for OpenAL's mixer thread
  // to wake (up to a mixing period, 4 to 10 ms), and nothing the player owns is in it.
  static void LeaveForExit();

  static AudioBackend& Backend();
  // Whether sound reaches a device.
  static bool isAudible();

  // One frame: advances every source; called from the frame pipeline.
  static void Poll(float unscaledDt);
  // Stops every source and one-shot (a world reset).
  static void StopAll();
  // A reset of the statics silences every source still playing.
  static void ResetStatics() { StopAll(); }
  // Joins the frame pipeline once; called by the registration.
  static void InstallFrameHooks();

  // Sources register themselves while they exist.
  static void Add(AudioSource* source);
  static void Remove(AudioSource* source);
  static const std::vector<AudioSource*>& Sources();
};

}  // namespace overhill
