// Runs a fuzz harness over files without libFuzzer, for builds with any
// compiler: each argument is an input file or a folder of them (searched
// through), each fed to LLVMFuzzerTestOneInput. Prints how many inputs ran
// and the slowest of them; a failing input aborts under the sanitizers like it
// would under the fuzzer, after its name was printed. With --best-of N each
// input runs N times and counts with its fastest time, so that the slowest
// input is one that is slow, not one that met a busy moment.
//
// Inputs are read as the game reads its files, by the bounded reader: a link
// to the zero device, a pipe or a huge file among them is not read. Such an
// input goes by its path to a harness that defines FuzzTestOnePath (the
// settings file's, whose reader must refuse it); for any other harness it is
// an input that cannot be replayed, and the run fails.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/host_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Defined only by a harness that takes an input it cannot be given as bytes.
extern "C" __attribute__((weak)) int FuzzTestOnePath(const char* path);

namespace fs = std::filesystem;

namespace {

// Far above any input a harness is given; libFuzzer's own inputs stay at
// its -max_len, a few kilobytes.
constexpr std::size_t kLargestInput = std::size_t{64} << 20;

// The files below a folder, links and other files that are not plain ones
// included (their links are not followed into folders), in order.
std::vector<fs::path> InputsOf(const fs::path& argument) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (fs::is_directory(argument, ec)) {
    for (const auto& entry : fs::recursive_directory_iterator(argument)) {
      if (!entry.is_directory(ec) || entry.is_symlink(ec)) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
  } else {
    files.push_back(argument);
  }
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1, runs = 1;
  if (argc > 2 && std::string(argv[1]) == "--best-of") {
    runs = std::max(1, std::atoi(argv[2]));
    first = 3;
  }
  if (argc <= first) {
    std::fprintf(stderr, "usage: %s [--best-of N] FILE|FOLDER...\n", argv[0]);
    return 2;
  }
  std::vector<fs::path> inputs;
  for (int i = first; i < argc; ++i) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(argv[i], ec))) {
      std::fprintf(stderr, "%s: no such input: %s\n", argv[0], argv[i]);
      return 2;
    }
    const auto more = InputsOf(argv[i]);
    inputs.insert(inputs.end(), more.begin(), more.end());
  }
  double slowest = 0;
  fs::path slowestInput;
  int byPath = 0;
  for (const fs::path& input : inputs) {
    std::fprintf(stderr, "input %s\n", input.c_str());
    std::vector<std::uint8_t> bytes;
    errno = 0;
    const HostRead read = ReadHostFile(input, kLargestInput, bytes);
    std::function<void()> replay = [&] { LLVMFuzzerTestOneInput(bytes.data(), bytes.size()); };
    if (read != HostRead::Read) {
      const std::string reason = HostReadReason(read, errno, kLargestInput);
      if (FuzzTestOnePath == nullptr || read == HostRead::Missing) {
        std::fprintf(stderr, "%s: cannot replay %s: %s\n", argv[0], input.c_str(), reason.c_str());
        return 2;
      }
      std::fprintf(stderr, "  not read (%s): the harness takes its path\n", reason.c_str());
      replay = [&] { FuzzTestOnePath(input.c_str()); };
      ++byPath;
    }
    double fastest = 0;
    for (int run = 0; run < runs; ++run) {
      const auto start = std::chrono::steady_clock::now();
      replay();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (run == 0 || ms < fastest) fastest = ms;
    }
    if (fastest >= slowest) slowest = fastest, slowestInput = input;
  }
  std::printf("%zu inputs ran (%d by their path); the slowest took %.2f ms (%s)\n", inputs.size(), byPath, slowest,
              slowestInput.c_str());
  return 0;
}
