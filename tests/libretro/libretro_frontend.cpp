/*
 * Loads a libretro core as a shared library and plays the frontend for it. The constructor hands
 * over the callbacks, then initialises the core and starts it without content; after that the
 * tests send keys or pad buttons and run frames. The core answers through static callbacks, which
 * find the object by the global pointer and leave pictures, sample counts and requests in it. Only
 * one object may therefore exist at a time.
 */
#include "tests/libretro/libretro_frontend.h"

#include <dlfcn.h>

#include <cstring>

namespace {

// libretro's callbacks carry no context: the one frontend running a core is
// found here. The tests run one at a time.
LibretroFrontend* running = nullptr;

}  // namespace

// Looks the function up anew on each call. A missing one is noted in `faults_` and comes back as
// null.
template <typename F>
F LibretroFrontend::Symbol(const char* name) {
  void* symbol = library_ ? dlsym(library_, name) : nullptr;
  if (!symbol) faults_.push_back(std::string("the core lacks ") + name);
  return reinterpret_cast<F>(symbol);
}

LibretroFrontend::LibretroFrontend(const std::string& corePath, std::string& error) {
  // Set before any call into the core, since retro_set_environment may call Environment at once.
  running = this;
  library_ = dlopen(corePath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library_) {
    error = dlerror();
    return;
  }
  Symbol<void (*)(retro_environment_t)>("retro_set_environment")(Environment);
  Symbol<void (*)(retro_video_refresh_t)>("retro_set_video_refresh")(Video);
  Symbol<void (*)(retro_audio_sample_batch_t)>("retro_set_audio_sample_batch")(Audio);
  Symbol<void (*)(retro_input_poll_t)>("retro_set_input_poll")(InputPoll);
  Symbol<void (*)(retro_input_state_t)>("retro_set_input_state")(InputState);
  Symbol<void (*)()>("retro_init")();
  // Null stands for no content file.
  loaded_ = Symbol<bool (*)(const retro_game_info*)>("retro_load_game")(nullptr);
  if (!loaded_) error = "retro_load_game failed";
  // The starting value; SET_GEOMETRY replaces it while the core runs.
  aspect_ = avInfo().geometry.aspect_ratio;
}

// Unloading comes before deinit and both before dlclose, which takes the code away. `running` is
// cleared last because the core may still call back until then.
LibretroFrontend::~LibretroFrontend() {
  if (library_) {
    if (loaded_) Symbol<void (*)()>("retro_unload_game")();
    Symbol<void (*)()>("retro_deinit")();
    dlclose(library_);
  }
  running = nullptr;
}

// Does its own lookup because Symbol writes to `faults_` and this method is const. Without the
// function the result is all zeros.
retro_system_av_info LibretroFrontend::avInfo() const {
  retro_system_av_info info{};
  auto get = reinterpret_cast<void (*)(retro_system_av_info*)>(dlsym(library_, "retro_get_system_av_info"));
  if (get) get(&info);
  return info;
}

// The return value tells the core whether a command is supported. Only XRGB8888 is accepted, as
// Video copies four bytes a pixel.
bool LibretroFrontend::Environment(unsigned command, void* data) {
  LibretroFrontend& f = *running;
  switch (command) {
    case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT:
      return *static_cast<retro_pixel_format*>(data) == RETRO_PIXEL_FORMAT_XRGB8888;
    case RETRO_ENVIRONMENT_SET_KEYBOARD_CALLBACK:
      f.keyboard_ = static_cast<retro_keyboard_callback*>(data)->callback;
      return true;
    case RETRO_ENVIRONMENT_SET_GEOMETRY:
      f.aspect_ = static_cast<retro_game_geometry*>(data)->aspect_ratio;
      return true;
    case RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME:
    case RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS:
    case RETRO_ENVIRONMENT_GET_CAN_DUPE:
      // Allows the core to pass null to Video for an unchanged picture, which RunUntilSettled
      // relies on.
      if (command == RETRO_ENVIRONMENT_GET_CAN_DUPE) *static_cast<bool*>(data) = true;
      return true;
    case RETRO_ENVIRONMENT_SHUTDOWN:
      f.shutdown_ = true;
      return true;
    default:
      return false;
  }
}

void LibretroFrontend::Video(const void* data, unsigned width, unsigned height, std::size_t pitch) {
  LibretroFrontend& f = *running;
  if (!data) return;  // the picture before stays
  if (width * 4 > pitch) f.faults_.push_back("a row's pitch is shorter than its pixels");
  f.picture_.width = width;
  f.picture_.height = height;
  f.picture_.pixels.resize(std::size_t{width} * height);
  // Copied row by row because the pitch may be larger than width * 4; the stored picture has no
  // gaps, so pixel (x, y) is at y * width + x.
  for (unsigned y = 0; y < height; ++y) {
    std::memcpy(f.picture_.pixels.data() + std::size_t{y} * width, static_cast<const std::uint8_t*>(data) + y * pitch,
                std::size_t{width} * 4);
  }
  f.newPicture_ = true;
}

// Counts pairs of left and right, not single values; returning `frames` reports all of them as
// taken.
std::size_t LibretroFrontend::Audio(const std::int16_t*, std::size_t frames) {
  running->samples_ += frames;
  return frames;
}

std::int16_t LibretroFrontend::InputState(unsigned port, unsigned device, unsigned, unsigned id) {
  if (port != 0 || device != RETRO_DEVICE_JOYPAD || id >= 16) return 0;
  // The shift binds before the &: with `pad_` at 8, id 3 reads 1 and every other id 0.
  return static_cast<std::int16_t>(running->pad_ >> id & 1u);
}

bool LibretroFrontend::RunFrame() {
  newPicture_ = false;
  Symbol<void (*)()>("retro_run")();
  return newPicture_;
}

// Any new picture sets the count back to 0, so `quiet` frames in a row must bring none. It does
// not return while pictures keep coming.
void LibretroFrontend::RunUntilSettled(int quiet) {
  for (int still = 0; still < quiet;) still = RunFrame() ? 0 : still + 1;
}

void LibretroFrontend::Key(bool down, unsigned keycode, std::uint32_t character, std::uint16_t modifiers) {
  if (keyboard_) keyboard_(down, keycode, character, modifiers);
}

// Both events arrive before the next frame; running it is left to the caller.
void LibretroFrontend::Tap(unsigned keycode, std::uint32_t character) {
  Key(true, keycode, character);
  Key(false, keycode, 0);
}

void LibretroFrontend::Type(const std::string& text) {
  for (char c : text) {
    // Letter keycodes are those of the small letters: 'A' is sent as keycode 97 with character 65
    // and Shift.
    const unsigned code = c >= 'A' && c <= 'Z' ? static_cast<unsigned>(c - 'A' + 'a') : static_cast<unsigned char>(c);
    Key(true, code, static_cast<unsigned char>(c), c >= 'A' && c <= 'Z' ? RETROKMOD_SHIFT : 0);
    Key(false, code, 0);
  }
}

// The core names the size first; an empty result means it refused to save.
std::vector<std::uint8_t> LibretroFrontend::Serialize() {
  std::vector<std::uint8_t> state(Symbol<std::size_t (*)()>("retro_serialize_size")());
  if (!Symbol<bool (*)(void*, std::size_t)>("retro_serialize")(state.data(), state.size())) state.clear();
  return state;
}

bool LibretroFrontend::Unserialize(const std::vector<std::uint8_t>& state) {
  return Symbol<bool (*)(const void*, std::size_t)>("retro_unserialize")(state.data(), state.size());
}
