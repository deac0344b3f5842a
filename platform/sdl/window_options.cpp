#include "platform/sdl/window_options.h"

#include <algorithm>
#include <cctype>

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

// One key the window reads: the values it takes, as the messages name them,
// and whether a value is one of them.
struct KeyInfo {
  std::string_view key;
  std::string_view values;
  bool (*valid)(std::string_view);
};

const KeyInfo kKeys[] = {
    {kScalingKey, "sharp or integer", [](std::string_view v) { return ScalingValue(v).has_value(); }},
    {kAspectKey, "on or off", [](std::string_view v) { return OnOffValue(v).has_value(); }},
};

const KeyInfo* FindKey(std::string_view key) {
  for (const KeyInfo& k : kKeys) {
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
    if (e.key == kScalingKey) settings.scaling.scaling = *ScalingValue(e.value);
    if (e.key == kAspectKey) settings.scaling.aspectCorrection = *OnOffValue(e.value);
  }
  return settings;
}

WindowSettings LoadWindowSettings(const std::filesystem::path& file, const CommandLine& line,
                                  std::vector<std::string>& messages) {
  std::string error;
  const std::optional<std::string> text = ReadSettingsFile(file, error);
  if (!text) messages.push_back(error);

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

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      line.help = true;
      continue;
    }
    if (arg == "--count-presents") {
      line.countPresents = true;
      continue;
    }
    // --KEY VALUE or --KEY=VALUE for the keys of the settings file.
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const KeyInfo* info = name.starts_with("--") ? FindKey(std::string_view(name).substr(2)) : nullptr;
    if (info == nullptr) {
      error = "unknown option " + Quoted(arg) + " (marrowdeep --help lists the options)";
      return std::nullopt;
    }
    std::string value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      error = name + " needs a value: " + std::string(info->values);
      return std::nullopt;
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
         "  --scaling sharp|integer  sharp: the largest picture that fits, pixels kept\n"
         "                           sharp (the default); integer: whole multiples of\n"
         "                           each pixel only\n"
         "  --aspect on|off          on: the 4:3 of the old monitor (the default);\n"
         "                           off: square pixels\n"
         "  --count-presents         print a line on standard error for every picture\n"
         "                           shown and every key taken in\n"
         "  --help                   show this help\n"
         "\n"
         "A --scaling or --aspect given here is remembered in the settings file,\n"
         "${XDG_CONFIG_HOME:-~/.config}/marrowdeep/settings.conf.\n";
}
