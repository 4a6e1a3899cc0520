#!/bin/sh
# Installs the build into a temporary prefix and checks what a desktop needs of it: the program,
# a valid .desktop entry and the icon at every size, each a PNG.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/OmbrinaDay" || { echo "no program in bin/"; exit 1; }
entry="$prefix/share/applications/ombrina-day.desktop"
test -f "$entry" || { echo "no .desktop entry"; exit 1; }
desktop-file-validate "$entry"
grep -q '^Icon=ombrina-day$' "$entry"
grep -q '^Exec=OmbrinaDay$' "$entry"
test -f "$prefix/share/icons/hicolor/scalable/apps/ombrina-day.svg" || { echo "no scalable icon"; exit 1; }
for side in 16 24 32 48 64 128 256 512; do
  png="$prefix/share/icons/hicolor/${side}x${side}/apps/ombrina-day.png"
  test -s "$png" || { echo "no ${side}px icon"; exit 1; }
  # The PNG signature, then the header's width as four bytes.
  sig=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
  test "$sig" = "89504e470d0a1a0a" || { echo "${side}px icon is no PNG"; exit 1; }
  width=$(od -An -tu1 -j16 -N4 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
  test "$width" = "$side" || { echo "${side}px icon is ${width}px wide"; exit 1; }
done
echo "installed: program, desktop entry, icons"
