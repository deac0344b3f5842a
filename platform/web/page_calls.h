// What the browser backend asks of the page: functions of the page's script
// (page_library.js), linked into the program as imports. Nothing else in the
// program calls them.
#pragma once

#include <cstdint>

// Kinds of what the page passes on, in the order it happened.
enum PageEventKind : int {
  kPageNothing = 0,     // nothing waiting
  kPageKeyDown = 1,     // code, key, flags
  kPageKeyUp = 2,       // code
  kPageTyped = 3,       // key holds text typed into the page's text field
  kPageFocusLost = 4,   // the page lost the keyboard or was hidden
  kPageScreenshot = 5,  // the page's screenshot button
  kPageResized = 6,     // the canvas is shown at another size: draw it again
};

// Bits of the flags of a key-down.
enum PageKeyFlag : int {
  kPageKeyRepeat = 1,
  kPageKeyCtrl = 2,
  kPageKeyAlt = 4,
  kPageKeyMeta = 8,
};

// Whether the page keeps the session (md_claim_kept_session).
enum PageKeptSession : int {
  kPageKeepSession = 0,       // resume what the folder holds
  kPageKeepFreshSession = 1,  // the player asked for a new game: the kept one goes aside
  kPageOtherPageKeeps = 2,    // another page of the site has the kept session
  kPageNoStorage = 3,         // the browser gives the page no storage
};

extern "C" {

// Takes the oldest waiting event: its kind, with `code` and `key` filled as
// NUL-terminated UTF-8 (cut to their capacities) and `flags` set.
int md_take_event(char* code, int codeCapacity, char* key, int keyCapacity, int* flags);

// Gives the processor back to the browser until an event arrives or
// `timeoutMillis` have passed (a negative timeout waits for an event alone).
// While the page is hidden the timeout does not wake the program: it sleeps
// until the page is shown again. `settled` tells that the picture on the canvas is
// the screen as it is, which the page reports to whoever watches it.
void md_wait(double timeoutMillis, int settled);

// The size of the box the canvas is shown in on the page, in the device's
// pixels.
void md_shown_size(int* width, int* height);

// Puts the picture on the canvas: width x height pixels of R, G, B, A bytes,
// which become the canvas's own pixels; the browser shows them in the box.
void md_present(const std::uint8_t* rgba, int width, int height);

// Offers a picture of width x height pixels of R, G, B bytes as a PNG file
// of that name for download.
void md_save_picture(const std::uint8_t* rgb, int width, int height, const char* fileName);

void md_toggle_fullscreen();
void md_beep(int hertz, int millis);

// Whether the game waits for typed text, so that a touch screen offers its
// text field.
void md_set_typing(int typing);

// The keys the screen reads beyond the touch pad's own, one character each
// (digits, letters in lower case); empty for none (screen_keys.h).
void md_set_screen_keys(const char* keys);

// The session's recording is written to `file` of the program's file system.
void md_offer_recording(const char* file);

// Asks the page for the kept session: unless it answers that it keeps
// none, it has filled `folder` of the program's file system from the
// browser's storage, and from now on keeps whatever the folder holds there,
// as it is at each wait and at the end. `sessionFile` is the name of the
// session in it, which a loaded slot becomes.
int md_claim_kept_session(const char* folder, const char* sessionFile);

// A line for the player, shown on the page (and in the console).
void md_tell_player(const char* utf8);

// The program has ended: the text of its closing screen, as UTF-8.
void md_show_closing_text(const char* utf8);

}  // extern "C"
