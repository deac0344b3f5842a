// A script on standard input is read as it comes, since a player may still be
// typing it; yet its first line, which may name the start time, must be known
// before the game starts. This reads that line at once and then gives the
// script whole: the line first, then the rest of the stream as it arrives.
#pragma once

#include <istream>
#include <streambuf>
#include <string>

class FirstLineInput : public std::streambuf {
 public:
  // Reads the first line of `in` (waiting for it).
  explicit FirstLineInput(std::istream& in);
  // The first line with its line end, as the stream had it.
  const std::string& firstLine() const { return first_; }

 protected:
  int_type underflow() override;
  int_type uflow() override;

 private:
  std::streambuf* rest_;
  std::string first_;
};
