#include "tools/replay/first_line_input.h"

FirstLineInput::FirstLineInput(std::istream& in) : rest_(in.rdbuf()) {
  for (int_type c = rest_->sbumpc(); c != traits_type::eof(); c = rest_->sbumpc()) {
    first_ += traits_type::to_char_type(c);
    if (c == '\n') break;
  }
  setg(first_.data(), first_.data(), first_.data() + first_.size());
}

// Past the first line every read goes to the stream itself, unbuffered here,
// so that nothing is read before the script asks for it.
FirstLineInput::int_type FirstLineInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  return rest_->sgetc();
}

FirstLineInput::int_type FirstLineInput::uflow() {
  if (gptr() < egptr()) {
    const int_type c = traits_type::to_int_type(*gptr());
    gbump(1);
    return c;
  }
  return rest_->sbumpc();
}
