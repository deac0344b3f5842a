// Hands LeakSanitizer the suppressions of leak_suppressions.txt; linked into
// the sanitizer build of the game only.
#include <string_view>

std::string_view LeakSuppressionsText();

// The sanitizer runtime looks this function up by name at exit.
extern "C" const char* __lsan_default_suppressions() { return LeakSuppressionsText().data(); }
