/*
 * Turns a slot key into a file operation on the kept session. ActOnSlotKey sends the key to Save,
 * Load or a change of the chosen slot, and each outcome is told through Tell, except a successful
 * load. That one leaves its reading in SaveSlots and ends the running game by an exception, so
 * code after the call does not run.
 */
#include "programs/save_slots.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

#include "platform/fatal.h"
#include "platform/live_backend.h"
#include "programs/run_session.h"
#include "programs/state_files.h"

std::filesystem::path SlotFile(const std::filesystem::path& stateFolder, int slot) {
  return stateFolder / ("slot-" + std::to_string(slot) + ".script");
}

namespace {

std::string SlotName(int slot) { return "slot " + std::to_string(slot); }

// A line on standard error (`detail` added there) and the same, shorter, on
// the display.
void Tell(std::string_view program, LiveBackend& backend, const std::string& line, const std::string& detail = "") {
  ReportProblem(program, line + detail);
  backend.SayToPlayer(line);
}

// "slot 3: empty", or when it was saved.
std::string SlotSummary(const std::filesystem::path& stateFolder, int slot) {
  struct stat info {};
  // lstat looks at the name itself, as ReadStateFile does, which refuses links; a link here is
  // therefore not shown as empty.
  if (::lstat(SlotFile(stateFolder, slot).c_str(), &info) != 0) return SlotName(slot) + ": empty";
  std::tm local{};
  ::localtime_r(&info.st_mtime, &local);
  // The date and time take 16 characters and a closing zero, as in "2024-01-31 09:05", so 32 bytes
  // are enough.
  char when[32];
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &local);
  return SlotName(slot) + ": saved " + when;
}

void Save(int slot, KeptSession& kept, std::string_view program, LiveBackend& backend) {
  // The kept file ends with a check after every write; ReadForResume takes
  // it up to there, and proves that the slot will load.
  std::string refusal;
  const std::optional<ResumeReading> reading =
      ReadForResume(kept.recorder->WrittenText(), MARROWDEEP_VERSION, kept.dataFingerprint, refusal);
  const std::filesystem::path file = SlotFile(kept.folder, slot);
  std::string error;
  if (!reading) {
    error = "the session's recording is refused: " + refusal;
  } else if (WriteFileWhole(file, reading->checkedText, error)) {
    // The path goes to standard error only; the display gets the short line.
    Tell(program, backend, "saved in " + SlotName(slot), " (" + file.string() + ")");
    return;
  }
  Tell(program, backend, SlotName(slot) + " is not saved", ": " + error);
}

void Load(SaveSlots& slots, KeptSession& kept, std::string_view program, LiveBackend& backend) {
  const int slot = slots.chosen;
  const std::filesystem::path file = SlotFile(kept.folder, slot);
  std::string text;
  std::string why;
  switch (ReadStateFile(file, text, why)) {
    case StateFileRead::Missing: return Tell(program, backend, SlotName(slot) + " is empty");
    case StateFileRead::Refused: return Tell(program, backend, SlotName(slot) + " is not loaded", ": " + why);
    case StateFileRead::Read: break;
  }
  // The same check as in Save, made again because the file may come from another version or other
  // game data.
  std::optional<ResumeReading> reading = ReadForResume(text, MARROWDEEP_VERSION, kept.dataFingerprint, why);
  if (!reading) return Tell(program, backend, SlotName(slot) + " is not loaded", ": " + why);
  // Both fields are set only after every refusal has returned, and before the throw, so whoever
  // catches the end finds the reading ready.
  slots.loading = slot;
  slots.reading = std::move(reading);
  throw ProgramEnd{0, EndReason::SlotLoaded};
}

}  // namespace

void ActOnSlotKey(SaveSlots& slots, KeptSession& kept, std::string_view program, LiveBackend& backend,
                  KeyActionKind key) {
  // Save and Load both rely on this test: Save reads the recorder without checking it.
  if (!kept.recorder) {
    return Tell(program, backend, "no save slots", ": this game's session is not kept in the state folder");
  }
  switch (key) {
    case KeyActionKind::SaveSlot: return Save(slots.chosen, kept, program, backend);
    case KeyActionKind::LoadSlot: return Load(slots, kept, program, backend);
    case KeyActionKind::SlotBefore:
    case KeyActionKind::SlotAfter:
      // At slot 9 the next would be 10 and is held at 9; at slot 1 the one before would be 0 and
      // is held at 1.
      slots.chosen = std::clamp(slots.chosen + (key == KeyActionKind::SlotAfter ? 1 : -1), kFirstSlot, kLastSlot);
      return Tell(program, backend, SlotSummary(kept.folder, slots.chosen));
    default: return;
  }
}
