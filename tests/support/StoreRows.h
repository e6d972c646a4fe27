#pragma once
// Reads a store file the way a person with the sqlite3 shell would: one row, as it is kept.
#include <sqlite3.h>

#include <string>

namespace testsupport {

// "kind|quoted value" of one row of a store file, "" when there is none (or no such file).
inline std::string RowIn(const std::string& path, const std::string& key) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT kind || '|' || quote(value) FROM prefs WHERE key = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

}  // namespace testsupport
