#include "platform/web/web_backend.h"

#include <cctype>
#include <string>

#include "platform/machine.h"
#include "platform/screenshot_picture.h"
#include "platform/sharp_factor.h"
#include "platform/web/page_calls.h"
#include "platform/web/screen_keys.h"

// The page's own pace: its canvas is drawn at the browser's, mostly 60 Hz.
WebBackend::WebBackend() : LiveBackend(1'000'000 / 60) {}

// --- input ---------------------------------------------------------------

void WebBackend::Service(Machine& m) {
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
      case kPageResized:
        redrawNeeded_ = true;
        pacing_.Invalidate();
        break;
      default: TellScreenInput(m); return;
    }
    for (KeyAction& action : actions) Act(m, action);
  }
}

void WebBackend::TellScreenInput(const Machine& m) {
  const ScreenInput input = ScreenInputFor(m.waiting);
  if (input == screenInput_) return;
  if (input.typing != screenInput_.typing) md_set_typing(input.typing ? 1 : 0);
  if (input.keys != screenInput_.keys) md_set_screen_keys(std::string(input.keys).c_str());
  screenInput_ = input;
}

void WebBackend::ToggleFullscreen() { md_toggle_fullscreen(); }

// --- waiting -------------------------------------------------------------

void WebBackend::WaitForEvent(std::optional<std::int64_t> untilMicros, bool settled) {
  if (!untilMicros) {
    md_wait(-1, settled ? 1 : 0);
    return;
  }
  const std::int64_t left = *untilMicros - RealMicros();
  if (left <= 0) return;
  // Whole milliseconds, rounded up, so that the wait does not end just short
  // of the time and spin through a few more short ones.
  md_wait(static_cast<double>((left + 999) / 1000), settled ? 1 : 0);
}

void WebBackend::OfferRecording(const char* file) { md_offer_recording(file); }

PageKeptSession WebBackend::ClaimKeptSession(const char* folder, const char* sessionFile) {
  return static_cast<PageKeptSession>(md_claim_kept_session(folder, sessionFile));
}

void WebBackend::Tell(const std::string& text) { md_tell_player(text.c_str()); }

void WebBackend::SayToPlayer(const std::string& text) { Tell("The game " + text + "."); }

void WebBackend::SayNotResumed(const std::string& why) {
  std::string sentence = why;
  if (!sentence.empty()) sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
  Tell(sentence + ". It is kept aside in the browser's storage; a new game starts.");
}

void WebBackend::KeepClosingScreen(Machine& m, const char* closingTextUtf8) {
  md_show_closing_text(closingTextUtf8);
  // The game is over: its keys go nowhere, the page's own still work.
  while (true) WaitForAnyKey(m);
}

// --- presenting ----------------------------------------------------------

void WebBackend::Show(Machine& m) {
  const bool changed = shown_.Take(m.screen) || redrawNeeded_;
  if (changed) Draw();
  redrawNeeded_ = false;
  pacing_.Shown(RealMicros(), m.screen.pictureVersion, changed);
}

// The canvas holds the picture enlarged by the whole factors that reach the
// box it is shown in, as the window's texture does; the browser's one smooth
// shrink into the box then keeps every pixel of the game at its share of the
// screen, wherever it stands (platform/sharp_factor.h).
void WebBackend::Draw() {
  if (shown_.empty()) return;
  int shownWidth = 0;
  int shownHeight = 0;
  md_shown_size(&shownWidth, &shownHeight);
  const int kx = SharpFactor(shownWidth, shown_.width(), kMaxCanvasSide);
  const int ky = SharpFactor(shownHeight, shown_.height(), kMaxCanvasSide);
  const int width = shown_.width() * kx;
  const int height = shown_.height() * ky;
  canvasPixels_.resize(static_cast<std::size_t>(width) * height);
  shown_.WritePixels(kx, ky, reinterpret_cast<std::uint8_t*>(canvasPixels_.data()),
                     static_cast<std::size_t>(width) * sizeof(std::uint32_t));
  md_present(reinterpret_cast<const std::uint8_t*>(canvasPixels_.data()), width, height);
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
