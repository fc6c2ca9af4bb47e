#!/usr/bin/env bash
# The single sources hold no test-only code: no file from tests/ or fuzz/,
# and none of the names tests switch the programs with:
#   single_hooks_test.sh <single dir> <file of names>
set -euo pipefail
single="$1" names="$2"
status=0
for source in "$single"/*.cpp; do
  if grep -nE '^//(----|====) (header|source): (tests|fuzz|bench)/' "$source"; then
    echo "FAIL: $(basename "$source") takes in a test-only file"
    status=1
  fi
  while read -r name; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    if grep -nw -- "$name" "$source" | head -3 | grep .; then
      echo "FAIL: $(basename "$source") holds the test hook $name"
      status=1
    fi
  done < "$names"
done
exit "$status"
