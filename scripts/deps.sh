#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when one is missing.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config python3 libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev qt6-multimedia-dev libgl-dev libcanberra-dev libxcb1-dev locales)
# Reminder e-mail over SMTP, and the local peers its tests send to.
packages+=(libcurl4-openssl-dev python3-aiosmtpd openssl msmtp-mta)
# Validating, documenting and packaging the installed program.
packages+=(desktop-file-utils appstream lintian man-db dpkg-dev file)
# The HTTP tests' proxy peer.
packages+=(tinyproxy)
# Passwords in the desktop's keyring, and the private Secret Service its tests start.
packages+=(qtkeychain-qt6-dev gnome-keyring libsecret-tools dbus)
# Keeping the code in its committed format.
packages+=(clang-format)
if [ "${1:-}" = "--fuzz" ]; then packages+=(clang-14 libclang-rt-14-dev); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
