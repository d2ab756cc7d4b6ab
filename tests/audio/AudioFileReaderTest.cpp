// Reading sound files: every WAV sample layout gives the same 16-bit samples, and a file read in
// pieces or from a seek gives what reading it whole gives (the music streams that way).
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFileReader.h"
#include "platform/engine/SceneLoader.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

class AudioFileReading : public TestWorld {};

// Appends the lowest bytes of v, least significant first, as WAV headers store numbers: 22050 is
// 0x5622 and goes out in two bytes as 22 56. Higher bytes are dropped, and bytes must not exceed
// 4, the width of v.
void PutLe(std::string& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xff));
}

// A stereo WAV of the given sample layout whose data chunk holds raw.
std::string Wave(unsigned tag, unsigned bits, const std::string& raw) {
  // block is the size of one stereo frame in bytes: 2 channels of 24 bits make 6, and so 132300
  // bytes a second.
  const unsigned channels = 2, rate = 22050, block = channels * bits / 8;
  std::string fmt;
  PutLe(fmt, tag, 2);
  PutLe(fmt, channels, 2);
  PutLe(fmt, rate, 4);
  PutLe(fmt, rate * block, 4);
  PutLe(fmt, block, 2);
  PutLe(fmt, bits, 2);
  std::string body = "WAVE";
  body += "fmt ";
  PutLe(body, static_cast<std::uint32_t>(fmt.size()), 4);
  body += fmt;
  body += "data";
  PutLe(body, static_cast<std::uint32_t>(raw.size()), 4);
  body += raw;
  std::string file = "RIFF";
  // The RIFF size leaves out its own eight header bytes but counts "WAVE" and both chunks. Four
  // bytes of 8-bit samples give 4 + 24 + 12 = 40. RIFF pads chunks of odd length, so raw must have
  // an even length here.
  PutLe(file, static_cast<std::uint32_t>(body.size()), 4);
  return file + body;
}

TEST_F(AudioFileReading, EveryWaveSampleLayoutReadsAsTheSameShorts) {
  // Four samples (two stereo frames): full scale down, a half up, a quarter down, silence.
  struct Case {
    const char* name;
    unsigned tag, bits;
    std::string raw;
    std::vector<std::int16_t> want;
  };
  // The strings carry explicit lengths because a zero byte would otherwise end them. 8-bit samples
  // are unsigned around 0x80, so 0xc0 becomes (192 - 128) * 256 = 16384. The 24-bit samples have
  // nonzero lowest bytes, which must be dropped: 0x400034 reads as 0x4000.
  const Case cases[] = {
      {"8-bit", 1, 8, std::string("\x00\xc0\x60\x80", 4), {-32768, 16384, -8192, 0}},
      {"16-bit", 1, 16, std::string("\x00\x80\x00\x40\x00\xe0\x00\x00", 8),
       {-32768, 16384, -8192, 0}},
      {"24-bit", 1, 24, std::string("\x12\x00\x80\x34\x00\x40\x56\x00\xe0\x00\x00\x00", 12),
       {-32768, 16384, -8192, 0}},
      {"32-bit", 1, 32, std::string("\0\0\0\x80\0\0\0\x40\0\0\0\xe0\0\0\0\0", 16),
       {-32768, 16384, -8192, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = (profileDir / (std::string(c.name) + ".wav")).string();
    std::ofstream(path, std::ios::binary) << Wave(c.tag, c.bits, c.raw);
    AudioFileReader reader(path);
    EXPECT_EQ(reader.channels(), 2);
    EXPECT_EQ(reader.sampleRate(), 22050);
    ASSERT_EQ(reader.frames(), 2u);
    // Filled with 99 so that a sample the reader never wrote cannot pass for the silence expected
    // at the end.
    std::vector<std::int16_t> got(4, 99);
    // Read counts frames, not samples. Eight frames would be 16 samples, four times what got can
    // hold, so the reader must stop at the two frames the file has.
    EXPECT_EQ(reader.Read(got.data(), 8), 2u);  // asks for more than there is
    EXPECT_EQ(got, c.want);
    EXPECT_EQ(reader.Read(got.data(), 1), 0u);
  }
}

TEST_F(AudioFileReading, PiecesAndSeeksGiveWhatTheWholeFileGives) {
  for (const char* asset : {"sounds/music2.ogg", "sounds/engine.wav"}) {
    SCOPED_TRACE(asset);
    const std::string path = SceneLoader::AssetPath(asset);
    AudioFileReader whole(path);
    const auto ch = static_cast<std::size_t>(whole.channels());
    std::vector<std::int16_t> all(whole.frames() * ch);
    ASSERT_EQ(whole.Read(all.data(), whole.frames()), whole.frames());

    AudioFileReader pieces(path);
    std::vector<std::int16_t> joined, piece(1000 * ch);
    // A return of 0 marks the end of the file. The last piece may be short, so only the n frames
    // just read are appended; the rest of the buffer is left from the piece before.
    while (const std::size_t n = pieces.Read(piece.data(), 1000))
      joined.insert(joined.end(), piece.begin(), piece.begin() + static_cast<long>(n * ch));
    EXPECT_EQ(joined, all);

    // The loop above ran this reader to its end, so the seek must also work from there. Frame
    // positions are multiplied by ch to index the interleaved samples.
    const std::size_t from = whole.frames() / 3;
    ASSERT_TRUE(pieces.Seek(from));
    std::vector<std::int16_t> after(500 * ch);
    ASSERT_EQ(pieces.Read(after.data(), 500), 500u);
    EXPECT_TRUE(std::equal(after.begin(), after.end(), all.begin() + static_cast<long>(from * ch)));
  }
}

// The file starts with the Ogg signature, so the first four bytes alone must not be enough. The
// constructor itself has to throw, with the path in its message.
TEST_F(AudioFileReading, AFileThatIsNoSoundIsRefusedByName) {
  const auto path = (profileDir / "text.ogg").string();
  std::ofstream(path) << "OggS and then nothing";
  try {
    AudioFileReader reader(path);
    FAIL() << "read a file that is no sound";
  } catch (const AudioClipError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace overhill::test
