#pragma once
// How the program's own process ends. Once a command has saved and closed what the player owns
// (the store's file, the log file), what is left of a normal exit is freeing memory, static
// destructors and each shared library's own teardown: work the system does at once when the
// process ends, and which took 5 to 15 ms at the end of every game (OpenAL waiting for its
// mixer thread, then the world's objects freed one by one, then 77 libraries' destructors).
// The program's main says so before it runs a command; tests that run commands in their own
// process never do, and keep the whole teardown.
namespace overhill {

class ProcessExit {
 public:
  // Said by main before the command runs: the process ends when the command returns.
  static void ExpectQuickExit() { quickExit_ = true; }
  static bool quickExitExpected() { return quickExit_; }

  // Ends the process with the command's exit code: at once (stdio flushed) when the store is
  // closed, else through the normal exit, whose static destructors close what is still open.
  [[noreturn]] static void Finish(int code);

  // Not part of a world's reset: it holds for the whole process.
  static void ResetStatics() { quickExit_ = false; }

 private:
  static inline bool quickExit_ = false;
};

}  // namespace overhill
