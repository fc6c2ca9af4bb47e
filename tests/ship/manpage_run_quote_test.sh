#!/usr/bin/env bash
# The manual pages quote the Kattis run script as the project ships it: the
# example block after "Wiring" in each page's Kattis section, unescaped, is
# the script to the byte.
#   manpage_run_quote_test.sh <shipped run script> <page>...
set -euo pipefail
script="$1"
shift
status=0
for page in "$@"; do
  quote="$(awk '/^\.SS Kattis/ { kattis = 1 } /^\.SS / && !/Kattis/ { kattis = 0 }
                kattis && /Wiring/ { wiring = 1 }
                wiring && /^\.EE/ { exit }
                wiring && inside { print }
                wiring && /^\.EX/ { inside = 1 }' "$page" |
           sed 's/\\-/-/g; s/\\(dq/"/g; s/\\e/\\/g; s/^\\&//')"
  if [[ "$quote" != "$(cat "$script")" ]]; then
    echo "FAIL: $page quotes a Kattis run script other than the one shipped:"
    diff <(printf '%s\n' "$quote") "$script" || true
    status=1
  fi
done
exit "$status"
