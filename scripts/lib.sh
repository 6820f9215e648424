# Shared by the scripts: paths and the configure-and-build step. Builds show all they print, and a
# failure stops the calling script with the build's own errors on the terminal.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-$(nproc)}"
# Paths inside the clone are hashed relative to it, so clones in other folders share ccache's results.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"

# The tree the README's commands share: scripts/play builds its game, scripts/test builds and tests all
# of it (game, tests, benchmarks), so a play or benchmark command that cannot build fails CI.
RELEASE_TREE="$ROOT/build/release"

# configure_tree DIR BUILD_TYPE [cmake args...]: configures DIR, again whenever the arguments change.
# CMake's own account goes to DIR/configure.log; its warnings show, and all of it when it fails.
configure_tree() {
  local dir="$1" type="$2"; shift 2
  # ccache (scripts/setup installs it) makes a rebuild of an unchanged file, in any tree or clone, a copy.
  if command -v ccache >/dev/null; then
    set -- -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@"
  fi
  local args="-G Ninja -DCMAKE_BUILD_TYPE=$type $*"
  if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$dir/.configured-with" 2>/dev/null)" != "$args" ]; then
    echo "configuring $dir ($type)"
    mkdir -p "$dir"
    if ! cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >"$dir/configure.log"; then
      cat "$dir/configure.log" >&2
      echo "configuring $dir failed (CMake's account above, also in $dir/configure.log)" >&2
      return 1
    fi
    printf '%s' "$args" >"$dir/.configured-with"
  fi
}

# build_tree DIR BUILD_TYPE [cmake args...]: configures when needed and builds every target.
build_tree() {
  configure_tree "$@"
  cmake --build "$1" -j "$JOBS"
}
