#include "platform/waiting.h"

#include "platform/machine.h"

std::string_view RoutineName(std::string_view signature) {
  signature = signature.substr(0, signature.find('('));
  const std::size_t start = signature.find_last_of(" :");
  return start == std::string_view::npos ? signature : signature.substr(start + 1);
}

// The name lives as long as the program, so the chain can hold a view of it.
Waiting::Waiting(Machine& m, const char* function) : machine_(m) { m.waiting.push_back(RoutineName(function)); }

Waiting::~Waiting() { machine_.waiting.pop_back(); }
