#!/usr/bin/env bash
# Installs what is missing, builds and starts the editor (arguments go to it).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target vizmo vizmo-cli
exec ./build/src/vizmo "$@"
