#!/usr/bin/env bash
# Installs the build with `make install`'s script into a prefix that already holds another program's files,
# then uninstalls it: every file and folder the install made is gone, the other program's are where they
# were, and a second uninstall says there is nothing to remove.
set -uo pipefail
build_dir=$1
source_dir=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
mkdir -p "$prefix/bin" "$prefix/share/applications" "$prefix/share/man/man1"
touch "$prefix/bin/other" "$prefix/share/applications/other.desktop"
before=$(cd "$prefix" && find . | sort)
fail=0

"$source_dir/scripts/install-files" install "$build_dir" "$prefix" >/dev/null || {
    echo "install fails"
    fail=1
}
[ -x "$prefix/bin/zarn" ] || { echo "install placed no bin/zarn"; fail=1; }
"$source_dir/scripts/install-files" uninstall "$build_dir" "$prefix" >/dev/null || {
    echo "uninstall fails"
    fail=1
}
after=$(cd "$prefix" && find . | sort)
if [ "$after" != "$before" ]; then
    echo "uninstall leaves the prefix changed:"
    diff <(echo "$before") <(echo "$after")
    fail=1
fi
if "$source_dir/scripts/install-files" uninstall "$build_dir" "$prefix" 2>/dev/null; then
    echo "a second uninstall reports success"
    fail=1
fi

if [ "$fail" = 0 ]; then
    echo "1 passed, 0 failed"
fi
exit "$fail"
