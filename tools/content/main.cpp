// marrowdeep-content --content DIR --out DIR [--partial]
// Compiles the content sources into the game folder; prints every fault as
// "file:line:column: what" and exits with 1 when there is any.
#include <cstdio>
#include <optional>
#include <string>

#include "tools/content/content_compiler.h"
#include "tools/content/content_options.h"

int main(int argc, char** argv) {
  CompileOptions options;
  if (const std::optional<int> stop = ReadCommandLine(ContentCommandLineTable(), argc, argv, options)) return *stop;
  const CompileResult result = CompileContent(options);
  for (const std::string& note : result.notes) std::printf("%s\n", note.c_str());
  for (const std::string& message : result.messages) std::fprintf(stderr, "%s\n", message.c_str());
  if (!result.ok) {
    std::fprintf(stderr, "marrowdeep-content: %zu fault(s)%s\n", result.messages.size(),
                 result.filesWritten == 0 ? "; nothing written" : "");
    return 1;
  }
  std::printf("marrowdeep-content: %d files written to %s%s\n", result.filesWritten, options.outputDir.c_str(),
              options.partial ? " (partial: missing images and maps allowed)" : "");
  return 0;
}
