#!/usr/bin/env bash
# Makes sure the Debian packages the build and tests need are present:
# installs them when run as root, otherwise names the command to run.
set -u
packages=(cmake g++ make ninja-build libgtest-dev libncurses-dev tmux unrtf groff-base dpkg-dev)
packages+=(tidy chromium)  # lst2html: page checks and the browser test
if [ "${WITH_BENCH:-0}" = 1 ]; then packages+=(hyperfine libbenchmark-dev time); fi
if [ "${WITH_FUZZ:-0}" = 1 ]; then packages+=(clang libclang-rt-14-dev); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" = 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq "${missing[@]}" >/dev/null || {
    echo "Package installation failed" >&2; exit 1; }
else
  echo "Missing packages. Run:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
