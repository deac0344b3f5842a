/*
 * Keeps a fixed table of the views that matter on each map and hands it out whole as a read-only
 * span. A row sorts its views into arrivals, steps and talks, and IsAreaChange then splits the
 * steps by their label into those that lead elsewhere and those that leave the hero in place. The
 * positions are written out here apart from the trigger lists of the area files, so a trigger
 * moved there has to be moved here too.
 */
#include "areas/places.h"

namespace {

const std::vector<AreaPlaces>& Table() {
  // Each position gives viewY before viewX, the reverse of column and row: {24, 3, "exit"} puts
  // the hero on column 13, row 30. The three lists are told apart only by their order, so an area
  // without talks still shows an empty one. Area 12 has two rows, one for each map, so the area
  // number alone does not pick out a row.
  static const std::vector<AreaPlaces> table = {
      {1, "town1.map",
       {{3, 3, "new game"}, {22, 3, "from the overworld"}, {10, 15, "inn bed"}},
       {{24, 3, "exit"}, {24, 4, "exit"}},
       {{7, -4, "not supposed to be here"}, {22, -8, "standing here"}, {9, 8, "inn"}, {3, 26, "rumours"},
        {20, 26, "passer-by"}, {21, 5, "town sign"}, {9, -5, "armour shop"}}},
      {2, "",
       {{73, 41, "from the dwarf cave"}, {0, 23, "from the gold caves"}, {31, 11, "from the castle town"},
        {1, -3, "from the first town"}, {42, 0, "from the second town"}, {28, 36, "from the woods"}},
       {{4, -2, "first bridge notice"}, {17, 4, "second bridge notice"}, {-1, 23, "gold caves"},
        {-1, -3, "first town"}, {43, 1, "second town"}, {27, 36, "woods"}, {73, 42, "dwarf cave"}},
       {{7, 9, "signpost"}}},
      {3, "Town2.map",
       {{21, 16, "from the overworld"}},
       {{24, 16, "exit"}, {24, 17, "exit"}},
       {{2, -6, "herb shop"}, {8, 10, "book of herbs"}, {4, 5, "map seller"}, {8, 4, "map display"},
        {6, 4, "silent townsman"}, {6, 10, "silent townsman"}, {20, -3, "ferryman"}, {21, -4, "ferryman"},
        {20, 18, "town sign"}, {20, 11, "worried villager"}}},
      {4, "Cave1.map",
       {{23, 27, "from the overworld"}, {8, 26, "pushed back from the door"}},
       {{24, 27, "exit"}, {7, 26, "locked door"}},
       {{-3, 13, "trapped worker"}}},
      {5, "Cave1b.map",
       {{23, 27, "from the overworld"}},
       {{24, 27, "exit"}},
       {{21, 10, "grateful worker"}, {19, 26, "grateful worker"}}},
      {6, "woods1.map",
       {{47, 3, "from the overworld"}},
       {{48, 3, "exit"}, {48, 4, "exit"}},
       {{42, 23, "sign"}}},
      {7, "ctown.map",
       {{-4, 16, "from the castle"}, {10, 38, "from the graveyard"}, {11, 38, "from the graveyard"}},
       {{-5, 15, "castle gate"}, {-5, 16, "castle gate"}, {-5, 17, "castle gate"}, {-5, 18, "castle gate"},
        {24, 15, "to the overworld"}, {24, 16, "to the overworld"}, {24, 17, "to the overworld"},
        {24, 18, "to the overworld"}, {10, 39, "graveyard path"}, {11, 39, "graveyard path"}},
       {{15, 19, "rumours"}, {13, 29, "townsman"}, {10, 35, "graveyard sign"}}},
      {8, "casmain.map",
       {{21, 16, "from the castle town"}, {17, 15, "from the inner castle"}},
       {{16, 14, "inner castle"}, {16, 15, "inner castle"}, {16, 16, "inner castle"},
        {24, 14, "castle town"}, {24, 15, "castle town"}, {24, 16, "castle town"}},
       {}},
      {9, "castle1.map",
       {{23, 15, "from the castle"}},
       {{24, 14, "castle"}, {24, 15, "castle"}, {24, 16, "castle"}},
       {}},
      {10, "cave2.map",
       {{15, -7, "from the overworld"}},
       {{14, -8, "to the overworld"}, {15, -8, "to the overworld"}, {9, 20, "dwarf city"}, {10, 20, "dwarf city"}},
       {}},
      {12, "dwcit.map",
       {{21, -7, "from the dwarf cave"}, {22, -7, "from the dwarf cave"}},
       {{7, -8, "to the castle town"}, {8, -8, "to the castle town"}},
       {}},
      {12, "gravey.map",
       {{7, -7, "from the castle town"}, {8, -7, "from the castle town"}},
       {{7, -8, "to the castle town"}, {8, -8, "to the castle town"}},
       {}},
      {kTitleBackdropArea, "ma.map", {{3, 3, "title backdrop"}}, {}, {}},
  };
  return table;
}

}  // namespace

// The span points into the static table, which is not changed once built, so callers may keep it.
std::span<const AreaPlaces> AllAreaPlaces() { return Table(); }

// Meant for entries of a steps list: an arrival or talk label would also come out as true.
bool IsAreaChange(const ViewPosition& step) {
  // The labels are compared letter for letter, and whatever is not named here counts as a change:
  // "exit" gives true, "locked door" false. Renaming one of these three in the table, or adding
  // another step that leaves the hero where he is, means changing this line as well.
  return step.label != "first bridge notice" && step.label != "second bridge notice" && step.label != "locked door";
}
