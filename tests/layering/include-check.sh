#!/bin/sh
# Preprocesses two one-line sources with a library's include path: one including a header the
# library may use, which must be found, and one including a header of a folder the library does
# not depend on, which must not be.
# Usage: include-check.sh COMPILER INCLUDE_DIRS(;-separated) ALLOWED_HEADER FORBIDDEN_HEADER
set -u
compiler=$1
dirs=$2
allowed=$3
forbidden=$4
flags=$(printf '%s' "$dirs" | tr ';' '\n' | sed 's/^/-I/')
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf '#include "%s"\n' "$allowed" >"$probe/allowed.cpp"
printf '#include "%s"\n' "$forbidden" >"$probe/forbidden.cpp"
# shellcheck disable=SC2086
if ! "$compiler" -std=c++20 -fPIC -E $flags "$probe/allowed.cpp" >/dev/null 2>"$probe/allowed.log"; then
  echo "$allowed is not found, though the library may use it:"
  cat "$probe/allowed.log"
  exit 1
fi
# shellcheck disable=SC2086
if "$compiler" -std=c++20 -fPIC -E $flags "$probe/forbidden.cpp" >/dev/null 2>"$probe/forbidden.log"; then
  echo "$forbidden is found, though the library does not depend on its folder"
  exit 1
fi
if ! grep -q "$forbidden: No such file" "$probe/forbidden.log"; then
  echo "$forbidden failed for another reason than not being found:"
  cat "$probe/forbidden.log"
  exit 1
fi
echo "$allowed found, $forbidden not found"
