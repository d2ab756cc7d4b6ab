#pragma once
// A thread that runs one stream's decoding at a time and is kept for the next stream once it is
// done. Making a thread in a frame can cost that frame milliseconds on a busy machine (1 to 40
// ms measured in a page's first frame, where its music starts); the sound output makes its first
// one where the device opens, off the frame, and keeps those its streams gave back. The browser
// build has no threads: there a job runs where it is handed over.
#include <condition_variable>
#include <functional>
#include <mutex>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

namespace overhill {

class DecoderThread {
 public:
  DecoderThread();
  // Waits for the job it runs, then ends the thread.
  ~DecoderThread();
  DecoderThread(const DecoderThread&) = delete;
  DecoderThread& operator=(const DecoderThread&) = delete;

  // Runs job on the thread; only while idle().
  void Run(std::function<void()> job);
  // No job handed over, or the last one has returned.
  bool idle() const;
  // Blocks until the job has returned.
  void WaitIdle();

 private:
  void Loop();

  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::function<void()> job_;
  bool busy_ = false;
  bool ending_ = false;
#ifndef __EMSCRIPTEN__
  std::thread thread_;
#endif
};

}  // namespace overhill
