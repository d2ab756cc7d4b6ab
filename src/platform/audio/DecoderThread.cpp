#include "DecoderThread.h"

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace overhill {

DecoderThread::DecoderThread() {
#ifndef __EMSCRIPTEN__
  thread_ = std::thread([this] { Loop(); });
#endif
}

DecoderThread::~DecoderThread() {
  {
    std::lock_guard<std::mutex> l(lock_);
    ending_ = true;
  }
  changed_.notify_all();
#ifndef __EMSCRIPTEN__
  if (thread_.joinable()) thread_.join();
#endif
}

void DecoderThread::Run(std::function<void()> job) {
#ifdef __EMSCRIPTEN__
  job();
#else
  {
    std::lock_guard<std::mutex> l(lock_);
    job_ = std::move(job);
    busy_ = true;
  }
  changed_.notify_all();
#endif
}

bool DecoderThread::idle() const {
  std::lock_guard<std::mutex> l(lock_);
  return !busy_;
}

void DecoderThread::WaitIdle() {
  std::unique_lock<std::mutex> l(lock_);
  changed_.wait(l, [this] { return !busy_; });
}

void DecoderThread::Loop() {
#ifdef __linux__
  // Below the main thread, so that it never takes a frame's processor on a busy machine; at
  // nice 10 it still gets far more than the few milliseconds a second decoding needs.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
  std::unique_lock<std::mutex> l(lock_);
  for (;;) {
    changed_.wait(l, [this] { return ending_ || job_; });
    if (!job_) return;  // ending, with nothing handed over
    std::function<void()> job = std::move(job_);
    job_ = nullptr;
    l.unlock();
    job();
    job = nullptr;
    l.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace overhill
