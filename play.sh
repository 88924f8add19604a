#!/usr/bin/env bash
# Installs what is missing, builds the game and the screenshot tool, starts the game.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target klondike klondike_shot
exec ./build/release/app/klondike "$@"
