// The libretro API's entry points. The API hands its calls no context of
// their own, so the core's one instance and the frontend's callbacks live
// behind the single pointer below, made at retro_init and gone at
// retro_deinit.
#include <libretro.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/libretro/beep_tone.h"
#include "platform/libretro/retro_input.h"
#include "programs/libretro/core.h"
#include "programs/libretro/save_state.h"

namespace {

// Core keeps a reference to `calls`, so `calls` is declared before `core`: members are destroyed
// in reverse order, and the core is gone before the callbacks it uses.
struct CoreInstance {
  FrontendCalls calls;
  std::unique_ptr<Core> core;
  std::vector<std::string> descriptorNames;  // the input descriptors point into these
};

CoreInstance* instance = nullptr;

// The frontend sets its callbacks before retro_init: the instance is made by
// whichever call comes first.
CoreInstance& Instance() {
  if (!instance) instance = new CoreInstance;
  return *instance;
}

// Tests the pointer itself instead of calling Instance(), so that a key event arriving after
// retro_deinit is dropped and does not make a new instance.
void KeyboardEvent(bool down, unsigned keycode, std::uint32_t character, std::uint16_t modifiers) {
  if (instance && instance->core) instance->core->KeyEvent(down, keycode, character, modifiers);
}

void DescribeInput(retro_environment_t environment) {
  std::vector<std::string>& names = Instance().descriptorNames;
  names.clear();
  // All the names are in place before the first c_str() is taken below: a vector that grew in
  // between would move its strings and leave earlier descriptors pointing at freed text.
  for (const RetroPadButton& b : RetroPadButtons()) names.push_back(PadControlDescription(b.control));
  std::vector<retro_input_descriptor> descriptors;
  for (std::size_t i = 0; i < RetroPadButtons().size(); ++i) {
    descriptors.push_back({0, RETRO_DEVICE_JOYPAD, 0, RetroPadButtons()[i].id, names[i].c_str()});
  }
  descriptors.push_back({0, RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_LEFT, RETRO_DEVICE_ID_ANALOG_X, "Left / Right"});
  descriptors.push_back({0, RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_LEFT, RETRO_DEVICE_ID_ANALOG_Y, "Up / Down"});
  // The entry with a null description ends the list; the API passes no count.
  descriptors.push_back({0, 0, 0, 0, nullptr});
  environment(RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS, descriptors.data());
}

}  // namespace

extern "C" {

RETRO_API unsigned retro_api_version(void) { return RETRO_API_VERSION; }

RETRO_API void retro_init(void) { Instance(); }

// Deleting the instance also ends a game still loaded and takes its content folder away. The
// pointer is cleared so that a later retro_init starts with a new instance.
RETRO_API void retro_deinit(void) {
  delete instance;
  instance = nullptr;
}

RETRO_API void retro_set_environment(retro_environment_t environment) {
  Instance().calls.environment = environment;
  // Lets the frontend start the core with no content chosen, which is why retro_load_game ignores
  // its argument.
  bool noGame = true;
  environment(RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME, &noGame);
  retro_log_callback log{};
  // Without a log interface `log` stays null, and those who log test it first.
  if (environment(RETRO_ENVIRONMENT_GET_LOG_INTERFACE, &log)) Instance().calls.log = log.log;
}

RETRO_API void retro_set_video_refresh(retro_video_refresh_t video) { Instance().calls.video = video; }
// Sound goes out in batches only, so the callback for single samples is not kept.
RETRO_API void retro_set_audio_sample(retro_audio_sample_t) {}
RETRO_API void retro_set_audio_sample_batch(retro_audio_sample_batch_t audio) { Instance().calls.audio = audio; }
RETRO_API void retro_set_input_poll(retro_input_poll_t poll) { Instance().calls.inputPoll = poll; }
RETRO_API void retro_set_input_state(retro_input_state_t state) { Instance().calls.inputState = state; }
RETRO_API void retro_set_controller_port_device(unsigned, unsigned) {}

RETRO_API void retro_get_system_info(retro_system_info* info) {
  std::memset(info, 0, sizeof *info);
  info->library_name = "Marrowdeep";
  info->library_version = MARROWDEEP_VERSION;
  info->valid_extensions = "";
  info->need_fullpath = false;
  info->block_extract = false;
}

RETRO_API void retro_get_system_av_info(retro_system_av_info* info) {
  std::memset(info, 0, sizeof *info);
  // The largest size is given as the base size as well, since no picture exists yet. The core's
  // shown size starts at 0 by 0, so its first picture announces the real one through SET_GEOMETRY.
  info->geometry = {kMaxScreenWidth, kMaxScreenHeight, kMaxScreenWidth, kMaxScreenHeight, 4.0f / 3.0f};
  info->timing.fps = CoreFramesPerSecond();
  info->timing.sample_rate = kSoundSampleRate;
}

RETRO_API bool retro_load_game(const retro_game_info*) {
  CoreInstance& made = Instance();
  // Four bytes a pixel, as the core's pixel buffer and its pitch of width * 4 assume; a frontend
  // that refuses the format ends the load before a core is made.
  retro_pixel_format format = RETRO_PIXEL_FORMAT_XRGB8888;
  if (!made.calls.environment(RETRO_ENVIRONMENT_SET_PIXEL_FORMAT, &format)) return false;
  retro_keyboard_callback keyboard{KeyboardEvent};
  made.calls.environment(RETRO_ENVIRONMENT_SET_KEYBOARD_CALLBACK, &keyboard);
  DescribeInput(made.calls.environment);
  made.core = std::make_unique<Core>(made.calls);
  std::string error;
  if (!made.core->Load(error)) {
    if (made.calls.log) made.calls.log(RETRO_LOG_ERROR, "[marrowdeep] %s\n", error.c_str());
    // A core whose Load failed has no session; dropping it makes the calls that test `core` treat
    // the game as not loaded.
    made.core.reset();
    return false;
  }
  return true;
}

RETRO_API bool retro_load_game_special(unsigned, const retro_game_info*, size_t) { return false; }
// Only the core goes: the callbacks stay in the instance for the next load, as the frontend need
// not set them again.
RETRO_API void retro_unload_game(void) { Instance().core.reset(); }
RETRO_API void retro_reset(void) {
  CoreInstance& made = Instance();
  if (!made.core) return;
  // A reset is a whole new core, so held keys, waiting key events and the frame count start
  // afresh. The assignment destroys the old core, and its folder with it, before Load writes the
  // content again. When Load fails no core is left, and retro_run then does nothing.
  made.core = std::make_unique<Core>(made.calls);
  std::string error;
  if (!made.core->Load(error)) made.core.reset();
}
RETRO_API void retro_run(void) {
  if (Instance().core) Instance().core->RunFrame();
}
RETRO_API unsigned retro_get_region(void) { return RETRO_REGION_NTSC; }

// The same size at any moment, loaded or not, so a frontend may allocate its buffer once; shorter
// states are padded up to it.
RETRO_API size_t retro_serialize_size(void) { return kSaveStateBytes; }
RETRO_API bool retro_serialize(void* data, size_t size) {
  return Instance().core && Instance().core->Save({static_cast<std::uint8_t*>(data), size});
}
RETRO_API bool retro_unserialize(const void* data, size_t size) {
  return Instance().core && Instance().core->Restore({static_cast<const std::uint8_t*>(data), size});
}

RETRO_API void retro_cheat_reset(void) {}
RETRO_API void retro_cheat_set(unsigned, bool, const char*) {}
RETRO_API void* retro_get_memory_data(unsigned) { return nullptr; }
RETRO_API size_t retro_get_memory_size(unsigned) { return 0; }

}  // extern "C"
