// A small libretro frontend for the tests: loads a core with dlopen, starts
// it without content, runs frames, hands it key events and pad buttons, and
// keeps what it sent: the last picture, its geometry, the sound.
#pragma once

#include <libretro.h>

#include <cstdint>
#include <string>
#include <vector>

struct FramePicture {
  unsigned width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0x??RRGGBB
  bool operator==(const FramePicture&) const = default;
};

class LibretroFrontend {
 public:
  // Loads the core and its game; `error` says why not.
  LibretroFrontend(const std::string& corePath, std::string& error);
  ~LibretroFrontend();
  LibretroFrontend(const LibretroFrontend&) = delete;
  LibretroFrontend& operator=(const LibretroFrontend&) = delete;

  bool loaded() const { return loaded_; }
  retro_system_av_info avInfo() const;

  // One frame; true when it brought a new picture.
  bool RunFrame();
  // Frames until `quiet` of them in a row brought no new picture: longer than
  // the waits of the screens the tests play through (the loading screen is
  // held for 63).
  void RunUntilSettled(int quiet = 100);
  void Key(bool down, unsigned keycode, std::uint32_t character, std::uint16_t modifiers = 0);
  // A key pressed and let go in the same frame's events.
  void Tap(unsigned keycode, std::uint32_t character = 0);
  void Type(const std::string& text);
  // The RetroPad's buttons held from now on (bit i: RETRO_DEVICE_ID_JOYPAD i).
  void SetPad(std::uint32_t buttons) { pad_ = buttons; }

  std::vector<std::uint8_t> Serialize();
  bool Unserialize(const std::vector<std::uint8_t>& state);

  const FramePicture& picture() const { return picture_; }
  float aspect() const { return aspect_; }
  std::size_t samples() const { return samples_; }
  bool shutdownAsked() const { return shutdown_; }
  // What the frontend had to say about the core's calls: wrong ones.
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  static bool Environment(unsigned command, void* data);
  static void Video(const void* data, unsigned width, unsigned height, std::size_t pitch);
  static std::size_t Audio(const std::int16_t* data, std::size_t frames);
  static void InputPoll() {}
  static std::int16_t InputState(unsigned port, unsigned device, unsigned index, unsigned id);

  template <typename F>
  F Symbol(const char* name);

  void* library_ = nullptr;
  bool loaded_ = false;
  retro_keyboard_event_t keyboard_ = nullptr;
  std::uint32_t pad_ = 0;
  FramePicture picture_;
  bool newPicture_ = false;
  float aspect_ = 0;
  std::size_t samples_ = 0;
  bool shutdown_ = false;
  std::vector<std::string> faults_;
};
