#include "programs/libretro/core.h"

#include <chrono>
#include <cstdlib>
#include <deque>

#include "platform/keyboard.h"
#include "platform/libretro/frame_hand_off.h"
#include "platform/libretro/libretro_backend.h"
#include "platform/local_clock.h"
#include "programs/libretro/save_state.h"
#include "programs/run_session.h"
#include "session/data_fingerprint.h"
#include "session/recording_lines.h"
#include "session/resume_reading.h"
#include "session/session_recorder.h"

namespace {

// Where a recording says it was played.
constexpr const char* kPlace = "RetroArch";

}  // namespace

double CoreFramesPerSecond() { return 1'000'000.0 / static_cast<double>(kFrameMicros); }

// One game on its own stack, its backend and its recording, which is kept in
// memory for the save states to read.
struct CoreSession {
  FrameHandOff handOff;
  std::unique_ptr<LibretroBackend> backend;
  std::unique_ptr<Game> game;
  std::unique_ptr<SessionRecorder> recorder;
  std::optional<ProgramEnd> end;

  ~CoreSession() {
    // The stack goes first: it still uses everything else.
    handOff.Stop();
    if (backend) backend->session = {};
  }
};

Core::Core(FrontendCalls& calls) : calls_(calls) {}

Core::~Core() { session_.reset(); }

void Core::Log(retro_log_level level, const std::string& text) const {
  if (calls_.log) calls_.log(level, "[marrowdeep] %s\n", text.c_str());
}

std::unique_ptr<CoreSession> Core::StartSession(long long startOfDayMillis, const std::deque<RecordedPoll>* polls,
                                                std::int64_t frames) {
  auto session = std::make_unique<CoreSession>();
  session->backend = std::make_unique<LibretroBackend>(session->handOff, startOfDayMillis);
  session->game = MakeGame(*session->backend, content_.path());
  session->recorder = SessionRecorder::InMemory();
  if (!session->recorder) {
    Log(RETRO_LOG_ERROR, "cannot keep the recording in memory");
    return nullptr;
  }
  session->recorder->Start(startOfDayMillis, kPlace, dataFingerprint_);
  session->recorder->Listen(session->backend->session, *session->backend, *session->game);
  // The state the recorder notes at the poll after each key is for a window
  // closed before the program was done with its keys; the core's program
  // ends only by its own end, whose state the recorder takes then.
  session->backend->session.idleBegan = nullptr;
  // A recording with keys cannot have been made before the first frame.
  if (polls && frames == 0 && !polls->empty()) return nullptr;
  if (polls) session->backend->CatchUp(*polls, frames);
  CoreSession* s = session.get();
  session->handOff.Start([s] {
    s->end = RunToEnd(*s->game);
    s->recorder->Finish(*s->game, *s->end);
  });
  if (polls && frames > 0) {
    const bool running = session->handOff.RunFrame();
    if (!running || !session->backend->CaughtUp() || session->backend->frames() != frames) return nullptr;
  }
  return session;
}

bool Core::Load(std::string& error) {
  if (!calls_.environment(RETRO_ENVIRONMENT_GET_CAN_DUPE, &canRepeatFrames_)) canRepeatFrames_ = false;
  if (!content_.Write(EmbeddedContent(), error)) return false;
  dataFingerprint_ = DataFolderFingerprint(content_.path());
  long long startOfDay = MillisSinceLocalMidnight(std::chrono::system_clock::now());
  if (const char* clock = std::getenv("MARROWDEEP_LIBRETRO_CLOCK")) {
    startOfDay = ScriptStartOfDay(std::string(kClockHeader) + clock + "\n");
  }
  session_ = StartSession(startOfDay, nullptr, 0);
  if (!session_) {
    error = "cannot start the game";
    return false;
  }
  return true;
}

void Core::Deliver(std::vector<KeyAction>& actions) {
  for (KeyAction& action : actions) {
    if (action.kind != KeyActionKind::Press && action.kind != KeyActionKind::Release) continue;
    if (session_->end) {
      // The closing screen stays until a key, as in the window.
      if (action.kind == KeyActionKind::Press && !shutdownAsked_) {
        shutdownAsked_ = true;
        calls_.environment(RETRO_ENVIRONMENT_SHUTDOWN, nullptr);
      }
      continue;
    }
    KeyboardState& keyboard = session_->game->keyboard;
    if (action.kind == KeyActionKind::Press) {
      KeyPressed(keyboard, std::move(action.text), action.physicalKey, action.isRepeat);
    } else {
      KeyReleased(keyboard, action.physicalKey);
    }
  }
  actions.clear();
}

void Core::KeyEvent(bool down, unsigned keycode, std::uint32_t character, std::uint16_t modifiers) {
  std::lock_guard lock(keyEventsMutex_);
  keyEvents_.push_back({down, keycode, character, modifiers});
}

void Core::DeliverKeyEvents() {
  std::vector<KeyEventSeen> events;
  {
    std::lock_guard lock(keyEventsMutex_);
    events.swap(keyEvents_);
  }
  for (const KeyEventSeen& e : events) keyboard_.Event(e.down, e.keycode, e.character, e.modifiers, actions_);
  Deliver(actions_);
}

void Core::RunFrame() {
  if (!session_) return;
  calls_.inputPoll();
  DeliverKeyEvents();
  std::uint32_t buttons = 0;
  for (const RetroPadButton& b : RetroPadButtons()) {
    if (calls_.inputState(0, RETRO_DEVICE_JOYPAD, 0, b.id) != 0) buttons |= 1u << b.id;
  }
  const int x = calls_.inputState(0, RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_LEFT, RETRO_DEVICE_ID_ANALOG_X);
  const int y = calls_.inputState(0, RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_LEFT, RETRO_DEVICE_ID_ANALOG_Y);
  LibretroBackend& backend = *session_->backend;
  pad_.Frame(buttons, x, y, frames_ * kFrameMicros, actions_);
  Deliver(actions_);
  ++frames_;
  if (!session_->end && !session_->handOff.RunFrame()) {
    // The program ended in this frame: its last screen is shown as it is.
    if (backend.picture().Take(session_->game->screen)) resendPicture_ = true;
  }
  SendPicture();
  SendSound();
}

void Core::SendPicture() {
  ShownPicture& picture = session_->backend->picture();
  const bool changed = session_->backend->TakePictureChanged() || resendPicture_;
  if (picture.empty() || (!changed && canRepeatFrames_)) {
    // The frame before again. Its size and pitch are given as well: a
    // frontend's screenshot of a repeated frame reads the last one sent by them.
    calls_.video(nullptr, shownWidth_, shownHeight_, std::size_t{shownWidth_} * 4);
    return;
  }
  if (!changed) {
    calls_.video(pixels_.data(), shownWidth_, shownHeight_, std::size_t{shownWidth_} * 4);
    return;
  }
  resendPicture_ = false;
  const auto width = static_cast<unsigned>(picture.width());
  const auto height = static_cast<unsigned>(picture.height());
  if (width != shownWidth_ || height != shownHeight_) {
    shownWidth_ = width;
    shownHeight_ = height;
    retro_game_geometry geometry{width, height, kMaxScreenWidth, kMaxScreenHeight, 4.0f / 3.0f};
    calls_.environment(RETRO_ENVIRONMENT_SET_GEOMETRY, &geometry);
  }
  pixels_.resize(std::size_t{width} * height);
  picture.WritePixels(1, 1, reinterpret_cast<std::uint8_t*>(pixels_.data()), std::size_t{width} * 4);
  calls_.video(pixels_.data(), width, height, std::size_t{width} * 4);
}

void Core::SendSound() {
  session_->backend->FrameSound(frames_ - 1, samples_);
  std::size_t sent = 0;
  while (sent < samples_.size() / 2) {
    sent += calls_.audio(samples_.data() + 2 * sent, samples_.size() / 2 - sent);
  }
}

bool Core::Save(std::span<std::uint8_t> out) {
  if (!session_ || session_->end) return false;
  // Keys pressed since the last frame are in the buffer before the game
  // runs again, with or without this state.
  DeliverKeyEvents();
  SaveState state;
  state.frames = session_->backend->frames();
  state.heldKeys = keyboard_.held();
  state.heldPadControls = pad_.HeldControls();
  const KeyboardState& keyboard = session_->game->keyboard;
  state.buffer.assign(keyboard.buffer.begin(), keyboard.buffer.end());
  state.recording = session_->recorder->Text();
  if (!WriteSaveState(state, out)) {
    Log(RETRO_LOG_WARN, "the session has grown past the largest save state; no state saved");
    return false;
  }
  return true;
}

bool Core::Restore(std::span<const std::uint8_t> in) {
  const std::optional<SaveState> state = ReadSaveState(in);
  if (!state) {
    Log(RETRO_LOG_ERROR, "that is no save state of this core");
    return false;
  }
  std::string refusal;
  const std::optional<ResumeReading> reading = ReadForResume(state->recording, MARROWDEEP_VERSION, dataFingerprint_, refusal);
  if (!reading) {
    Log(RETRO_LOG_ERROR, "the save state's recording cannot be played: " + refusal);
    return false;
  }
  std::unique_ptr<CoreSession> restored = StartSession(reading->startOfDayMillis, &reading->polls, state->frames);
  if (!restored) {
    Log(RETRO_LOG_ERROR, "the save state's recording does not lead to its frame");
    return false;
  }
  session_ = std::move(restored);
  KeyboardState& keyboard = session_->game->keyboard;
  keyboard.buffer.assign(state->buffer.begin(), state->buffer.end());
  keyboard_.SetHeld(state->heldKeys);
  pad_.SetHeldControls(state->heldPadControls, state->frames * kFrameMicros);
  frames_ = state->frames;
  shutdownAsked_ = false;
  resendPicture_ = true;
  return true;
}
