// The save slots of the window and the terminal: keys the port keeps for
// itself (platform/key_texts.h) save the session under one of nine slots in
// the player's state folder and load it again. A slot is what the kept
// session is, the session's own checked recording, so a loaded slot is
// exact as a resumed session is: it is played into a new game with nothing
// shown and no real wait, and the game goes on live from there.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/key_texts.h"
#include "programs/kept_session.h"
#include "session/resume_reading.h"

class LiveBackend;

inline constexpr int kFirstSlot = 1;
inline constexpr int kLastSlot = 9;

// slot-N.script in the state folder.
std::filesystem::path SlotFile(const std::filesystem::path& stateFolder, int slot);

struct SaveSlots {
  int chosen = kFirstSlot;
  // The slot the player asked to load, read and found whole, while it is
  // played into a new game.
  int loading = 0;
  std::optional<ResumeReading> reading;
};

// What a slot key does for the session `kept` of `program`, told in one
// line on standard error and on the backend's display:
// - SaveSlot writes the kept recording, as far as it is checked, as the
//   chosen slot's file;
// - SlotBefore and SlotAfter choose the slot before or after (no further
//   than the first and the last) and tell whether it holds a save;
// - LoadSlot reads the chosen slot and, when it is this game's (the resume's
//   rules), sets `slots.loading` and `slots.reading` and ends the game's run
//   with ProgramEnd{SlotLoaded}; an empty or refused slot leaves the game
//   as it is.
// A session that is not kept (another game holds it) has no slots.
void ActOnSlotKey(SaveSlots& slots, KeptSession& kept, std::string_view program, LiveBackend& backend,
                  KeyActionKind key);
