// The monkey: repeatable from its seed, and it names the seed and the event when the
// game is stuck or crashes.
#include "app/Monkey.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "game/kit/SceneKit.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {
// Returns the output alone and drops the exit status, so callers judge a run by its text. If the
// shell cannot be started the result is empty.
std::string RunProgram(const std::string& args) {
  std::string cmd = std::string("'") + BW_BINARY + "' " + args + " 2>&1";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf{};
  size_t n;
  while (p && (n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  if (p) pclose(p);
  return out;
}

// Gives the first line that holds the text anywhere in it, or an empty string when there is none
// or the file cannot be opened.
std::string LineWith(const fs::path& file, const std::string& head) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line))
    if (line.find(head) != std::string::npos) return line;
  return "";
}
}  // namespace

TEST(Monkey, TheSameSeedPlaysTheSameRun) {
  fs::path base = fs::temp_directory_path() / ("bw-monkey-" + std::to_string(getpid()));
  std::string shares[2];
  for (int i = 0; i < 2; ++i) {
    // Each run gets its own emptied folder. With a shared one the second run would start from the
    // progress saved by the first and could play differently.
    fs::path dir = base / std::to_string(i);
    fs::remove_all(dir);
    std::string out = RunProgram("--headless --monkey 1500 --seed 11 --data-dir '" + dir.string() + "'");
    EXPECT_NE(out.find("monkey: 1500 events"), std::string::npos) << out;
    EXPECT_NE(out.find("crashes 0, ok"), std::string::npos) << out;
    shares[i] = LineWith(dir / "log.txt", "Monkey events per scene:");
  }
  // Without this, two runs that both lacked the line would compare equal as empty strings.
  EXPECT_FALSE(shares[0].empty());
  EXPECT_EQ(shares[0], shares[1]);
  fs::remove_all(base);
}

TEST(Monkey, AFatalSignalNamesTheSeedAndTheEvent) {
  // Its own folder: a killed run cannot clean up after itself.
  const std::string dir = (fs::temp_directory_path() / ("bw-monkey-signal-" + std::to_string(getpid()))).string();
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t pid = fork();
  if (pid == 0) {
    // The child's standard error becomes the pipe, which is where the parent looks for the failure
    // message.
    dup2(out[1], 2);
    close(out[0]);
    // The event count is far more than two seconds of play can use up, so the run is still going
    // when the signal comes.
    execl(BW_BINARY, BW_BINARY, "--headless", "--monkey", "100000000", "--seed", "4", "--data-dir", dir.c_str(), nullptr);
    // Reached only if execl fails. Leaving with _exit keeps the child from carrying on as a second
    // copy of the test program.
    _exit(127);
  }
  // The parent has to give up its own write end, or the read loop below would never see the end of
  // the pipe and would hang.
  close(out[1]);
  // Gives the program time to start and get into play before it is struck.
  sleep(2);
  kill(pid, SIGSEGV);
  std::string err;
  char buf[4096];
  ssize_t n;
  while ((n = read(out[0], buf, sizeof buf)) > 0) err.append(buf, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  // Waits only after the pipe is drained, so the child cannot be stuck writing to a full pipe
  // while the parent waits for it.
  waitpid(pid, &status, 0);
  // Dying of the signal and exiting with a non-zero code both pass; only a normal exit with 0 is
  // wrong.
  EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_NE(err.find("monkey failed at seed 4, event "), std::string::npos) << err;
  EXPECT_NE(err.find("(replay: --monkey "), std::string::npos) << err;
  fs::remove_all(dir);
}

TEST(Monkey, AScreenThatSwallowsEveryPressIsStuck) {
  // A scene whose blocking layer never lets go: nothing answers, nothing moves on.
  SceneManager::Register("Swallow", -1, [](Scene&) {
    scenekit::MainCamera();
    scenekit::BlockAllLayer(scenekit::ScreenCanvas("Canvas"), true);
  });
  Renderer::InitNull();
  SceneManager::LoadSceneNow("Swallow");
  app::Monkey monkey(1000000, 5);
  // The bound is 12000 frames, 200 seconds of game time, so the test ends even if the monkey never
  // gives up. Its million events are meant to outlast that, leaving the stuck check as the way to
  // finish.
  for (int frame = 0; frame < 60 * 200 && !monkey.finished(); ++frame) {
    monkey.BeforeFrame(1.0 / 60);
    Engine::Tick(1.0 / 60);
  }
  ASSERT_TRUE(monkey.failed());
  EXPECT_NE(monkey.failure().find("stuck in scene Swallow"), std::string::npos) << monkey.failure();
  EXPECT_NE(monkey.failure().find("at seed 5, event "), std::string::npos) << monkey.failure();
}

TEST(DataFolder, TwoCopiesPlayingOnOneFolderLeaveItSound) {
  fs::path dir = fs::temp_directory_path() / ("bw-two-copies-" + std::to_string(getpid()));
  fs::remove_all(dir);
  // Both copies play at once, each saving after every visit and on every pause.
  std::string a = "--headless --autoplay --visits 3 --seed 1 --data-dir '" + dir.string() + "'";
  std::string b = "--headless --monkey 4000 --seed 2 --data-dir '" + dir.string() + "'";
  // Both programs are started before either is read, so that their runs overlap on the folder.
  FILE* pa = popen((std::string("'") + BW_BINARY + "' " + a + " 2>&1").c_str(), "r");
  FILE* pb = popen((std::string("'") + BW_BINARY + "' " + b + " 2>&1").c_str(), "r");
  ASSERT_TRUE(pa && pb);
  std::string outA, outB;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pa)) > 0) outA.append(buf.data(), n);
  while ((n = fread(buf.data(), 1, buf.size(), pb)) > 0) outB.append(buf.data(), n);
  // pclose gives a wait status and not the exit code, hence the WIFEXITED checks below.
  int sa = pclose(pa), sb = pclose(pb);
  EXPECT_TRUE(WIFEXITED(sa) && WEXITSTATUS(sa) == 0) << outA;
  EXPECT_TRUE(WIFEXITED(sb) && WEXITSTATUS(sb) == 0) << outB;
  // The next start finds a sound store: nothing moved aside, progress kept.
  std::string next = RunProgram("--headless --frames 5 --data-dir '" + dir.string() + "'");
  EXPECT_EQ(next.find("damaged"), std::string::npos) << next;
  EXPECT_EQ(next.find("cannot be saved"), std::string::npos) << next;
  for (auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find(".damaged-"), std::string::npos) << e.path();
  fs::remove_all(dir);
}
