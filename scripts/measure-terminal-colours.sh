#!/usr/bin/env bash
# How near marrowdeep-term's 256- and 16-colour pictures come to the game's
# own colours, for the title, the menu, the first town, the status screen and
# a battle: the mean error per channel, the mean change of hue and the share
# of coloured pixels turned grey (tests/terminal/colour_figures.cpp).
#   scripts/measure-terminal-colours.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
cmake --build "$build" --target terminal_colour_figures >/dev/null
"$build/tests/terminal/terminal_colour_figures"
