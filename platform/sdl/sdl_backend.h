// The game in an SDL2 window: the screen at 4:3 (or in square pixels) with
// sharp pixels, keys from SDL's keyboard and text events and from gamepads
// (SDL's game controllers, plugged in at any time). The waits sleep in SDL's
// event wait, so a game waiting for a key costs next to nothing; the clock,
// the pacing and the waits are the LiveBackend's.
//
// One backend owns SDL for its lifetime: create at most one at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/live_backend.h"
#include "platform/shown_picture.h"
#include "platform/sdl/key_translation.h"
#include "platform/pad_input.h"
#include "platform/sdl/viewport.h"
#include "platform/sdl/window_options.h"

struct SdlOptions {
  ScalingOptions scaling;
  // Writes "present N" to standard error at every present and "key N" at
  // every key taken into the type-ahead buffer, for scripts that measure.
  bool countPresents = false;
  bool fullscreen = false;  // start covering the display
  // The window as it was last left (see WindowPlace); used when it still
  // fits a display.
  std::optional<WindowSize> windowSize;
  std::optional<WindowPosition> windowPosition;
  PadRepeatTiming padRepeat;
  // The window's class for the window system (X11's WM_CLASS), which a
  // desktop entry's StartupWMClass names; empty: SDL's own choice.
  std::string windowClass;
  // The window's icon: square, RGBA bytes row by row; empty: none.
  std::string_view iconRgba;
};

// Where the window is and how it is shown, to remember for the next run.
// Size and position are those of the window when not fullscreen: the size
// of its inside, and the place of its outer corner, the window manager's
// frame included. Those two are what a new window is created with (a window
// manager puts the frame's corner where the window is asked to be), so a
// place read back opens the window exactly where it was.
struct WindowPlace {
  WindowSize size;
  WindowPosition position;
  bool fullscreen = false;
  bool operator==(const WindowPlace&) const = default;
};

class SdlBackend : public LiveBackend {
 public:
  // Starts SDL's video and opens the window. Nothing, with `error` set to
  // SDL's message, when that fails.
  static std::unique_ptr<SdlBackend> Create(std::string& error, const SdlOptions& options = {});
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  void Beep() override;

  // Alt+Enter changed the window between fullscreen and not.
  std::function<void(bool fullscreen)> onFullscreenChanged;

  WindowPlace Place() const;
  // The player moved or resized the window since it was mapped. Where the
  // window manager put it when it appeared is none of the player's doing.
  bool PlayerMovedWindow() const { return playerMoved_; }

  SDL_Window* window() const { return window_; }
  bool IsFullscreen() const;
  std::string WindowTitle() const;
  void SayToPlayer(const std::string& message) override { ShowTitleMessage(message); }
  bool IsBeeping() const { return audio_ != 0; }
  // Frames shown so far.
  std::int64_t presents() const { return presents_; }
  // Size of the texture the picture was last enlarged into.
  int textureWidth() const { return textureWidth_; }
  int textureHeight() const { return textureHeight_; }
  // The window's pixels as last presented (0xRRGGBB), with the output size.
  // For tests: only the software renderer keeps them after presenting.
  std::vector<std::uint32_t> ReadOutput(int& width, int& height);

 protected:
  // Window events and keys, and the window's timed chores; closing the
  // window throws ProgramEnd.
  void Service(Machine& m) override;
  // Sleeps until an event arrives or `untilMicros` (nothing: no limit), and
  // wakes earlier for a title to restore, a pad's repeat or a beep to end.
  void WaitForEvent(std::optional<std::int64_t> untilMicros, bool settled) override;
  // Shows the screen: brings it into the picture texture if it changed and
  // draws it, unless it came out as the picture on display.
  void Show(Machine& m) override;
  void ToggleFullscreen() override;
  void TakeScreenshot(const Machine& m) override;
  void KeyTaken() override;

 private:
  explicit SdlBackend(const SdlOptions& options);
  bool Open(std::string& error);

  void HandleEvent(Machine& m, const SDL_Event& event);
  void Housekeeping(Machine& m);
  // The window's contents are gone or the wrong size: draw again.
  void LostPicture();
  SDL_Rect FirstWindowPlace() const;
  // The window's place as the window system reports it, with its outer
  // corner (see WindowPlace).
  WindowPosition OuterPosition() const;
  void NoteWindowPlaceEvent(std::uint8_t windowEvent);
  void SetIcon();
  void HandlePadEvent(Machine& m, const SDL_Event& event);
  void DeliverPadKeys(Machine& m);
  void OpenPad(int deviceIndex);
  void Draw();
  // Brings the picture into the texture, each pixel as a kx x ky block.
  bool Enlarge(int kx, int ky);
  bool EnsureTexture(int width, int height);
  void DropTextures();
  void UpdateRefreshRate();

  void ShowTitleMessage(const std::string& message);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SdlOptions options_;
  int maxTextureWidth_ = 0;  // the renderer's limits; 0: none
  int maxTextureHeight_ = 0;

  // The picture enlarged by whole factors, drawn to the window in one pass.
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  int enlargedX_ = 0;  // the factors the texture holds the picture at
  int enlargedY_ = 0;
  bool enlargedStale_ = true;  // `shown_` changed since it was enlarged

  ShownPicture shown_{kPixelArgb};  // the picture on display
  bool redrawNeeded_ = true;  // the window lost its contents

  std::int64_t presents_ = 0;
  std::int64_t keysTaken_ = 0;

  KeyTranslator translator_;
  PadInput pads_;
  std::vector<KeyAction> padEvents_;
  std::vector<std::pair<std::int32_t, SDL_GameController*>> controllers_;  // by joystick instance
  int windowedWidth_ = 0;
  int windowedHeight_ = 0;
  int windowedX_ = 0;  // SDL's position: the inside's corner
  int windowedY_ = 0;
  WindowPosition windowedOuter_;
  bool returningFromFullscreen_ = false;
  // Until the first pass over the events after the window was shown has
  // ended, a move or resize is the window manager placing the window.
  bool mapped_ = false;
  bool settled_ = false;
  bool playerMoved_ = false;
  std::optional<std::int64_t> titleResetMicros_;

  std::uint32_t audio_ = 0;  // open only while a beep sounds
  bool audioStarted_ = false;
  bool audioBroken_ = false;  // no audio system: beeps stay silent
  std::int64_t audioCloseMicros_ = 0;
};
