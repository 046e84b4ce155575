# Bash completion for zarn: its options, the values of the batch options, scenario and CSV files.
_zarn() {
    local cur prev words cword split
    _init_completion -s || return

    case $prev in
        --batch | -o | --output)
            _filedir csv
            return
            ;;
        --geojson)
            _filedir geojson
            return
            ;;
        --separator)
            # The semicolon goes quoted, or the shell would end the command there.
            COMPREPLY=($(compgen -W ", \\\\;" -- "$cur"))
            return
            ;;
        --encoding)
            COMPREPLY=($(compgen -W 'utf8 cp1251' -- "$cur"))
            return
            ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        local options='--help --version --forecast --self-check'
        local batch_options='--output --geojson --separator --decimal-comma --encoding --progress'
        local word
        for word in "${words[@]:1:cword-1}"; do
            if [[ $word == --batch || $word == --batch=* ]]; then
                COMPREPLY=($(compgen -W "$batch_options" -- "$cur"))
                return
            fi
        done
        COMPREPLY=($(compgen -W "$options --batch" -- "$cur"))
        return
    fi

    _filedir zarn
} && complete -F _zarn zarn
