#!/usr/bin/env bash
# Runs the bash completion of zarn on command lines an operator types and compares what it offers: the
# options, the batch options once --batch is given, the values of --separator and --encoding, CSV files
# after --batch and -o, scenario files otherwise (folders always, to walk into).
set -uo pipefail
source_dir=$1
source /usr/share/bash-completion/bash_completion
source "$source_dir/data/zarn.bash"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
touch a.zarn b.csv c.txt c.geojson
mkdir folder

# What the completion offers for the words typed, the last being the one completed; sorted, one line. A word
# "=" stands as bash splits "--batch=" at the equals sign, with no blanks around it on the line.
offers() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"
    COMP_LINE=${COMP_LINE// = /=}
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _zarn zarn "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' '
}

fail=0
passed=0
check() { # expected, then the words
    local expected=$1
    shift
    local got
    got=$(offers "$@")
    if [ "$got" = "$expected" ]; then
        passed=$((passed + 1))
    else
        echo "zarn ${*@Q}: offers '$got', expected '$expected'"
        fail=1
    fi
}

check "--batch --forecast --help --self-check --version" zarn -
check "--batch" zarn --ba
check "a.zarn folder" zarn ""
check "b.csv folder" zarn --batch ""
check "b.csv folder" zarn --batch = ""
check "--decimal-comma --encoding --geojson --output --progress --separator" zarn --batch b.csv --
check "b.csv folder" zarn --batch b.csv -o ""
check "b.csv folder" zarn --batch b.csv --output ""
check "c.geojson folder" zarn --batch b.csv --geojson ""
check "cp1251 utf8" zarn --batch b.csv --encoding ""
check ", \\;" zarn --batch b.csv --separator ""
check "--self-check" zarn --se

if [ "$fail" = 0 ]; then
    echo "$passed passed, 0 failed"
fi
exit "$fail"
