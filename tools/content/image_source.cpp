/*
 * Reads image source files into ImageSources. ReadImageSource walks the lines with one index that
 * it shares with the legend and grid readers, so each block reader takes up its own lines and the
 * loop resumes after them. An image or mask is appended only after passing its checks; a rejected
 * one leaves a message in Diagnostics and reading goes on. Grounds and sprites are kept as names,
 * which AssembleImages resolves later, so a ground may be defined after the image that uses it.
 */
#include "tools/content/image_source.h"

#include "tools/content/image_catalogue.h"
#include "tools/content/legend_and_grid.h"

namespace {

// A legend value of an image file: "clear", an index, or a palette name.
std::optional<int> ResolveColour(const Palette& palette, const Word& value, const SourcePlace& at,
                                 Diagnostics& diagnostics) {
  // "clear" and numbers are tried before palette names, so a palette entry named that way cannot
  // be reached from a legend.
  if (value.text == "clear") return kClearPixel;
  int index = 0;
  if (ParseInteger(value.text, index)) {
    if (index >= 0 && index <= 255) return index;
    diagnostics.Error(at, "palette index " + value.text + " is outside 0..255");
    return std::nullopt;
  }
  if (const auto found = palette.Find(value.text)) return *found;
  diagnostics.Error(at, "unknown palette name '" + value.text + "'");
  return std::nullopt;
}

// Checks the image name of a header; false when it names no image of the game.
bool CheckImageName(const Word& name, const SourcePlace& at, Diagnostics& diagnostics) {
  if (FindImageSlot(name.text)) return true;
  if (const auto spelt = ImageNameIgnoringCase(name.text)) {
    diagnostics.Error(at, "unknown image '" + name.text + "' (the game spells it '" + std::string(*spelt) + "')");
  } else {
    diagnostics.Error(at, "unknown image '" + name.text + "'");
  }
  return false;
}

void ReadImageHeader(const SourceFile& file, std::size_t& index, const std::vector<Word>& words,
                     const Legend<int>& legend, ImageSources& sources, Diagnostics& diagnostics) {
  // The caller has already stepped past the header, so it sits at index - 1 and the grid is read
  // from index on.
  const SourceLine& header = file.lines[index - 1];
  auto place = [&](int column) { return PlaceOf(file, header.number, column); };
  ImageSource image;
  bool headerOk = true;
  // next walks the optional words. For "image Grass 16x16 on Water" it goes 2, 3, 5 and then
  // equals the word count, so nothing is left over.
  std::size_t next = 2;
  if (words.size() < 2) {
    diagnostics.Error(place(1), "image header is: image NAME [WxH] [on GROUND]");
    headerOk = false;
  } else {
    image.name = words[1].text;
    image.at = place(words[1].column);
    // Any third word but "on" is taken for a size, so a misspelt "on" is reported as a bad size.
    if (next < words.size() && words[next].text != "on") {
      if (!ParseSize(words[next].text, image.width, image.height) || image.width < 1 || image.height < 1 ||
          image.width > 320 || image.height > 200) {
        diagnostics.Error(place(words[next].column), "image size must be WIDTHxHEIGHT, e.g. 12x13");
        // Gives ReadGrid a usable size to go on with; headerOk keeps the image from being stored.
        image.width = image.height = kTilePixels;
        headerOk = false;
      }
      ++next;
    }
    if (next < words.size() && words[next].text == "on") {
      if (next + 1 >= words.size()) {
        diagnostics.Error(place(words[next].column), "'on' needs the name of a ground image");
        headerOk = false;
      } else {
        image.ground = words[next + 1].text;
        image.groundAt = place(words[next + 1].column);
      }
      // After a bare "on" this steps past the end, so the check for leftover words stays silent.
      next += 2;
    }
    if (next < words.size()) {
      diagnostics.Error(place(words[next].column), "unexpected '" + words[next].text + "' in image header");
      headerOk = false;
    }
  }
  // The grid is read even after a header fault, so later faults still point at the right lines.
  const std::string what = "image '" + image.name + "'";
  ReadGrid(file, index, header, what, image.width, image.height, legend, image.pixels, diagnostics);
  // Waits until the grid has been read. Past this point words[1] is known to exist.
  if (!headerOk) return;
  if (!CheckImageName(words[1], image.at, diagnostics)) return;
  if (IsMaskName(image.name)) {
    diagnostics.Error(image.at, "'" + image.name + "' is a mask: derive it with 'mask " + image.name + " of " +
                                    image.name.substr(0, image.name.size() - 1) + "'");
    return;
  }
  // Cannot be empty: CheckImageName found the same name above.
  const ImageSlot slot = *FindImageSlot(image.name);
  if (const std::string fault = SizeFault(slot, image.width, image.height); !fault.empty()) {
    diagnostics.Error(image.at, fault);
    return;
  }
  // Assembly takes ground pixels by the image's own pixel index, which needs equal sizes.
  if (!image.ground.empty() && (image.width != kTilePixels || image.height != kTilePixels)) {
    diagnostics.Error(image.groundAt, "only a " + TileSizeText() + " image can be drawn on a ground");
    return;
  }
  sources.images.push_back(std::move(image));
}

void ReadMaskLine(const SourceFile& file, const SourceLine& line, const std::vector<Word>& words,
                  ImageSources& sources, Diagnostics& diagnostics) {
  auto place = [&](int column) { return PlaceOf(file, line.number, column); };
  if (words.size() != 4 || words[2].text != "of") {
    diagnostics.Error(place(1), "mask line is: mask MASK of SPRITE");
    return;
  }
  MaskSource mask{words[1].text, words[3].text, place(words[1].column), place(words[3].column)};
  if (!CheckImageName(words[1], mask.at, diagnostics)) return;
  if (!IsMaskName(mask.mask)) {
    diagnostics.Error(mask.at, "'" + mask.mask + "' is not a mask");
    return;
  }
  // IsMaskName guarantees six letters, so dropping the last turns guyd1m into guyd1, the only
  // sprite accepted for that mask.
  const std::string expected = mask.mask.substr(0, mask.mask.size() - 1);
  if (mask.sprite != expected) {
    diagnostics.Error(mask.spriteAt, "the mask '" + mask.mask + "' belongs to the sprite '" + expected + "'");
    return;
  }
  sources.masks.push_back(std::move(mask));
}

}  // namespace

void ReadImageSource(const SourceFile& file, const Palette& palette, ImageSources& sources,
                     Diagnostics& diagnostics) {
  // One legend object serves the whole file: an image is read with what the legend blocks above it
  // have set, not those below.
  Legend<int> legend;
  std::size_t index = 0;
  while (index < file.lines.size()) {
    const SourceLine& line = file.lines[index++];
    if (IsBlankOrComment(line.text)) continue;
    const auto words = WordsOf(line.text);
    // Skipping blank and comment lines above is what lets this count on a first word.
    const std::string& keyword = words[0].text;
    if (keyword == "legend" && words.size() == 1) {
      ReadLegend(file, index, legend, diagnostics, [&](const Word& value, const SourcePlace& at, Diagnostics& d) {
        return ResolveColour(palette, value, at, d);
      });
    } else if (keyword == "image") {
      ReadImageHeader(file, index, words, legend, sources, diagnostics);
    } else if (keyword == "mask") {
      ReadMaskLine(file, line, words, sources, diagnostics);
    } else {
      diagnostics.Error(PlaceOf(file, line.number, words[0].column),
                        "expected 'legend', 'image' or 'mask', found '" + keyword + "'");
    }
  }
}
