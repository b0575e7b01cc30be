// Loger: the current client's last messages (sent with crash reports), each also written to the
// system log (alone, with no client). printf-style; preformatted text goes as "%s". Thread-safe.
#pragma once

#include <string>

namespace jq {

class Loger {
 public:
  // Recorded while the level is at most 1, 2, 3 and 4 respectively.
  static void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void err(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void net(const char* format, ...) __attribute__((format(printf, 1, 2)));
  // The source-position form: "-WARNING-\nFile: <file>\nLine: <line>:<message>" through
  // warning, "#ERROR#\nFile: ..." through err. `file` is the path in the project.
  static void warningAt(const char* file, int line, const char* format, ...)
      __attribute__((format(printf, 3, 4)));
  static void errAt(const char* file, int line, const char* format, ...)
      __attribute__((format(printf, 3, 4)));

  // Empties the entries; the numbering goes on.
  static void clearLog();
  static void setLevel(int level);
  static int getLevel();
  static void setBufferSize(int size);
  static int getBufferSize();
  // Every kept entry, oldest first, numbered in the order entries were made.
  static std::string getLogString();
};

}  // namespace jq
