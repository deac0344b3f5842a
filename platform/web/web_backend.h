// The game in a browser page: the screen put on a canvas through the palette,
// keys from the page's keyboard events; the clock, the pacing and the waits
// are the LiveBackend's, as in the window. Every wait gives the processor
// back to the browser (the program is built with Asyncify, which lets a wait
// deep inside the game return to the page and come back to where it was), so
// a page whose game waits for a key costs next to nothing, and a hidden page
// costs nothing at all.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/live_backend.h"
#include "platform/shown_picture.h"
#include "platform/web/browser_keys.h"
#include "platform/web/page_calls.h"
#include "platform/web/screen_keys.h"

class WebBackend : public LiveBackend {
 public:
  WebBackend();

  void Beep() override;

  // The session's recording is kept in `file` of the program's file system;
  // the page reads it from there whenever it is asked for it.
  void OfferRecording(const char* file);

  // Whether the page keeps the session, in `folder` under the name
  // `sessionFile` (page_calls.h).
  PageKeptSession ClaimKeptSession(const char* folder, const char* sessionFile);
  // A line for the player on the page.
  void Tell(const std::string& text);
  void SayToPlayer(const std::string& text) override;
  void SayNotResumed(const std::string& why) override;

  // After the end of the program: keeps the closing screen on the canvas, its
  // text on the page, and the page's own keys working, for as long as the
  // page is open. Never returns.
  [[noreturn]] void KeepClosingScreen(Machine& m, const char* closingTextUtf8);

 protected:
  // The page's events, in the order they happened.
  void Service(Machine& m) override;
  // Gives the page back to the browser until an event or `untilMicros`; a
  // hidden page is not woken by the time (page_calls.h).
  void WaitForEvent(std::optional<std::int64_t> untilMicros, bool settled) override;
  void Show(Machine& m) override;
  void ToggleFullscreen() override;
  void TakeScreenshot(const Machine& m) override;

 private:
  // Tells the page when what the screen reads changes (a touch screen offers
  // its text field and the screen's own keys).
  void TellScreenInput(const Machine& m);
  void Draw();

  // The longest side of the canvas: within what every browser takes for a
  // canvas and a phone's graphics for a texture, beyond any screen's box.
  static constexpr int kMaxCanvasSide = 8192;

  ShownPicture shown_{kPixelAbgr};  // the picture on the canvas
  std::vector<std::uint32_t> canvasPixels_;  // the picture enlarged, as the canvas holds it
  bool redrawNeeded_ = false;                // the canvas is shown at another size
  BrowserKeyTranslator translator_;
  ScreenInput screenInput_;
  std::time_t lastShotTime_ = 0;
  int shotsThisSecond_ = 0;
};
