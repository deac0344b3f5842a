/*
 * Turns browser key events into press, release and window actions. KeyDown tries a window action
 * first, then text for keys that type no character, then the typed character. Presses and releases
 * are matched by a number hashed from the key's code. The numbers of keys that are down stay in
 * `held_` from KeyDown to KeyUp, so that ReleaseAll can let go of them together.
 */
#include "platform/web/browser_keys.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace {

// Keep the size equal to the number of entries: a larger one adds entries with an empty name,
// which an empty code would match.
constexpr std::array<std::pair<std::string_view, PcKey>, 39> kCodes{{
    {"Enter", PcKey::Enter},         {"NumpadEnter", PcKey::KeypadEnter}, {"Escape", PcKey::Escape},
    {"Backspace", PcKey::Backspace}, {"Tab", PcKey::Tab},                 {"ArrowUp", PcKey::Up},
    {"ArrowDown", PcKey::Down},      {"ArrowLeft", PcKey::Left},          {"ArrowRight", PcKey::Right},
    {"Home", PcKey::Home},           {"End", PcKey::End},                 {"PageUp", PcKey::PageUp},
    {"PageDown", PcKey::PageDown},   {"Insert", PcKey::Insert},           {"Delete", PcKey::Delete},
    {"F1", PcKey::F1},               {"F2", PcKey::F2},                   {"F3", PcKey::F3},
    {"F4", PcKey::F4},               {"F5", PcKey::F5},                   {"F6", PcKey::F6},
    {"F7", PcKey::F7},               {"F8", PcKey::F8},                   {"F9", PcKey::F9},
    {"F10", PcKey::F10},             {"F11", PcKey::F11},                 {"F12", PcKey::F12},
    {"Numpad0", PcKey::Keypad0},     {"Numpad1", PcKey::Keypad1},         {"Numpad2", PcKey::Keypad2},
    {"Numpad3", PcKey::Keypad3},     {"Numpad4", PcKey::Keypad4},         {"Numpad5", PcKey::Keypad5},
    {"Numpad6", PcKey::Keypad6},     {"Numpad7", PcKey::Keypad7},         {"Numpad8", PcKey::Keypad8},
    {"Numpad9", PcKey::Keypad9},     {"NumpadDecimal", PcKey::KeypadPeriod},
    {"NumpadComma", PcKey::KeypadPeriod},
}};

// Whether the text is one Unicode character in UTF-8: the names of keys
// ("Enter", "Shift", "Dead") are longer.
bool IsOneCharacter(std::string_view text) {
  if (text.empty()) return false;
  const auto lead = static_cast<unsigned char>(text[0]);
  // The first byte tells the length: 0xC3 of "é" means 2, which fits, while "F1" starts with a
  // one-byte character and is 2 long. A continuation byte gives 0, which no text here can equal.
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  return length == text.size();
}

char LetterOf(std::string_view key) {
  if (key.size() != 1) return 0;
  const char c = key[0];
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ? c : 0;
}

}  // namespace

PcKey PcKeyForCode(std::string_view code) {
  for (const auto& [name, key] : kCodes) {
    if (name == code) return key;
  }
  return PcKey::None;
}

int PhysicalKeyForCode(std::string_view code) {
  if (code.empty()) return 0;
  // FNV-1a, kept positive and away from 0.
  std::uint32_t hash = 2166136261u;
  for (char c : code) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  // The mask keeps the int from going negative, and the set low bit keeps it from being 0, which
  // stands for no key. A hash of 0x80000000 becomes 1.
  return static_cast<int>(hash & 0x7FFFFFFF) | 1;
}

std::vector<KeyAction> BrowserKeyTranslator::KeyDown(const BrowserKey& k) {
  std::vector<KeyAction> actions;
  const int physical = PhysicalKeyForCode(k.code);
  const PcKey pc = PcKeyForCode(k.code);
  const bool typesCharacter = IsOneCharacter(k.key);
  const KeyModifiers modifiers{k.ctrl, k.alt, typesCharacter};
  // Added once however often the key repeats, and before it is known whether the key does
  // anything, so ReleaseAll gives one release per key.
  if (physical != 0 && std::find(held_.begin(), held_.end(), physical) == held_.end()) held_.push_back(physical);

  if (auto window = WindowKeyAction(pc, modifiers)) {
    // A held key acts on the window once; its repeats are swallowed here and never reach the text
    // steps.
    if (!k.repeat) actions.push_back({*window, "", physical, false});
    return actions;
  }
  // Must stay ahead of the shortcut test below, which would drop whatever this gives for a key
  // with Ctrl.
  if (auto text = KeyTextWithoutCharacter(pc, LetterOf(k.key), modifiers)) {
    actions.push_back({KeyActionKind::Press, std::move(*text), physical, k.repeat});
    return actions;
  }
  // Ctrl and Cmd with a key are the browser's shortcuts; Ctrl+Alt is AltGr
  // on some systems, which types characters.
  if (!typesCharacter || k.meta || (k.ctrl && !k.alt)) return actions;
  // All texts of one character share the key's number, so a single release covers them.
  for (std::string& text : TypedKeyTexts(k.key)) {
    actions.push_back({KeyActionKind::Press, std::move(text), physical, k.repeat});
  }
  return actions;
}

std::vector<KeyAction> BrowserKeyTranslator::KeyUp(std::string_view code) {
  const int physical = PhysicalKeyForCode(code);
  if (physical == 0) return {};
  std::erase(held_, physical);
  // Sent even when the key was not in `held_`.
  return {{KeyActionKind::Release, "", physical, false}};
}

std::vector<KeyAction> BrowserKeyTranslator::Typed(std::string_view utf8) const {
  std::vector<KeyAction> actions;
  // No key stands behind this text: it carries 0 and leaves `held_` alone, so no release follows
  // from here.
  for (std::string& text : TypedKeyTexts(utf8)) actions.push_back({KeyActionKind::Press, std::move(text), 0, false});
  return actions;
}

std::vector<KeyAction> BrowserKeyTranslator::ReleaseAll() {
  std::vector<KeyAction> actions;
  for (int physical : held_) actions.push_back({KeyActionKind::Release, "", physical, false});
  held_.clear();
  return actions;
}
