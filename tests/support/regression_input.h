// The crafted files of tests/regressions: each one once showed a fault of a
// reader, and the folder's README says what each holds.
#pragma once

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

inline std::string RegressionInput(const std::string& relative) {
  std::ifstream file(std::string(REGRESSIONS_DIR) + "/" + relative, std::ios::binary);
  if (!file) throw std::runtime_error("no regression input " + relative);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
