#!/usr/bin/env bash
# The layer check passes on the tree as it is and fails on an include planted to run back up, on a
# folder the README does not order, and without the README's line.
set -u
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

fresh() {
  rm -rf "$tmp/tree"
  mkdir -p "$tmp/tree"
  cp "$src/README.md" "$tmp/tree/"
  cp -r "$src/game" "$tmp/tree/"
}

fresh
"$src/tools/check_layers" "$tmp/tree" >/dev/null 2>&1 || fail "the tree as it is should pass"

fresh
echo '#include "game/scenes/scene_list.h"' >>"$tmp/tree/game/state/run_state.h"
out=$("$src/tools/check_layers" "$tmp/tree" 2>&1) && fail "an include from state up to scenes should fail"
grep -q "game/state/run_state.h:.*'state' includes 'scenes'" <<<"$out" || fail "the line should name the file and both folders: $out"

fresh
echo '#include "game/race/game_play_controller.h"' >>"$tmp/tree/game/hud/ui_control.cpp"
"$src/tools/check_layers" "$tmp/tree" >/dev/null 2>&1 && fail "hud including race should fail"

fresh
mkdir -p "$tmp/tree/game/extras" && echo '#pragma once' >"$tmp/tree/game/extras/x.h"
"$src/tools/check_layers" "$tmp/tree" >/dev/null 2>&1 && fail "a folder outside the README's layers should fail"

fresh
sed -i '/^Game layers, bottom to top:/d' "$tmp/tree/README.md"
"$src/tools/check_layers" "$tmp/tree" >/dev/null 2>&1 && fail "a README without the layers line should fail"

echo "check_layers: all cases behave"
