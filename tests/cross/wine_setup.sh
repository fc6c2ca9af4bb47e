#!/usr/bin/env bash
# Makes the wine prefix the Windows runs share (WINEPREFIX, the argument),
# and starts a wine server that stays up between them: without it every run
# starts and stops a server of its own, about half a second each. The
# cleanup test stops it (wine's own programs keep it busy).
set -euo pipefail
prefix="$1"
export WINEPREFIX="$prefix" WINEDEBUG=-all
# No installers for .NET or a browser engine: console programs need neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$prefix"
wineserver -p 120 </dev/null >/dev/null 2>&1 || true  # one may be up already
wine wineboot --init </dev/null >/dev/null 2>&1
wineserver -p 120 </dev/null >/dev/null 2>&1 || true
wine cmd /c exit </dev/null
