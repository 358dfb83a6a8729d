#!/usr/bin/env bash
# Runs scripts/build-cost on a small checked-in ninja log whose sums are known: a rebuilt object
# counts its last run only, a step with two outputs counts once, objects go to their source's
# folder ("__" undone), precompiled headers count as compiles and links as other steps.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
tool="$here/../../scripts/build-cost"
cd "$here/data"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

"$tool" sample.ninja_log --top 4 >"$out/actual"
if ! diff -u sample.expected "$out/actual"; then
  echo "build-cost: the sums of sample.ninja_log differ from sample.expected" >&2
  exit 1
fi

# A missing log and a file that is not a ninja log are refused with a message, not summed as empty.
for bad in "$out/missing.ninja_log" sample.expected; do
  if "$tool" "$bad" >"$out/bad.out" 2>"$out/bad.err"; then
    echo "build-cost accepted $bad" >&2
    exit 1
  fi
  grep -q '^build-cost: ' "$out/bad.err" || { echo "build-cost gave no message for $bad" >&2; exit 1; }
done
echo "build-cost: sample sums match"
