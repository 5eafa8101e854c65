#!/usr/bin/env bash
# Installs what is missing on Debian 12, builds, and runs every test through CTest.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages
build
cd "$BUILD"
if [[ -z "${DISPLAY:-}" ]]; then
  # Screenshot tests need an X server; give the whole run one.
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)"
fi
exec ctest --output-on-failure -j "$(nproc)"
