/*
 * Writes the game's state as one JSON object. StateLineFields gathers pairs of a name and a value
 * that is already JSON text, in a fixed order; StateLine joins them into the line, while a caller
 * that wants single fields can take the pairs themselves. Screen rows and the hero's texts are
 * turned from CP437 into UTF-8 before they are quoted.
 */
#include "session/state_line.h"

#include <cstdio>
#include <vector>

#include "game/game.h"
#include "platform/charset/charset.h"

namespace {

// A JSON string literal of UTF-8 text.
std::string Quoted(std::string_view utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default:
        // The cast matters where char is signed: the bytes of a UTF-8 character above 0x7F would
        // be negative there and be escaped as control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

// Builds one JSON object, keeping its fields by name for lookups.
class JsonObject {
 public:
  // `rawValue` goes into the object as it stands, so it must be valid JSON already; a name given
  // twice is kept twice.
  JsonObject& Field(std::string_view name, const std::string& rawValue) {
    fields_.emplace_back(std::string(name), rawValue);
    return *this;
  }
  JsonObject& Number(std::string_view name, int value) { return Field(name, std::to_string(value)); }
  JsonObject& Text(std::string_view name, std::string_view cp437) { return Field(name, Quoted(Cp437ToUtf8(cp437))); }
  const StateFields& Fields() const { return fields_; }
  std::string Close() const { return JoinObject(fields_); }

 private:
  StateFields fields_;
};

JsonObject PlayerJson(const PlayerRecord& p) {
  // The chain works on a temporary; what is returned is a copy made before that goes away.
  return JsonObject()
      .Text("Name", p.Name)
      .Number("Hp", p.Hp)
      .Number("MaxHp", p.MaxHp)
      .Number("Mp", p.Mp)
      .Number("MaxMp", p.MaxMp)
      .Number("AttackStrength", p.AttackStrength)
      .Number("DefenceStrength", p.DefenceStrength)
      .Text("WeaponName", p.WeaponName)
      .Text("ArmourName", p.ArmourName)
      .Number("Level", p.Level)
      .Number("Exp", p.Exp)
      .Number("NextLevelExp", p.NextLevelExp)
      .Number("ForNextLevel", p.ForNextLevel)
      .Number("Gold", p.Gold)
      .Number("GreenHerbs", p.GreenHerbs)
      .Number("RedHerbs", p.RedHerbs)
      .Number("BlueHerbs", p.BlueHerbs)
      .Number("RedPotions", p.RedPotions)
      .Number("Poisoned", p.Poisoned)
      .Number("HasKey", p.HasKey)
      .Number("SnakeSlain", p.SnakeSlain);
}

std::string ModeName(ScreenMode mode) {
  switch (mode) {
    case ModeGraphics256: return "graphics256";
    case ModeGraphics16: return "graphics16";
    case ModeText80: return "text80";
  }
  return "";
}

std::string TextRows(const ScreenState& s) {
  std::string rows = "[";
  const int columns = TextColumns(s);
  for (int row = 0; row < kTextRows; ++row) {
    std::string line;
    // Rows lie kMaxTextColumns cells apart even when the mode shows fewer columns, so the stride
    // is not `columns`.
    for (int col = 0; col < columns; ++col) line += static_cast<char>(s.text[static_cast<std::size_t>(row) * kMaxTextColumns + col].ch);
    rows += (row ? "," : "") + Quoted(Cp437ToUtf8(line));
  }
  return rows + "]";
}

std::string WaitingChain(const Machine& m) {
  std::string list = "[";
  for (std::size_t i = 0; i < m.waiting.size(); ++i) list += (i ? "," : "") + Quoted(m.waiting[i]);
  return list + "]";
}

}  // namespace

std::string JoinObject(const StateFields& fields) {
  std::string text = "{";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Only the name is quoted here; a value that is text brings its own quotes.
    text += (i ? "," : "") + Quoted(fields[i].first) + ":" + fields[i].second;
  }
  return text + "}";
}

StateFields StateLineFields(const Game& g, bool ended, std::optional<int> exitCode) {
  const JsonObject player = PlayerJson(g.PlayerState);
  // Fields() gives a reference into the temporary object, so `fields` must be a copy: the
  // temporary is gone after this statement.
  StateFields fields = JsonObject()
      .Number("AreaId", g.AreaId)
      .Number("ViewY", g.ViewY)
      .Number("ViewX", g.ViewX)
      .Number("Facing", g.Facing)
      .Number("StepFrame", g.StepFrame)
      .Number("RedrawOnKey", g.RedrawOnKey)
      .Number("MapBought", g.MapBought)
      .Number("BridgeNoticeShown", g.BridgeNoticeShown)
      .Number("SecondBridgeNoticeShown", g.SecondBridgeNoticeShown)
      .Number("MonsterHp", g.MonsterHp)
      .Field("PlayerState", player.Close())
      .Field("mode", "\"" + ModeName(g.screen.mode) + "\"")
      .Field("text", TextRows(g.screen))
      .Field("waiting", WaitingChain(g))
      .Field("ended", ended ? "true" : "false")
      .Field("exitCode", exitCode ? std::to_string(*exitCode) : "null")
      .Fields();
  // The hero's record can also be looked up field by field.
  for (const auto& [name, value] : player.Fields()) fields.emplace_back("PlayerState." + name, value);
  return fields;
}

std::string StateLine(const Game& g, bool ended, std::optional<int> exitCode) {
  StateFields fields = StateLineFields(g, ended, exitCode);
  // The line holds the record once, as the nested `PlayerState` object; the dot in the prefix
  // keeps that field while `PlayerState.Hp` and its like go.
  std::erase_if(fields, [](const auto& field) { return field.first.starts_with("PlayerState."); });
  return JoinObject(fields);
}
