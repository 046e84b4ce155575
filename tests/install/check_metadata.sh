#!/usr/bin/env bash
# Checks what the desktop and the package tools read: the desktop entry and the software-centre entry pass
# their validators and name the scenario type the MIME file declares, the manual pages render without a
# warning, and every option `zarn --help` names is in both manual pages and in the bash completion.
set -uo pipefail
build_dir=$1
source_dir=$2
program=$3
fail=0
failed() {
    echo "$*"
    fail=1
}

desktop="$source_dir/data/zarn.desktop"
metainfo=$(ls "$build_dir"/data/*.metainfo.xml)
desktop-file-validate "$desktop" || failed "desktop-file-validate rejects zarn.desktop"
appstreamcli validate --no-net "$metainfo" >/dev/null || {
    appstreamcli validate --no-net "$metainfo"
    failed "appstreamcli rejects $(basename "$metainfo")"
}
type=$(sed -n 's/.*<mime-type type="\([^"]*\)">.*/\1/p' "$source_dir/data/zarn-scenario.xml")
grep -q "^MimeType=.*$type;" "$desktop" || failed "the desktop entry does not open $type"
grep -q "<mediatype>$type</mediatype>" "$metainfo" || failed "the software-centre entry does not name $type"
grep -q '<launchable type="desktop-id">zarn.desktop</launchable>' "$metainfo" ||
    failed "the software-centre entry does not launch zarn.desktop"

for page in zarn.1 zarn.ru.1; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$build_dir/data/man/$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || failed "$page: $warnings"
done

options=$("$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || failed "zarn --help names no option"
for option in $options; do
    escaped=${option//-/\\-}
    for page in zarn.1 zarn.ru.1; do
        grep -qF -- "$escaped" "$build_dir/data/man/$page" ||
            failed "the manual page $page does not describe $option (data/man/$page.in)"
    done
    grep -qwF -- "$option" "$source_dir/data/zarn.bash" ||
        failed "the bash completion does not offer $option (data/zarn.bash)"
done

if [ "$fail" = 0 ]; then
    echo "1 passed, 0 failed"
fi
exit "$fail"
