#include "engine/prefs/PlayerPrefs.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Stored kinds; the numbers are part of the file format.
enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };
using Value = std::variant<int, float, std::string>;

constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;

struct Store {
  std::unordered_map<std::string, Value> values;
  // Keys set or deleted since the last save; a deleted key is dirty and absent from values.
  std::unordered_set<std::string> dirty;
  bool clearPending = false;  // DeleteAll since the last save
  // Keys whose value is still the one the file gave: a write of another kind over one of
  // those that its readers cannot read keeps the old value aside.
  std::unordered_set<std::string> fromFile;
  sqlite3* db = nullptr;
  std::string path;
};

Store& S() {
  static Store s;
  return s;
}

void CloseDb(sqlite3*& db) {
  if (db) sqlite3_close_v2(db);
  db = nullptr;
}

// Finalizes on scope exit so no early return leaks a statement.
struct Stmt {
  sqlite3_stmt* st = nullptr;
  Stmt(sqlite3* db, const char* sql, int* rc) { *rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
  ~Stmt() { sqlite3_finalize(st); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
};

bool Exec(sqlite3* db, const char* sql, int* rc) {
  *rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return *rc == SQLITE_OK;
}

// Runs a statement that yields one value and reads it as text (pragmas, counts).
bool QueryText(sqlite3* db, const char* sql, std::string* out, int* rc) {
  Stmt q(db, sql, rc);
  if (*rc != SQLITE_OK) return false;
  *rc = sqlite3_step(q.st);
  if (*rc == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(q.st, 0);
    *out = t ? reinterpret_cast<const char*>(t) : "";
    *rc = SQLITE_OK;
    return true;
  }
  if (*rc == SQLITE_DONE) {
    out->clear();
    *rc = SQLITE_OK;
    return true;
  }
  return false;
}

bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

enum class OpenResult { Ok, Damaged, Unusable };

struct OpenAttempt {
  OpenResult result = OpenResult::Unusable;
  std::string reason;
  sqlite3* db = nullptr;
  int rc = SQLITE_OK;  // what SQLite said when it failed
  std::unordered_map<std::string, Value> loaded;
  std::vector<std::string> unreadable;  // keys whose stored value cannot be read
};

// A value that could not be read is kept under "<key>.damaged-<n>", like a damaged file.
constexpr const char* kAsideMark = ".damaged-";
bool IsAsideKey(const std::string& key) {
  const size_t at = key.rfind(kAsideMark);
  if (at == std::string::npos) return false;
  const size_t digits = at + std::strlen(kAsideMark);
  return digits < key.size() && key.find_first_not_of("0123456789", digits) == std::string::npos;
}

OpenResult Fail(OpenAttempt& a, int rc, const std::string& what) {
  a.rc = rc;
  a.reason = what + ": " + (a.db ? sqlite3_errmsg(a.db) : sqlite3_errstr(rc));
  CloseDb(a.db);
  return a.result = IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
}

OpenResult Damaged(OpenAttempt& a, const std::string& why) {
  a.reason = why;
  CloseDb(a.db);
  return a.result = OpenResult::Damaged;
}

// Checks, without writing anything, that an existing file is one of ours. A foreign or
// broken file must reach the aside copy exactly as it was.
OpenResult CheckExisting(OpenAttempt& a, bool* fresh) {
  int rc;
  std::string version, objects, check, both;
  // One statement, so one snapshot: read apart, another copy creating the file could
  // commit in between, and its table would be seen without its format version.
  if (!QueryText(a.db,
                 "SELECT (SELECT user_version FROM pragma_user_version) || ',' || "
                 "(SELECT count(*) FROM sqlite_master)",
                 &both, &rc)) {
    return Fail(a, rc, "cannot read");
  }
  const size_t comma = both.find(',');
  version = both.substr(0, comma);
  objects = comma == std::string::npos ? "" : both.substr(comma + 1);
  *fresh = version == "0" && objects == "0";
  if (*fresh) return OpenResult::Ok;
  if (version != std::to_string(kSchemaVersion)) {
    // A later game that changed the format: this one cannot read it, but the file is
    // kept whole for the day the newer game comes back.
    char* end = nullptr;
    long long v = std::strtoll(version.c_str(), &end, 10);
    if (end && *end == '\0' && v > kSchemaVersion)
      return Damaged(a, "written by a newer version of the game (format " + version + ")");
    return Damaged(a, "unexpected format version " + version);
  }
  {
    Stmt probe(a.db, "SELECT key, kind, value FROM prefs LIMIT 0", &rc);
    if (rc != SQLITE_OK) {
      if (IsDamage(rc)) return Fail(a, rc, "cannot read");
      return Damaged(a, std::string("unexpected tables: ") + sqlite3_errmsg(a.db));
    }
  }
  // Only our table and its key index: a view, trigger or index that someone else put
  // in would run its own SQL inside our reads and saves (one can run forever).
  std::string foreign;
  if (!QueryText(a.db,
                 "SELECT group_concat(type || ' ' || name, ', ') FROM sqlite_master WHERE NOT ("
                 "(type = 'table' AND name = 'prefs' AND tbl_name = 'prefs') OR "
                 "(type = 'index' AND name = 'sqlite_autoindex_prefs_1' AND sql IS NULL))",
                 &foreign, &rc))
    return Fail(a, rc, "cannot read");
  if (!foreign.empty()) return Damaged(a, "unexpected tables: " + foreign);
  std::string table;
  if (!QueryText(a.db, "SELECT type FROM sqlite_master WHERE name = 'prefs'", &table, &rc))
    return Fail(a, rc, "cannot read");
  if (table != "table") return Damaged(a, "unexpected tables: prefs is a " + table);
  if (!QueryText(a.db, "PRAGMA quick_check", &check, &rc)) return Fail(a, rc, "cannot check");
  if (check != "ok") return Damaged(a, "integrity check failed: " + check);
  return OpenResult::Ok;
}

OpenResult CreateSchema(OpenAttempt& a) {
  int rc;
  // In a write transaction, with IF NOT EXISTS, so two processes creating the same
  // file at once do not trip over each other.
  if (!Exec(a.db, "BEGIN IMMEDIATE", &rc)) return Fail(a, rc, "cannot lock");
  if (!Exec(a.db,
            "CREATE TABLE IF NOT EXISTS prefs("
            "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
            "PRAGMA user_version = 1;",
            &rc) ||
      !Exec(a.db, "COMMIT", &rc)) {
    return Fail(a, rc, "cannot create");
  }
  return OpenResult::Ok;
}

// A whole number written out as text ("1250", "-3"), as an edited file or an older
// copy may hold one; false for anything else, or for one outside the int range.
bool WholeNumberText(const std::string& t, int* out) {
  if (t.empty() || t.size() > 11) return false;
  size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
  if (i == t.size()) return false;
  long long v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
  }
  if (t[0] == '-') v = -v;
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  *out = static_cast<int>(v);
  return true;
}

// A decimal number written out as text ("2.5", "1e3"); finite only.
bool NumberText(const std::string& t, float* out) {
  if (t.empty() || t.size() > 64 || t.find_first_not_of("0123456789.-+eE") != std::string::npos) return false;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (end != t.c_str() + t.size() || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
    return false;
  *out = static_cast<float>(v);
  return true;
}

std::string ColumnText(sqlite3_stmt* q, int col) {
  const void* t = sqlite3_column_blob(q, col);
  int n = sqlite3_column_bytes(q, col);
  return t ? std::string(static_cast<const char*>(t), static_cast<size_t>(n)) : std::string();
}

// Reads one stored row as the kind it says it is. False when the row cannot be read as
// that kind (an unknown kind, an integer row holding a word, a blob or nothing, a number
// too big for the game): such a value is kept aside, never taken for a zero.
bool ReadRow(sqlite3_stmt* q, Value* out) {
  const int type = sqlite3_column_type(q, 2);
  switch (sqlite3_column_int(q, 1)) {
    case kInt: {
      if (type == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(q, 2);
        if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return false;
        *out = static_cast<int>(v);
        return true;
      }
      if (type == SQLITE_FLOAT) {
        const double d = sqlite3_column_double(q, 2);
        if (d != std::floor(d) || d > std::numeric_limits<int>::max() || d < std::numeric_limits<int>::min())
          return false;
        *out = static_cast<int>(d);
        return true;
      }
      int v = 0;
      if (type == SQLITE_TEXT && WholeNumberText(ColumnText(q, 2), &v)) {
        *out = v;
        return true;
      }
      return false;
    }
    case kFloat: {
      // SQLite keeps NaN as NULL.
      if (type == SQLITE_NULL) *out = std::numeric_limits<float>::quiet_NaN();
      else if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) *out = static_cast<float>(sqlite3_column_double(q, 2));
      else if (float f = 0; type == SQLITE_TEXT && NumberText(ColumnText(q, 2), &f)) *out = f;
      else return false;
      return true;
    }
    case kText:
      *out = ColumnText(q, 2);
      return true;
    default:
      return false;
  }
}

OpenResult LoadAll(OpenAttempt& a) {
  int rc;
  Stmt q(a.db, "SELECT key, kind, value FROM prefs", &rc);
  if (rc != SQLITE_OK) return Fail(a, rc, "cannot read");
  while ((rc = sqlite3_step(q.st)) == SQLITE_ROW) {
    std::string key = ColumnText(q.st, 0);
    Value v;
    if (ReadRow(q.st, &v)) a.loaded[key] = std::move(v);
    else if (!IsAsideKey(key)) a.unreadable.push_back(std::move(key));
  }
  if (rc != SQLITE_DONE) return Fail(a, rc, "cannot read");
  return OpenResult::Ok;
}

// The rows that could not be read move aside under a key of their own, in one
// transaction, exactly as they are: the game then starts that key from its default
// without writing over them. Logged once, when moved.
void MoveUnreadableAside(OpenAttempt& a) {
  if (a.unreadable.empty()) return;
  int rc;
  if (!Exec(a.db, "BEGIN IMMEDIATE", &rc)) {
    Log::Warning(std::string("Preferences: cannot keep unreadable values aside yet: ") + sqlite3_errmsg(a.db));
    return;
  }
  Stmt taken(a.db, "SELECT count(*) FROM prefs WHERE key = ?1", &rc);
  Stmt move(a.db, "UPDATE prefs SET key = ?2 WHERE key = ?1", &rc);
  std::vector<std::string> lines;
  bool ok = taken.st && move.st;
  for (const std::string& key : a.unreadable) {
    if (!ok) break;
    std::string aside;
    for (int n = 1;; ++n) {
      aside = key + kAsideMark + std::to_string(n);
      if (a.loaded.count(aside)) continue;
      sqlite3_reset(taken.st);
      sqlite3_bind_text(taken.st, 1, aside.data(), static_cast<int>(aside.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(taken.st) != SQLITE_ROW) { ok = false; break; }
      if (sqlite3_column_int(taken.st, 0) == 0) break;
    }
    if (!ok) break;
    sqlite3_reset(move.st);
    sqlite3_bind_text(move.st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(move.st, 2, aside.data(), static_cast<int>(aside.size()), SQLITE_TRANSIENT);
    ok = sqlite3_step(move.st) == SQLITE_DONE;
    lines.push_back("Preferences: the stored value of \"" + key + "\" cannot be read; kept as \"" + aside +
                    "\" and the key starts from its default");
  }
  if (!ok || !Exec(a.db, "COMMIT", &rc)) {
    Log::Warning(std::string("Preferences: cannot keep unreadable values aside yet: ") + sqlite3_errmsg(a.db));
    Exec(a.db, "ROLLBACK", &rc);
    return;
  }
  for (const std::string& l : lines) Log::Warning(l);
}

// The file is outside input: nothing in it may change what our SQL does, and no read of
// it may hold the start of the game for long.
constexpr auto kOpenDeadline = std::chrono::seconds(10);
std::chrono::steady_clock::time_point g_deadline;

int PastDeadline(void*) { return std::chrono::steady_clock::now() > g_deadline ? 1 : 0; }

void Harden(sqlite3* db) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  g_deadline = std::chrono::steady_clock::now() + kOpenDeadline;
  sqlite3_progress_handler(db, 10000, PastDeadline, nullptr);
}

OpenAttempt TryOpen(const std::string& path) {
  OpenAttempt a;
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    // Something made a folder where the file belongs; it goes aside like a damaged file.
    a.reason = "it is a folder, not a file";
    a.result = OpenResult::Damaged;
    return a;
  }
  int rc = sqlite3_open_v2(path.c_str(), &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
  if (rc != SQLITE_OK) {
    Fail(a, rc, "cannot open");
    a.result = OpenResult::Unusable;  // a path we cannot open is not a damaged file
    return a;
  }
  Harden(a.db);
  if (sqlite3_db_readonly(a.db, "main") == 1) {
    a.reason = "the file is read-only";
    CloseDb(a.db);
    return a;
  }
  bool fresh = false;
  if (CheckExisting(a, &fresh) != OpenResult::Ok) return a;
  // WAL lets another process read while we write; FULL makes a returned Save()
  // survive the process being killed (and power loss).
  std::string mode;
  if (!QueryText(a.db, "PRAGMA journal_mode = WAL", &mode, &rc) ||
      !Exec(a.db, "PRAGMA synchronous = FULL", &rc)) {
    Fail(a, rc, "cannot configure");
    return a;
  }
  if (mode != "wal") Log::Info("Preferences: journal mode " + mode + " (WAL not available)");
  if (fresh && CreateSchema(a) != OpenResult::Ok) return a;
  if (LoadAll(a) != OpenResult::Ok) return a;
  MoveUnreadableAside(a);
  a.result = OpenResult::Ok;
  return a;
}

// Reads what a file holds without writing anything: for a file the game may not write
// (read-only, in a read-only folder), so the child still plays with its own progress.
// A file path as an SQLite URI, every byte that could mean something else escaped.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  return uri + query;
}

OpenAttempt TryReadOnlyWith(const std::string& name, int flags) {
  OpenAttempt a;
  int rc = sqlite3_open_v2(name.c_str(), &a.db, flags, nullptr);
  if (rc != SQLITE_OK) {
    Fail(a, rc, "cannot open");
    a.result = OpenResult::Unusable;
    return a;
  }
  Harden(a.db);
  bool fresh = false;
  if (CheckExisting(a, &fresh) != OpenResult::Ok) return a;
  if (!fresh && LoadAll(a) != OpenResult::Ok) return a;
  for (const std::string& key : a.unreadable)
    Log::Warning("Preferences: the stored value of \"" + key + "\" cannot be read; the key starts from its default");
  CloseDb(a.db);
  a.result = OpenResult::Ok;
  return a;
}

OpenAttempt TryReadOnly(const std::string& path) {
  OpenAttempt a = TryReadOnlyWith(path, SQLITE_OPEN_READONLY);
  int primary = a.rc & 0xff;
  if (a.result != OpenResult::Unusable || primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return a;
  // Not a lock: a write-ahead file in a folder we may not write has no room for its shared index;
  // nobody can be writing it then, so it is read as it lies.
  return TryReadOnlyWith(FileUri(path, "?immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

// Renames a damaged file (and its write-ahead log, which belongs to it) out of the way.
// Returns the new name, or empty when it could not be moved.
std::string MoveAside(const std::string& path) {
  std::error_code ec;
  std::string aside;
  for (int n = 1;; ++n) {
    aside = path + ".damaged-" + std::to_string(n);
    if (!fs::exists(aside, ec) && !fs::exists(aside + "-wal", ec)) break;
  }
  fs::rename(path, aside, ec);
  if (ec && fs::exists(path)) return {};
  std::error_code ignore;
  if (fs::exists(path + "-wal", ignore)) fs::rename(path + "-wal", aside + "-wal", ignore);
  fs::remove(path + "-shm", ignore);  // only an index of the log; rebuilt on open
  return aside;
}

void MemoryMode(const std::string& why) {
  Log::Error("Progress cannot be saved: " + why + "; keeping it in memory only");
}

void ApplyLoaded(std::unordered_map<std::string, Value>&& loaded) {
  Store& s = S();
  if (s.clearPending) return;  // a pending clear wins over whatever the file holds
  s.fromFile.clear();
  for (auto& [key, value] : loaded) s.fromFile.insert(key);
  for (auto& key : s.dirty) {
    s.fromFile.erase(key);
    auto it = s.values.find(key);
    if (it != s.values.end())
      loaded[key] = std::move(it->second);
    else
      loaded.erase(key);
  }
  s.values = std::move(loaded);
}

void MarkDirty(const std::string& key) { S().dirty.insert(key); }

bool WriteDirty(sqlite3* db) {
  Store& s = S();
  int rc;
  if (s.clearPending && !Exec(db, "DELETE FROM prefs", &rc)) return false;
  Stmt put(db,
           "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
           "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
           &rc);
  if (rc != SQLITE_OK) return false;
  Stmt del(db, "DELETE FROM prefs WHERE key = ?1", &rc);
  if (rc != SQLITE_OK) return false;
  for (const std::string& key : s.dirty) {
    auto it = s.values.find(key);
    sqlite3_stmt* st = it == s.values.end() ? del.st : put.st;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (it != s.values.end()) {
      const Value& v = it->second;
      if (auto* i = std::get_if<int>(&v)) {
        sqlite3_bind_int(st, 2, kInt);
        sqlite3_bind_int64(st, 3, *i);
      } else if (auto* f = std::get_if<float>(&v)) {
        sqlite3_bind_int(st, 2, kFloat);
        if (std::isnan(*f))
          sqlite3_bind_null(st, 3);
        else
          sqlite3_bind_double(st, 3, *f);
      } else {
        const std::string& t = std::get<std::string>(v);
        sqlite3_bind_int(st, 2, kText);
        sqlite3_bind_text(st, 3, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
      }
    }
    if (sqlite3_step(st) != SQLITE_DONE) return false;
  }
  return true;
}

}  // namespace

namespace {
// How often the store was asked and told, to measure what a frame costs.
long long g_reads = 0, g_writes = 0;
std::function<void(PlayerPrefs::SaveStage)> g_saveListener;
}  // namespace

long long PlayerPrefs::ReadCount() { return g_reads; }
long long PlayerPrefs::WriteCount() { return g_writes; }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  ++g_reads;
  auto it = S().values.find(key);
  if (it == S().values.end()) return defaultValue;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  // "1250" under a number's key is that number (an edited file, an older --set).
  int v = 0;
  if (auto* t = std::get_if<std::string>(&it->second); t && WholeNumberText(*t, &v)) return v;
  return defaultValue;
}

namespace {
// Whether a reader of `kind` (the index in Value) finds something in v.
bool Readable(const Value& v, size_t kind) {
  if (v.index() == kind) return true;
  if (auto* t = std::get_if<std::string>(&v)) {
    int i = 0;
    float f = 0;
    return kind == 0 ? WholeNumberText(*t, &i) : kind == 1 && NumberText(*t, &f);
  }
  return kind == 1 && std::holds_alternative<int>(v);  // an integer reads as a float
}

// Writing over a value from the file that its readers could not read would lose it
// without a trace: it is kept aside first, as an unreadable row is on opening. (What the
// game itself wrote this session it may change as it likes.)
void KeepAsideBeforeWrite(const std::string& key, size_t newKind) {
  Store& s = S();
  if (s.fromFile.erase(key) == 0) return;
  auto it = s.values.find(key);
  if (it == s.values.end() || Readable(it->second, newKind) || IsAsideKey(key)) return;
  std::string aside;
  for (int n = 1;; ++n) {
    aside = key + kAsideMark + std::to_string(n);
    if (!s.values.count(aside) && !s.dirty.count(aside)) break;
  }
  s.values[aside] = std::move(it->second);
  s.dirty.insert(aside);
  Log::Warning("Preferences: \"" + key + "\" held a value of another kind; kept as \"" + aside + "\"");
}
}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) {
  ++g_writes;
  KeepAsideBeforeWrite(key, 0);
  S().values[key] = value;
  MarkDirty(key);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  ++g_reads;
  auto it = S().values.find(key);
  if (it == S().values.end()) return defaultValue;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
  float v = 0;
  if (auto* t = std::get_if<std::string>(&it->second); t && NumberText(*t, &v)) return v;
  return defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  ++g_writes;
  KeepAsideBeforeWrite(key, 1);
  S().values[key] = value;
  MarkDirty(key);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  ++g_reads;
  auto it = S().values.find(key);
  if (it == S().values.end()) return defaultValue;
  if (auto* t = std::get_if<std::string>(&it->second)) return *t;
  return defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  ++g_writes;
  KeepAsideBeforeWrite(key, 2);
  S().values[key] = value;
  MarkDirty(key);
}

PlayerPrefs::Kind PlayerPrefs::KindOf(const std::string& key) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return Kind::Absent;
  switch (it->second.index()) {
    case 0: return Kind::Int;
    case 1: return Kind::Float;
    default: return Kind::Text;
  }
}

bool PlayerPrefs::ParseWholeNumber(const std::string& text, int* out) { return WholeNumberText(text, out); }
bool PlayerPrefs::ParseNumber(const std::string& text, float* out) { return NumberText(text, out); }

bool PlayerPrefs::HasKey(const std::string& key) {
  ++g_reads;
  return S().values.count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  ++g_writes;
  // Dirty even when absent here: the file (or a file opened later) may hold it.
  S().values.erase(key);
  S().fromFile.erase(key);
  MarkDirty(key);
}

void PlayerPrefs::DeleteAll() {
  Store& s = S();
  s.values.clear();
  s.dirty.clear();
  s.fromFile.clear();
  s.clearPending = true;
}

bool PlayerPrefs::Save() {
  Store& s = S();
  if (!s.db) return false;
  if (s.dirty.empty() && !s.clearPending) return true;
  int rc;
  if (!Exec(s.db, "BEGIN IMMEDIATE", &rc)) {
    Log::Warning(std::string("Preferences: save postponed, file busy: ") + sqlite3_errmsg(s.db));
    return false;
  }
  if (!WriteDirty(s.db)) {
    std::string why = sqlite3_errmsg(s.db);
    Exec(s.db, "ROLLBACK", &rc);
    Log::Error("Progress cannot be saved: " + why);
    return false;
  }
  if (g_saveListener) g_saveListener(PlayerPrefs::SaveStage::Committing);
  if (!Exec(s.db, "COMMIT", &rc)) {
    std::string why = sqlite3_errmsg(s.db);
    Exec(s.db, "ROLLBACK", &rc);
    Log::Error("Progress cannot be saved: " + why);
    return false;
  }
  s.dirty.clear();
  s.clearPending = false;
  if (g_saveListener) g_saveListener(PlayerPrefs::SaveStage::Committed);
#ifdef __EMSCRIPTEN__
  // In a browser the file lives in memory until the page copies it to IndexedDB: ask the
  // page to do that now, so a closed tab keeps what was just saved.
  EM_ASM({ if (Module.syncSaves) Module.syncSaves(); });
#endif
  return true;
}

void PlayerPrefs::SetSaveListener(std::function<void(SaveStage)> listener) { g_saveListener = std::move(listener); }

std::string PlayerPrefs::Digest() {
  // FNV-1a over the keys in order, each with its kind and value.
  std::vector<const std::pair<const std::string, Value>*> entries;
  entries.reserve(S().values.size());
  for (auto& e : S().values) entries.push_back(&e);
  std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  for (auto* e : entries) {
    uint64_t n = e->first.size();
    mix(&n, sizeof n);
    mix(e->first.data(), e->first.size());
    unsigned char kind = static_cast<unsigned char>(e->second.index());
    mix(&kind, 1);
    if (auto* i = std::get_if<int>(&e->second)) {
      mix(i, sizeof *i);
    } else if (auto* f = std::get_if<float>(&e->second)) {
      uint32_t bits;
      float v = std::isnan(*f) ? std::numeric_limits<float>::quiet_NaN() : *f;
      std::memcpy(&bits, &v, sizeof bits);
      mix(&bits, sizeof bits);
    } else {
      const std::string& t = std::get<std::string>(e->second);
      n = t.size();
      mix(&n, sizeof n);
      mix(t.data(), t.size());
    }
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

std::vector<PlayerPrefs::Entry> PlayerPrefs::Entries() {
  std::vector<Entry> out;
  out.reserve(S().values.size());
  for (auto& [key, value] : S().values) {
    Entry e;
    e.key = key;
    if (auto* i = std::get_if<int>(&value)) {
      e.kind = Entry::Kind::Int;
      e.i = *i;
    } else if (auto* f = std::get_if<float>(&value)) {
      e.kind = Entry::Kind::Float;
      e.f = *f;
    } else {
      e.kind = Entry::Kind::Text;
      e.text = std::get<std::string>(value);
    }
    out.push_back(std::move(e));
  }
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return out;
}

bool PlayerPrefs::Open(const std::string& filePath) {
  Close();
  Store& s = S();
  OpenAttempt a = TryOpen(filePath);
  if (a.result == OpenResult::Damaged) {
    std::string aside = MoveAside(filePath);
    if (aside.empty()) {
      MemoryMode("damaged file " + filePath + " (" + a.reason + ") cannot be moved aside");
      return false;
    }
    Log::Error("Preferences file " + filePath + " is damaged (" + a.reason + "); moved to " +
               aside + " and starting fresh");
    a = TryOpen(filePath);
  }
  if (a.result == OpenResult::Unusable) {
    std::error_code ec;
    if (fs::is_regular_file(filePath, ec)) {
      OpenAttempt r = TryReadOnly(filePath);
      if (r.result == OpenResult::Ok) {
        ApplyLoaded(std::move(r.loaded));
        MemoryMode(filePath + ": " + a.reason + "; playing on with the progress it holds");
        return false;
      }
      a.reason += "; reading it failed too (" + r.reason + ")";
    }
  }
  if (a.result != OpenResult::Ok) {
    MemoryMode(filePath + ": " + a.reason);
    return false;
  }
  sqlite3_progress_handler(a.db, 0, nullptr, nullptr);  // saves are ours and short
  s.db = a.db;
  s.path = filePath;
  ApplyLoaded(std::move(a.loaded));
  return true;
}

bool PlayerPrefs::OpenInDataDir(const std::string& dir) {
  Close();
  if (dir.empty()) {
    MemoryMode("no data folder");
    return false;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) {
    MemoryMode("cannot create folder " + dir + (ec ? ": " + ec.message() : ""));
    return false;
  }
  return Open((fs::path(dir) / "prefs.sqlite").string());
}

void PlayerPrefs::Close() {
  Store& s = S();
  if (!s.db) return;
  Save();
  CloseDb(s.db);
  s.path.clear();
}

bool PlayerPrefs::isOpen() { return S().db != nullptr; }

const std::string& PlayerPrefs::filePath() { return S().path; }

int PlayerPrefs::keyCount() { return static_cast<int>(S().values.size()); }

void PlayerPrefs::ResetForProgramStart() {
  Store& s = S();
  CloseDb(s.db);
  s = Store{};
}

}  // namespace engine

BW_STATIC_RESET(PlayerPrefs) { engine::PlayerPrefs::ResetForProgramStart(); }
