// marrowdeep-content --content DIR --out DIR [--partial]
// Compiles the content sources into the game folder; prints every fault as
// "file:line:column: what" and exits with 1 when there is any.
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/content/content_compiler.h"

namespace {

// Exit code 2 marks a wrong command line, apart from the 1 that main returns for content faults.
int Usage() {
  std::fputs("usage: marrowdeep-content --content DIR --out DIR [--partial]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  CompileOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--partial") {
      options.partial = true;
    } else if (arg == "--content" && i + 1 < argc) {
      // `++i` takes the value along with the option. When `--content` is the last argument, the
      // test above fails and the argument ends in Usage.
      options.contentDir = argv[++i];
    } else if (arg == "--out" && i + 1 < argc) {
      options.outputDir = argv[++i];
    } else {
      return Usage();
    }
  }
  // An option given with an empty value counts as not given.
  if (options.contentDir.empty() || options.outputDir.empty()) return Usage();
  const CompileResult result = CompileContent(options);
  // Notes go to stdout even when there are faults, while the faults go to stderr.
  for (const std::string& note : result.notes) std::printf("%s\n", note.c_str());
  for (const std::string& message : result.messages) std::fprintf(stderr, "%s\n", message.c_str());
  if (!result.ok) {
    // "nothing written" is added only for a count of 0, as files can be written although faults
    // were found.
    std::fprintf(stderr, "marrowdeep-content: %zu fault(s)%s\n", result.messages.size(),
                 result.filesWritten == 0 ? "; nothing written" : "");
    return 1;
  }
  std::printf("marrowdeep-content: %d files written to %s%s\n", result.filesWritten, options.outputDir.c_str(),
              options.partial ? " (partial: missing images and maps allowed)" : "");
  return 0;
}
