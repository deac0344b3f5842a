// The window where the settings say it was, and what the backend reports
// for the settings to remember, on SDL's dummy display (1024x768).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/sdl/sdl_backend.h"
#include "tests/sdl/sdl_events.h"

namespace {

// Opens an SDL backend on the dummy drivers for two tests of what Place() reports. One walks a
// table of remembered sizes and positions, with a new backend for each case; the other starts
// fullscreen, leaves it through a pushed Alt+Enter and checks the window's size before and after.
// The driver variables are set before Create because SDL reads them when it initialises.
std::unique_ptr<SdlBackend> Open(const SdlOptions& options) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto backend = SdlBackend::Create(error, options);
  // ASSERT_NE would not compile in a function that returns a value, so a failure is only recorded
  // here and the callers must check for null themselves.
  EXPECT_NE(backend, nullptr) << error;
  return backend;
}

TEST(WindowPlace, TheWindowOpensAsItWasLeftWhenThatFitsTheDisplay) {
  struct Case {
    const char* name;
    std::optional<WindowSize> size;
    std::optional<WindowPosition> position;
    // A width of 0 means no exact size is expected, only one within 1024x768.
    WindowSize expectedSize;
    std::optional<WindowPosition> expectedPosition;  // nothing: centred
  };
  // A 640x480 window fits whole only up to x = 1024 - 640 = 384 and y = 768 - 480 = 288, so
  // 900,700 comes back as 384,288.
  const Case cases[] = {
      {"as left", WindowSize{800, 600}, WindowPosition{10, 20}, {800, 600}, WindowPosition{10, 20}},
      {"too large for the display", WindowSize{4000, 3000}, std::nullopt, {0, 0}, std::nullopt},
      {"off every display", WindowSize{640, 480}, WindowPosition{5000, -3000}, {640, 480}, std::nullopt},
      // The display has shrunk since: moved back onto it, whole.
      {"partly off the display", WindowSize{640, 480}, WindowPosition{900, 700}, {640, 480}, WindowPosition{384, 288}},
      {"too large, placed on the display", WindowSize{4000, 3000}, WindowPosition{10, 20}, {0, 0}, WindowPosition{10, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SdlOptions options;
    options.windowSize = c.size;
    options.windowPosition = c.position;
    auto backend = Open(options);
    ASSERT_NE(backend, nullptr);
    const WindowPlace place = backend->Place();
    if (c.expectedSize.width > 0) {
      EXPECT_EQ(place.size, c.expectedSize);
    } else {
      EXPECT_LE(place.size.width, 1024);
      EXPECT_LE(place.size.height, 768);
    }
    if (c.expectedPosition && c.expectedSize.width > 0) {
      EXPECT_EQ(place.position, *c.expectedPosition);
    } else if (c.expectedPosition) {
      // The first window's size, as far into the display as it fits.
      EXPECT_EQ(place.position.x, std::min(c.expectedPosition->x, 1024 - place.size.width));
      EXPECT_EQ(place.position.y, std::min(c.expectedPosition->y, 768 - place.size.height));
    } else {
      // Centred from the size reported, so 640x480 is expected at 192,144.
      EXPECT_EQ(place.position.x, (1024 - place.size.width) / 2);
      EXPECT_EQ(place.position.y, (768 - place.size.height) / 2);
    }
    EXPECT_FALSE(place.fullscreen);
  }
}

TEST(WindowPlace, FullscreenIsRememberedWithTheWindowBehindIt) {
  SdlOptions options;
  options.fullscreen = true;
  options.windowSize = WindowSize{640, 480};
  auto backend = Open(options);
  ASSERT_NE(backend, nullptr);
  Machine m(*backend);
  EXPECT_TRUE(backend->IsFullscreen());
  EXPECT_EQ(backend->Place().size, (WindowSize{640, 480})) << "the window's own size, not the display's";
  EXPECT_TRUE(backend->Place().fullscreen);

  std::vector<bool> told;
  // Set once the window is already fullscreen, so the list holds only what the key press causes.
  backend->onFullscreenChanged = [&](bool fullscreen) { told.push_back(fullscreen); };
  SDL_Event altEnter = sdltest::KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
  SDL_PushEvent(&altEnter);
  backend->PumpInput(m);
  EXPECT_FALSE(backend->IsFullscreen());
  // Compares the whole list: a second call for the one key press would fail too.
  EXPECT_EQ(told, std::vector<bool>{false});
  EXPECT_EQ(backend->Place().size, (WindowSize{640, 480}));
}

}  // namespace
