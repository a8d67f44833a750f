#!/usr/bin/env bash
# Shared set-up of ./run and ./test: installs the Debian packages that are missing (only those), the npm
# packages when package-lock.json has changed, then configures and builds one build folder.
#   tools/setup.sh BUILD_DIR [cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
shift

packages=(build-essential cmake ninja-build pkg-config clang clang-format clang-tidy libclang-rt-14-dev
          qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-translations-l10n libgl1-mesa-dev
          libcurl4-openssl-dev libsqlite3-dev sqlite3 libgdal-dev nlohmann-json3-dev libcli11-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          chromium python3 python3-pyftpdlib python3-openssl openssh-server xvfb xauth time desktop-file-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node.js may come from elsewhere than Debian (with npm inside); only a missing command asks for Debian's.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if ((${#missing[@]})); then
  echo "== installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cd "$root"
if ! cmp -s package-lock.json node_modules/.package-lock.json.stamp 2>/dev/null; then
  echo "== npm ci"
  npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json node_modules/.package-lock.json.stamp
fi

generator=()
command -v ninja >/dev/null && [ ! -f "$build/Makefile" ] && generator=(-G Ninja)
cmake -S "$root" -B "$build" "${generator[@]}" "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
