#include "platform/web/web_backend.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <utility>

#include "platform/keyboard.h"
#include "platform/local_clock.h"
#include "platform/machine.h"
#include "platform/screenshot_picture.h"
#include "platform/web/page_calls.h"

WebBackend::WebBackend() {
  // The monotonic and the wall clock taken together, so the time of day the
  // game computes from them is right.
  start_ = std::chrono::steady_clock::now();
  midnightOffsetMillis_ = MillisSinceLocalMidnight(std::chrono::system_clock::now());
}

std::int64_t WebBackend::NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_)
      .count();
}

// --- input ---------------------------------------------------------------

void WebBackend::PumpInput(Machine& m) { HandleEvents(m); }

void WebBackend::HandleEvents(Machine& m) {
  char code[32];
  char key[256];  // a key's meaning, or text typed into the page's field
  int flags = 0;
  while (true) {
    const int kind = md_take_event(code, sizeof code, key, sizeof key, &flags);
    std::vector<KeyAction> actions;
    switch (kind) {
      case kPageKeyDown:
        actions = translator_.KeyDown({code, key, (flags & kPageKeyRepeat) != 0, (flags & kPageKeyCtrl) != 0,
                                       (flags & kPageKeyAlt) != 0, (flags & kPageKeyMeta) != 0});
        break;
      case kPageKeyUp: actions = translator_.KeyUp(code); break;
      case kPageTyped: actions = translator_.Typed(key); break;
      case kPageFocusLost: actions = translator_.ReleaseAll(); break;
      case kPageScreenshot: actions.push_back({KeyActionKind::Screenshot, "", 0, false}); break;
      default: TellTyping(m); return;
    }
    for (KeyAction& action : actions) Act(m, action);
  }
}

void WebBackend::Act(Machine& m, KeyAction& action) {
  switch (action.kind) {
    case KeyActionKind::Press:
      KeyPressed(m.keyboard, std::move(action.text), action.physicalKey, action.isRepeat);
      break;
    case KeyActionKind::Release: KeyReleased(m.keyboard, action.physicalKey); break;
    case KeyActionKind::ToggleFullscreen: md_toggle_fullscreen(); break;
    case KeyActionKind::Screenshot: TakeScreenshot(m); break;
  }
}

void WebBackend::TellTyping(const Machine& m) {
  const bool typing = std::find(m.waiting.begin(), m.waiting.end(), "InputLine") != m.waiting.end();
  if (typing == typing_) return;
  typing_ = typing;
  md_set_typing(typing ? 1 : 0);
}

// --- waiting -------------------------------------------------------------

void WebBackend::Sleep(std::optional<std::int64_t> untilMicros, bool settled) {
  if (!untilMicros) {
    md_wait(-1, settled ? 1 : 0);
    return;
  }
  const std::int64_t left = *untilMicros - NowMicros();
  if (left <= 0) return;
  // Whole milliseconds, rounded up, so that the wait does not end just short
  // of the time and spin through a few more short ones.
  md_wait(static_cast<double>((left + 999) / 1000), settled ? 1 : 0);
}

std::optional<std::int64_t> WebBackend::ShowDuringWait(const Machine& m, std::optional<std::int64_t> deadline) {
  if (pacing_.DueAtWait(NowMicros(), m.screen.pictureVersion)) Show(m);
  const std::optional<std::int64_t> due = pacing_.NextDue(m.screen.pictureVersion);
  if (!due) return deadline;
  return deadline ? std::min(*deadline, *due) : *due;
}

void WebBackend::OnIdle(Machine& m) {
  HandleEvents(m);
  const PresentPacing::PollStep step = pacing_.AtEmptyPoll(NowMicros(), m.screen.pictureVersion);
  if (step.present) Show(m);
  const std::uint64_t polled = m.screen.pictureVersion;
  const bool samePicture = lastPollVersion_ == polled;
  lastPollVersion_ = polled;
  if (!step.sleep) return;
  // The game polls again after this; it gets control back at the latest when
  // the next display frame is due, so its own timing keeps going. But a poll
  // that finds the picture on the canvas as it was at the poll before has
  // nothing to wait for but a key: the game reads time only to seed its
  // random numbers and inside its timed waits, never between two polls, and
  // a loop that animates changes the picture from poll to poll. Such a poll
  // sleeps until the next event, so a page whose game waits for a key uses
  // no processor at all.
  const bool upToDate = !pacing_.Pending(polled);
  Sleep(upToDate && samePicture ? std::nullopt : std::optional<std::int64_t>(step.wakeAt), upToDate);
  HandleEvents(m);
  if (pacing_.DueAtWait(NowMicros(), m.screen.pictureVersion)) Show(m);
}

void WebBackend::OnWaitUntil(Machine& m, std::int64_t deadlineMicros) {
  while (true) {
    HandleEvents(m);
    const std::optional<std::int64_t> wake = ShowDuringWait(m, deadlineMicros);
    if (NowMicros() >= deadlineMicros) return;
    Sleep(wake, false);
  }
}

void WebBackend::OnPresent(Machine& m) {
  HandleEvents(m);
  if (pacing_.DueAtWait(NowMicros(), m.screen.pictureVersion)) Show(m);
}

void WebBackend::HoldTextScreen(Machine& m) { WaitUntil(m, NowMicros() + kLoadingScreenHoldMicros); }

void WebBackend::KeepClosingScreen(Machine& m, const char* closingTextUtf8) {
  md_show_closing_text(closingTextUtf8);
  while (true) {
    HandleEvents(m);
    // The game is over: its keys go nowhere, the page's own still work.
    m.keyboard.buffer.clear();
    m.keyboard.pendingSecondHalf.clear();
    const std::optional<std::int64_t> wake = ShowDuringWait(m, std::nullopt);
    Sleep(wake, !pacing_.Pending(m.screen.pictureVersion));
  }
}

// --- presenting ----------------------------------------------------------

void WebBackend::Show(const Machine& m) {
  bool drew = false;
  if (shownVersion_ != m.screen.pictureVersion) {
    IndexedImage image = RenderScreen(m.screen);
    if (shown_.pixels.empty() || !PicturesLookAlike(image, shown_)) {
      for (int i = 0; i < 256; ++i) {
        const PaletteEntry& p = image.palette[i];
        colours_[i] = 0xFF000000u | std::uint32_t{Expand6To8(p.b)} << 16 | std::uint32_t{Expand6To8(p.g)} << 8 |
                      Expand6To8(p.r);
      }
      canvasPixels_.resize(image.pixels.size());
      std::transform(image.pixels.begin(), image.pixels.end(), canvasPixels_.begin(),
                     [this](std::uint8_t index) { return colours_[index]; });
      md_present(reinterpret_cast<const std::uint8_t*>(canvasPixels_.data()), image.width, image.height);
      shown_ = std::move(image);
      drew = true;
    }
    shownVersion_ = m.screen.pictureVersion;
  }
  pacing_.Shown(NowMicros(), m.screen.pictureVersion, drew);
}

void WebBackend::TakeScreenshot(const Machine& m) {
  const RgbPicture picture = ScaleForScreenshot(RenderScreen(m.screen));
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Later shots of the same second are numbered as the window numbers them;
  // the page cannot see the downloads folder to look for a free name.
  shotsThisSecond_ = now == lastShotTime_ ? shotsThisSecond_ + 1 : 1;
  lastShotTime_ = now;
  const std::string name = ScreenshotFileName(local, shotsThisSecond_);
  md_save_picture(picture.rgb.data(), picture.width, picture.height, name.c_str());
}

void WebBackend::Beep() { md_beep(kBeepToneHertz, kBeepToneMillis); }
