// Decoding a streamed file ahead of its voice: the pieces taken in order are the file's samples,
// each once, from any start, across the loop's wrap and a loop switched off or on midway; a
// stopped decoder gives its reader back at the start; a file that cannot be read ends the
// stream with its reason.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/audio/AudioFileReader.h"
#include "platform/audio/StreamDecoder.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

constexpr std::size_t kFrames = 1000;  // the file's
constexpr std::size_t kPiece = 64;

class StreamDecoding : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    path = (profileDir / "count.wav").string();
    // A mono 16-bit WAV whose nth sample is n, so that any sample out of place shows.
    auto le = [](std::uint32_t v, int bytes) {
      std::string s;
      for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>(v >> (8 * i) & 0xff));
      return s;
    };
    std::string data;
    for (std::size_t i = 0; i < kFrames; ++i) data += le(static_cast<std::uint32_t>(i), 2);
    const std::string fmt = le(1, 2) + le(1, 2) + le(8000, 4) + le(16000, 4) + le(2, 2) + le(16, 2);
    const std::string body = "WAVEfmt " + le(16, 4) + fmt + "data" +
                             le(static_cast<std::uint32_t>(data.size()), 4) + data;
    std::ofstream(path, std::ios::binary) << "RIFF" << le(static_cast<std::uint32_t>(body.size()), 4)
                                          << body;
  }

  // The samples of the pieces taken until the stream ends or holds at least most samples.
  static std::vector<std::int16_t> Drain(StreamDecoder& d, std::size_t most = 100000) {
    std::vector<std::int16_t> out;
    StreamDecoder::Piece p;
    while (out.size() < most) {
      d.WaitAhead();
      if (d.Take(p))
        out.insert(out.end(), p.samples.begin(), p.samples.end());
      else if (d.ended())
        break;
    }
    return out;
  }

  // The file's samples from..to, wrapping past its end.
  static std::vector<std::int16_t> Counting(std::size_t from, std::size_t count) {
    std::vector<std::int16_t> v;
    for (std::size_t i = 0; i < count; ++i) v.push_back(static_cast<std::int16_t>((from + i) % kFrames));
    return v;
  }

  std::string path;
};

TEST_F(StreamDecoding, PiecesAreTheFileEachSampleOnceFromAnyStartAndAcrossTheLoop) {
  struct Case {
    const char* what;
    bool handOverReader;
    std::size_t start;
    bool loop;
    std::size_t take;  // samples taken before looking
    std::vector<std::int16_t> want;
  };
  const Case cases[] = {
      {"whole, opened by the decoder", false, 0, false, 100000, Counting(0, kFrames)},
      {"from a reader handed over, midway", true, 300, false, 100000, Counting(300, kFrames - 300)},
      {"looping three times round", false, 900, true, 3 * kFrames, Counting(900, 3 * kFrames)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StreamDecoder d(c.handOverReader ? std::make_unique<AudioFileReader>(path) : nullptr, path, 1,
                    c.start, kPiece, c.loop);
    auto got = Drain(d, c.take);
    got.resize(std::min(got.size(), c.want.size()));
    EXPECT_EQ(got, c.want);
    EXPECT_EQ(d.ended(), !c.loop);
    EXPECT_EQ(d.TakeError(), "");
  }
}

TEST_F(StreamDecoding, ALoopSwitchedOffEndsWithTheFileAndSwitchedOnReadsOnFromItsStart) {
  // Four pieces from 900 are decoded ahead across the wrap while the loop is on; switched off,
  // what was decoded past the end is not played.
  StreamDecoder d(nullptr, path, 1, 900, kPiece, true);
  d.WaitAhead();
  d.SetLoop(false);
  EXPECT_EQ(Drain(d), Counting(900, 100));
  EXPECT_TRUE(d.ended());

  // A stream at its end without loop goes on from the start once it loops.
  StreamDecoder e(nullptr, path, 1, 990, kPiece, false);
  EXPECT_EQ(Drain(e), Counting(990, 10));
  e.SetLoop(true);
  auto more = Drain(e, 200);
  more.resize(200);
  EXPECT_EQ(more, Counting(0, 200));
}

TEST_F(StreamDecoding, AStoppedDecoderGivesItsReaderBackAtTheStart) {
  StreamDecoder d(nullptr, path, 1, 500, kPiece, true);
  Drain(d, 2 * kPiece);
  EXPECT_EQ(d.TakeReader(), nullptr);  // still decoding: it keeps its reader
  d.Stop();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!d.finished() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
  ASSERT_TRUE(d.finished());
  auto reader = d.TakeReader();
  ASSERT_NE(reader, nullptr);
  std::vector<std::int16_t> first(3);
  ASSERT_EQ(reader->Read(first.data(), 3), 3u);
  EXPECT_EQ(first, Counting(0, 3));
  StreamDecoder::Piece p;
  EXPECT_FALSE(d.Take(p));
}

TEST_F(StreamDecoding, AFileThatCannotBeReadEndsTheStreamWithItsReason) {
  struct Case {
    const char* what;
    std::string file;
    int channels;
    const char* reason;
  };
  const Case cases[] = {
      {"missing", (profileDir / "gone.ogg").string(), 1, "gone.ogg"},
      {"other channels than its clip", path, 2, "changed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StreamDecoder d(nullptr, c.file, c.channels, 0, kPiece, true);
    EXPECT_TRUE(Drain(d).empty());
    EXPECT_TRUE(d.ended());
    d.Stop();  // its reason is read without waiting for the thread: once it has finished
    while (!d.finished()) std::this_thread::yield();
    EXPECT_NE(d.TakeError().find(c.reason), std::string::npos);
    EXPECT_EQ(d.TakeError(), "");  // told once
  }
}

}  // namespace
}  // namespace overhill::test
