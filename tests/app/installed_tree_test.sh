#!/bin/sh
# Installs the build tree into a temporary prefix and checks what a user gets: both programs
# (that answer --help without a display), the manual pages, the desktop entry, the AppStream
# metadata and the icon, the entry and metadata as the desktop's own validators read them; then
# the uninstall target leaves none of the files behind.
# Usage: installed_tree_test.sh BUILD_DIR
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() {
  echo "installed tree: $*" >&2
  exit 1
}
for file in bin/orvandel bin/orvandel-cli \
            share/man/man1/orvandel.1.gz share/man/man1/orvandel-cli.1.gz \
            share/applications/org.orvandel.Orvandel.desktop \
            share/metainfo/org.orvandel.Orvandel.metainfo.xml \
            share/icons/hicolor/scalable/apps/org.orvandel.Orvandel.svg \
            share/doc/orvandel/copyright share/doc/orvandel/changelog.gz; do
  [ -f "$prefix/$file" ] || fail "$file is missing"
done
for page in orvandel orvandel-cli; do
  gzip -t "$prefix/share/man/man1/$page.1.gz" || fail "$page.1.gz is no gzip file"
  gzip -dc "$prefix/share/man/man1/$page.1.gz" | grep -q "^\.TH" || fail "$page.1.gz is no manual page"
done
for program in orvandel orvandel-cli; do
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$program" --help |
    grep -q "^uso: $program" || fail "$program --help"
done
desktop-file-validate "$prefix/share/applications/org.orvandel.Orvandel.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.orvandel.Orvandel.metainfo.xml" >/dev/null
cmake --build "$build" --target uninstall >/dev/null
left=$(find "$prefix" -type f | head -1)
[ -z "$left" ] || fail "uninstall left $left"
