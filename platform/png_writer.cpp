/*
 * Encodes indexed, RGB and RGBA pictures through libpng, to a file or to a string. The public
 * functions supply a row size and a setup callback that writes the matching header; one shared
 * routine then runs libpng from creation to cleanup. Failures come back as false with a message,
 * or as an empty string from the in-memory variant.
 */
#include "platform/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Writes rows through libpng to wherever `attach` points it; `setup` chooses
// the colour type and palette. `where` names the output in the error.
template <typename Attach, typename Setup>
bool WritePngRows(Attach attach, const std::string& where, int height, int bytesPerRow, const std::uint8_t* data,
                  Setup setup, std::string& error) {
  // With no error handlers given, libpng reports a fatal error by jumping to the setjmp point
  // below.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    error = "out of memory";
    return false;
  }
  // An error in any libpng call below lands here a second time, with setjmp returning nonzero. The
  // jump runs no destructors, so `attach` and `setup` must not hold objects that need one while
  // they call libpng.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "cannot write " + where;
    return false;
  }
  // The output must be attached and the header set before png_write_info, which already writes
  // both signature and header.
  attach(png);
  setup(png, info);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // Widening y before the multiplication keeps the offset of a large picture from overflowing
    // int.
    png_write_row(png, const_cast<png_bytep>(data + static_cast<std::size_t>(y) * bytesPerRow));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

template <typename Setup>
bool WritePng(const std::filesystem::path& file, int height, int bytesPerRow, const std::uint8_t* data, Setup setup,
              std::string& error) {
  // Outlives the libpng structures, which WritePngRows destroys before it returns; the file is
  // then closed on success and failure alike.
  std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
  if (!out) {
    error = "cannot create " + file.string();
    return false;
  }
  return WritePngRows([&](png_structp png) { png_init_io(png, out.get()); }, file.string(), height, bytesPerRow, data,
                      setup, error);
}

// libpng calls this for each piece of output; the io pointer is the string that was handed to
// png_set_write_fn.
void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// The palette of an indexed image, all 256 entries, so that any index a
// pixel holds is valid.
void SetIndexedHeader(png_structp png, png_infop info, const IndexedImage& image) {
  // Eight bits per index makes a row exactly `width` bytes, which is the row size both indexed
  // writers pass.
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[256];
  for (int i = 0; i < 256; ++i) {
    colours[i] = png_color{Expand6To8(image.palette[i].r), Expand6To8(image.palette[i].g),
                           Expand6To8(image.palette[i].b)};
  }
  // libpng copies the palette, so the local array may go out of scope before the header is
  // written.
  png_set_PLTE(png, info, colours, 256);
}

}  // namespace

bool WriteIndexedPng(const std::filesystem::path& file, const IndexedImage& image, std::string& error) {
  return WritePng(file, image.height, image.width, image.pixels.data(),
                  [&](png_structp png, png_infop info) { SetIndexedHeader(png, info, image); }, error);
}

std::string IndexedPngBytes(const IndexedImage& image) {
  std::string bytes;
  std::string error;
  const bool written = WritePngRows([&](png_structp png) { png_set_write_fn(png, &bytes, AppendToString, nullptr); },
                                    "a picture in memory", image.height, image.width, image.pixels.data(),
                                    [&](png_structp png, png_infop info) { SetIndexedHeader(png, info, image); },
                                    error);
  // After a failure `bytes` may hold the start of a PNG, so it is dropped.
  return written ? bytes : std::string();
}

bool WriteRgbPng(const std::filesystem::path& file, int width, int height,
                 const std::vector<std::uint8_t>& rgb, std::string& error) {
  // Checked before the file is opened, so short data leaves an existing file untouched. A 320 by
  // 200 picture needs 192000 bytes; extra bytes are ignored.
  if (rgb.size() < static_cast<std::size_t>(width) * height * 3) {
    error = "picture data too short";
    return false;
  }
  return WritePng(file, height, width * 3, rgb.data(),
                  [&](png_structp png, png_infop info) {
                    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
                  }, error);
}

bool WriteRgbaPng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
                  std::string& error) {
  // Four bytes per pixel without padding: a picture 32 pixels wide has rows of 128 bytes.
  return WritePng(file, height, width * 4, rgba.data(),
                  [&](png_structp png, png_infop info) {
                    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                                 PNG_FILTER_TYPE_DEFAULT);
                  }, error);
}
