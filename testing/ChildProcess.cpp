/*
 * Starts a program with posix_spawn, with its standard output on a pipe and a pidfd that turns
 * readable when it exits. readLine splits buffered reads into lines for awaitLine; waitForExit
 * polls the pidfd before reaping with waitpid, and reaped_ then stops signal and the destructor's
 * kill.
 */
#include "testing/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>

extern char** environ;

namespace jqtest {
namespace {

bool waitReadable(int fd, std::chrono::milliseconds timeout) {
  pollfd entry{fd, POLLIN, 0};
  return ::poll(&entry, 1, static_cast<int>(timeout.count())) > 0;
}

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::spawn(const std::string& program,
                                                  const std::vector<std::string>& arguments) {
  int pipeEnds[2];
  // O_CLOEXEC keeps both ends from crossing exec; the child's only copy is the one dup2 puts on
  // its standard output.
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return nullptr;
  UniqueFd readEnd(pipeEnds[0]);
  UniqueFd writeEnd(pipeEnds[1]);

  std::vector<std::string> all = {program};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into `all`, so `all` must outlive the posix_spawn call.
  for (std::string& argument : all) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, writeEnd.get(), STDOUT_FILENO);
  pid_t pid = 0;
  const int failed = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return nullptr;

  // A failed pidfd_open leaves exit_ invalid, and waitForExit then returns nullopt.
  UniqueFd exit(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
  return std::unique_ptr<ChildProcess>(
      new ChildProcess(pid, std::move(readEnd), std::move(exit)));
}

ChildProcess::ChildProcess(pid_t pid, UniqueFd output, UniqueFd exit)
    : pid_(pid), output_(std::move(output)), exit_(std::move(exit)) {}

ChildProcess::~ChildProcess() {
  if (reaped_) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Buffered lines are returned before any new read, since one read may hold several lines.
    if (const auto end = pending_.find('\n'); end != std::string::npos) {
      lines_.push_back(pending_.substr(0, end));
      pending_.erase(0, end + 1);
      return lines_.back();
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // The time left is recomputed on each pass, so the whole call stays within timeout.
    if (left.count() < 0 || !waitReadable(output_.get(), left)) return std::nullopt;
    std::array<char, 512> buffer;
    const ssize_t n = ::read(output_.get(), buffer.data(), buffer.size());
    // Zero is end of output; a last line without a newline stays in pending_.
    if (n <= 0) return std::nullopt;
    pending_.append(buffer.data(), static_cast<size_t>(n));
  }
}

std::optional<std::string> ChildProcess::awaitLine(const std::string& text,
                                                    std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    const auto line = readLine(std::max(left, std::chrono::milliseconds(0)));
    if (!line) return std::nullopt;
    if (line->find(text) != std::string::npos) return line;
  }
}

bool ChildProcess::signal(int number) { return !reaped_ && ::kill(pid_, number) == 0; }

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
  // Waiting on the pidfd puts a time limit on what waitpid alone would block on.
  if (reaped_ || !exit_.valid() || !waitReadable(exit_.get(), timeout)) return std::nullopt;
  int status = 0;
  if (::waitpid(pid_, &status, 0) != pid_) return std::nullopt;
  // Marked reaped even after a death by signal, so the destructor does not kill a pid that may be
  // reused.
  reaped_ = true;
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

}  // namespace jqtest
