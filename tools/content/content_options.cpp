/*
 * Holds the content compiler's command line as one constant table. Each option's function writes
 * into a CompileOptions, the same struct CompileContent takes, so the parsed line needs no
 * conversion. The two folders are marked required because their paths start out empty; --partial
 * may be left out and then stays false.
 */
#include "tools/content/content_options.h"

#include <string_view>

namespace {

const CommandOption<CompileOptions> kContentOptions[] = {
    {.name = "--content",
     .valueName = "DIR",
     .values = "a folder",
     .help = "the content sources: palette/, images/, font.txt, maps/ and the rest",
     .take = [](CompileOptions& options, std::string_view v) { return TakePath(options.contentDir, v); },
     .required = true},
    {.name = "--out",
     .valueName = "DIR",
     .values = "a folder",
     .help = "the game folder the compiled files are written into",
     .take = [](CompileOptions& options, std::string_view v) { return TakePath(options.outputDir, v); },
     .required = true},
    {.name = "--partial",
     .help = "allow images and maps that are not drawn yet; every other rule still holds",
     .take =
         [](CompileOptions& options, std::string_view) {
           // A switch without a value: the text is ignored, and being present is enough to
           // succeed.
           options.partial = true;
           return true;
         }},
};

const CommandLineTable<CompileOptions> kContentCommandLine = {
    .program = "marrowdeep-content",
    .summary =
        "Compiles the content sources into the game folder; prints every fault as \"file:line:column: what\" "
        "and exits with 1 when there is any.",
    .options = kContentOptions,
};

}  // namespace

const CommandLineTable<CompileOptions>& ContentCommandLineTable() { return kContentCommandLine; }
