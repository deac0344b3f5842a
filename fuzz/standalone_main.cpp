// Runs a fuzz harness over files without libFuzzer, for builds with any
// compiler: each argument is an input file or a folder of them (searched
// through), each fed to LLVMFuzzerTestOneInput. Prints how many inputs ran
// and the slowest of them; a failing input aborts under the sanitizers like it
// would under the fuzzer, after its name was printed. With --best-of N each
// input runs N times and counts with its fastest time, so that the slowest
// input is one that is slow, not one that met a busy moment.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> InputsOf(const fs::path& argument) {
  std::vector<fs::path> files;
  if (fs::is_directory(argument)) {
    for (const auto& entry : fs::recursive_directory_iterator(argument)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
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
    if (!fs::exists(argv[i])) {
      std::fprintf(stderr, "%s: no such input: %s\n", argv[0], argv[i]);
      return 2;
    }
    const auto more = InputsOf(argv[i]);
    inputs.insert(inputs.end(), more.begin(), more.end());
  }
  double slowest = 0;
  fs::path slowestInput;
  for (const fs::path& input : inputs) {
    std::ifstream in(input, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::fprintf(stderr, "input %s\n", input.c_str());
    double fastest = 0;
    for (int run = 0; run < runs; ++run) {
      const auto start = std::chrono::steady_clock::now();
      LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (run == 0 || ms < fastest) fastest = ms;
    }
    if (fastest >= slowest) slowest = fastest, slowestInput = input;
  }
  std::printf("%zu inputs ran; the slowest took %.2f ms (%s)\n", inputs.size(), slowest, slowestInput.c_str());
  return 0;
}
