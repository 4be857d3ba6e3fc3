/*
 * Spawns a program with its output and errors on one pipe, which the read methods drain. `id_` is
 * nonzero only from the start until `Wait`; after that, signals do nothing and another `Wait`
 * gives -1. Read to the end before waiting, since a program that fills the pipe stalls until
 * somebody reads.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <stdexcept>
#include <utility>

namespace cellworks {
namespace {

// The pointers lead into `texts`, which must outlive them. The null at the end is what marks the
// end of an argument or environment list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

Process::Process(const std::string& program, std::vector<std::string> arguments,
                 std::vector<std::string> environment) {
  arguments.insert(arguments.begin(), CELLWORKS_BUILD_DIR "/" + program);
  std::array<int, 2> ends{};
  // The program does not inherit these two ends; the copies made by dup2 lack the flag and stay
  // open.
  if (pipe2(ends.data(), O_CLOEXEC) != 0) throw std::runtime_error("no pipe for " + program);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
  const int error = posix_spawn(&id_, arguments.front().c_str(), &actions, nullptr,
                                Pointers(arguments).data(), Pointers(environment).data());
  posix_spawn_file_actions_destroy(&actions);
  // While this end stayed open here, reading would never come to an end.
  close(ends[1]);
  if (error != 0) {
    close(ends[0]);
    throw std::runtime_error(program + " cannot be started");
  }
  output_ = fdopen(ends[0], "r");
}

Process::~Process() {
  if (id_ != 0) {
    Signal(SIGKILL);
    Wait();
  }
  std::fclose(output_);
}

std::string Process::ReadLine() {
  std::string line;
  // A blank line still brings its line break, so an empty result means the end.
  for (int c = 0; !line.ends_with('\n') && (c = std::fgetc(output_)) != EOF;) line += static_cast<char>(c);
  return line;
}

std::string Process::ReadAll() {
  std::string all;
  for (std::string line; !(line = ReadLine()).empty();) all += line;
  return all;
}

void Process::Signal(int signal) const {
  // An id of 0 would signal the whole process group, the test included.
  if (id_ != 0) kill(id_, signal);
}

int Process::Wait() {
  int status = 0;
  // The id is cleared as it is used, because the system may give it to another process afterwards.
  const bool ended = id_ != 0 && waitpid(std::exchange(id_, 0), &status, 0) > 0;
  return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace cellworks
