/*
 * Turns text from the settings file and the command line into WindowSettings, and writes choices
 * back as text. Both sources become lists of key and value entries that go through one table,
 * kSettingKeys, which checks a value and then applies it. The command line's entries are put
 * behind the file's, so they win by order alone. File edits start from the text just read and are
 * written only when that text changes.
 */
#include "platform/sdl/window_options.h"

#include <algorithm>
#include <cctype>

#include "platform/game_options.h"

namespace {

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Compares in lower case, so "Sharp" and "SHARP" are taken too. An empty result means the value is
// not one of the choices, and the table's check relies on that.
std::optional<Scaling> ScalingValue(std::string_view value) {
  const std::string v = Lower(value);
  if (v == "sharp") return Scaling::Sharp;
  if (v == "integer") return Scaling::Integer;
  return std::nullopt;
}

std::optional<bool> OnOffValue(std::string_view value) {
  const std::string v = Lower(value);
  if (v == "on") return true;
  if (v == "off") return false;
  return std::nullopt;
}

// A whole number, all of `text`, within [low, high].
std::optional<int> Number(std::string_view text, int low, int high) {
  // Both bounds are ints, so a number within them survives the narrowing below.
  const std::optional<long long> n = WholeNumber(text, low, high);
  if (!n) return std::nullopt;
  return static_cast<int>(*n);
}

// Two whole numbers with a separator between them: "1088x816", "96,72".
std::optional<std::pair<int, int>> NumberPair(std::string_view text, char separator, int low, int high) {
  // Searching a lower-case copy lets "1088X816" split at the "x" as well. The copy has the same
  // length, so the position found is also right in the original text. Only the first separator
  // splits; a second one ends up in the right-hand part, which must be a number as a whole.
  const std::size_t at = Lower(text).find(separator);
  if (at == std::string_view::npos) return std::nullopt;
  const auto a = Number(text.substr(0, at), low, high);
  const auto b = Number(text.substr(at + 1), low, high);
  if (!a || !b) return std::nullopt;
  return std::pair{*a, *b};
}

std::optional<WindowSize> SizeValue(std::string_view v) {
  const auto pair = NumberPair(v, 'x', 320, 16384);
  if (!pair) return std::nullopt;
  if (pair->second < 240) return std::nullopt;  // the window's smallest size
  return WindowSize{pair->first, pair->second};
}

std::optional<WindowPosition> PositionValue(std::string_view v) {
  // Negative coordinates are within the range, since a display can lie to the left of or above the
  // main one.
  const auto pair = NumberPair(v, ',', -32768, 32767);
  if (!pair) return std::nullopt;
  return WindowPosition{pair->first, pair->second};
}

// The limits are constants here, but kSettingKeys spells them out as words for its warning. Change
// both together; the same goes for RateValue.
std::optional<int> DelayValue(std::string_view v) {
  return Number(v, kPadRepeatDelayMinMillis, kPadRepeatDelayMaxMillis);
}
std::optional<int> RateValue(std::string_view v) { return Number(v, kPadRepeatRateMin, kPadRepeatRateMax); }

// Shared by the warnings about the file and the help of the command line, so that both name the
// same choices. The parsers do not read these texts, so a new choice has to be added in both
// places.
constexpr std::string_view kScalingValues = "sharp or integer";
constexpr std::string_view kOnOffValues = "on or off";

// One key of the settings file: the values it takes, as the messages name
// them, whether a value is one of them, and how it applies.
struct KeyInfo {
  std::string_view key;
  std::string_view values;
  // Must have returned true for the same value before apply is called: several of the apply
  // functions dereference the parsed result without looking whether there is one.
  bool (*valid)(std::string_view);
  void (*apply)(WindowSettings&, std::string_view);
};

// The single list of known keys: a key without a row here is reported as unknown. Each value is
// parsed twice, once to check it and once to apply it, which keeps the rows free of state and lets
// the lambdas be plain function pointers.
const KeyInfo kSettingKeys[] = {
    {kScalingKey, kScalingValues, [](std::string_view v) { return ScalingValue(v).has_value(); },
     [](WindowSettings& s, std::string_view v) { s.scaling.scaling = *ScalingValue(v); }},
    {kAspectKey, kOnOffValues, [](std::string_view v) { return OnOffValue(v).has_value(); },
     [](WindowSettings& s, std::string_view v) { s.scaling.aspectCorrection = *OnOffValue(v); }},
    {kFullscreenKey, kOnOffValues, [](std::string_view v) { return OnOffValue(v).has_value(); },
     [](WindowSettings& s, std::string_view v) { s.fullscreen = *OnOffValue(v); }},
    {kWindowSizeKey, "WIDTHxHEIGHT (at least 320x240)", [](std::string_view v) { return SizeValue(v).has_value(); },
     [](WindowSettings& s, std::string_view v) { s.size = SizeValue(v); }},
    {kWindowPositionKey, "X,Y", [](std::string_view v) { return PositionValue(v).has_value(); },
     [](WindowSettings& s, std::string_view v) { s.position = PositionValue(v); }},
    {kPadRepeatDelayKey, "milliseconds from 100 to 2000", [](std::string_view v) { return DelayValue(v).has_value(); },
     [](WindowSettings& s, std::string_view v) { s.padRepeat.delayMillis = *DelayValue(v); }},
    {kPadRepeatRateKey, "repeats per second from 1 to 60", [](std::string_view v) { return RateValue(v).has_value(); },
     [](WindowSettings& s, std::string_view v) { s.padRepeat.ratePerSecond = *RateValue(v); }},
};

// Keys are compared exactly, upper and lower case included, unlike most values. Null means the key
// is unknown.
const KeyInfo* FindKey(std::string_view key) {
  for (const KeyInfo& k : kSettingKeys) {
    if (k.key == key) return &k;
  }
  return nullptr;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

WindowSettings WindowSettingsFrom(const std::vector<SettingsEntry>& entries, std::vector<SettingsProblem>& warnings) {
  WindowSettings settings;
  for (const SettingsEntry& e : entries) {
    const KeyInfo* info = FindKey(e.key);
    if (info == nullptr) {
      warnings.push_back({e.line, "unknown key " + Quoted(e.key) + ", ignored"});
      continue;
    }
    // A rejected value leaves the setting as it was, not at its default: after "aspect = off", a
    // later "aspect = maybe" adds a warning and the aspect stays off.
    if (!info->valid(e.value)) {
      warnings.push_back(
          {e.line, std::string(e.key) + " takes " + std::string(info->values) + ", not " + Quoted(e.value) + "; ignored"});
      continue;
    }
    info->apply(settings, e.value);
  }
  return settings;
}

std::vector<SettingsEntry> WindowPlaceEntries(const WindowSettings& settings) {
  std::vector<SettingsEntry> entries;
  if (settings.size) {
    // Written in the form NumberPair splits again, such as "1088x816". The 0 stands where entries
    // from the file carry their line number.
    entries.push_back({std::string(kWindowSizeKey),
                       std::to_string(settings.size->width) + "x" + std::to_string(settings.size->height), 0});
  }
  if (settings.position) {
    entries.push_back({std::string(kWindowPositionKey),
                       std::to_string(settings.position->x) + "," + std::to_string(settings.position->y), 0});
  }
  // Written in either state, so that an "on" remembered earlier is replaced once the window is no
  // longer fullscreen.
  entries.push_back({std::string(kFullscreenKey), settings.fullscreen ? "on" : "off", 0});
  return entries;
}

WindowSettings LoadWindowSettings(const std::filesystem::path& file, const CommandLine& line,
                                  std::vector<std::string>& messages) {
  std::string error;
  const std::optional<std::string> text = ReadSettingsFile(file, error);
  // Loading goes on with no entries from the file, so the command line's choices still apply over
  // the defaults.
  if (!text) messages.push_back(error + "; the defaults are used and the file is left as it is");

  std::vector<SettingsEntry> entries;
  if (text) {
    ParsedSettings parsed = ParseSettings(*text);
    std::vector<SettingsProblem> problems = std::move(parsed.problems);
    entries = std::move(parsed.entries);
    // Called only for its warnings, which join the parser's problems; the settings it returns are
    // dropped, as the command line's entries are still to come.
    WindowSettingsFrom(entries, problems);  // adds the unknown keys and values
    // The parser's problems stand before the unknown keys and values, so sorting brings the two
    // groups into the file's order. Being stable, it keeps the parser's message first when a line
    // has both.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const SettingsProblem& a, const SettingsProblem& b) { return a.line < b.line; });
    for (const SettingsProblem& p : problems) {
      messages.push_back(file.string() + " line " + std::to_string(p.line) + ": " + p.text);
    }
  }
  // Appending is what gives the command line precedence, since the later entry of a key wins:
  // "aspect = off" in the file followed by --aspect on ends as on.
  entries.insert(entries.end(), line.settings.begin(), line.settings.end());
  std::vector<SettingsProblem> unused;  // the command line's values are valid
  // The file's warnings come up a second time in this pass and have already been reported, so they
  // are thrown away.
  const WindowSettings settings = WindowSettingsFrom(entries, unused);

  // Without the text there is nothing to edit, and writing would replace a file that could not be
  // read.
  if (text && !line.settings.empty()) {
    std::string updated = *text;
    for (const SettingsEntry& e : line.settings) updated = WithSetting(updated, e.key, e.value);
    // A failed write only adds a message; the choices still hold for this run.
    if (updated != *text && !WriteSettingsFile(file, updated, error)) messages.push_back(error);
  }
  return settings;
}

bool RememberSettings(const std::filesystem::path& file, const std::vector<SettingsEntry>& entries,
                      std::string& error) {
  // Read again at each call, so the edits below go into the file's present contents and not into
  // the text loaded at the start.
  const std::optional<std::string> text = ReadSettingsFile(file, error);
  if (!text) {
    error += "; nothing is written into it";
    return false;
  }
  std::string updated = *text;
  for (const SettingsEntry& e : entries) updated = WithSetting(updated, e.key, e.value);
  // Saying the same settings again counts as success and does not touch the file.
  if (updated == *text) return true;
  return WriteSettingsFile(file, updated, error);
}

namespace {

// A choice the command line gives as --KEY VALUE for a key of the settings
// file, kept as the settings line it makes.
bool TakeSetting(CommandLine& line, std::string_view key, std::string_view value) {
  // The key must have a row in kSettingKeys, because the result of FindKey is used without a null
  // check. The options below pass only such keys. False means the value is not one the key takes,
  // and nothing is stored.
  if (!FindKey(key)->valid(value)) return false;
  // Stored in lower case, so --scaling Sharp reaches the settings file as "sharp".
  line.settings.push_back({std::string(key), Lower(value), 0});
  return true;
}

// --fullscreen and --window take no value of their own and set the same key to "on" and "off".
// Entries are kept in the order given, so the last of the two on the command line decides.
const CommandOption<CommandLine> kWindowOptions[] = {
    GameDataOption<CommandLine>(),
    {.name = "--fullscreen",
     .help = "start covering the whole display",
     .take = [](CommandLine& line, std::string_view) { return TakeSetting(line, kFullscreenKey, "on"); }},
    {.name = "--window",
     .help = "start in a window (the default)",
     .take = [](CommandLine& line, std::string_view) { return TakeSetting(line, kFullscreenKey, "off"); }},
    {.name = "--scaling",
     .valueName = "sharp|integer",
     .values = kScalingValues,
     .help = "sharp: the largest 4:3 picture that fits, each pixel blown up by whole factors and the result "
             "shrunk to the window in one smooth pass (the default); integer: whole multiples only, every pixel "
             "exactly the same block of window pixels",
     .take = [](CommandLine& line, std::string_view v) { return TakeSetting(line, kScalingKey, v); }},
    {.name = "--aspect",
     .valueName = "on|off",
     .values = kOnOffValues,
     .help = "on: the 4:3 of the old monitor (the default); off: square pixels",
     .take = [](CommandLine& line, std::string_view v) { return TakeSetting(line, kAspectKey, v); }},
    GameRecordOption<CommandLine>(),
    GameFreshStartOption<CommandLine>(),
    {.name = "--count-presents",
     .help = "write a line to standard error for every picture shown and every key taken in, for measuring the "
             "window",
     .take =
         [](CommandLine& line, std::string_view) {
           // Kept as a flag and not as a settings entry, so it holds for this run only and never
           // reaches the file.
           line.countPresents = true;
           return true;
         }},
};

// The epilogue names the options that go through TakeSetting; keep it in step when another option
// starts to be remembered.
const CommandLineTable<CommandLine> kWindowCommandLine = {
    .program = "marrowdeep",
    .summary = "Plays Marrowdeep in a window.",
    .options = kWindowOptions,
    .epilogue = "The choices of --fullscreen, --window, --scaling and --aspect are remembered\n"
                "in the settings file, ${XDG_CONFIG_HOME:-~/.config}/marrowdeep/settings.conf,\n"
                "with the window's size and place and the gamepad's repeat.\n",
};

}  // namespace

const CommandLineTable<CommandLine>& WindowCommandLineTable() { return kWindowCommandLine; }
