/*
 * Turns parsed image and mask sources into finished pictures held by name. Run first indexes the
 * definitions, then builds the images, each pulling in its ground before itself by recursion, then
 * derives the masks, and in a complete build reports what the game's list still lacks. Faults go
 * to the caller's Diagnostics and the work carries on, so one run can report many; a picture that
 * could not be built is absent from the result.
 */
#include "tools/content/image_assembly.h"

#include <set>

#include "assets/image_list.h"
#include "tools/content/image_catalogue.h"

namespace {

class Assembler {
 public:
  Assembler(const ImageSources& sources, bool partial, Diagnostics& diagnostics)
      : sources_(sources), partial_(partial), diagnostics_(diagnostics) {}

  std::map<std::string, Picture> Run() {
    IndexDefinitions();
    for (const ImageSource& image : sources_.images) {
      // Only the definition that won the index is built, so a repeated name cannot overwrite the
      // first picture.
      if (images_.at(image.name) == &image) Build(image.name);
    }
    for (const MaskSource& mask : sources_.masks) {
      // The lookup relies on no image having claimed a mask's name, which ReadImageSource ensures
      // by refusing mask names for images.
      if (masks_.at(mask.mask) == &mask) BuildMask(mask);
    }
    if (!partial_) ReportMissing();
    return std::move(built_);
  }

 private:
  void IndexDefinitions() {
    std::map<std::string, SourcePlace> firstAt;
    auto claim = [&](const std::string& name, const SourcePlace& at) {
      const auto [it, fresh] = firstAt.emplace(name, at);
      if (!fresh) diagnostics_.Error(at, "image '" + name + "' is already defined at " + FormatPlace(it->second));
      return fresh;
    };
    for (const ImageSource& image : sources_.images) {
      if (claim(image.name, image.at)) images_[image.name] = &image;
    }
    for (const MaskSource& mask : sources_.masks) {
      if (claim(mask.mask, mask.at)) masks_[mask.mask] = &mask;
    }
  }

  // Builds an image after its ground; false if it cannot be built.
  bool Build(const std::string& name) {
    if (built_.count(name)) return true;
    if (failed_.count(name)) return false;
    const ImageSource& source = *images_.at(name);
    // For A on B on A, building A asks for B, which asks for A again while A is still in
    // building_. The fault is reported once here; both names end up in failed_, which stops later
    // calls from repeating it.
    if (building_.count(name)) {
      diagnostics_.Error(source.groundAt, "image '" + name + "' is drawn on itself through its grounds");
      failed_.insert(name);
      return false;
    }
    const Picture* ground = nullptr;
    if (!source.ground.empty()) {
      building_.insert(name);
      ground = Ground(source);
      building_.erase(name);
      if (!ground) {
        failed_.insert(name);
        return false;
      }
    }
    Picture picture{source.width, source.height, {}};
    picture.pixels.resize(source.pixels.size());
    for (std::size_t i = 0; i < source.pixels.size(); ++i) {
      const int p = source.pixels[i];
      // The same index serves both pictures because Ground accepts only a tile-sized ground and
      // ReadImageHeader allows a ground only under a tile-sized image. A clear pixel with no
      // ground becomes index 0.
      picture.pixels[i] = p != kClearPixel ? static_cast<std::uint8_t>(p) : ground ? ground->pixels[i] : 0;
    }
    built_[name] = std::move(picture);
    return true;
  }

  const Picture* Ground(const ImageSource& source) {
    const auto found = images_.find(source.ground);
    if (found == images_.end()) {
      const bool isMask = masks_.count(source.ground) || IsMaskName(source.ground);
      // A partial build forgives only a ground that is a game image not yet defined; a misspelt
      // name or a mask is still an error.
      if (partial_ && !isMask && FindImageSlot(source.ground)) {
        diagnostics_.Note(source.groundAt, "'" + source.name + "' waits for its ground '" + source.ground + "'");
        return nullptr;
      }
      diagnostics_.Error(source.groundAt, isMask ? "a mask cannot be a ground"
                                                 : "unknown ground image '" + source.ground + "'");
      return nullptr;
    }
    if (found->second->width != kTilePixels || found->second->height != kTilePixels) {
      diagnostics_.Error(source.groundAt, "the ground '" + source.ground + "' is not " + TileSizeText());
      return nullptr;
    }
    if (!Build(source.ground)) return nullptr;
    // The pointer stays good while the caller adds its own picture, since inserting into a
    // std::map does not move its elements.
    return &built_.at(source.ground);
  }

  void BuildMask(const MaskSource& mask) {
    const auto found = images_.find(mask.sprite);
    if (found == images_.end() && partial_) {
      diagnostics_.Note(mask.spriteAt, "'" + mask.mask + "' waits for its sprite '" + mask.sprite + "'");
      return;
    }
    if (found == images_.end()) {
      diagnostics_.Error(mask.spriteAt, "the sprite '" + mask.sprite + "' is not defined");
      return;
    }
    const ImageSource& sprite = *found->second;
    if (!sprite.ground.empty()) {
      // A sprite with a ground has no clear pixels left: the hero would be drawn as an opaque square.
      diagnostics_.Error(mask.spriteAt, "the sprite '" + mask.sprite + "' is drawn on a ground, so it has no mask");
      return;
    }
    Picture picture{sprite.width, sprite.height, {}};
    // Read from the source, not from built_: there a clear pixel has already turned into 0 and
    // could not be told from colour 0. Here clear gives 255, and colour 0 gives 0 like any other
    // colour.
    for (int p : sprite.pixels) picture.pixels.push_back(p == kClearPixel ? kMaskShowsBackground : kMaskHidesBackground);
    built_[mask.mask] = std::move(picture);
  }

  void ReportMissing() {
    for (const ImageFile& f : ImageFiles()) {
      const std::string name(ImageName(f));
      // A name that was defined but failed to build has had its own message, so it is not called
      // missing as well.
      if (images_.count(name) || masks_.count(name)) continue;
      diagnostics_.Error(SourcePlace{"images", 0, 0},
                         IsMaskName(name) ? "the mask '" + name + "' is not derived (mask " + name + " of " +
                                                name.substr(0, name.size() - 1) + ")"
                                          : "the image '" + name + "' is not defined");
    }
  }

  const ImageSources& sources_;
  const bool partial_;
  Diagnostics& diagnostics_;
  std::map<std::string, const ImageSource*> images_;
  std::map<std::string, const MaskSource*> masks_;
  std::map<std::string, Picture> built_;
  std::set<std::string> building_;
  std::set<std::string> failed_;
};

}  // namespace

std::map<std::string, Picture> AssembleImages(const ImageSources& sources, bool partial,
                                              Diagnostics& diagnostics) {
  return Assembler(sources, partial, diagnostics).Run();
}
