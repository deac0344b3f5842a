#include "platform/waiting.h"

#include "platform/machine.h"

Waiting::Waiting(Machine& m, std::string_view routine) : machine_(m) { m.waiting.push_back(routine); }

Waiting::~Waiting() { machine_.waiting.pop_back(); }
