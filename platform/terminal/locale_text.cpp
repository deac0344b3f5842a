/*
 * Builds the table of bytes to print for a locale's character set, starting from ASCII and
 * replacing each entry iconv can convert from UTF-8.
 */
#include "platform/terminal/locale_text.h"

#include <iconv.h>
#include <langinfo.h>

#include <clocale>

std::string LocaleCodeset() {
  // Until this call the program is in the "C" locale, and nl_langinfo would name that one's set.
  std::setlocale(LC_CTYPE, "");
  return nl_langinfo(CODESET);
}

CodeBytes CodeBytesIn(const std::string& codeset) {
  const CodeBytes utf8 = Utf8CodeBytes();
  if (codeset == "UTF-8") return utf8;
  CodeBytes codes = AsciiCodeBytes();
  const iconv_t convert = iconv_open(codeset.c_str(), "UTF-8");
  if (convert == reinterpret_cast<iconv_t>(-1)) return codes;
  for (std::size_t code = 0; code < codes.size(); ++code) {
    std::string from = utf8[code];
    char out[16];
    char* in = from.data();
    std::size_t inLeft = from.size(), outLeft = sizeof out;
    char* to = out;
    iconv(convert, nullptr, nullptr, nullptr, nullptr);  // a fresh start for each character
    if (iconv(convert, &in, &inLeft, &to, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0) {
      // iconv lowers outLeft as it writes: 13 left of 16 means 3 bytes to keep.
      codes[code].assign(out, sizeof out - outLeft);
    }
  }
  iconv_close(convert);
  return codes;
}
