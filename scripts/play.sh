#!/usr/bin/env bash
# Installs what is missing on Debian 12, builds, and starts the game. Extra arguments go to the game.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages
build
exec "$BUILD/app/spintops" "$@"
