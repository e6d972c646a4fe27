#pragma once
// The game's persistent key-value store: integers, floats and texts by key.
//
// Values live in memory and every read is served from there. Save() writes the keys
// changed or deleted since the last save to an SQLite file in one transaction, so a
// second process saving other keys to the same file keeps its values. Without Open()
// (tests, or a data folder that cannot be written) the store simply runs in memory; a
// file it may read but not write (read-only, locked for writing) still gives its values.
//
// Types are kept, but a number written as text reads as that number: GetInt("k") on the
// text "1250" is 1250, and GetFloat also reads integers. Anything else of another kind
// reads as the default (GetString on a number, GetInt on a word). A stored value that
// cannot be read as its own kind (an unknown kind, an integer row holding a word or
// nothing) is moved aside in the file on opening as "<key>.damaged-<n>", logged once, and
// the key reads as its default; a write over a value its readers cannot read keeps the
// old one aside the same way, so nothing stored is lost without a copy.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  // The kind a key holds now (Absent when it holds nothing).
  enum class Kind { Absent, Int, Float, Text };
  static Kind KindOf(const std::string& key);
  // The store's own reading of a number in text form: a whole number in the int range,
  // or a finite decimal number.
  static bool ParseWholeNumber(const std::string& text, int* out);
  static bool ParseNumber(const std::string& text, float* out);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Writes pending changes in one transaction. True when they are on disk; false in
  // memory mode or when the write failed (the changes stay pending for the next try).
  static bool Save();

  // Opens or creates the file and loads it; changes made in memory before Open stay
  // pending on top of the loaded values. A damaged file (or a folder in its place, or
  // a file of a newer format) is moved aside to "<file>.damaged-<n>", kept whole, and a
  // fresh one is started. Returns false when the store
  // fell back to memory only (the reason is logged as an error).
  static bool Open(const std::string& filePath);
  // Opens "<dir>/prefs.sqlite", creating the folder when needed.
  static bool OpenInDataDir(const std::string& dir);
  // Saves and closes the file; the values stay in memory.
  static void Close();

  static bool isOpen();
  static const std::string& filePath();  // empty when running in memory
  static int keyCount();
  // Every get / has-key, and every set / delete, since the program started: a frame's
  // share of them is the difference across that frame.
  static long long ReadCount();
  static long long WriteCount();

  // Told around every save that reaches the file: Committing once the changes are
  // written and just before the commit makes them stick, Committed when Save() is about
  // to return true. The hard-kill test prints these to know what a kill may leave.
  enum class SaveStage { Committing, Committed };
  static void SetSaveListener(std::function<void(SaveStage)> listener);
  // A short text that is equal for two stores holding the same keys, kinds and values.
  static std::string Digest();

  // Every value held now, sorted by key (a copy of the progress to write elsewhere).
  struct Entry {
    enum class Kind { Int, Float, Text };
    std::string key;
    Kind kind = Kind::Int;
    int i = 0;
    float f = 0;
    std::string text;
  };
  static std::vector<Entry> Entries();

  // Drops the file connection without saving and forgets every value (program reset).
  static void ResetForProgramStart();
};

}  // namespace engine
