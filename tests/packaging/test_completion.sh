#!/usr/bin/env bash
# The bash completion of altimetr-cli offers the virtual altimeter's profiles after "--simulator=",
# exactly those the program knows, with and without the bash-completion package; the options before
# the command keep the command found.
set -euo pipefail
cli=$1/src/app/altimetr-cli
completion=$2/packaging/altimetr-cli.bash-completion

# The program names its profiles when it is given one it does not know.
known=$({ "$cli" --lang en list --simulator=no-such-profile 2>&1 >/dev/null || true; } | sed -n 's/.*profiles: //p' | tr -d ',')
[[ -n $known ]] || { echo "altimetr-cli did not name its profiles"; exit 1; }

# Completes LINE (the cursor at its end) the way bash splits it, and prints the offers sorted.
complete_line() {
    local library=$1 line=$2
    bash --norc --noprofile -c '
        set +o posix
        [[ -n $1 ]] && source "$1"
        source "$2"
        COMP_LINE=$3
        COMP_POINT=${#COMP_LINE}
        # bash breaks words at "=" as it does when completing.
        read -ra COMP_WORDS <<<"${COMP_LINE//=/ = }"
        [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        _altimetr_cli
        printf "%s\n" "${COMPREPLY[@]}" | sort' _ "$library" "$completion" "$line"
}

# The commands, as the overview lists them ("  COMMAND ARGS...").
commands=$("$cli" --lang en --help 2>&1 | sed -n 's/^  \([a-z][a-z-]*\).*/\1/p' | sort -u)
[[ -n $commands ]] || { echo "altimetr-cli --help listed no command"; exit 1; }

libraries=("")
[[ -f /usr/share/bash-completion/bash_completion ]] && libraries+=(/usr/share/bash-completion/bash_completion)
expected_all=$(tr ' ' '\n' <<<"$known" | sort)
expected_b=$(grep '^b' <<<"$expected_all")
status=0
for library in "${libraries[@]}"; do
    for command in read list settings; do
        got=$(complete_line "$library" "altimetr-cli $command --simulator=")
        [[ $got == "$expected_all" ]] || { echo "${library:-plain}: $command --simulator= offered: $got"; status=1; }
    done
    got=$(complete_line "$library" "altimetr-cli read --simulator=b")
    [[ $got == "$expected_b" ]] || { echo "${library:-plain}: --simulator=b offered: $got"; status=1; }
    got=$(complete_line "$library" "altimetr-cli read --simulator=hx -")
    grep -qx -- "-o" <<<"$got" || { echo "${library:-plain}: no options after a profile: $got"; status=1; }
    # The log's words before the command are not taken for the command.
    for line in "altimetr-cli --log-level all=info read -" "altimetr-cli --log run.log --lang en read -"; do
        got=$(complete_line "$library" "$line")
        grep -qx -- "--keep-partial" <<<"$got" || { echo "${library:-plain}: $line offered: $got"; status=1; }
    done
    # Every command the overview lists is offered, and nothing else that is not an option.
    got=$(complete_line "$library" "altimetr-cli " | grep -v '^-')
    [[ $got == "$commands" ]] || { echo "${library:-plain}: commands offered: $got"; status=1; }
    got=$(complete_line "$library" "altimetr-cli desk ")
    [[ $got == $'answer\nissue\nreturn' ]] || { echo "${library:-plain}: desk offered: $got"; status=1; }
    got=$(complete_line "$library" "altimetr-cli --log-level ")
    grep -qx -- "all=info" <<<"$got" || { echo "${library:-plain}: --log-level offered: $got"; status=1; }
done
[[ $status -eq 0 ]] && echo "completion ok"
exit $status
