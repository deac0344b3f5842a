/*
 * Finds an image's slot by a linear, case-sensitive search of file names without extensions.
 */
#include "assets/image_list.h"

std::string_view ImageName(const ImageFile& f) { return f.file.substr(0, f.file.rfind('.')); }

int ImageIndex(std::string_view name) {
  for (std::size_t i = 0; i < kImageFiles.size(); ++i) {
    if (ImageName(kImageFiles[i]) == name) return static_cast<int>(i);
  }
  return -1;
}
