/*
 * Turns map source text into MapSource records and checks the finished set. ReadMapSource walks
 * the lines with one index that it hands on to the legend and map readers, so that it resumes
 * behind what they took. Each file starts with an empty legend, which must stand above the maps
 * that use it. Good maps are appended to `maps`; CheckMapSet belongs after the last file, when
 * that list is complete.
 */
#include "tools/content/map_source.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "areas/area_record.h"
#include "tools/content/legend_and_grid.h"

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

std::optional<int> ResolveTile(const Word& value, const SourcePlace& at, Diagnostics& diagnostics) {
  int tile = 0;
  if (!ParseInteger(value.text, tile)) {
    diagnostics.Error(at, "a map legend gives a tile number, not '" + value.text + "'");
    return std::nullopt;
  }
  // Both limits are allowed: -9 and 99 pass, -10 and 100 are reported.
  if (tile < kLowestTile || tile > kHighestTile) {
    diagnostics.Error(at, "tile number " + value.text + " is outside -9..99");
    return std::nullopt;
  }
  return tile;
}

void ReadMapHeader(const SourceFile& file, std::size_t& index, const std::vector<Word>& words,
                   const Legend<int>& legend, std::vector<MapSource>& maps, Diagnostics& diagnostics) {
  // The caller has already stepped past the header, so it is the line before `index`, which must
  // be at least 1.
  const SourceLine& header = file.lines[index - 1];
  auto place = [&](int column) { return PlaceOf(file, header.number, column); };
  if (words.size() != 3) {
    diagnostics.Error(place(1), "map header is: map NAME COLUMNSxROWS");
    return;
  }
  MapSource map;
  map.name = words[1].text;
  map.at = place(words[1].column);
  if (!ParseSize(words[2].text, map.columns, map.rows)) {
    diagnostics.Error(place(words[2].column), "map size must be COLUMNSxROWS, e.g. 40x31");
    return;
  }
  if (map.columns < 1 || map.columns > kMaxMapCount || map.rows < 1 || map.rows > kMaxMapCount) {
    diagnostics.Error(place(words[2].column), "a map has 1..85 columns and 1..85 rows, not " + words[2].text);
    return;
  }
  // The grid is read before the name is judged, so the rows of an unknown map are still checked
  // and not left for ReadMapSource to trip over.
  const bool gridComplete = ReadGrid(file, index, header, "map '" + map.name + "'", map.columns, map.rows, legend,
                                     map.tiles, diagnostics);
  const auto known = KnownMapNames();
  if (std::find(known.begin(), known.end(), map.name) == known.end()) {
    // Comparing without case only serves the hint in the message; a name that differs in case
    // alone is still rejected.
    const auto spelt = std::find_if(known.begin(), known.end(),
                                    [&](const std::string& k) { return Lower(k) == Lower(map.name); });
    diagnostics.Error(map.at, "unknown map '" + map.name + "'" +
                                  (spelt != known.end() ? " (the game's file is '" + *spelt + ".map')" : ""));
    return;
  }
  if (gridComplete) maps.push_back(std::move(map));
}

}  // namespace

std::vector<std::string> KnownMapNames() {
  std::vector<std::string> names;
  for (const AreaRecord& area : AllAreaRecords()) {
    if (area.mapFile.empty()) continue;
    // Cuts the extension, so "town1.map" becomes "town1".
    std::string name(area.mapFile.substr(0, area.mapFile.rfind('.')));
    // Areas may share a map file; its name is listed once, at its first place in the records.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

void ReadMapSource(const SourceFile& file, std::vector<MapSource>& maps, Diagnostics& diagnostics) {
  Legend<int> legend;
  std::size_t index = 0;
  while (index < file.lines.size()) {
    const SourceLine& line = file.lines[index++];
    // Must come before words[0] is used, as a blank line has no words.
    if (IsBlankOrComment(line.text)) continue;
    const auto words = WordsOf(line.text);
    if (words[0].text == "legend" && words.size() == 1) {
      ReadLegend(file, index, legend, diagnostics, ResolveTile);
    } else if (words[0].text == "map") {
      ReadMapHeader(file, index, words, legend, maps, diagnostics);
    } else {
      diagnostics.Error(PlaceOf(file, line.number, words[0].column),
                        "expected 'legend' or 'map', found '" + words[0].text + "'");
    }
  }
}

void CheckMapSet(const std::vector<MapSource>& maps, bool requireAll, Diagnostics& diagnostics) {
  std::map<std::string, SourcePlace> firstAt;
  for (const MapSource& map : maps) {
    // emplace keeps the first entry, so a third definition also points to the first and not to the
    // second.
    const auto [it, fresh] = firstAt.emplace(map.name, map.at);
    if (!fresh) diagnostics.Error(map.at, "map '" + map.name + "' is already defined at " + FormatPlace(it->second));
  }
  if (!requireAll) return;
  for (const std::string& name : KnownMapNames()) {
    // No source line can be blamed for a map that is absent, hence the bare folder name with line
    // and column 0.
    if (!firstAt.count(name)) diagnostics.Error(SourcePlace{"maps", 0, 0}, "the map '" + name + "' is not defined");
  }
}
