#!/usr/bin/env bash
# Prints the files an install adds for the judges, relative to the prefix, one
# a line: the single sources and the judges' folders under share, the CMS
# checker programs under lib. One list for the install and the package test.
#   judge_files.sh <package name>
set -euo pipefail
package="$1"
share="share/$package"
modern="$share/judges/kattis/pairmatch-package-2025-09"
printf '%s\n' "$share"/{blindwalk,pairmatch}-native.cpp "$share/judges/README.md" \
  "$share"/judges/kattis/blindwalk/{output_validator,output_validators/blindwalk}/{blindwalk-kattis.cpp,build,run} \
  "$share"/judges/kattis/pairmatch/{output_validator,output_validators/pairmatch}/{pairmatch-kattis.cpp,build,run} \
  "$share"/judges/kattis/pairmatch-package/{problem.yaml,problem_statement/problem.en.tex} \
  "$share"/judges/kattis/pairmatch-package/data/{sample/1,secret/1,secret/2}.{in,ans} \
  "$share"/judges/kattis/pairmatch-package/output_validators/pairmatch/{pairmatch-kattis.cpp,build,run} \
  "$modern"/{problem.yaml,statement/problem.en.tex,data/test_group.yaml} \
  "$modern"/data/{sample/1,secret/1,secret/2}.{in,ans} "$modern"/output_validator/{pairmatch-kattis.cpp,build,run} \
  "$share"/judges/testlib/{blindwalk,pairmatch}-testlib.cpp \
  "$share"/judges/cms/{blindwalk/blindwalk,pairmatch/pairmatch}-cms.cpp \
  "lib/$package"/cms/{blindwalk,pairmatch}/checker
