// marrowdeep-bare-window: the least a program can do to show a 320x200
// picture per step the way the game's window does, for scripts/measure-window.sh
// to compare the game with. Every arrow key (a press or an auto-repeat) moves
// the picture by one 16-pixel tile, and the new picture is shown once:
// through the palette into a streaming texture enlarged by whole factors on
// the processor, then one linear pass to the window, sized and laid out as
// the game's first window. Nothing else runs; between keys it sleeps in SDL's
// event wait.
//
// With --count-presents it writes "present N" and "key N" to standard error
// as the game does.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/sdl/viewport.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int kTile = 16;

struct Bare {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0, textureHeight = 0;
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kWidth * kHeight);
  std::vector<std::uint8_t> strip = std::vector<std::uint8_t>(2 * kWidth * kHeight);
  std::array<std::uint32_t, 256> colours{};
  std::vector<std::uint32_t> row;
  int offset = 0;  // tiles the picture has moved
  long presents = 0, keys = 0;
  bool count = false;
};

// The picture of a step: a 320x200 window onto a strip of tiles twice as
// wide, copied row by row, about what the game's redraw costs.
void Paint(Bare& b) {
  const int shift = ((b.offset % 20 + 20) % 20) * kTile;
  for (int y = 0; y < kHeight; ++y) {
    std::memcpy(&b.pixels[y * kWidth], &b.strip[y * 2 * kWidth + shift], kWidth);
  }
}

void Show(Bare& b) {
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(b.renderer, &outputWidth, &outputHeight);
  const PictureLayout layout = LayOutPicture(outputWidth, outputHeight, kWidth, kHeight, ScalingOptions{});
  const int kx = layout.prescaleX, ky = layout.prescaleY;
  const int width = kWidth * kx, height = kHeight * ky;
  if (b.texture == nullptr || b.textureWidth != width || b.textureHeight != height) {
    if (b.texture != nullptr) SDL_DestroyTexture(b.texture);
    b.texture = SDL_CreateTexture(b.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    SDL_SetTextureScaleMode(b.texture, SDL_ScaleModeLinear);
    b.textureWidth = width;
    b.textureHeight = height;
  }
  void* texels = nullptr;
  int pitch = 0;
  SDL_LockTexture(b.texture, nullptr, &texels, &pitch);
  b.row.resize(static_cast<std::size_t>(width));
  for (int y = 0; y < kHeight; ++y) {
    std::uint32_t* out = b.row.data();
    for (int x = 0; x < kWidth; ++x) out = std::fill_n(out, kx, b.colours[b.pixels[y * kWidth + x]]);
    for (int r = 0; r < ky; ++r) {
      std::memcpy(static_cast<std::uint8_t*>(texels) + static_cast<std::size_t>(y * ky + r) * pitch, b.row.data(),
                  b.row.size() * sizeof(std::uint32_t));
    }
  }
  SDL_UnlockTexture(b.texture);
  SDL_SetRenderDrawColor(b.renderer, 0, 0, 0, 255);
  SDL_RenderClear(b.renderer);
  const SDL_Rect area{layout.area.x, layout.area.y, layout.area.w, layout.area.h};
  SDL_RenderCopy(b.renderer, b.texture, nullptr, &area);
  SDL_RenderPresent(b.renderer);
  ++b.presents;
  if (b.count) std::fprintf(stderr, "present %ld\n", b.presents);
}

}  // namespace

int main(int argc, char** argv) {
  Bare b;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--count-presents") {
      b.count = true;
    } else {
      std::fprintf(stderr, "marrowdeep-bare-window: unknown option \"%s\"\n", argv[i]);
      return 2;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "marrowdeep-bare-window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
  const WindowSize size = InitialWindowSize(usable.w, usable.h);
  b.window = SDL_CreateWindow("Marrowdeep bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                              size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (b.window != nullptr) b.renderer = SDL_CreateRenderer(b.window, -1, 0);
  if (b.renderer == nullptr) {
    std::fprintf(stderr, "marrowdeep-bare-window: %s\n", SDL_GetError());
    return 1;
  }
  for (int i = 0; i < 256; ++i) {
    b.colours[i] = 0xFF000000u | (static_cast<std::uint32_t>(i) * 0x010305u & 0xFFFFFFu);
  }
  // A checkerboard of tiles with a few colours each.
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < 2 * kWidth; ++x) {
      const int tx = x / kTile % 20, ty = y / kTile;
      b.strip[y * 2 * kWidth + x] = static_cast<std::uint8_t>(((tx + ty) & 1) * 32 + (x + y) % 8 + tx * 3);
    }
  }
  Paint(b);

  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      Show(b);
    }
    if (event.type == SDL_KEYDOWN) {
      const SDL_Scancode key = event.key.keysym.scancode;
      if (key != SDL_SCANCODE_LEFT && key != SDL_SCANCODE_RIGHT) continue;
      ++b.keys;
      if (b.count) std::fprintf(stderr, "key %ld\n", b.keys);
      b.offset += key == SDL_SCANCODE_RIGHT ? 1 : -1;
      Paint(b);
      Show(b);
    }
  }
  if (b.texture != nullptr) SDL_DestroyTexture(b.texture);
  SDL_DestroyRenderer(b.renderer);
  SDL_DestroyWindow(b.window);
  SDL_Quit();
  return 0;
}
