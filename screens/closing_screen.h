// The farewell panel on the text screen that ends every normal run.
#pragma once

#include <string_view>

struct Machine;

// The project's web address as the closing and info screens print it (at most
// 29 characters, the room those screens leave for it).
inline constexpr std::string_view kWebAddress = "https://marrowdeep.example";

[[noreturn]] void ClosingScreen(Machine& m);
