// The game as a libretro core: one session at a time (the game, its
// backend, its stack and its recording), the frontend's calls carried to it,
// and its save states.
#pragma once

#include <libretro.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/libretro/retro_input.h"
#include "programs/libretro/content_folder.h"

struct CoreSession;
struct RecordedPoll;

// The frontend's callbacks, as it hands them over.
struct FrontendCalls {
  retro_environment_t environment = nullptr;
  retro_video_refresh_t video = nullptr;
  retro_audio_sample_batch_t audio = nullptr;
  retro_input_poll_t inputPoll = nullptr;
  retro_input_state_t inputState = nullptr;
  retro_log_printf_t log = nullptr;
};

// The screen's largest size (the font error's 640x350 mode and the text
// screens), and the frame rate: one frame of the game's clock.
inline constexpr unsigned kMaxScreenWidth = 640;
inline constexpr unsigned kMaxScreenHeight = 350;
double CoreFramesPerSecond();

class Core {
 public:
  explicit Core(FrontendCalls& calls);
  ~Core();
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;

  // Writes the content out and starts a game at the time of day it is now
  // (or at MARROWDEEP_LIBRETRO_CLOCK, HH:MM:SS, for tests).
  bool Load(std::string& error);
  void RunFrame();
  // A key event of the frontend. It may come from another of the frontend's
  // threads (its video thread's window events): it waits for the next frame,
  // or a save state, to be handed to the game.
  void KeyEvent(bool down, unsigned keycode, std::uint32_t character, std::uint16_t modifiers);

  bool Save(std::span<std::uint8_t> out);
  bool Restore(std::span<const std::uint8_t> in);

 private:
  // A new session starting at `startOfDayMillis`; with `polls`, caught up to
  // frame `frames` of that recording. Nothing when catching up failed.
  std::unique_ptr<CoreSession> StartSession(long long startOfDayMillis, const std::deque<RecordedPoll>* polls,
                                            std::int64_t frames);
  void Deliver(std::vector<KeyAction>& actions);
  void DeliverKeyEvents();
  void SendPicture();
  void SendSound();
  void Log(retro_log_level level, const std::string& text) const;

  FrontendCalls& calls_;
  ContentFolder content_;
  std::string dataFingerprint_;
  std::unique_ptr<CoreSession> session_;
  struct KeyEventSeen {
    bool down;
    unsigned keycode;
    std::uint32_t character;
    std::uint16_t modifiers;
  };
  std::mutex keyEventsMutex_;
  std::vector<KeyEventSeen> keyEvents_;
  RetroKeyboard keyboard_;
  RetroPad pad_;
  std::vector<KeyAction> actions_;
  std::vector<std::uint32_t> pixels_;
  std::vector<std::int16_t> samples_;
  unsigned shownWidth_ = 0, shownHeight_ = 0;
  bool resendPicture_ = true;
  bool canRepeatFrames_ = false;  // the frontend takes a frame without pixels
  // Frames sent to the frontend: the game's, and those after its end.
  std::int64_t frames_ = 0;
  bool shutdownAsked_ = false;
};
