#!/usr/bin/env bash
# Fails when a tracked C or C++ file (the program, its tests, fuzz targets and bench floors)
# differs from .clang-format, and shows where. `clang-format -i FILE` formats a file.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh clang-format
if ! git ls-files -z -- '*.c' '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror; then
  echo "check-format: the files above differ from .clang-format (clang-format -i FILE)" >&2
  exit 1
fi
