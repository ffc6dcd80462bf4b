#!/usr/bin/env bash
# Set up a Debian 12 machine for Tavelnor, build it, and then run the editor or every test.
#   scripts/dev.sh run [FILE]   builds and opens the editor, on FILE if given
#   scripts/dev.sh test         builds and runs every test
set -euo pipefail

action=${1:-}
case "$action" in
  run|test) ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

# fonts-symbola draws the Control Pictures that stand for control bytes, which no other font
# here has; its one regular face is slanted and emboldened for every style. qt6-translations-l10n
# gives the toolkit's own dialogs and buttons in Japanese; desktop-file-utils, appstream, man-db
# and bash-completion check the installed desktop entry, metadata, manual pages and completion.
# GMime parses mail for the filter's --mime, --mbox and --maildir; zlib, liblzma and libzstd read
# its compressed folders; python3-distributed (Dask) runs the parts of a folder on a cluster.
"$root/scripts/install-packages.sh" cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev \
  libbenchmark-dev libgmime-3.0-dev zlib1g-dev liblzma-dev libzstd-dev libxml2-dev python3-distributed qt6-base-dev qt6-translations-l10n fonts-nanum \
  fonts-ipafont-gothic fonts-symbola desktop-file-utils appstream man-db bash-completion

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

case "$action" in
  test)
    cmake --build "$build" --parallel "$(nproc)"
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
    # The core, the filter and the fuzzers' seed replays once more without the editor, with Qt
    # made unfindable (so none of them needs it), built by clang under the sanitizers.
    "$root/scripts/install-packages.sh" clang libclang-rt-14-dev
    core_build="$root/build-core"
    CC=clang CXX=clang++ cmake -S "$root" -B "$core_build" -G Ninja \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVELNOR_BUILD_EDITOR=OFF \
      -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DTAVELNOR_BUILD_FUZZERS=ON \
      -DTAVELNOR_BUILD_BENCHMARKS=OFF
    cmake --build "$core_build" --parallel "$(nproc)"
    ctest --test-dir "$core_build" --output-on-failure --parallel "$(nproc)"
    ;;
  run)
    # Only the editor and what it links; "conv.dat" and the help file are placed beside it when
    # the build is configured.
    cmake --build "$build" --parallel "$(nproc)" --target tavelnor
    exec "$build/bin/tavelnor" "${@:2}"
    ;;
esac
