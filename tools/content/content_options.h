// The content compiler's command line.
#pragma once

#include "platform/command_line.h"
#include "tools/content/content_compiler.h"

const CommandLineTable<CompileOptions>& ContentCommandLineTable();
