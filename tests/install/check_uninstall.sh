#!/usr/bin/env bash
# Installs the build with `make install`'s script into a prefix that already holds another program's files
# and MIME type, then uninstalls it: every file and folder the install made is gone, the other program's are
# where they were, the MIME database knows the scenario type only while the program is installed, and a
# second uninstall says there is nothing to remove; then the same into an empty prefix, which is left empty.
set -uo pipefail
build_dir=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
failed() {
    echo "$*"
    fail=1
}

# Installs and uninstalls into `prefix`, checking the MIME database when `mime` is "mime".
install_and_uninstall() {
    local prefix=$1 mime=$2
    local before after
    before=$(cd "$prefix" && find . | sort)
    "$source_dir/scripts/install-files" install "$build_dir" "$prefix" >"$work/log" 2>&1 ||
        failed "install into $prefix fails: $(cat "$work/log")"
    [ -x "$prefix/bin/zarn" ] || failed "install placed no bin/zarn"
    if [ "$mime" = mime ] && ! grep -q 'application/x-zarn-scenario:\*\.zarn' "$prefix/share/mime/globs2"; then
        failed "after install the MIME database lacks the scenario type"
    fi
    "$source_dir/scripts/install-files" uninstall "$build_dir" "$prefix" >"$work/log" 2>&1 ||
        failed "uninstall from $prefix fails: $(cat "$work/log")"
    if [ "$mime" = mime ] && grep -q 'zarn' "$prefix/share/mime/globs2"; then
        failed "after uninstall the MIME database still has the scenario type"
    fi
    after=$(cd "$prefix" && find . | sort)
    if [ "$after" != "$before" ]; then
        failed "uninstall leaves $prefix changed:"
        diff <(echo "$before") <(echo "$after")
    fi
}

shared="$work/shared"
mkdir -p "$shared/bin" "$shared/share/applications" "$shared/share/man/man1" "$shared/share/mime/packages"
touch "$shared/bin/other" "$shared/share/applications/other.desktop"
printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' \
    '<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">' \
    '  <mime-type type="application/x-other"><glob pattern="*.other"/></mime-type>' \
    '</mime-info>' >"$shared/share/mime/packages/other.xml"
update-mime-database "$shared/share/mime" 2>/dev/null
install_and_uninstall "$shared" mime
if "$source_dir/scripts/install-files" uninstall "$build_dir" "$shared" 2>/dev/null; then
    failed "a second uninstall reports success"
fi

mkdir "$work/empty"
install_and_uninstall "$work/empty" no-mime

if [ "$fail" = 0 ]; then
    echo "1 passed, 0 failed"
fi
exit "$fail"
