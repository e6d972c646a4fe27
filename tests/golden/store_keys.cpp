// Prints every stored value of a progress store, one "key|kind|value" a line, sorted by key,
// so a whole run's end state can be kept in a file and compared.
//
//   store_keys PREFS_FILE
#include <sqlite3.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: store_keys PREFS_FILE\n");
    return 2;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "store_keys: cannot open %s: %s\n", argv[1], db ? sqlite3_errmsg(db) : "?");
    sqlite3_close(db);
    return 1;
  }
  sqlite3_stmt* st = nullptr;
  const char* sql = "SELECT key, kind, value FROM prefs ORDER BY key";
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "store_keys: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    return 1;
  }
  while (sqlite3_step(st) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
    std::printf("%s|%d|%s\n", key ? key : "", sqlite3_column_int(st, 1), value ? value : "");
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return 0;
}
