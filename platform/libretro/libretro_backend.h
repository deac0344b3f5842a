// The game inside a libretro frontend (RetroArch). The frontend calls the
// core once a frame; the game runs on its own stack (FrameHandOff) until its
// next frame boundary and hands back:
// - an empty keyboard poll ends a frame, and the program's clock moves on by
//   one frame (kFrameMicros), as the headless clock does;
// - a timed wait ends a frame for each kFrameMicros it lasts, the last one
//   cut short: it ends with the clock at its deadline, so a wait of one frame
//   (a music command's) takes one frame, one of a second 71.
// - the loading screen is held for the frames of kLoadingScreenHoldMicros
//   (64) with the clock standing still.
// The clock is thus the headless one: a run is told wholly by the keys and
// the frames they came in, and the same keys read at the same polls give the
// same session as the replay tool, clock readings and random draws included.
// What is shown follows the shared pacing, at the program's clock.
//
// Input comes from the frontend's side between frames (the game's stack is
// standing still then): keys go straight into the keyboard service.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/libretro/beep_tone.h"
#include "platform/libretro/frame_hand_off.h"
#include "platform/live_backend.h"
#include "platform/present_pacing.h"
#include "platform/shown_picture.h"

class LibretroBackend : public Backend {
 public:
  LibretroBackend(FrameHandOff& handOff, std::int64_t startOfDayMillis);

  std::int64_t NowMicros() override { return clock_; }
  std::int64_t MidnightOffsetMillis() override { return startOfDay_; }
  void PumpInput(Machine& m) override;
  void KeyRead(Machine& m, const std::string& key) override;
  // Keeps the loading screen up as a window does: the frontend shows it.
  void HoldTextScreen(Machine& m) override;
  void Beep() override { beep_ = BeepFromFrame(frames_, kFrameMicros); }

  // Told of the session, for its recording, also while catching up: the
  // recording is then made again as it was.
  SessionHooks session;

  // The game is to run through `polls` (a recorded session: the keys read at
  // each empty poll whose clock ends as recorded) without handing back until
  // it has run `frames` frames; the frame after them is live. Used on a fresh
  // game, before its first frame.
  void CatchUp(std::deque<RecordedPoll> polls, std::int64_t frames);
  // Whether the catching up reached its frame with every recorded poll
  // played where it was recorded.
  bool CaughtUp() const { return !catchingUp_ && !strayPoll_ && polls_.empty() && recordedKeys_.empty(); }

  // Frames handed back so far.
  std::int64_t frames() const { return frames_; }
  // The picture on display, and whether it changed in the last frame.
  ShownPicture& picture() { return shown_; }
  bool TakePictureChanged() { return std::exchange(pictureChanged_, false); }
  // The sound of frame `frame` (counted from 0).
  void FrameSound(std::int64_t frame, std::vector<std::int16_t>& samples) const {
    FrameSamples(beep_, frame, kFrameMicros, samples);
  }

 protected:
  void OnPresent(Machine& m) override;
  void OnIdle(Machine& m) override;
  void OnWaitUntil(Machine& m, std::int64_t deadlineMicros) override;

 private:
  void Show(Machine& m);
  void ShowIfDue(Machine& m);
  // The frame is done: hands back to the frontend until the next one.
  void EndFrame();
  void FeedRecordedKeys(Machine& m);
  void PlayPollsAt(Machine& m, std::int64_t clock);

  FrameHandOff& handOff_;
  std::int64_t startOfDay_;
  std::int64_t clock_ = 0;
  std::int64_t frames_ = 0;
  PresentPacing pacing_{kFrameMicros};
  ShownPicture shown_{kPixelArgb};
  bool pictureChanged_ = false;
  BeepTone beep_;

  bool catchingUp_ = false;
  std::int64_t catchUpFrames_ = 0;
  std::deque<RecordedPoll> polls_;
  std::deque<std::string> recordedKeys_;
  bool strayPoll_ = false;  // a recorded poll's clock was passed by
  bool idled_ = false;      // an empty poll has ended
};
