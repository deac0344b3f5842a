#include "platform/terminal/locale_text.h"

#include <gtest/gtest.h>

namespace {

TEST(LocaleText, EachCodeInTheSetOrAsItsAsciiStandIn) {
  struct Case {
    const char* codeset;
    std::uint8_t code;
    const char* bytes;
  } cases[] = {
      {"UTF-8", 219, "\xe2\x96\x88"},        // the full block
      {"UTF-8", 130, "\xc3\xa9"},            // é
      {"ANSI_X3.4-1968", 219, "#"},          // what LANG=C names
      {"ANSI_X3.4-1968", 130, "e"},
      {"ANSI_X3.4-1968", 205, "="},          // a double line
      {"ANSI_X3.4-1968", 'M', "M"},
      {"ANSI_X3.4-1968", 0, " "},
      {"ISO-8859-1", 130, "\xe9"},           // é is in Latin-1
      {"ISO-8859-1", 219, "#"},              // a block is not
      {"no such character set", 130, "e"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.codeset) + " " + std::to_string(c.code));
    EXPECT_EQ(CodeBytesIn(c.codeset)[c.code], c.bytes);
  }
  // Every ASCII stand-in is one printable character, so columns stay in line.
  const CodeBytes ascii = CodeBytesIn("ANSI_X3.4-1968");
  for (const std::string& bytes : ascii) {
    ASSERT_EQ(bytes.size(), 1u);
    EXPECT_TRUE(bytes[0] >= 0x20 && bytes[0] < 0x7F) << static_cast<int>(bytes[0]);
  }
}

}  // namespace
