// The game in a browser page: the screen put on a canvas through the palette,
// keys from the page's keyboard events, time from the browser's clock. Every
// wait gives the processor back to the browser (the program is built with
// Asyncify, which lets a wait deep inside the game return to the page and
// come back to where it was), so a page whose game waits for a key costs next
// to nothing, and a hidden page costs nothing at all.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <vector>

#include "platform/backend.h"
#include "platform/present_pacing.h"
#include "platform/screen_image.h"
#include "platform/web/browser_keys.h"

class WebBackend : public Backend {
 public:
  WebBackend();

  std::int64_t NowMicros() override;
  std::int64_t MidnightOffsetMillis() override { return midnightOffsetMillis_; }
  void PumpInput(Machine& m) override;
  // Keeps the loading screen up for kLoadingScreenHoldMicros; keys typed
  // meanwhile wait in the buffer.
  void HoldTextScreen(Machine& m) override;
  void Beep() override;

  // After the end of the program: keeps the closing screen on the canvas, its
  // text on the page, and the page's own keys working, for as long as the
  // page is open. Never returns.
  [[noreturn]] void KeepClosingScreen(Machine& m, const char* closingTextUtf8);

 protected:
  void OnPresent(Machine& m) override;
  void OnIdle(Machine& m) override;
  void OnWaitUntil(Machine& m, std::int64_t deadlineMicros) override;

 private:
  void HandleEvents(Machine& m);
  void Act(Machine& m, KeyAction& action);
  // Sleeps until an event or `untilMicros` (nothing: no limit).
  void Sleep(std::optional<std::int64_t> untilMicros, bool settled);
  // During a wait: shows the screen when the pacing says so, and tells until
  // when to sleep at most (the deadline, or a held-back present).
  std::optional<std::int64_t> ShowDuringWait(const Machine& m, std::optional<std::int64_t> deadline);
  void Show(const Machine& m);
  void TakeScreenshot(const Machine& m);
  void TellTyping(const Machine& m);

  std::chrono::steady_clock::time_point start_;
  std::int64_t midnightOffsetMillis_ = 0;
  PresentPacing pacing_;
  IndexedImage shown_;  // the picture on the canvas
  std::optional<std::uint64_t> shownVersion_;
  std::optional<std::uint64_t> lastPollVersion_;  // the screen's pictureVersion at the last empty poll
  std::array<std::uint32_t, 256> colours_{};  // R, G, B, A bytes in memory order
  std::vector<std::uint32_t> canvasPixels_;
  BrowserKeyTranslator translator_;
  bool typing_ = false;
  std::time_t lastShotTime_ = 0;
  int shotsThisSecond_ = 0;
};
