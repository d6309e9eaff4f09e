# Shared by the project's scripts: where things are, and installing what is missing.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="$(nproc 2>/dev/null || echo 2)"

# Installs the Debian packages that are missing (apt-get as root, sudo otherwise).
# With "optional" first, a failure is reported and the script goes on.
ensure_packages() {
  local optional=""
  if [ "${1:-}" = "optional" ]; then optional=1; shift; fi
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "zentclog: missing packages: ${missing[*]} (install them as root)" >&2
      [ -n "$optional" ] && return 0 || return 1
    fi
  fi
  echo "zentclog: installing ${missing[*]}" >&2
  if ! $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >/dev/null; then
    $sudo apt-get update -q >/dev/null 2>&1 || true
    if ! $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >/dev/null; then
      echo "zentclog: could not install ${missing[*]}" >&2
      [ -n "$optional" ] && return 0 || return 1
    fi
  fi
}

BUILD_PACKAGES=(cmake g++ ninja-build)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev tmux groff-base bash-completion python3)
# A station of several positions: the MQTT client library to build (and
# OpenSSL's headers, to say why TLS failed), a broker that the tests start
# for themselves, and openssl to make the test CA and certificates.
BUILD_PACKAGES+=(pkg-config libmosquitto-dev libssl-dev)
TEST_PACKAGES+=(mosquitto openssl)
# The rig and the antenna rotator go through Hamlib; the tests start its
# rigctld and rotctld daemons.
BUILD_PACKAGES+=(libhamlib-dev)
TEST_PACKAGES+=(libhamlib-utils)
# The station page (--web): libmicrohttpd serves it; the tests load it in
# Debian's headless Chromium and render the map files with rsvg-convert.
BUILD_PACKAGES+=(libmicrohttpd-dev)
TEST_PACKAGES+=(chromium librsvg2-bin)
# The second compiler (ZENTCLOG_CXX=clang++), with libFuzzer for the fuzz targets.
CLANG_PACKAGES=(clang libclang-rt-dev)
# scripts/test-package: the Debian package's build (with its test suite and
# the country data of hamradio-files), its checks, its autopkgtest and a
# start in tmux.
PACKAGE_PACKAGES=(build-essential debhelper dpkg-dev fakeroot lintian git cmake pkg-config libasound2-dev libhamlib-dev libmosquitto-dev libssl-dev
  libmicrohttpd-dev man-db groff-base libcap2-bin tmux hamradio-files python3 libgtest-dev libgmock-dev bash-completion mosquitto
  libhamlib-utils autopkgtest librsvg2-bin)
# Two independent ADIF parsers from the npm registry check the ADIF export:
# a lenient one, and a strict one that checks every field's data type.
ADIF_PARSER_PACKAGE="adif-parser-ts@0.7.7"
ADIF_STRICT_PARSER_PACKAGE="tcadif@2.4.0"

# Installs node (npm comes with it or beside it) and both ADIF parsers into
# build/adif-parser/node_modules; prints the lenient parser's folder (the
# strict one is beside it).
ensure_adif_parser() {
  local prefix="$ROOT/build/adif-parser"
  local folder="$prefix/node_modules/adif-parser-ts"
  local strict="$prefix/node_modules/tcadif"
  if [ ! -f "$folder/package.json" ] || [ ! -f "$strict/package.json" ]; then
    command -v node >/dev/null 2>&1 || ensure_packages nodejs >&2
    command -v npm >/dev/null 2>&1 || ensure_packages npm >&2
    mkdir -p "$prefix"
    echo "zentclog: installing $ADIF_PARSER_PACKAGE and $ADIF_STRICT_PARSER_PACKAGE from the npm registry" >&2
    npm install --prefix "$prefix" "$ADIF_PARSER_PACKAGE" "$ADIF_STRICT_PARSER_PACKAGE" --no-audit --no-fund --silent >&2
  fi
  echo "$folder"
}

# The browser test drives Chromium with playwright-core (pinned), installed
# into build/playwright/node_modules; prints that folder.
PLAYWRIGHT_PACKAGE="playwright-core@1.49.1"
ensure_playwright() {
  local prefix="$ROOT/build/playwright"
  if [ ! -f "$prefix/node_modules/playwright-core/package.json" ]; then
    command -v node >/dev/null 2>&1 || ensure_packages nodejs >&2
    command -v npm >/dev/null 2>&1 || ensure_packages npm >&2
    mkdir -p "$prefix"
    echo "zentclog: installing $PLAYWRIGHT_PACKAGE from the npm registry" >&2
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --prefix "$prefix" "$PLAYWRIGHT_PACKAGE" --no-audit --no-fund --silent >&2
  fi
  echo "$prefix/node_modules"
}

# The sound backend: without it the logger is silent.
OPTIONAL_PACKAGES=(libasound2-dev)
