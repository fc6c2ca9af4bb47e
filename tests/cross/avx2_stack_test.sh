#!/usr/bin/env bash
# The Windows programs' AVX2 code never touches the stack with an aligned
# 32-byte access: the 64-bit Windows stack is only 16-byte aligned, and GCC
# does not realign it, so such a spill would fault on some runs and not on
# others. Unaligned moves (vmovdqu) are safe. Fails too when a program holds
# no AVX2 code at all, which would make the check say nothing:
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
  # An aligned 32-byte move whose address is taken from the stack pointer or
  # the frame pointer.
  aligned="$(awk '/^[0-9a-f]+ <.*>:$/ { function_name = $2 }
                  /vmov(dqa|aps|apd|nt[a-z]*)[ \t].*%ymm/ && /\(%r(sp|bp)[,)]/ { print function_name ": " $0 }' <<<"$listing")"
  if [[ -n "$aligned" ]]; then
    echo "FAIL: $program reaches the stack with aligned 32-byte moves:"
    echo "$aligned" | head -20
    status=1
  fi
done
[[ "$status" == 0 ]] && echo "no aligned 32-byte stack access in: $*"
exit "$status"
