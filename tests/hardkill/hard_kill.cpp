// Hard kills: the battery runs out mid-game, again and again.
//
//   hard_kill BUBBLEWASH DATA_DIR KILLS [SEED]
//
// Starts the game on DATA_DIR (headless, playing by itself: autoplay, or the monkey on
// every other round), kills it with SIGKILL at a random moment, and checks the store
// before the next start:
//   - it opens every time, and nothing was moved aside as damaged;
//   - it holds exactly the last save the game acknowledged (or, when the kill fell
//     inside a save, the save being committed): an acknowledged save is never lost and
//     a half-written one never shows.
// The game announces its saves with --save-trace ("save committing D", "save committed
// D", D a digest of every stored value); a third of the kills land right after a
// "committing" line, inside the commit. Prints one line of figures; exits non-zero on
// the first broken promise, naming the round.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::PlayerPrefs;

namespace {

struct Round {
  std::string acked;    // digest of the last acknowledged save (or the state before the start)
  std::string pending;  // digest of a save announced but not yet acknowledged
  int saves = 0;        // acknowledged saves in this round
  bool exitedAlone = false;
  int status = 0;
};

// Returns an empty string when the store is sound; otherwise what is wrong.
std::string CheckFile(const std::string& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    std::string why = db ? sqlite3_errmsg(db) : "cannot open";
    sqlite3_close(db);
    return why;
  }
  std::string result;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(st, 0);
    result = t ? reinterpret_cast<const char*>(t) : "";
  } else {
    result = sqlite3_errmsg(db);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return result == "ok" ? "" : "integrity check: " + result;
}

bool AnyDamaged(const fs::path& dir) {
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.path().filename().string().find(".damaged-") != std::string::npos) return true;
  return false;
}

Round PlayAndKill(const std::vector<std::string>& args, std::mt19937_64& rng, const std::string& before) {
  Round r;
  r.acked = before;
  int out[2];
  if (pipe(out) != 0) std::exit(3);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, 2);
    close(out[0]);
    close(out[1]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  bool killInsideSave = std::uniform_int_distribution<int>(0, 2)(rng) == 0;
  // Insider kills wait for the n-th save to begin; the others pick a moment.
  int killAtSave = std::uniform_int_distribution<int>(1, 4)(rng);
  auto start = std::chrono::steady_clock::now();
  auto deadline = start + std::chrono::milliseconds(std::uniform_int_distribution<int>(10, 2500)(rng));
  if (killInsideSave) deadline = start + std::chrono::seconds(20);
  std::string buffer;
  int committing = 0;
  bool killed = false;
  // Takes the whole lines of the buffer: the save being committed and the last one
  // acknowledged; onCommitting runs at each line that says a save begins.
  auto takeLines = [&](const std::function<void()>& onCommitting) {
    size_t nl;
    while ((nl = buffer.find('\n')) != std::string::npos) {
      std::string line = buffer.substr(0, nl);
      buffer.erase(0, nl + 1);
      if (line.rfind("save committing ", 0) == 0) {
        r.pending = line.substr(16);
        onCommitting();
      } else if (line.rfind("save committed ", 0) == 0) {
        r.acked = line.substr(15);
        r.pending.clear();
        ++r.saves;
      }
    }
  };
  for (;;) {
    auto now = std::chrono::steady_clock::now();
    if (now >= deadline) break;
    int wait = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count());
    pollfd p{out[0], POLLIN, 0};
    int n = poll(&p, 1, wait < 1 ? 1 : wait);
    if (n <= 0) continue;
    char chunk[4096];
    ssize_t got = read(out[0], chunk, sizeof chunk);
    if (got <= 0) break;  // the game ended by itself
    buffer.append(chunk, static_cast<size_t>(got));
    takeLines([&] {
      if (killInsideSave && ++committing == killAtSave) {
        kill(pid, SIGKILL);
        killed = true;
      }
    });
    if (killed) break;
  }
  if (!killed) kill(pid, SIGKILL);
  // Lines written before the kill are still in the pipe.
  char chunk[4096];
  ssize_t got;
  while ((got = read(out[0], chunk, sizeof chunk)) > 0) buffer.append(chunk, static_cast<size_t>(got));
  takeLines([] {});
  close(out[0]);
  waitpid(pid, &r.status, 0);
  r.exitedAlone = !(WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGKILL);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: hard_kill BUBBLEWASH DATA_DIR KILLS [SEED]\n");
    return 2;
  }
  const std::string binary = argv[1];
  const fs::path dir = argv[2];
  const int kills = std::atoi(argv[3]);
  const unsigned long long seed = argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 1;
  const std::string file = (dir / "prefs.sqlite").string();
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  Log::SetEcho(false);
  std::mt19937_64 rng(seed);

  std::string state = PlayerPrefs::Digest();  // an empty store
  int saves = 0, insideCommit = 0, insideKept = 0, lost = 0;
  auto started = std::chrono::steady_clock::now();
  for (int k = 1; k <= kills; ++k) {
    std::vector<std::string> args = {binary, "--headless", "--data-dir", dir.string(), "--save-trace",
                                     "--seed", std::to_string(seed * 100000 + static_cast<unsigned long long>(k))};
    if (k % 2) {
      args.insert(args.end(), {"--autoplay", "--visits", "48"});
    } else {
      args.insert(args.end(), {"--monkey", "100000000"});
    }
    Round r = PlayAndKill(args, rng, state);
    saves += r.saves;
    if (r.exitedAlone) {
      std::fprintf(stderr, "hard_kill: round %d: the game ended by itself before the kill (status %d)\n", k, r.status);
      return 1;
    }
    if (std::string bad = CheckFile(file); fs::exists(file) && !bad.empty()) {
      std::fprintf(stderr, "hard_kill: round %d: the store is damaged: %s\n", k, bad.c_str());
      return 1;
    }
    PlayerPrefs::ResetForProgramStart();
    Log::Clear();
    if (!PlayerPrefs::Open(file) || AnyDamaged(dir)) {
      std::fprintf(stderr, "hard_kill: round %d: the store did not open cleanly\n", k);
      for (auto& l : Log::Captured()) std::fprintf(stderr, "  %s\n", l.text.c_str());
      return 1;
    }
    std::string now = PlayerPrefs::Digest();
    if (!r.pending.empty()) ++insideCommit;
    PlayerPrefs::Close();
    PlayerPrefs::ResetForProgramStart();
    if (now == r.acked) {
      // The last acknowledged save, whole.
    } else if (!r.pending.empty() && now == r.pending) {
      ++insideKept;  // killed inside the commit, and the commit made it
    } else {
      ++lost;
      std::fprintf(stderr,
                   "hard_kill: round %d: the store holds %s, but the last acknowledged save was %s%s%s\n", k,
                   now.c_str(), r.acked.c_str(), r.pending.empty() ? "" : " (the one being committed: ",
                   r.pending.empty() ? "" : (r.pending + ")").c_str());
      return 1;
    }
    state = now;
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("hard_kill: %d kills, %d acknowledged saves, %d kills inside a commit (%d kept the new save, the rest "
              "the one before), %d lost saves, 0 damaged stores, %.1f s\n",
              kills, saves, insideCommit, insideKept, lost, secs);
  return 0;
}
