#include "platform/sdl/window_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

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
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < low || n > high) return std::nullopt;
  return n;
}

// Two whole numbers with a separator between them: "1088x816", "96,72".
std::optional<std::pair<int, int>> NumberPair(std::string_view text, char separator, int low, int high) {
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
  const auto pair = NumberPair(v, ',', -32768, 32767);
  if (!pair) return std::nullopt;
  return WindowPosition{pair->first, pair->second};
}

std::optional<int> DelayValue(std::string_view v) {
  return Number(v, kPadRepeatDelayMinMillis, kPadRepeatDelayMaxMillis);
}
std::optional<int> RateValue(std::string_view v) { return Number(v, kPadRepeatRateMin, kPadRepeatRateMax); }

// One key of the settings file: the values it takes, as the messages name
// them, whether a value is one of them, how it applies, and whether the
// command line sets it as --KEY VALUE.
struct KeyInfo {
  std::string_view key;
  std::string_view values;
  bool (*valid)(std::string_view);
  void (*apply)(WindowSettings&, std::string_view);
  bool option;
};

const KeyInfo kSettingKeys[] = {
    {kScalingKey, "sharp or integer", [](std::string_view v) { return ScalingValue(v).has_value(); },
     [](WindowSettings& s, std::string_view v) { s.scaling.scaling = *ScalingValue(v); }, true},
    {kAspectKey, "on or off", [](std::string_view v) { return OnOffValue(v).has_value(); },
     [](WindowSettings& s, std::string_view v) { s.scaling.aspectCorrection = *OnOffValue(v); }, true},
    {kFullscreenKey, "on or off", [](std::string_view v) { return OnOffValue(v).has_value(); },
     [](WindowSettings& s, std::string_view v) { s.fullscreen = *OnOffValue(v); }, false},
    {kWindowSizeKey, "WIDTHxHEIGHT (at least 320x240)", [](std::string_view v) { return SizeValue(v).has_value(); },
     [](WindowSettings& s, std::string_view v) { s.size = SizeValue(v); }, false},
    {kWindowPositionKey, "X,Y", [](std::string_view v) { return PositionValue(v).has_value(); },
     [](WindowSettings& s, std::string_view v) { s.position = PositionValue(v); }, false},
    {kPadRepeatDelayKey, "milliseconds from 100 to 2000", [](std::string_view v) { return DelayValue(v).has_value(); },
     [](WindowSettings& s, std::string_view v) { s.padRepeat.delayMillis = *DelayValue(v); }, false},
    {kPadRepeatRateKey, "repeats per second from 1 to 60", [](std::string_view v) { return RateValue(v).has_value(); },
     [](WindowSettings& s, std::string_view v) { s.padRepeat.ratePerSecond = *RateValue(v); }, false},
};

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
    entries.push_back({std::string(kWindowSizeKey),
                       std::to_string(settings.size->width) + "x" + std::to_string(settings.size->height), 0});
  }
  if (settings.position) {
    entries.push_back({std::string(kWindowPositionKey),
                       std::to_string(settings.position->x) + "," + std::to_string(settings.position->y), 0});
  }
  entries.push_back({std::string(kFullscreenKey), settings.fullscreen ? "on" : "off", 0});
  return entries;
}

WindowSettings LoadWindowSettings(const std::filesystem::path& file, const CommandLine& line,
                                  std::vector<std::string>& messages) {
  std::string error;
  const std::optional<std::string> text = ReadSettingsFile(file, error);
  if (!text) messages.push_back(error + "; the defaults are used and the file is left as it is");

  std::vector<SettingsEntry> entries;
  if (text) {
    ParsedSettings parsed = ParseSettings(*text);
    std::vector<SettingsProblem> problems = std::move(parsed.problems);
    entries = std::move(parsed.entries);
    WindowSettingsFrom(entries, problems);  // adds the unknown keys and values
    std::stable_sort(problems.begin(), problems.end(),
                     [](const SettingsProblem& a, const SettingsProblem& b) { return a.line < b.line; });
    for (const SettingsProblem& p : problems) {
      messages.push_back(file.string() + " line " + std::to_string(p.line) + ": " + p.text);
    }
  }
  entries.insert(entries.end(), line.settings.begin(), line.settings.end());
  std::vector<SettingsProblem> unused;  // the command line's values are valid
  const WindowSettings settings = WindowSettingsFrom(entries, unused);

  if (text && !line.settings.empty()) {
    std::string updated = *text;
    for (const SettingsEntry& e : line.settings) updated = WithSetting(updated, e.key, e.value);
    if (updated != *text && !WriteSettingsFile(file, updated, error)) messages.push_back(error);
  }
  return settings;
}

bool RememberSettings(const std::filesystem::path& file, const std::vector<SettingsEntry>& entries,
                      std::string& error) {
  const std::optional<std::string> text = ReadSettingsFile(file, error);
  if (!text) {
    error += "; nothing is written into it";
    return false;
  }
  std::string updated = *text;
  for (const SettingsEntry& e : entries) updated = WithSetting(updated, e.key, e.value);
  if (updated == *text) return true;
  return WriteSettingsFile(file, updated, error);
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      line.help = true;
      continue;
    }
    if (arg == "--version") {
      line.version = true;
      continue;
    }
    if (arg == "--count-presents") {
      line.countPresents = true;
      continue;
    }
    if (arg == "--fullscreen" || arg == "--window") {
      line.settings.push_back({std::string(kFullscreenKey), arg == "--fullscreen" ? "on" : "off", 0});
      continue;
    }
    // --NAME VALUE or --NAME=VALUE for the options that take a value.
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const bool takesPath = name == "--data" || name == "--record";
    const KeyInfo* info = name.starts_with("--") ? FindKey(std::string_view(name).substr(2)) : nullptr;
    if (info != nullptr && !info->option) info = nullptr;
    if (info == nullptr && !takesPath) {
      error = "unknown option " + Quoted(arg) + " (marrowdeep --help lists the options)";
      return std::nullopt;
    }
    const std::string_view wanted = takesPath ? (name == "--data" ? "a folder" : "a file name") : info->values;
    std::string value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      error = name + " needs a value: " + std::string(wanted);
      return std::nullopt;
    }
    if (takesPath) {
      if (value.empty()) {
        error = name + " needs a value: " + std::string(wanted);
        return std::nullopt;
      }
      (name == "--data" ? line.dataFolder : line.recordFile) = std::filesystem::path(value);
      continue;
    }
    if (!info->valid(value)) {
      error = name + " takes " + std::string(info->values) + ", not " + Quoted(value);
      return std::nullopt;
    }
    line.settings.push_back({std::string(info->key), Lower(value), 0});
  }
  return line;
}

std::string UsageText() {
  return "Usage: marrowdeep [OPTION]...\n"
         "Plays Marrowdeep in a window.\n"
         "\n"
         "  --data DIR               the game's data folder (found by itself otherwise)\n"
         "  --fullscreen             start covering the whole display\n"
         "  --window                 start in a window (the default)\n"
         "  --scaling sharp|integer  sharp: the largest picture that fits, pixels kept\n"
         "                           sharp (the default); integer: whole multiples of\n"
         "                           each pixel only\n"
         "  --aspect on|off          on: the 4:3 of the old monitor (the default);\n"
         "                           off: square pixels\n"
         "  --record FILE            write the session as a replay script to FILE, for\n"
         "                           marrowdeep-replay FILE (it holds the hero's name);\n"
         "                           FILE must not exist yet\n"
         "  --count-presents         print a line on standard error for every picture\n"
         "                           shown and every key taken in\n"
         "  --version                print the version and stop\n"
         "  --help                   show this help\n"
         "\n"
         "The choices of --fullscreen, --window, --scaling and --aspect are remembered\n"
         "in the settings file, ${XDG_CONFIG_HOME:-~/.config}/marrowdeep/settings.conf,\n"
         "with the window's size and place and the gamepad's repeat.\n";
}

std::string VersionText() { return "marrowdeep " MARROWDEEP_VERSION "\n"; }
