#!/usr/bin/env bash
# Installs what is missing, builds, runs every test; then, when clang is there, builds the fuzz targets
# and runs each for a few seconds (FUZZ_SECONDS, default 5) from its seeds. Exits non-zero on any
# failure, a fuzz target's finding included.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
preset="${PRESET:-release}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
ctest --preset "$preset"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz targets skipped: no clang++"
  exit 0
fi
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset fuzz "${launcher[@]}" >/dev/null
cmake --build --preset fuzz
for target in ini parsers launch cloud_merge; do
  work="$(mktemp -d)"
  dict="fuzz/$target.dict"
  [ -f "$dict" ] || dict=fuzz/save_file.dict
  if ! "build/fuzz/fuzz/fuzz_$target" -max_total_time="${FUZZ_SECONDS:-5}" -artifact_prefix=build/fuzz/ \
      -dict="$dict" "$work" "fuzz/corpus/$target" >"$work.log" 2>&1; then
    tail -40 "$work.log"
    echo "fuzz_$target found a fault; the input is in build/fuzz/"
    exit 1
  fi
  echo "fuzz_$target: $(grep -o 'Done [0-9]* runs' "$work.log" || echo done)"
  rm -rf "$work" "$work.log"
done
