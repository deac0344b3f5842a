#include "platform/sdl/sdl_backend.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/fatal.h"
#include "platform/machine.h"
#include "platform/sdl/screenshot.h"

namespace {

constexpr const char* kTitle = "Marrowdeep";
constexpr std::int64_t kTitleMessageMicros = 4'000'000;
constexpr int kDefaultRefreshRate = 60;

// The PC speaker's beep (kBeepToneHertz for kBeepToneMillis) as a square wave.
constexpr int kBeepRate = 22050;
// The device is kept open this much longer, so the tail is not cut off.
constexpr std::int64_t kBeepTailMicros = 300'000;

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(std::string& error, const SdlOptions& options) {
  std::unique_ptr<SdlBackend> backend(new SdlBackend(options));
  if (!backend->Open(error)) return nullptr;
  return backend;
}

SdlBackend::SdlBackend(const SdlOptions& options)
    : LiveBackend(1'000'000 / kDefaultRefreshRate), options_(options), pads_(options.padRepeat) {}

bool SdlBackend::Open(std::string& error) {
  SDL_SetMainReady();
  // A window among others, not a full-screen game: let the desktop's
  // compositor keep drawing it, which also spares it tearing.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // SDL would take the executable's name, which a renamed copy or a link
  // changes; the desktop entry names the class the program gives. SDL 2.26
  // reads only the environment for it, later ones the hint of the same name;
  // as with any hint, a variable the player set wins.
  if (!options_.windowClass.empty()) {
    for (const char* name : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"}) {
      SDL_SetHint(name, options_.windowClass.c_str());
      setenv(name, options_.windowClass.c_str(), 0);
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;  // the destructor shuts SDL down again
  }
  const SDL_Rect place = FirstWindowPlace();
  window_ = SDL_CreateWindow(kTitle, place.x, place.y, place.w, place.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) {
    error = SDL_GetError();
    return false;  // the destructor closes what was opened
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    maxTextureWidth_ = info.max_texture_width;
    maxTextureHeight_ = info.max_texture_height;
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);
  SetIcon();
  if (options_.fullscreen) ToggleFullscreen();

  // Gamepads are a courtesy: without the subsystem the keyboard still plays.
  // The pads already plugged in arrive as added devices like later ones.
  // (While a pad is plugged in, SDL's event wait polls it.)
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

  // The game has no use for the mouse; ignoring its events keeps the waits
  // from waking for them.
  for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL}) {
    SDL_EventState(type, SDL_IGNORE);
  }
  SDL_StartTextInput();
  UpdateRefreshRate();
  return true;
}

SdlBackend::~SdlBackend() {
  for (const auto& [instance, controller] : controllers_) SDL_GameControllerClose(controller);
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  DropTextures();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) {
    SDL_StopTextInput();
    SDL_DestroyWindow(window_);
  }
  SDL_Quit();
}

// --- input ---------------------------------------------------------------

void SdlBackend::Service(Machine& m) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(m, event);
  // SDL shows a new window only once the window system has mapped it, and a
  // window manager places a window before it maps it: so the first pass over
  // the events after it was shown has taken in the window manager's own
  // placement, and a move or resize after it is the player's. (The player
  // cannot take hold of the window before its first picture, which comes
  // after this pass.)
  if (mapped_) settled_ = true;
  Housekeeping(m);
}

void SdlBackend::NoteWindowPlaceEvent(std::uint8_t windowEvent) {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_SHOWN: mapped_ = true; break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_RESIZED:
      // Going fullscreen moves and resizes the window too; that choice is
      // remembered when it is made, with the window behind it.
      if (settled_ && !IsFullscreen()) playerMoved_ = true;
      returningFromFullscreen_ = false;
      break;
    default: break;
  }
}

void SdlBackend::HandleEvent(Machine& m, const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      throw ProgramEnd{0, EndReason::WindowClosed};
    case SDL_WINDOWEVENT:
      NoteWindowPlaceEvent(event.window.event);
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: throw ProgramEnd{0, EndReason::WindowClosed};
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          UpdateRefreshRate();
          LostPicture();
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          // The window's contents are gone or the wrong size: draw again.
          LostPicture();
          break;
        default: break;
      }
      return;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      HandlePadEvent(m, event);
      return;
    case SDL_RENDER_DEVICE_RESET:
      // The textures died with the device; build them again from the screen.
      DropTextures();
      LostPicture();
      return;
    default: break;
  }
  for (KeyAction& action : translator_.Translate(event)) Act(m, action);
}

void SdlBackend::KeyTaken() {
  ++keysTaken_;
  if (options_.countPresents) std::fprintf(stderr, "key %lld\n", static_cast<long long>(keysTaken_));
}

// --- gamepads ------------------------------------------------------------

namespace {

std::optional<PadControl> PadButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadControl::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadControl::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadControl::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadControl::DpadRight;
    case SDL_CONTROLLER_BUTTON_A: return PadControl::A;
    case SDL_CONTROLLER_BUTTON_B: return PadControl::B;
    case SDL_CONTROLLER_BUTTON_X: return PadControl::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadControl::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadControl::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadControl::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadControl::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadControl::RightShoulder;
    default: return std::nullopt;
  }
}

std::optional<PadAxis> PadAxisOf(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
    default: return std::nullopt;
  }
}

}  // namespace

void SdlBackend::OpenPad(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) return;
  const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  for (const auto& entry : controllers_) {
    if (entry.first == instance) {
      SDL_GameControllerClose(controller);  // opened already; SDL counts the opens
      return;
    }
  }
  controllers_.emplace_back(instance, controller);
}

void SdlBackend::HandlePadEvent(Machine& m, const SDL_Event& event) {
  const std::int64_t now = RealMicros();
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: OpenPad(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      const SDL_JoystickID instance = event.cdevice.which;
      pads_.Unplugged(instance, padEvents_);
      std::erase_if(controllers_, [&](const auto& entry) {
        if (entry.first != instance) return false;
        SDL_GameControllerClose(entry.second);
        return true;
      });
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto control = PadButton(event.cbutton.button)) {
        pads_.Control(event.cbutton.which, *control, event.type == SDL_CONTROLLERBUTTONDOWN, now, padEvents_);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (const auto axis = PadAxisOf(event.caxis.axis)) {
        pads_.Axis(event.caxis.which, *axis, event.caxis.value, now, padEvents_);
      }
      break;
    default: break;
  }
  DeliverPadKeys(m);
}

void SdlBackend::DeliverPadKeys(Machine& m) {
  for (KeyAction& action : padEvents_) Act(m, action);
  padEvents_.clear();
}

// Timed chores of the window: a held direction's repeat, restoring the
// title, ending a beep.
void SdlBackend::Housekeeping(Machine& m) {
  const std::int64_t now = RealMicros();
  pads_.Due(now, padEvents_);
  DeliverPadKeys(m);
  if (titleResetMicros_ && now >= *titleResetMicros_) {
    SDL_SetWindowTitle(window_, kTitle);
    titleResetMicros_.reset();
  }
  if (audio_ != 0 && now >= audioCloseMicros_) {
    SDL_CloseAudioDevice(audio_);
    audio_ = 0;
  }
}

// --- waiting -------------------------------------------------------------

void SdlBackend::WaitForEvent(std::optional<std::int64_t> untilMicros, bool) {
  std::optional<std::int64_t> wake = untilMicros;
  auto wakeBy = [&wake](std::int64_t t) { wake = wake ? std::min(*wake, t) : t; };
  if (titleResetMicros_) wakeBy(*titleResetMicros_);
  if (const auto repeat = pads_.NextDue()) wakeBy(*repeat);
  if (audio_ != 0) wakeBy(audioCloseMicros_);

  if (!wake) {
    SDL_WaitEventTimeout(nullptr, -1);
    return;
  }
  const std::int64_t left = *wake - RealMicros();
  if (left <= 0) return;
  // Whole milliseconds, rounded up so the wait does not end just short of the
  // time and spin through a few more zero-length waits.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<std::int64_t>((left + 999) / 1000, 1'000'000)));
}

// --- presenting ----------------------------------------------------------

void SdlBackend::LostPicture() {
  redrawNeeded_ = true;
  pacing_.Invalidate();
}

void SdlBackend::Show(Machine& m) {
  const bool took = shown_.Take(m.screen);
  if (took) enlargedStale_ = true;
  // Else bumped, but the picture came out the same: drawn only when the
  // window lost it.
  const bool changed = took || redrawNeeded_;
  if (changed) Draw();
  redrawNeeded_ = false;
  pacing_.Shown(RealMicros(), m.screen.pictureVersion, changed);
}

// The picture in its area of the window, in one linear pass from the texture
// that holds it enlarged by whole factors (see viewport.h); black around it.
// The area is laid out afresh from the renderer's output size at every draw,
// so a resize, fullscreen or a move to another display is always followed.
void SdlBackend::Draw() {
  SDL_Rect area{0, 0, 0, 0};
  bool drawable = false;
  if (!shown_.empty()) {
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const PictureLayout layout = LayOutPicture(outputWidth, outputHeight, shown_.width(), shown_.height(),
                                               options_.scaling, maxTextureWidth_, maxTextureHeight_);
    area = {layout.area.x, layout.area.y, layout.area.w, layout.area.h};
    drawable = area.w > 0 && Enlarge(layout.prescaleX, layout.prescaleY);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (drawable) {
    // Texel for pixel (integer scaling) needs no filter at all.
    const bool exact = area.w == textureWidth_ && area.h == textureHeight_;
    SDL_SetTextureScaleMode(texture_, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderCopy(renderer_, texture_, nullptr, &area);
  }
  SDL_RenderPresent(renderer_);
  ++presents_;
  if (options_.countPresents) std::fprintf(stderr, "present %lld\n", static_cast<long long>(presents_));
}

bool SdlBackend::Enlarge(int kx, int ky) {
  if (!enlargedStale_ && kx == enlargedX_ && ky == enlargedY_ && texture_ != nullptr) return true;
  const int width = shown_.width() * kx;
  const int height = shown_.height() * ky;
  if (!EnsureTexture(width, height)) {
    // Too big for the device after all: without enlargement the picture is
    // soft, but it is there.
    if (kx == 1 && ky == 1) return false;
    return Enlarge(1, 1);
  }
  void* texels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &texels, &pitch) != 0) return false;
  shown_.WritePixels(kx, ky, static_cast<std::uint8_t*>(texels), static_cast<std::size_t>(pitch));
  SDL_UnlockTexture(texture_);
  enlargedX_ = kx;
  enlargedY_ = ky;
  enlargedStale_ = false;
  return true;
}

bool SdlBackend::EnsureTexture(int width, int height) {
  if (texture_ != nullptr && textureWidth_ == width && textureHeight_ == height) return true;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  textureWidth_ = textureHeight_ = 0;
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (texture_ == nullptr) {
    std::fprintf(stderr, "marrowdeep: cannot create a %dx%d texture: %s\n", width, height, SDL_GetError());
    return false;
  }
  textureWidth_ = width;
  textureHeight_ = height;
  enlargedStale_ = true;
  return true;
}

std::vector<std::uint32_t> SdlBackend::ReadOutput(int& width, int& height) {
  width = height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), width * 4) != 0) {
    pixels.clear();
  }
  for (std::uint32_t& p : pixels) p &= 0xFFFFFF;
  return pixels;
}

void SdlBackend::DropTextures() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  textureWidth_ = textureHeight_ = 0;
  enlargedStale_ = true;
  shown_.Forget();
}

void SdlBackend::UpdateRefreshRate() {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  int rate = kDefaultRefreshRate;
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    rate = mode.refresh_rate;
  }
  pacing_.SetRefreshMicros(1'000'000 / rate);
}

// --- window keys ---------------------------------------------------------

bool SdlBackend::IsFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

std::string SdlBackend::WindowTitle() const { return SDL_GetWindowTitle(window_); }

// SDL reports the inside's corner; the frame's extents (none without a
// window manager) lead to the outer one.
WindowPosition SdlBackend::OuterPosition() const {
  WindowPosition inside;
  SDL_GetWindowPosition(window_, &inside.x, &inside.y);
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = 0;
  return {inside.x - left, inside.y - top};
}

WindowPlace SdlBackend::Place() const {
  WindowPlace place;
  place.fullscreen = IsFullscreen();
  if ((place.fullscreen || returningFromFullscreen_) && windowedWidth_ > 0) {
    place.size = {windowedWidth_, windowedHeight_};
    place.position = windowedOuter_;
  } else {
    SDL_GetWindowSize(window_, &place.size.width, &place.size.height);
    place.position = OuterPosition();
  }
  return place;
}

// The window where it was last left, as far as that fits the display its
// top-left corner is on: a size too large for it gives the first window's
// size, and the window is moved into the display's usable area (the frame,
// not known before the window is mapped, may still stand out by its
// extents). A top on no display gives the first window's size centred.
SDL_Rect SdlBackend::FirstWindowPlace() const {
  const std::optional<WindowPosition>& wanted = options_.windowPosition;
  int display = 0;
  bool onDisplay = false;
  if (wanted) {
    // A piece of the window's top: the display the player can reach it on.
    const SDL_Point corner{wanted->x + 32, wanted->y + 8};
    for (int d = 0; d < SDL_GetNumVideoDisplays() && !onDisplay; ++d) {
      SDL_Rect bounds;
      if (SDL_GetDisplayBounds(d, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) {
        display = d;
        onDisplay = true;
      }
    }
  }
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = {0, 0, 0, 0};
  WindowSize size = InitialWindowSize(usable.w, usable.h);
  if (options_.windowSize && (usable.w == 0 || (options_.windowSize->width <= usable.w &&
                                                options_.windowSize->height <= usable.h))) {
    size = *options_.windowSize;
  }
  SDL_Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height};
  if (onDisplay) {
    place.x = wanted->x;
    place.y = wanted->y;
    if (usable.w > 0 && usable.h > 0) {
      place.x = std::clamp(place.x, usable.x, std::max(usable.x, usable.x + usable.w - size.width));
      place.y = std::clamp(place.y, usable.y, std::max(usable.y, usable.y + usable.h - size.height));
    }
  }
  return place;
}

void SdlBackend::SetIcon() {
  const std::size_t bytes = options_.iconRgba.size();
  int side = 0;
  while (static_cast<std::size_t>(side + 1) * static_cast<std::size_t>(side + 1) * 4 <= bytes) ++side;
  if (side == 0 || static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4 != bytes) return;
  // SDL copies the pixels; the surface only lends them for the call.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<char*>(options_.iconRgba.data()), side, side, 32,
                                                         side * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void SdlBackend::ToggleFullscreen() {
  if (IsFullscreen()) {
    SDL_SetWindowFullscreen(window_, 0);
    // Not every system gives the old size back by itself.
    if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) && windowedWidth_ > 0) {
      SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
      SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
    // Until the window system reports the window back (and its frame, which
    // the full screen had not), its place is the one it left.
    returningFromFullscreen_ = true;
  } else {
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    windowedOuter_ = OuterPosition();
    // Without a window manager nobody acts on the request for fullscreen,
    // yet SDL takes the window for display-sized from then on: the picture
    // would be laid out for a window larger than the real one, and drawn
    // shifted and cropped. So a window without a frame (there is no window
    // manager, or one that draws none) is first made to cover the display
    // itself, which needs no window manager. A framed window is left to its
    // window manager, which also gives its old place back afterwards.
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_Rect bounds;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 && top == 0 && left == 0 &&
        bottom == 0 && right == 0 &&
        SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) == 0) {
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  LostPicture();
  if (onFullscreenChanged) onFullscreenChanged(IsFullscreen());
}

void SdlBackend::TakeScreenshot(const Machine& m) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::string error;
  const auto file = SaveScreenshot(m.screen, PicturesFolder(PicturesEnvironmentFromProcess()), local, error);
  if (file) {
    std::fprintf(stderr, "Screenshot saved to %s\n", file->c_str());
    ShowTitleMessage("Screenshot saved to " + file->string());
  } else {
    std::fprintf(stderr, "Screenshot failed: %s\n", error.c_str());
    ShowTitleMessage("Screenshot failed");
  }
}

void SdlBackend::ShowTitleMessage(const std::string& message) {
  SDL_SetWindowTitle(window_, (std::string(kTitle) + " - " + message).c_str());
  titleResetMicros_ = RealMicros() + kTitleMessageMicros;
}

// --- sound ---------------------------------------------------------------

// Opens the audio device only for the beep and closes it afterwards, so no
// audio thread runs while the game is silent. Without a device it stays quiet.
void SdlBackend::Beep() {
  if (audioBroken_) return;
  if (!audioStarted_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      audioBroken_ = true;
      return;
    }
    audioStarted_ = true;
  }
  if (audio_ == 0) {
    SDL_AudioSpec want{};
    want.freq = kBeepRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (audio_ == 0) return;  // maybe busy now; try again at the next beep
  }
  constexpr int kSamples = kBeepRate * kBeepToneMillis / 1000;
  constexpr int kHalfWave = kBeepRate / kBeepToneHertz / 2;
  std::vector<Sint16> tone(kSamples);
  for (int i = 0; i < kSamples; ++i) tone[i] = (i / kHalfWave) % 2 ? -3000 : 3000;
  SDL_ClearQueuedAudio(audio_);
  SDL_QueueAudio(audio_, tone.data(), static_cast<Uint32>(tone.size() * sizeof(Sint16)));
  SDL_PauseAudioDevice(audio_, 0);
  audioCloseMicros_ = RealMicros() + kBeepToneMillis * 1000LL + kBeepTailMicros;
}
