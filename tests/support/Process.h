#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace cellworks {

// A program of this build, run with its output piped here. It is killed if it outlives this.
class Process {
 public:
  // `environment` holds "NAME=value" entries and is all that the program gets.
  Process(const std::string& program, std::vector<std::string> arguments,
          std::vector<std::string> environment = {});
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Standard output and standard error together. Empty at their end.
  std::string ReadLine();
  std::string ReadAll();
  void Signal(int signal) const;
  int Id() const { return id_; }
  // The exit status, or -1 when a signal ended it.
  int Wait();

 private:
  int id_ = 0;
  FILE* output_ = nullptr;
};

}  // namespace cellworks
