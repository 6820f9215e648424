# Shared by the scripts: paths and the configure-and-build step. Builds show all they print, and a
# failure stops the calling script with the build's own errors on the terminal.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-$(nproc)}"

# The tree the README's commands share: scripts/play builds its game, scripts/test builds and tests all
# of it (game, tests, benchmarks), so a play or benchmark command that cannot build fails CI.
RELEASE_TREE="$ROOT/build/release"

# configure_tree DIR BUILD_TYPE [cmake args...]: configures DIR, again whenever the arguments change.
configure_tree() {
  local dir="$1" type="$2"; shift 2
  local args="-G Ninja -DCMAKE_BUILD_TYPE=$type $*"
  if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$dir/.configured-with" 2>/dev/null)" != "$args" ]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
    printf '%s' "$args" >"$dir/.configured-with"
  fi
}

# build_tree DIR BUILD_TYPE [cmake args...]: configures when needed and builds every target.
build_tree() {
  configure_tree "$@"
  cmake --build "$1" -j "$JOBS"
}
