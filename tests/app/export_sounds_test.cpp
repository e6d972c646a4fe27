// bubblewash --export-sounds DIR: every clip written out as a WAV file a sound tool reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/ExportSounds.h"
#include "app/Options.h"
#include "engine/audio/SynthLibrary.h"

namespace fs = std::filesystem;

namespace {

// Reads a little-endian number: the bytes 44 AC 00 00 (hex) give 0x44 + (0xAC << 8) = 44100. The
// cast through uint8_t stops a byte above 0x7F from being sign-extended over the higher bits.
// Nothing checks the range, so callers make sure of the size first.
uint32_t Le(const std::vector<char>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
  return v;
}

// A missing file gives an empty vector, which the caller's size check then catches.
std::vector<char> ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

TEST(ExportSounds, TheOptionNeedsAFolder) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
  } cases[] = {
      {{"bubblewash", "--export-sounds", "/tmp/sounds"}, true},
      {{"bubblewash", "--export-sounds"}, false},
      {{"bubblewash", "--export-sounds", ""}, false},
  };
  for (const Case& c : cases) {
    app::Options o;
    std::string err;
    EXPECT_EQ(app::ParseOptions(static_cast<int>(c.args.size()), c.args.data(), o, err), c.ok) << c.args.size();
    if (c.ok) EXPECT_EQ(o.exportSounds, "/tmp/sounds");
    else EXPECT_FALSE(err.empty());
  }
}

TEST(ExportSounds, WritesEveryClipAsAWavFileIntoAFolderItMakes) {
  const fs::path dir = fs::temp_directory_path() / ("bw-export-" + std::to_string(::getpid())) / "new" / "folder";
  // Removes the folder named after the process, two levels up, so the export has three levels to
  // make.
  fs::remove_all(dir.parent_path().parent_path());
  ASSERT_EQ(app::ExportSounds(dir.string()), 0);
  for (const std::string& name : engine::SynthLibrary::Names()) {
    SCOPED_TRACE(name);
    const std::vector<char> wav = ReadAll(dir / (name + ".wav"));
    // The header takes 44 bytes. Stopping here on a shorter file keeps the reads below inside the
    // buffer.
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(std::string(wav.data(), 4), "RIFF");
    EXPECT_EQ(std::string(wav.data() + 8, 8), "WAVEfmt ");
    EXPECT_EQ(Le(wav, 22, 2), 1u);   // mono
    EXPECT_EQ(Le(wav, 34, 2), 16u);  // 16-bit
    const uint32_t rate = Le(wav, 24, 4), data = Le(wav, 40, 4);
    EXPECT_EQ(data + 44, wav.size());
    // Two bytes make one mono sample, so 88200 bytes at a rate of 44100 last one second.
    EXPECT_NEAR(double(data) / 2 / rate, engine::SynthLibrary::Get(name)->length(), 0.01);
    if (engine::SynthLibrary::IsPiece(name)) {
      // Made whole first: its second half is music, not the silence of a piece not made yet.
      EXPECT_GE(double(data) / 2 / rate, 90.0);
      int loudest = 0;
      // Starts halfway through the samples. Dividing and multiplying by 2 rounds down to a whole
      // sample: 1002 data bytes give 501, then 500, so reading starts at byte 544 and not in the
      // middle of a sample.
      for (size_t at = 44 + data / 2 / 2 * 2; at + 1 < wav.size(); at += 2)
        loudest = std::max(loudest, std::abs(static_cast<int16_t>(Le(wav, at, 2))));
      EXPECT_GT(loudest, 3000);
    }
  }
  for (const char* shell : {"engine_rev", "error_low", "leaves_rustle"}) EXPECT_TRUE(fs::exists(dir / (std::string(shell) + ".wav")));

  // A folder that cannot be made fails, with the run's exit code.
  const fs::path file = dir / "music_home.wav";
  // The parent here is a WAV file exported above, so no folder can be made inside it.
  EXPECT_EQ(app::ExportSounds((file / "inside").string()), 1);
  fs::remove_all(dir.parent_path().parent_path());
}

}  // namespace
