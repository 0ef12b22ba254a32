#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test. Extra
# arguments go to cmake (-DVNS_SANITIZE=ON for a sanitizer build in its own BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build} bash scripts/build.sh -DVNS_WERROR=ON "$@"
build_dir=${BUILD_DIR:-build}
bash scripts/check-format.sh
# A hung test fails after five minutes instead of holding the run.
ctest --test-dir "$build_dir" --output-on-failure -j2 --timeout 300
# The Debian package: lintian, AppStream, contents, dependencies, a render from the unpacked tree.
bash scripts/check-package.sh "$build_dir"
