// The preferences file as a damaged or hostile SQLite file (and its write-ahead log):
// opening it must load it, move it aside or fall back to memory, never crash or hang,
// and the store must work afterwards.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "fuzz/FuzzSupport.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {
// Input: the file's bytes, optionally followed by this marker and the log's bytes.
constexpr std::string_view kWalMarker = "\n--wal--\n";

void Write(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEcho(false);
  const fs::path dir = fs::path(fuzzsupport::ScratchDir()) / "store";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  const std::string file = (dir / "prefs.sqlite").string();

  std::string_view in(reinterpret_cast<const char*>(data), size);
  size_t cut = in.find(kWalMarker);
  Write(file, in.substr(0, cut));
  if (cut != std::string_view::npos) Write(file + "-wal", in.substr(cut + kWalMarker.size()));

  PlayerPrefs::ResetForProgramStart();
  PlayerPrefs::Open(file);
  // Whatever it loaded reads back, and the store keeps working.
  PlayerPrefs::Digest();
  PlayerPrefs::GetInt("TotalEarnCoins");
  PlayerPrefs::GetString("Data1");
  PlayerPrefs::GetFloat("volume");
  PlayerPrefs::SetInt("TotalEarnCoins", 100);
  PlayerPrefs::SetString("Data1", "x");
  PlayerPrefs::DeleteKey("car_no");
  PlayerPrefs::Save();
  PlayerPrefs::Close();
  PlayerPrefs::ResetForProgramStart();
  engine::Log::Clear();
  return 0;
}
