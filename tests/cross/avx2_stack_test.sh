#!/usr/bin/env bash
# The Windows programs' AVX2 and AVX-512 code never touches the stack with an
# aligned 32- or 64-byte access: the 64-bit Windows stack is only 16-byte
# aligned, and GCC does not realign it, so such a spill would fault on some
# runs and not on others. Unaligned moves (vmovdqu, vmovdqu64) are safe.
# Fails too when a program holds no AVX2 code at all, or blindwalk no
# AVX-512 code, which would make the check say nothing:
#   avx2_stack_test.sh <objdump> <program>...
set -euo pipefail
objdump="$1"
shift
status=0
for program in "$@"; do
  listing="$("$objdump" -d --no-show-raw-insn "$program")"
  if ! grep -q '%ymm' <<<"$listing"; then
    echo "FAIL: $program has no AVX2 code"
    status=1
  fi
  if [[ "$(basename "$program")" == blindwalk* ]] && ! grep -q '%zmm' <<<"$listing"; then
    echo "FAIL: $program has no AVX-512 code"
    status=1
  fi
  # An aligned 32- or 64-byte move whose address is taken from the stack
  # pointer or the frame pointer (with AVX-512 even a 32-byte one may be
  # written vmovdqa32 or vmovdqa64).
  aligned="$(awk '/^[0-9a-f]+ <.*>:$/ { function_name = $2 }
                  /vmov(dqa|dqa32|dqa64|aps|apd|nt[a-z]*)[ \t].*%[yz]mm/ && /\(%r(sp|bp)[,)]/ { print function_name ": " $0 }' <<<"$listing")"
  if [[ -n "$aligned" ]]; then
    echo "FAIL: $program reaches the stack with aligned 32- or 64-byte moves:"
    echo "$aligned" | head -20
    status=1
  fi
done
[[ "$status" == 0 ]] && echo "no aligned 32- or 64-byte stack access in: $*"
exit "$status"
