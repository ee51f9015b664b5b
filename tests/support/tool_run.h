#pragma once
// Runs a command line through the shell and keeps what it printed (standard error included,
// when the command says 2>&1) and its exit status: tests of the command-line tools.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testsupport {

struct ToolRun {
  int code = -1;  // -1: it could not be started or did not exit
  std::string output;
};

inline ToolRun RunTool(const std::string& command) {
  ToolRun r;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buffer{};
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), p)) > 0;)
    r.output.append(buffer.data(), n);
  const int status = ::pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace testsupport
