// Hands LeakSanitizer the suppressions of leak_suppressions.txt; linked into
// the sanitizer build of the game only.
#include <string_view>

std::string_view LeakSuppressionsText();

// The sanitizer runtime looks this function up by name at exit.
extern "C" const char* __lsan_default_suppressions() { return LeakSuppressionsText().data(); }

// The window system and the OpenGL driver load libraries of their own and
// unload them again at exit, before the leak check runs; what they leaked
// then shows as "<unknown module>", which no suppression can name. In the
// sanitizer build nothing is unloaded, so every report keeps its library.
extern "C" int dlclose(void*) { return 0; }
