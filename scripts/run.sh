#!/usr/bin/env bash
# Installs what is missing, builds, and starts the designer window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
build_dir=${BUILD_DIR:-build}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat <<MSG
No display found: the designer window needs a desktop session (or run it under Xvfb:
  xvfb-run -a $build_dir/src/gui/vnstampary).
Seals can be made without a display:
  $build_dir/src/cli/vnstampary-cli render -o seal.png
MSG
  exit 0
fi
exec "$build_dir/src/gui/vnstampary"
